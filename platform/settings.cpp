#include "platform/settings.h"

#include "platform/json_reader.h"

namespace platform {

using nlohmann::json;

ContentResult LoadSettings(const std::string& path, Settings& out) {
  json root;
  if (auto error = ParseJsonFile(path, root)) return error;
  JsonReader reader(path);
  Settings settings;
  if (!reader.ExpectObject(root, "") || !reader.String(root, "", "version", settings.version, false) ||
      !reader.String(root, "", "storeLink", settings.storeLink, false))
    return reader.Error();

  if (const json* purchases = reader.Member(root, "", "purchases", false)) {
    std::string provider = "approve";
    if (!reader.ExpectObject(*purchases, "/purchases") ||
        !reader.String(*purchases, "/purchases", "provider", provider, false) ||
        !reader.Bool(*purchases, "/purchases", "restoreSucceeds", settings.restoreSucceeds, false))
      return reader.Error();
    if (!ParseStoreProviderMode(provider, settings.purchaseProvider))
      return ContentError{path, "/purchases/provider", "expected \"approve\", \"decline\" or \"ask\""};
  }

  if (const json* ads = reader.Member(root, "", "ads", false)) {
    const std::string at = "/ads";
    if (!reader.ExpectObject(*ads, at) ||
        !reader.String(*ads, at, "levelInterstitialUnit", settings.levelInterstitialUnit, false) ||
        !reader.String(*ads, at, "spinInterstitialUnit", settings.spinInterstitialUnit, false) ||
        !reader.String(*ads, at, "interstitialUnit", settings.interstitialUnit, false) ||
        !reader.String(*ads, at, "rewardedUnit", settings.rewardedUnit, false) ||
        !reader.Bool(*ads, at, "interstitialReady", settings.interstitialReady, false) ||
        !reader.Bool(*ads, at, "rewardedCompletes", settings.rewardedCompletes, false))
      return reader.Error();
  }

  if (const json* music = reader.Member(root, "", "music", false)) {
    if (!reader.ExpectObject(*music, "/music")) return reader.Error();
    settings.musicItems.clear();
    for (const auto& [name, item] : music->items()) {
      const std::string at = JsonReader::Child("/music", name);
      std::string sound;
      if (!reader.ExpectObject(item, at) || !reader.String(item, at, "sound", sound, true))
        return reader.Error();
      settings.musicItems[name] = sound;
    }
  }
  if (reader.Error()) return reader.Error();
  out = std::move(settings);
  return std::nullopt;
}

}  // namespace platform
