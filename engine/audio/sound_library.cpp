/*
 * Hands out synthesised clips by name and remembers both outcomes, so a name's recipe is not read
 * again until its entry is cleared. Both Get overloads share one process-wide state of directory,
 * clips and failures, and the logging overload wraps the other. Changing the directory empties
 * both maps, while a static reset empties only the failures.
 */
#include "engine/audio/sound_library.h"

#include <cstdlib>
#include <map>

#include "engine/audio/sound_recipe.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace engine {

namespace {

struct State {
  std::string directory;
  // The transparent comparator lets find take a string_view without building a string first.
  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips;
  std::map<std::string, std::string, std::less<>> failures;
};

State& TheState() {
  static State state;
  return state;
}

std::string DefaultDirectory() {
  if (const char* assets = std::getenv("GARRISON_ASSETS"); assets && *assets) {
    return std::string(assets) + "/sounds";
  }
#ifdef GARRISON_SOURCE_ASSETS
  return std::string(GARRISON_SOURCE_ASSETS) + "/sounds";
#else
  return "assets/sounds";
#endif
}

// Clips are pure functions of their recipes, so a reset keeps them; only failures are forgotten,
// so the next run reports them again.
StaticReset reset([] { TheState().failures.clear(); });

}  // namespace

void SoundLibrary::SetDirectory(std::string directory) {
  State& state = TheState();
  // Setting the same directory again keeps the cache. A different one drops it, since the same
  // name then means another file; clips still held elsewhere live on through their shared_ptr.
  if (state.directory == directory) return;
  state.directory = std::move(directory);
  state.clips.clear();
  state.failures.clear();
}

const std::string& SoundLibrary::Directory() {
  State& state = TheState();
  if (state.directory.empty()) state.directory = DefaultDirectory();
  return state.directory;
}

std::shared_ptr<const SoundClip> SoundLibrary::Get(std::string_view name, std::string& error) {
  State& state = TheState();
  if (auto it = state.clips.find(name); it != state.clips.end()) return it->second;
  if (auto it = state.failures.find(name); it != state.failures.end()) {
    error = it->second;
    return nullptr;
  }
  SoundRecipeResult result = LoadSoundRecipe(Directory() + "/" + std::string(name) + ".json");
  if (!result) {
    error = result.error;
    state.failures.emplace(std::string(name), result.error);
    return nullptr;
  }
  state.clips.emplace(std::string(name), result.clip);
  return result.clip;
}

std::shared_ptr<const SoundClip> SoundLibrary::Get(std::string_view name) {
  State& state = TheState();
  // Must be looked up before the call below, which records a new failure itself and would make it
  // look already reported.
  bool reported = state.failures.find(name) != state.failures.end();
  std::string error;
  auto clip = Get(name, error);
  if (!clip && !reported) Log::Error(error);
  return clip;
}

}  // namespace engine
