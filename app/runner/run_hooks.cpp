#include "app/runner/run_hooks.h"

namespace garrison {

LevelHooks& GetLevelHooks() {
  static LevelHooks hooks;
  return hooks;
}

void InstallLevelHooks(LevelHooks hooks) { GetLevelHooks() = std::move(hooks); }

std::vector<StatCounter>& StatCounters() {
  static std::vector<StatCounter> counters;
  return counters;
}

void AddStatCounter(std::string name, std::function<std::size_t()> count) {
  StatCounters().push_back({std::move(name), std::move(count)});
}

bool ActiveSceneIsLevel() {
  const LevelHooks& hooks = GetLevelHooks();
  return hooks.isLevel && hooks.isLevel();
}

}  // namespace garrison
