#pragma once
// Tells the runners about the game's levels: whether the active scene is one, whether it is over,
// its result line, the bot, and the counters --stats prints. Both the headless runner and the
// window call the installer at start-up; calling it again changes nothing.

#include "app/level/level_result.h"

namespace garrison {

/// Installs the level hooks and the --stats counters (once).
void InstallGameLevelHooks();

/// The running level's result as it stands now; an Unfinished result with no name when the
/// active scene is not a level.
LevelResult CurrentLevelResult();

}  // namespace garrison
