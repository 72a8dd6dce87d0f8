// Wires the scenario runner's store seam to the platform packages.
#include "app/scenario/store_hooks.h"

#include "platform/platform.h"
#include "platform/scenario_stores.h"

#include "engine/assets/assets.h"

namespace garrison {
namespace {

// Constructing the static instance below is what installs the hooks; nothing has to call an init
// function. Each hook forwards to the platform package, so the runner depends on the StoreHooks
// table alone.
struct PlatformStoreInstaller {
  PlatformStoreInstaller() {
    StoreHooks& s = Stores();
    // RunScenario tests this flag before it calls open, so it is set together with the hooks it
    // vouches for.
    s.available = true;
    // The returned text is the platform's load error; RunScenario reports it as a set-up failure,
    // and an empty optional lets the scenario go on.
    s.open = [](const std::string& dir, bool fresh) -> std::optional<std::string> {
      platform::Platform& opened = fresh ? platform::Platform::OpenFresh(dir, engine::Assets::Root())
                                         : platform::Platform::Open(dir, engine::Assets::Root());
      return opened.LoadError();
    };
    s.close = [] { platform::Platform::Close(); };
    s.storageErrors = [] { return platform::Platform::Get().StorageErrors(); };
    s.applySetup = [](const engine::Json& scenario) { return platform::ApplyScenarioSetup(scenario); };
    s.readSave = [](const std::string& key) { return platform::ReadSave(key); };
    s.readCurrency = [](const std::string& name) { return platform::ReadCurrency(name); };
    s.readPlayerData = [](const std::string& key) { return platform::ReadPlayerData(key); };
    s.readLevelFlag = [](const std::string& level, const std::string& flag) {
      return platform::ReadLevelFlag(level, flag);
    };
    s.readPref = [](const std::string& key) { return platform::ReadPref(key); };
    s.setClock = [](const std::string& text) { return platform::SetClock(text); };
    s.advanceClock = [](double minutes) { platform::AdvanceClock(minutes); };
    s.advanceClockSeconds = [](double seconds) { platform::AdvanceClockSeconds(seconds); };
  }
};

const PlatformStoreInstaller installer;

}  // namespace
}  // namespace garrison

namespace garrison {

// The table is built on the first call, so the installer can fill it during static initialisation
// whichever source file is initialised first.
StoreHooks& Stores() {
  static StoreHooks hooks;
  return hooks;
}

}  // namespace garrison
