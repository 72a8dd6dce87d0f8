/*
 * Answers whether the active scene is a level, counting an unset hook as no.
 */
#include "app/runner/run_hooks.h"

namespace garrison {

bool ActiveSceneIsLevel(const LevelHooks& hooks) { return hooks.isLevel && hooks.isLevel(); }

}  // namespace garrison
