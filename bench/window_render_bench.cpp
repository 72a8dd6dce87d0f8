// Frames a second and draw calls of the real renderer (run it under Xvfb, or anywhere with SDL's
// offscreen driver): the 2,000-creep showcase, and Level 05 played by the bot at 2.5x speed.

#ifdef GARRISON_WINDOW

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/runner/app_paths.h"
#include "app/runner/run_hooks.h"
#include "app/window/gl_renderer.h"
#include "app/window/sdl_window.h"
#include "app/window/showcase_scene.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/display/screen.h"
#include "engine/harness/test_world.h"
#include "engine/render/scene_renderer.h"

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
  if (garrison::GetLevelHooks().startAutoplay) garrison::GetLevelHooks().startAutoplay();
  engine::Time::SetTimeScale(2.5);
  engine::RenderFrame frame;
  for (auto _ : state) {
    world.Frames(1, kFrame);
    engine::SceneRenderer::Fill(frame);
    screen.Show(frame);
  }
  Report(state, screen.renderer.DrawCalls());
  state.counters["meshes"] = static_cast<double>(frame.meshes.size());
}
BENCHMARK(BM_RenderLevel05Autoplay)->Unit(benchmark::kMillisecond)->MinTime(5)->UseRealTime();

}  // namespace
}  // namespace app

#endif  // GARRISON_WINDOW
