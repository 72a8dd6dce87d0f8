/*
 * Runs the game in a window: it opens the window, renderer and sound, picks what to show, then
 * loops over input, step, fill, draw and present until something ends the run. RunWindowed reaches
 * the content through FrameSource, which is either a loaded world or the showcase. One event list
 * and one render frame are reused from frame to frame. Picture runs take the same loop with a
 * fixed time step and no sound device, and save the last counted frame.
 */
#include "app/window/window_app.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "app/balance/upgrade_levels.h"
#include "app/gles/font_atlas.h"
#include "app/gles/gl_renderer.h"
#include "app/runner/app_paths.h"
#include "app/runner/frame_stats.h"
#include "app/runner/run_hooks.h"
#include "app/runner/terminal_echo.h"
#include "app/scenario/store_hooks.h"
#include "app/screens/level_overlay.h"
#include "app/screens/platform_windows.h"
#include "app/screens/showcase_scene.h"
#include "app/sdl/sdl_input.h"
#include "app/sdl/sdl_sound_output.h"
#include "app/sdl/sdl_window.h"
#include "engine/assets/assets.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/sound_system.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/display/screen.h"
#include "engine/harness/test_world.h"
#include "engine/input/input.h"
#include "engine/render/scene_renderer.h"
#include "platform/platform.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// What the window shows: a world running a scene, or the showcase scene drawn by code.
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual void Step(double seconds, const engine::InputEvents& input) = 0;
  virtual void Fill(engine::RenderFrame& frame, int width, int height) = 0;
  virtual void PrintStats() const {}
};

class ShowcaseSource final : public FrameSource {
 public:
  explicit ShowcaseSource(std::string_view name) : showcase_(name) {}
  void Step(double seconds, const engine::InputEvents& input) override { showcase_.Update(seconds, input); }
  void Fill(engine::RenderFrame& frame, int width, int height) override {
    showcase_.Fill(frame, width, height);
  }

 private:
  ShowcaseScene showcase_;
};

// Runs a loaded scene with the saves and the platform's windows around it. Load must succeed
// before Step or Fill is called; RunWindowed destroys the source when it fails.
class WorldSource final : public FrameSource {
 public:
  // stats_ takes the world from world_, so world_ must stay declared above it; members are built
  // in declaration order.
  WorldSource() : stats_(world_.Get()) {}
  bool Load(const WindowOptions& options, std::string& error) {
    engine::Random::Seed(options.seed);
    engine::Input::SetTouchMode(options.touch);
    garrison::StoreHooks& stores = garrison::Stores();
    if (stores.available && stores.open) {
      // Set before the open is tried, so the destructor calls close even when open reports an
      // error.
      storesOpen_ = true;
      // A value here is the error text; an empty result means the stores opened.
      if (auto content =
              stores.open(options.dataDir.empty() ? garrison::DefaultDataDir() : options.dataDir, false)) {
        error = *content;
        return false;
      }
      if (stores.storageErrors) storageErrors_ = stores.storageErrors();
      for (const std::string& text : storageErrors_) std::fprintf(stderr, "garrison: %s\n", text.c_str());
    }
    // Written once the stores are open and before the scene loads, so the scene's loading code
    // runs after this.
    garrison::WriteUpgradeLevels({options.upgrades.begin(), options.upgrades.end()});
    std::string scene = options.scene;
    if (!options.sceneFile.empty()) {
      // The scene takes the file's bare name: "maps/arena.json" becomes "arena", and the mapping
      // ties that name to the file for the Load below.
      scene = std::filesystem::path(options.sceneFile).stem().string();
      engine::Assets::MapSceneFile(scene, options.sceneFile);
    }
    if (!world_.Load(scene)) {
      auto content = engine::Assets::LastError();
      error = "scene '" + scene + "' cannot load: " + (content ? content->ToString() : "unknown error");
      return false;
    }
    levelOverlay_ = options.levelOverlay;
    counters_ = options.level.counters;
    platformWindows_.Install(platform::Platform::Get());
    ShowStorageErrors();
    return true;
  }
  // The body runs before the members are destroyed, so the stores close while world_ still exists.
  ~WorldSource() override {
    platformWindows_.Uninstall();
    if (storesOpen_ && garrison::Stores().close) garrison::Stores().close();
  }
  void Step(double seconds, const engine::InputEvents& input) override {
    // An open purchase dialog keeps the pointer and the keys from the game behind it.
    passOn_.clear();
    platformWindows_.HandleInput(input, engine::Screen::Width(), engine::Screen::Height(), passOn_);
    // Must be queued before Tick so that the game gets it in this frame rather than the next.
    engine::Input::Queue(passOn_);
    platformWindows_.Update(seconds);
    stats_.Tick(seconds);
  }
  void Fill(engine::RenderFrame& frame, int width, int height) override {
    engine::SceneRenderer::Fill(frame);
    if (levelOverlay_) AddLevelOverlay(frame, ReadLevelStatus(), width, height);
    platformWindows_.Fill(frame, width, height);
  }
  void PrintStats() const override { std::fputs(stats_.Report(counters_).c_str(), stdout); }

