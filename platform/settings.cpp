/*
 * Turns settings.json into a Settings value. Private record types mirror the file's nested
 * sections; LoadSettings reads the JSON into them, checks the provider name and copies the result
 * into the flat Settings. The music map is read on its own beforehand. A failing step returns its
 * error at once, so a caller gets either complete settings or one problem.
 */
#include "platform/settings.h"

#include "engine/assets/json_values.h"

namespace platform {

namespace {

// settings.json as written: the purchase and ad keys in sections of their own. Every key is
// optional and starts from the Settings defaults.
struct PurchaseSection {
  // The initial values here and in AdSection are what absent keys yield, and LoadSettings copies
  // them over those of Settings, so a default has to be changed in both places.
  GARRISON_RECORD(PurchaseSection)
  std::string provider = "approve";
  bool restoreSucceeds = true;
};

struct AdSection {
  GARRISON_RECORD(AdSection)
  std::string levelInterstitialUnit, spinInterstitialUnit, interstitialUnit, rewardedUnit;
  bool interstitialReady = true;
  bool rewardedCompletes = true;
};

struct MusicItem {
  GARRISON_RECORD(MusicItem)
  std::string sound;
};

struct SettingsFile {
  GARRISON_RECORD(SettingsFile)
  std::string version;
  std::string storeLink;
  PurchaseSection purchases;
  AdSection ads;
};

GARRISON_REGISTER_RECORD(PurchaseSection) {
  r.Field("provider", &PurchaseSection::provider);
  r.Field("restoreSucceeds", &PurchaseSection::restoreSucceeds);
}

GARRISON_REGISTER_RECORD(AdSection) {
  r.Field("levelInterstitialUnit", &AdSection::levelInterstitialUnit);
  r.Field("spinInterstitialUnit", &AdSection::spinInterstitialUnit);
  r.Field("interstitialUnit", &AdSection::interstitialUnit);
  r.Field("rewardedUnit", &AdSection::rewardedUnit);
  r.Field("interstitialReady", &AdSection::interstitialReady);
  r.Field("rewardedCompletes", &AdSection::rewardedCompletes);
}

// Unlike the other keys, sound has no default: an item without it is an error.
GARRISON_REGISTER_RECORD(MusicItem) { r.Required("sound", &MusicItem::sound); }

GARRISON_REGISTER_RECORD(SettingsFile) {
  r.Field("version", &SettingsFile::version);
  r.Field("storeLink", &SettingsFile::storeLink);
  r.Field("purchases", &SettingsFile::purchases);
  r.Field("ads", &SettingsFile::ads);
}

// The music items are a map from name to item, which the value reader has no form for.
engine::ContentResult<> ReadMusic(const engine::Json& music, const std::string& file,
                                  std::map<std::string, std::string>& out) {
  if (!music.is_object()) return engine::ContentError{file, "/music", "expected an object of audio items"};
  // Emptied so that the file's items replace the default ones and do not add to them.
  out.clear();
  for (const auto& [name, json] : music.items()) {
    MusicItem item;
    GARRISON_TRY(engine::ReadContent(item, json, file, engine::JsonPointerJoin("/music", name)));
    out[name] = item.sound;
  }
  return {};
}

}  // namespace

engine::ContentResult<Settings> LoadSettings(const std::string& path) {
  GARRISON_TRY_ASSIGN(engine::Json root, engine::ReadJsonFile(path));
  Settings settings;
  SettingsFile file;
  // Seeded from the Settings defaults; otherwise the copy back below would replace "0.1.0" with
  // empty text when the file has no version.
  file.version = settings.version;
  file.storeLink = settings.storeLink;
  if (root.is_object() && root.contains("music")) {
    GARRISON_TRY(ReadMusic(root["music"], path, settings.musicItems));
    // SettingsFile has no field for "music", so the key is taken out before the record is read.
    root.erase("music");
  }
  GARRISON_TRY(engine::ReadContent(file, root, path));
  if (!ParseStoreProviderMode(file.purchases.provider, settings.purchaseProvider))
    return engine::ContentError{path, "/purchases/provider", "expected \"approve\", \"decline\" or \"ask\""};
  settings.version = file.version;
  settings.storeLink = file.storeLink;
  settings.restoreSucceeds = file.purchases.restoreSucceeds;
  settings.levelInterstitialUnit = file.ads.levelInterstitialUnit;
  settings.spinInterstitialUnit = file.ads.spinInterstitialUnit;
  settings.interstitialUnit = file.ads.interstitialUnit;
  settings.rewardedUnit = file.ads.rewardedUnit;
  settings.interstitialReady = file.ads.interstitialReady;
  settings.rewardedCompletes = file.ads.rewardedCompletes;
  return settings;
}

}  // namespace platform
