/*
 * Records a windowed run or plays one back by planting two callbacks in the window's options.
 * Attach decides the mode, frameFeed handles each frame's time step and events, and closing writes
 * the recording or prints the verdict. The callbacks and the returned object share one
 * WindowReplay, so it lives as long as any of them. Attach must run before the window loop starts,
 * as the loop copies the options.
 */
#include "app/window/window_replay.h"

#include <cstdio>
#include <optional>

#include "app/balance/upgrade_levels.h"
#include "app/replay/replay_session.h"
#include "app/runner/run_hooks.h"
#include "engine/core/application.h"

namespace app {

struct WindowReplay {
  std::string record;
  garrison::ReplayStart start;
  // Set only for a playback. It still tests true after its content moves into the player, so
  // frameFeed can keep using it to tell the mode.
  std::optional<garrison::ReplayLog> log;
  // Made on the first frame, once the scene is loaded and its event hub is fresh.
  std::unique_ptr<garrison::ReplayRecorder> recorder;
  std::unique_ptr<garrison::ReplayPlayer> player;
  garrison::LevelHooks level;  // the game's levels, as the window was given them
  bool ok = true;
};

namespace {

// Empty when the active scene is not a level or no resultLine hook was given.
std::string ResultLine(const garrison::LevelHooks& hooks) {
  return garrison::ActiveSceneIsLevel(hooks) && hooks.resultLine ? hooks.resultLine() : std::string();
}

}  // namespace

// When both paths are given, the playback wins and nothing is recorded. If the replay cannot be
// read, the options are left unchanged.
std::unique_ptr<WindowReplayHooks> WindowReplayHooks::Attach(const std::string& record,
                                                             const std::string& replay,
                                                             WindowOptions& options, std::string& error) {
  auto hooks = std::unique_ptr<WindowReplayHooks>(new WindowReplayHooks);
  auto state = hooks->state_ = std::make_shared<WindowReplay>();
  state->record = record;
  state->level = options.level;
  if (!replay.empty()) {
    state->log = garrison::ReadReplay(replay, error);
    if (!state->log) return nullptr;
    const garrison::ReplayStart& start = state->log->start;
    options.scene = start.scene;
    options.sceneFile = start.sceneFile;
    options.seed = start.seed;
    options.width = start.screenWidth;
    options.height = start.screenHeight;
    options.touch = start.touch;
    options.autoplay = false;
    options.botKey = false;
    options.upgrades.assign(start.upgrades.begin(), start.upgrades.end());
    // Counted now, because the first frame moves the log into the player.
    options.frames = static_cast<int>(state->log->frameTimes.size());
  } else {
    // The upgrades stay empty until the first frame, when the stores are open and the levels from
    // the options have been written.
    state->start = {
        options.scene, options.sceneFile, options.seed, options.width, options.height, options.touch, {}};
  }
  options.frameFeed = [state](double& seconds, engine::InputEvents& events) {
    // Asked before the first frame, as the headless runner asks, so the level's clock starts
    // with it and the result lines agree.
    if (!state->player && !state->recorder) garrison::ActiveSceneIsLevel(state->level);
    if (state->log) {
      if (!state->player) state->player = std::make_unique<garrison::ReplayPlayer>(std::move(*state->log));
      // The live events are dropped even after the last recorded frame; the time step then stays
      // as the loop gave it.
      events.clear();
      if (!state->player->Done()) seconds = state->player->BeforeFrame(events);
      return;
    }
    if (!state->recorder) {
      state->start.upgrades = garrison::ReadUpgradeLevels();
      state->recorder = std::make_unique<garrison::ReplayRecorder>(state->start);
    }
    state->recorder->BeforeFrame(seconds, events);
  };
  options.closing = [state] {
    // Read while the scene is still loaded. If no frame ran there is neither player nor recorder,
    // so nothing is printed or written and ok stays true.
    const std::string result = ResultLine(state->level);
    if (state->player) {
      state->player->Close(result);
      if (!result.empty()) std::printf("%s\n", result.c_str());
      std::printf("%s\n", state->player->Verdict().c_str());
      state->ok = state->player->Identical();
    } else if (state->recorder) {
      std::string why;
      if (!state->recorder->Finish(state->record, result, why)) {
        std::fprintf(stderr, "garrison: %s\n", why.c_str());
        state->ok = false;
      }
    }
  };
  return hooks;
}

WindowReplayHooks::~WindowReplayHooks() = default;

// Means something only after closing has run; until then it is true.
bool WindowReplayHooks::Succeeded() const { return state_->ok; }

}  // namespace app
