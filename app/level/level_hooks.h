#pragma once
// Tells the runners about the game's levels: whether the active scene is one, whether it is over,
// its result line, the bot, and the counters --stats prints. main hands them to the headless
// runner and the window.

#include "app/level/level_result.h"
#include "app/runner/run_hooks.h"

namespace garrison {

/// The game's level hooks and --stats counters.
LevelHooks GameLevelHooks();

/// The running level's result as it stands now; an Unfinished result with no name when the
/// active scene is not a level.
LevelResult CurrentLevelResult();

}  // namespace garrison