  /// Seconds the player has to read what went wrong with the saves.
  static constexpr double kStorageMessageSeconds = 10;

 private:
  // The player learns once, at the start, that progress is not being saved as usual.
  void ShowStorageErrors() {
    std::string text;
    for (const std::string& error : storageErrors_) {
      const std::string prefix = "save store: ";
      // rfind at position 0 tests for a leading prefix: "save store: disk full" shows as "disk
      // full", and further messages follow after a space.
      text += (text.empty() ? "" : " ") + (error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error);
    }
    if (!text.empty()) platformWindows_.Toast().Show("Saving: " + text, kStorageMessageSeconds);
  }

  std::vector<std::string> storageErrors_;
  engine::TestWorld world_;  // a fresh world: static state reset, scenes from the assets
  garrison::FrameStats stats_;
  bool storesOpen_ = false;
  bool levelOverlay_ = true;
  std::vector<garrison::StatCounter> counters_;
  PlatformWindows platformWindows_;
  engine::InputEvents passOn_;
};

// Draw calls and frame times of the window, for --stats.
struct WindowStats {
  std::vector<double> frameMs;  // each frame's work: input, the frame, drawing and presenting
  long long drawCalls = 0;
  int lastDrawCalls = 0;
  // Starts with the object, so the frame rate counts the frame cap's sleep, which frameMs leaves
  // out.
  Clock::time_point begun = Clock::now();

  void Add(double ms, int calls) {
    frameMs.push_back(ms);
    drawCalls += calls;
    lastDrawCalls = calls;
  }
  void Print() const {
    if (frameMs.empty()) return;
    std::vector<double> seconds;
    for (double ms : frameMs) seconds.push_back(ms / 1e3);
    const double count = static_cast<double>(frameMs.size());
    double wall = std::chrono::duration<double>(Clock::now() - begun).count();
    // 120 frames over 2 seconds of wall time print 60.0; the lower bound avoids dividing by zero.
    std::printf("window frame time: %s\nframes a second: %.1f\n",
                garrison::DescribeFrames(seconds, 2).c_str(), count / std::max(wall, 1e-9));
    std::printf("draw calls: mean %.1f last %d\n", static_cast<double>(drawCalls) / count, lastDrawCalls);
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

bool KeyPressed(const engine::InputEvents& events, engine::Key key) {
  for (const engine::InputEvent& e : events) {
    if (e.type == engine::InputEvent::Type::Key && e.down && e.key == key) return true;
  }
  return false;
}

void StartAutoplay(const garrison::LevelHooks& level) {
  if (level.startAutoplay) {
    level.startAutoplay();
  } else {
    std::fprintf(stderr, "garrison: the bot is not available yet\n");
  }
}

// A frame cap that sleeps off what is left of the frame's share of a second.
void WaitForFrameEnd(Clock::time_point frameStart, int framesPerSecond) {
  if (framesPerSecond <= 0) return;
  auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(1.0 / framesPerSecond));
  auto now = Clock::now();
  // SDL_Delay takes whole milliseconds, so the rest is cut down: at 60 frames a second a frame has
  // 16.67 ms, and after 10 ms of work the 6.67 left become a sleep of 6. A late frame does not
  // sleep, and its delay is not made up later.
  if (now < due) SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(due - now).count()));
}

}  // namespace

// Reads sizes such as "1280x720". Each number must fill its side of the first x exactly, so
// "1280x", "x720" and "1280x720x2" fail, as do zero, negative numbers and anything above 16384. On
// failure width and height keep their old values.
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

