#pragma once
// Clips by recipe name: `assets/sounds/<name>.json` is synthesised the first time it is asked
// for and the same clip is returned after that.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/sound_clip.h"

namespace engine {

class SoundLibrary {
 public:
  /// Where recipes are read from; by default `$GARRISON_ASSETS/sounds`, else the source tree's.
  static void SetDirectory(std::string directory);
  static const std::string& Directory();
  /// The clip of a recipe, or null (with the reason logged once) when it cannot be made.
  static std::shared_ptr<const SoundClip> Get(std::string_view name);
  /// Like Get, but gives the reason to the caller instead of the log.
  static std::shared_ptr<const SoundClip> Get(std::string_view name, std::string& error);
};

}  // namespace engine
