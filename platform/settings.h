#pragma once
// The game's settings in assets/settings.json: the store-listing link, the ad-unit identifiers,
// the version shown on the start screen, and how the local store and ad providers behave.

#include <map>
#include <string>

#include "engine/assets/content_error.h"
#include "platform/purchases.h"

namespace platform {

/// What settings.json holds; every key is optional and these are the defaults.
struct Settings {
  std::string version = "0.1.0";
  std::string storeLink;
  /// The local store provider.
  StoreProviderMode purchaseProvider = StoreProviderMode::Approve;
  bool restoreSucceeds = true;
  /// Ad-unit identifiers: the level and spin screens' own fields, and the provider's units.
  std::string levelInterstitialUnit;
  std::string spinInterstitialUnit;
  std::string interstitialUnit;
  std::string rewardedUnit;
  /// The local ad provider: whether an interstitial is ready once initialised, and whether a
  /// rewarded video is watched to the end.
  bool interstitialReady = true;
  bool rewardedCompletes = true;
  /// Audio items the music package can play, by name, each naming a sound.
  std::map<std::string, std::string> musicItems{{"ClickBtn", "ClickBtn"}};
};

/// Reads a settings file; the first problem is returned with its file and JSON location.
engine::ContentResult<Settings> LoadSettings(const std::string& path);

}  // namespace platform
