#include "app/window/window_app.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/window/demo_scene.h"
#include "app/window/font_atlas.h"
#include "app/window/gl_renderer.h"
#include "app/window/sdl_input.h"
#include "app/window/sdl_sound_output.h"
#include "app/window/sdl_window.h"
#include "engine/audio/sound_library.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Frame times of a run, for the stats line.
struct FrameStats {
  std::vector<double> milliseconds;
  int lastDrawCalls = 0;
  long long totalDrawCalls = 0;

  void Add(double ms, int drawCalls) {
    milliseconds.push_back(ms);
    lastDrawCalls = drawCalls;
    totalDrawCalls += drawCalls;
  }
  void Print() const {
    if (milliseconds.empty()) return;
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double ms : sorted) sum += ms;
    auto count = static_cast<double>(sorted.size());
    std::size_t p99 = std::min(sorted.size() - 1, static_cast<std::size_t>(count * 0.99));
    std::printf("frames: %zu\nframe ms: mean %.2f p99 %.2f max %.2f\ndraw calls: mean %.1f last %d\n",
                sorted.size(), sum / count, sorted[p99], sorted.back(),
                static_cast<double>(totalDrawCalls) / count, lastDrawCalls);
  }
};

// The stats line in the window's bottom-left corner.
void AddStatsText(engine::RenderFrame& frame, int drawCalls, double frameMs) {
  char text[96];
  std::snprintf(text, sizeof(text), "draw calls %d   frame %.1f ms", drawCalls, frameMs);
  engine::UiQuad shade;
  shade.rect = {0, 0, 300, 26};
  shade.color = {0, 0, 0, 0.55f};
  frame.AddQuad(shade);
  engine::UiText style;
  style.rect = {8, 0, 300, 26};
  style.size = 16;
  style.alignY = engine::TextAlignY::Middle;
  style.wrap = false;
  frame.AddText(text, style);
}

}  // namespace

bool ParseWindowSize(std::string_view text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  auto first = std::from_chars(text.data(), text.data() + x, w);
  auto second = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (first.ec != std::errc() || first.ptr != text.data() + x || second.ec != std::errc() ||
      second.ptr != text.data() + text.size() || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

int RunWindowed(const WindowOptions& options) {
  const bool pictureRun = !options.screenshot.empty();
  // With no display, pictures still render through the offscreen driver.
  if (pictureRun && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.fullscreen = options.fullscreen && !pictureRun;
  settings.vsync = options.vsync;
  SdlWindow window;
  std::string error;
  if (!window.Open(settings, error)) {
    std::fprintf(stderr, "garrison: %s\n", error.c_str());
    return 2;
  }
  GlRenderer renderer;
  const std::string fontPath = options.fontPath.empty() ? FontAtlas::kDefaultFont : options.fontPath;
  if (!renderer.Initialise(fontPath, error)) {
    std::fprintf(stderr, "garrison: %s\n", error.c_str());
    return 2;
  }
  if (!error.empty()) std::fprintf(stderr, "garrison: texts are not drawn: %s\n", error.c_str());

  // Sound only for a person at the window; picture runs stay silent and reproducible.
  std::unique_ptr<engine::SoundOutput> sound;
  if (!pictureRun) {
    auto device = std::make_unique<SdlSoundOutput>();
    std::string soundError;
    if (device->Open(soundError)) {
      sound = std::move(device);
    } else {
      std::fprintf(stderr, "garrison: playing without sound: %s\n", soundError.c_str());
    }
  }
  if (!sound) sound = std::make_unique<engine::NullSoundOutput>();

  if (!DemoScene::Known(options.scene)) {
    // Levels come with the scene loader; until then the window shows the demo scene.
    std::fprintf(stderr, "garrison: scene \"%s\" is not available yet; showing the demo scene\n",
                 options.scene.c_str());
  }
  DemoScene demo(DemoScene::Known(options.scene) ? options.scene : "Demo");
  if (auto music = engine::SoundLibrary::Get("music1")) sound->Play(1, music, 0.5f, true);

  InputTranslator input;
  engine::InputEvents events;
  engine::RenderFrame frame;
  FrameStats stats;
  bool running = true;
  int frameNumber = 0;
  Clock::time_point previous = Clock::now();
  double lastFrameMs = 0;
  while (running) {
    Clock::time_point frameStart = Clock::now();
    events.clear();
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    window.WindowSize(windowWidth, windowHeight);
    window.DrawableSize(width, height);
    InputSpace space{windowWidth, windowHeight, width, height};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
      input.Translate(event, space, events);
    }
    for (const engine::InputEvent& e : events) {
      if (e.type == engine::InputEvent::Type::Key && e.down && e.key == engine::Key::Escape) running = false;
      if (e.type == engine::InputEvent::Type::Key && e.down && e.key == engine::Key::M) {
        if (auto click = engine::SoundLibrary::Get("ClickBtn")) sound->Play(2, click, 1, false);
      }
    }
    double seconds = pictureRun
                         ? options.frameTime
                         : std::min(0.25, std::chrono::duration<double>(frameStart - previous).count());
    previous = frameStart;
    demo.Update(seconds, events);

    renderer.SetDrawableSize(width, height);
    demo.Fill(frame, width, height);
    if (options.stats) AddStatsText(frame, renderer.DrawCalls(), lastFrameMs);
    renderer.Draw(frame);
    ++frameNumber;
    bool last = options.frames > 0 && frameNumber >= options.frames;
    if (last && pictureRun && !renderer.SaveScreenshot(options.screenshot, error)) {
      std::fprintf(stderr, "garrison: %s\n", error.c_str());
      return 2;
    }
    window.Present();
    lastFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
    stats.Add(lastFrameMs, renderer.DrawCalls());
    if (last) running = false;
    if (!pictureRun && !options.vsync && options.frameCap > 0) {
      auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(1.0 / options.frameCap));
      auto now = Clock::now();
      if (now < due)
        SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(due - now).count()));
    }
  }
  if (options.stats) stats.Print();
  sound->StopAll();
  return 0;
}

}  // namespace app
