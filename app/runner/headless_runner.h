#pragma once
// garrison --headless: the frame loop on a virtual clock with the null backends, as fast as the
// machine allows, until the run's end condition; then the result line and --stats.

#include <ostream>

#include "app/runner/command_line.h"
#include "app/runner/run_hooks.h"

namespace garrison {

/// Frames a non-level scene runs when the command line names no end.
inline constexpr long long kDefaultSceneFrames = 600;

/// Runs the scene the options name. Returns 0 done, 1 a --script expectation failed, 2 content
/// or argument errors (the message goes to err). Levels, the bot and the --stats counters come
/// from hooks; without them every scene runs as a plain scene.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err, const LevelHooks& hooks = {});

}  // namespace garrison
