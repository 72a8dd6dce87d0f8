// Frames a second and draw calls of the real renderer (run it under Xvfb, or anywhere with SDL's
// offscreen driver): the 2,000-creep showcase, and Level 05 played by the bot at 2.5x speed.

#ifdef GARRISON_WINDOW

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/gles/gl_renderer.h"
#include "app/runner/app_paths.h"
#include "app/runner/run_hooks.h"
#include "app/screens/level_overlay.h"
#include "app/screens/showcase_scene.h"
#include "app/sdl/sdl_window.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/display/screen.h"
#include "engine/harness/test_world.h"
#include "engine/render/scene_renderer.h"
#include "game/core/game_control.h"
#include "game/waves/spawn_manager.h"

#include "app/level/level_hooks.h"

namespace app {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrame = 1.0 / 60;

// One window and renderer for the whole bench run.
struct Screen {
  SdlWindow window;
  GlRenderer renderer;
  bool ready = false;
  std::string error;

  Screen() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    ready = window.Open(settings, error) && renderer.Initialise(FontAtlas::kDefaultFont, error);
    int width = 0, height = 0;
    window.DrawableSize(width, height);
    renderer.SetDrawableSize(width, height);
    engine::Screen::SetSize(width, height);
  }
  // Draws and waits for the pixels, so the time is the renderer's, not just the queue's.
  void Show(const engine::RenderFrame& frame) {
    renderer.Draw(frame);
    glFinish();
    window.Present();
  }
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

void Report(benchmark::State& state, int drawCalls) {
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = drawCalls;
}

void BM_RenderShowcaseCrowd(benchmark::State& state) {
  Screen& screen = TheScreen();
  if (!screen.ready) {
    state.SkipWithError(("no GL window: " + screen.error).c_str());
    return;
  }
  ShowcaseScene scene("Showcase Crowd");
  engine::RenderFrame frame;
  engine::InputEvents none;
  for (auto _ : state) {
    scene.Update(kFrame, none);
    scene.Fill(frame, kWidth, kHeight);
    screen.Show(frame);
  }
  Report(state, screen.renderer.DrawCalls());
  state.counters["meshes"] = static_cast<double>(frame.meshes.size());
}
BENCHMARK(BM_RenderShowcaseCrowd)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void BM_RenderLevel05Autoplay(benchmark::State& state) {
  Screen& screen = TheScreen();
  if (!screen.ready) {
    state.SkipWithError(("no GL window: " + screen.error).c_str());
    return;
  }
  engine::Assets::SetRoot(garrison::DefaultAssetsDir());
  engine::TestWorld world;
  if (!std::filesystem::exists(engine::Assets::SceneFile("Level 05"))) {
    state.SkipWithError("Level 05 is not in the assets yet");
    return;
  }
  if (!world.Load("Level 05")) {
    state.SkipWithError("Level 05 does not load");
    return;
  }
  const garrison::LevelHooks level = garrison::GameLevelHooks();  // the bot, as garrison has it
  if (!level.startAutoplay) {
    state.SkipWithError("the bot is not in this build");
    return;
  }
  level.startAutoplay();
  // The game's fast-forward, held at 2.5x whatever the level's own setting.
  game::GameControl::FastForwardOn();
  engine::Time::SetTimeScale(2.5);
  // Into the level first (25 game seconds, undrawn), so the frames measured have creeps in play.
  world.Frames(600, kFrame);
  engine::RenderFrame frame;
  double drawCalls = 0, meshes = 0, creeps = 0;
  for (auto _ : state) {
    if (engine::Time::TimeScale() != 2.5 && !game::GameControl::IsGameOver()) engine::Time::SetTimeScale(2.5);
    world.Frames(1, kFrame);
    engine::SceneRenderer::Fill(frame);
    AddLevelOverlay(frame, ReadLevelStatus(), kWidth, kHeight);  // as the window draws it
    screen.Show(frame);
    drawCalls += screen.renderer.DrawCalls();
    meshes += static_cast<double>(frame.meshes.size());
    creeps += game::SpawnManager::GetActiveUnitCount();
  }
  const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
  Report(state, screen.renderer.DrawCalls());
  state.counters["draw_calls_mean"] = drawCalls / frames;
  state.counters["meshes_mean"] = meshes / frames;
  state.counters["creeps_mean"] = creeps / frames;
  state.counters["game_seconds"] = static_cast<double>(state.iterations() + 600) * kFrame * 2.5;
  state.counters["level_over"] = game::GameControl::IsGameOver() ? 1 : 0;  // the figures include idle frames
}
BENCHMARK(BM_RenderLevel05Autoplay)->Unit(benchmark::kMillisecond)->MinTime(5)->UseRealTime();

}  // namespace
}  // namespace app

#endif  // GARRISON_WINDOW
