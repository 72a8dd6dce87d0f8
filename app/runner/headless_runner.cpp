/*
 * Runs one scene from start to exit code without a window. Replay, stores, upgrades, trace and
 * script setup come first, then the scene loads, and a loop ticks frames until the end condition
 * holds. Each frame goes through FrameStats, whether the script session or the local tick function
 * starts it, so --stats covers both. The result line is read after the last frame and passed to
 * the output, the recorder and the replay player.
 */
#include "app/runner/headless_runner.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/balance/upgrade_levels.h"
#include "app/replay/replay_session.h"
#include "app/runner/app_paths.h"
#include "app/runner/frame_stats.h"
#include "app/runner/run_hooks.h"
#include "app/runner/scratch_dir.h"
#include "app/runner/terminal_echo.h"
#include "app/runner/trace_writer.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/scenario_session.h"
#include "app/scenario/store_hooks.h"
#include "engine/assets/assets.h"
#include "engine/assets/json_values.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/display/screen.h"
#include "engine/harness/test_world.h"
#include "engine/input/input.h"

namespace garrison {

namespace fs = std::filesystem;
using engine::Json;

namespace {

// Fills out only on success; otherwise the reason goes to err and out keeps its old value. A file
// that yields several scenarios is refused, because a run plays just one.
bool ReadScript(const std::string& file, Json& out, std::ostream& err) {
  engine::ContentResult<Json> parsed = engine::ReadJsonFile(file);
  if (!parsed) {
    err << parsed.Error().ToString() << '\n';
    return false;
  }
  std::vector<Json> scenarios = ScenariosIn(parsed.Value());
  if (scenarios.size() != 1 || !scenarios[0].is_object()) {
    err << file << ": a script holds exactly one scenario\n";
    return false;
  }
  out = scenarios[0];
  return true;
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err, const LevelHooks& hooks) {
  Json script;
  if (!options.script.empty() && !ReadScript(options.script, script, err)) return 2;
  // A replay decides what is played: the scene, the seed, the upgrades and the bot.
  Options o = options;
  std::optional<ReplayLog> replay;
  if (!o.replay.empty()) {
    std::string error;
    if (!(replay = ReadReplay(o.replay, error))) {
      err << "garrison: " << error << '\n';
      return 2;
    }
    // A mismatch only warns: the replay still runs, and the comparison at the end decides the exit
    // code.
    if (replay->contentHash != ContentHash() || replay->version != GARRISON_VERSION)
      err << "garrison: " << o.replay << " was recorded with other content or another version of the game; "
          << "it may play differently\n";
    o.scene = replay->start.scene;
    o.sceneFile = replay->start.sceneFile;
    o.seed = replay->start.seed;
    o.autoplay = false;
  }

  engine::TestWorld world;
  // Seeded before the scene loads, so random draws made during loading follow from the seed too.
  engine::Random::Seed(o.seed);
  // A replay plays on fresh stores, and upgrades asked for go to fresh ones unless a folder is
  // named: the player's own progress is never written over.
  std::optional<ScratchDir> scratch;
  if (replay || (!o.upgrades.empty() && o.dataDir.empty()))
    o.dataDir = scratch.emplace("garrison-run-").Path();
  if (Stores().available) {
    if (auto error = Stores().open(o.dataDir.empty() ? DefaultDataDir() : o.dataDir, false)) {
      err << *error << "\n";
      if (Stores().close) Stores().close();
      return 2;
    }
    // Logged while the stores opened, before the terminal's echo below exists.
    if (Stores().storageErrors)
      for (const std::string& error : Stores().storageErrors()) err << "[E] " << error << '\n';
  }
  UpgradeLevels upgrades;
  if (replay) {
    upgrades = replay->start.upgrades;
    // The recorded screen size is in place before the scene loads, so start-up code that asks for
    // the size sees the same one as in the recording.
    engine::Screen::SetSize(replay->start.screenWidth, replay->start.screenHeight);
  } else if (!o.upgrades.empty()) {
    std::string error;
    auto parsed = ParseUpgradeLevels(o.upgrades, error);
    if (!parsed) {
      err << "garrison: --upgrades " << error << '\n';
      if (Stores().available && Stores().close) Stores().close();
      return 2;
    }
    upgrades = *parsed;
  }
  WriteUpgradeLevels(upgrades);

  // Declared before the writer, so on each return the writer is destroyed first and can still
  // flush into an open stream. Both are set up ahead of the load, which lets the trace include the
  // scene load itself.
  std::unique_ptr<std::ofstream> traceFile;
  std::unique_ptr<TraceWriter> trace;
  if (!o.trace.empty()) {
    traceFile = std::make_unique<std::ofstream>(o.trace, std::ios::binary | std::ios::trunc);
    if (!*traceFile) {
      err << o.trace << ": cannot be written\n";
      return 2;
    }
    trace = std::make_unique<TraceWriter>(*traceFile);
  }

  FrameStats stats(world.Get());
  const double frameTime = o.frameTime;
  std::unique_ptr<ScenarioSession> session;
  if (!o.script.empty()) {
    // The session drives frames through this callback, so scripted frames are timed like the
    // others. It captures stats and frameTime by reference; both are declared earlier and outlive
    // the session.
    session = std::make_unique<ScenarioSession>(
        script, script.value("name", o.script), [&] { stats.Tick(frameTime); }, frameTime);
    if (!session->ApplySetup()) {
      for (const std::string& line : session->Failures()) err << "FAIL " << line << '\n';
      return 1;
    }
  }

  std::string sceneName = o.scene.empty() ? "Level 01" : o.scene;
  // A scene file wins over a scene name. Its stem becomes the name, so "maps/arena.json" loads as
  // "arena", and the mapping has to exist before Load looks that name up.
  if (!o.sceneFile.empty()) {
    sceneName = fs::path(o.sceneFile).stem().string();
    engine::Assets::MapSceneFile(sceneName, o.sceneFile);
  }
  // Lines logged while the scene loads are held back: a scene that cannot load gives one message.
  std::vector<engine::LogCapture::Line> loadLines;
  bool loaded = false;
  {
    engine::LogCapture capture;
    loaded = world.Load(sceneName);
    // The lines are moved out before the block ends and destroys the capture.
    loadLines = std::move(capture.lines);
  }
  if (!loaded) {
    auto error = engine::Assets::LastError();
    err << "garrison: scene '" << sceneName
        << "' cannot load: " << (error ? error->ToString() : "unknown error") << '\n';
    return 2;
  }
  // Created only after a successful load, so the held lines have to be passed to Show by hand to
  // appear under the same --verbose rule as later ones.
  TerminalEcho echo(err, o.verbose);
  for (const auto& line : loadLines) echo.Show(line.level, line.text);
  if (o.autoplay) {
    if (hooks.startAutoplay) {
      hooks.startAutoplay();
    } else {
      err << "garrison: --autoplay needs the game's level hooks, which this build lacks; the run goes on "
             "without the bot\n";
    }
  }

  std::unique_ptr<ReplayRecorder> recorder;
  // Built after loading and before the first tick, so it stores the final scene name, the screen
  // size in force and the upgrade levels as read back, and misses no frame.
  if (!o.record.empty())
    recorder =
        std::make_unique<ReplayRecorder>(ReplayStart{sceneName, o.sceneFile, o.seed, engine::Screen::Width(),
                                                     engine::Screen::Height(), false, ReadUpgradeLevels()});
  std::unique_ptr<ReplayPlayer> player;
  // The log is moved into the player, so from here on the code asks player, not replay, whether
  // this is a replay.
  if (replay) player = std::make_unique<ReplayPlayer>(std::move(*replay));
  // One frame: its time step and input from the replay, told to the recording.
  engine::InputEvents frameInput;
  // The order matters: the player supplies the time step and input, the input is queued, and the
  // recorder receives the same values before the world ticks. Recording during a replay therefore
  // captures what was actually played.
  auto tick = [&] {
    double seconds = frameTime;
    frameInput.clear();
    if (player) {
      seconds = player->BeforeFrame(frameInput);
      engine::Input::Queue(frameInput);
    }
    if (recorder) recorder->BeforeFrame(seconds, frameInput);
    stats.Tick(seconds);
  };

  engine::Clock& clock = world.Get().GetClock();
  const bool level = ActiveSceneIsLevel(hooks);
  auto over = [&] { return level && hooks.isOver && hooks.isOver(); };
  // The first matching rule decides. A replay runs for its own length and ignores the limits;
  // otherwise maxSeconds caps everything, then --frames, --seconds, the end of a level, and
  // finally 600 frames for a plain scene. A level without an isOver hook stops only at the cap or
  // an explicit limit. The 1e-9 slack absorbs rounding: 60 steps of 1/60 can add up to just under
  // 1.0, and --seconds 1 would otherwise run an extra frame.
  auto finished = [&] {
    if (player) return player->Done();
    if (clock.realTime >= o.maxSeconds - 1e-9) return true;
    if (o.frames) return clock.frame >= *o.frames;
    if (o.seconds) return clock.gameTime >= *o.seconds - 1e-9;
    if (level) return over();
    return clock.frame >= kDefaultSceneFrames;
  };

  // The first frame runs before a script's first step, as in a scenario.
  if (!finished() || session) {
    // A script gets its first frame and its steps even when the end condition already holds, as
    // with --frames 0; without a script that setting runs no frame. Once the steps are done, the
    // loop below carries on until the end condition.
    if (session) {
      session->Frame();
      session->RunSteps();
    } else {
      tick();
    }
  }
  while (!finished()) tick();

  int code = 0;
  if (session && !session->Failures().empty()) {
    for (const std::string& line : session->Failures()) err << "FAIL " << line << '\n';
    code = 1;
  }
  const std::string result = level && hooks.resultLine ? hooks.resultLine() : std::string();
  if (!result.empty()) out << result << '\n';
  if (recorder) {
    std::string error;
    if (!recorder->Finish(o.record, result, error)) {
      err << "garrison: " << error << '\n';
      code = 2;
    }
  }
  if (player) {
    // The player needs this run's result line before its verdict is read. A run that differs from
    // the recording exits with 1.
    player->Close(result);
    out << player->Verdict() << '\n';
    if (!player->Identical()) code = 1;
  }
  if (o.stats) out << stats.Report(hooks.counters);
  // Detaches the trace's listeners and flushes it before the stores close, so lines logged during
  // closing stay out of the file.
  trace.reset();
  if (Stores().available && Stores().close) Stores().close();
  return code;
}

}  // namespace garrison