// Returns 0 after a normal run and 2 when the window, the renderer, a picture run's scene or its
// screenshot fails. A scene that fails in a live run is replaced by the showcase.
int RunWindowed(const WindowOptions& options) {
  const bool pictureRun = !options.screenshot.empty();
  garrison::TerminalEcho echo(std::cerr, options.verbose);
  // With no display, pictures still render through the offscreen driver.
  if (pictureRun && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("SDL_VIDEODRIVER")) {
    // The hint has to come before window.Open, as SDL reads it when video starts.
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
  // Initialise can succeed and still leave a message; the run then goes on without text.
  if (!error.empty()) std::fprintf(stderr, "garrison: texts are not drawn: %s\n", error.c_str());

  // Sound only for a person at the window; picture runs stay silent and reproducible.
  SdlSoundOutput speakers;
  if (!pictureRun) {
    std::string soundError;
    if (speakers.Open(soundError)) {
      engine::SoundSystem::SetOutput(&speakers);
    } else {
      std::fprintf(stderr, "garrison: playing without sound: %s\n", soundError.c_str());
    }
  }
  engine::Application::SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  // Whatever way the run ends, the engine lets go of the speakers and the link opener.
  struct Release {
    // Locals are destroyed in reverse order: source first, then this, then speakers. So the source
    // ends with the sound output still set, and the engine drops its pointer before speakers is
    // gone.
    ~Release() {
      engine::SoundSystem::SetOutput(nullptr);
      engine::Application::SetUrlOpener(nullptr);
    }
  } release;

  // The window's frame settings are the engine's until the game changes them (a fresh world
  // resets them, so they are set after it is made and before its scene loads).
  auto publishFrameSettings = [&] {
    engine::Application::SetVSync(options.vsync);
    engine::Application::SetTargetFrameRate(options.frameCap);
  };
  std::unique_ptr<FrameSource> source;
  if (options.sceneFile.empty() && ShowcaseScene::Known(options.scene)) {
    publishFrameSettings();
    source = std::make_unique<ShowcaseSource>(options.scene);
    if (auto music = engine::SoundLibrary::Get("music1")) {
      engine::SoundSystem::Output().Play(engine::SoundSystem::NewVoiceId(), music, 0.5f, true);
    }
  } else {
    auto world = std::make_unique<WorldSource>();
    publishFrameSettings();
    if (!world->Load(options, error)) {
      std::fprintf(stderr, "garrison: %s\n", error.c_str());
      // A picture run must not save the showcase in place of the scene asked for.
      if (pictureRun) return 2;
      std::fprintf(stderr, "garrison: showing the showcase scene instead\n");
      // Destroying the world here closes its stores and uninstalls its platform windows before the
      // showcase is built.
      world.reset();
      publishFrameSettings();
      source = std::make_unique<ShowcaseSource>("Showcase");
    } else {
      source = std::move(world);
      if (options.autoplay) StartAutoplay(options.level);
    }
  }

  InputTranslator input;
  input.SetMouseAsFinger(options.touch);
  engine::InputEvents events;
  engine::RenderFrame frame;
  WindowStats stats;
  // The setting last applied to the window, compared with the engine's after each frame to notice
  // a change.
  bool vsync = options.vsync;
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
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
      input.Translate(event, InputSpace{windowWidth, windowHeight, width, height}, events);
    }
    // A picture run steps by a fixed time so its result does not depend on the machine's speed. A
    // live run caps the step: after a 3-second stall the source moves on by 0.25 seconds.
    double seconds = pictureRun
                         ? options.frameTime
                         : std::min(0.25, std::chrono::duration<double>(frameStart - previous).count());
    previous = frameStart;
    if (options.botKey && KeyPressed(events, engine::Key::B)) StartAutoplay(options.level);
    if (options.frameFeed) options.frameFeed(seconds, events);
    if (options.input) options.input(events);

    // Set before Step, where the world passes the engine's screen size to the platform's windows.
    engine::Screen::SetSize(width, height);
    source->Step(seconds, events);
    if (engine::Application::QuitRequested()) running = false;

    renderer.SetDrawableSize(width, height);
    source->Fill(frame, width, height);
    // This frame is not drawn yet, so the time shown is the previous frame's, and 0 on the first.
    if (options.stats && !pictureRun) AddStatsText(frame, renderer.DrawCalls(), lastFrameMs);
    renderer.Draw(frame);
    ++frameNumber;
    // With frames at 3 the third pass is the last; 0 means no limit.
    const bool last = options.frames > 0 && frameNumber >= options.frames;
    // Read before Present, since the back buffer's contents are undefined after a swap.
    if (last && pictureRun && !renderer.SaveScreenshot(options.screenshot, error)) {
      std::fprintf(stderr, "garrison: %s\n", error.c_str());
      return 2;
    }
    if (last && options.lastFrame) options.lastFrame();
    window.Present();
    // Includes Present, and with it any wait for vsync, but not the sleep below.
    lastFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
    stats.Add(lastFrameMs, renderer.DrawCalls());
    if (last) running = false;

    // The game asks for its frame rate and vsync; the command line's cap holds until it does.
    if (engine::Application::VSync() != vsync) {
      vsync = engine::Application::VSync();
      SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    }
    if (!pictureRun && !vsync) {
      // A game asking for 30 gets 30 whatever the command line says; when it asks for 0 or less,
      // the command line's cap applies.
      int cap = engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate()
                                                           : options.frameCap;
      WaitForFrameEnd(frameStart, cap);
    }
  }
  if (options.closing) options.closing();
  if (options.stats) {
    source->PrintStats();
    stats.Print();
  }
  return 0;
}

}  // namespace app
