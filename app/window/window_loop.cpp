/*
 * Runs the game's window one frame at a time over a WindowBackend. Start opens the surface,
 * renderer and sound, then picks a FrameSource: either the scene drawn by code or a world that
 * also opens the save stores. Frame polls input, steps that source, has it fill a RenderFrame,
 * then draws and presents it. What lasts between calls sits in one State, while screen size,
 * vsync, frame rate and sound output go through the engine's static settings, which the game
 * shares. Frame needs a Start that returned 0; Finish takes everything down, and the destructor
 * calls it if nobody did.
 */
#include "app/window/window_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// Needs neither a world nor the stores, so it also serves as the fallback when a scene cannot
// load. It keeps the empty PrintStats of the base.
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

class WorldSource final : public FrameSource {
 public:
  // stats_ takes the world from world_, so world_ has to stay declared before it.
  WorldSource() : stats_(world_.Get()) {}
  // The order matters: seed and touch mode first, then the stores, then the upgrades, and only
  // then the scene, so the level starts with all of them in place. On false, `error` holds the
  // message, and the destructor still undoes what was opened.
  bool Load(const WindowOptions& options, std::string& error) {
    engine::Random::Seed(options.seed);
    engine::Input::SetTouchMode(options.touch);
    garrison::StoreHooks& stores = garrison::Stores();
    if (stores.available && stores.open) {
      // Set before the attempt, so the destructor calls close even when open reports an error.
      storesOpen_ = true;
      // A returned value is the error message; an empty result means the stores opened.
      if (auto content =
              stores.open(options.dataDir.empty() ? garrison::DefaultDataDir() : options.dataDir, false)) {
        error = *content;
        return false;
      }
      // These do not stop the load: they go to the terminal now and to the player once the
      // platform windows are installed.
      if (stores.storageErrors) storageErrors_ = stores.storageErrors();
      for (const std::string& text : storageErrors_) std::fprintf(stderr, "garrison: %s\n", text.c_str());
    }
    garrison::WriteUpgradeLevels({options.upgrades.begin(), options.upgrades.end()});
    if (options.level.keepWonLevels) options.level.keepWonLevels();
    std::string scene = options.scene;
    if (!options.sceneFile.empty()) {
      // The scene takes its name from the file: "levels/Test.json" is mapped and then loaded as
      // "Test".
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
  // Runs before the members are destroyed, so the world still exists while the platform windows
  // are uninstalled and the stores closed.
  ~WorldSource() override {
    platformWindows_.Uninstall();
    if (storesOpen_ && garrison::Stores().close) garrison::Stores().close();
  }
  void Step(double seconds, const engine::InputEvents& input) override {
    // An open purchase dialog keeps the pointer and the keys from the game behind it.
    passOn_.clear();
    // HandleInput leaves in passOn_ the events meant for the game, and only those are queued. It
    // uses the engine's screen size, so Frame has to set that before Step.
    platformWindows_.HandleInput(input, engine::Screen::Width(), engine::Screen::Height(), passOn_);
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
    // Joins the errors into one toast with each leading "save store: " removed: "save store: disk
    // full" and "no folder" become "Saving: disk full no folder".
    std::string text;
    for (const std::string& error : storageErrors_) {
      const std::string prefix = "save store: ";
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
  Clock::time_point begun = Clock::now();

  void Add(double ms, int calls) {
    frameMs.push_back(ms);
    drawCalls += calls;
    lastDrawCalls = calls;
  }
  // Frame time covers only the work inside Frame, whereas the rate divides by wall time, waits
  // between frames included: 120 frames of 3 ms spread over 2 s print 60.0 frames a second. With
  // no frames it prints nothing, which also keeps the means from dividing by zero.
  void Print() const {
    if (frameMs.empty()) return;
    std::vector<double> seconds;
    // DescribeFrames is handed seconds, while frameMs holds milliseconds.
    for (double ms : frameMs) seconds.push_back(ms / 1e3);
    const double count = static_cast<double>(frameMs.size());
    double wall = std::chrono::duration<double>(Clock::now() - begun).count();
    std::printf("window frame time: %s\nframes a second: %.1f\n",
                garrison::DescribeFrames(seconds, 2).c_str(), count / std::max(wall, 1e-9));
    std::printf("draw calls: mean %.1f last %d\n", static_cast<double>(drawCalls) / count, lastDrawCalls);
  }
};

// The stats line in the window's bottom-left corner.
void AddStatsText(engine::RenderFrame& frame, int drawCalls, double frameMs) {
  // snprintf cuts the text to fit, so large numbers cannot overrun the buffer.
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

// Hooks may come without a bot; then a message is printed and the run goes on.
void StartAutoplay(const garrison::LevelHooks& level, bool throughInterface) {
  if (level.startAutoplay) {
    level.startAutoplay(throughInterface);
  } else {
    std::fprintf(stderr, "garrison: the bot is not available yet\n");
  }
}

// True for a finger going down or a press of whichever mouse button; releases and moves do not
// count.
bool TappedOrClicked(const engine::InputEvents& events) {
  for (const engine::InputEvent& e : events) {
    if (e.type == engine::InputEvent::Type::TouchDown) return true;
    if (e.type == engine::InputEvent::Type::MouseButton && e.down) return true;
  }
  return false;
}

}  // namespace

// Everything one run holds, made by Start and dropped by Finish. The options are copied, so the
// caller's need not outlive Start, but whatever their callbacks capture by reference must last
// until Finish.
struct WindowLoop::State {
  explicit State(const WindowOptions& given) : options(given), echo(std::cerr, given.verbose) {}
  WindowOptions options;
  garrison::TerminalEcho echo;  // warnings always, info lines with --verbose
  bool virtualClock = false;
  GlRenderer renderer;
  // Null until Start has chosen a scene, and still null after a failed Start; Frame uses it
  // unchecked.
  std::unique_ptr<FrameSource> source;
  engine::InputEvents events;
  engine::RenderFrame frame;
  WindowStats stats;
  // The value the backend was last given; Frame compares it with the engine's to notice a change
  // by the game.
  bool vsync = false;
  bool closed = false;
  bool resultShown = false;
  bool botStarted = false;
  int frameNumber = 0;
  int exitCode = 0;
  Clock::time_point previous = Clock::now();
  double lastFrameMs = 0;
};

// Only a reference is kept, so the backend must outlive the loop.
WindowLoop::WindowLoop(WindowBackend& backend) : backend_(backend) {}

WindowLoop::~WindowLoop() {
  if (state_) Finish();
}

// A failure returns 2 directly and leaves exitCode at 0, so the caller has to keep this result: a
// later Finish would return 0.
int WindowLoop::Start(const WindowOptions& options) {
  state_ = std::make_unique<State>(options);
  State& s = *state_;
  // A picture run, or one given its frame time, steps the virtual clock: the same frames every time.
  s.virtualClock = !options.screenshot.empty() || options.virtualClock;
  const bool pictureRun = !options.screenshot.empty();
  WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  // A picture run ignores fullscreen, so the surface is requested at the given width and height.
  settings.fullscreen = options.fullscreen && !pictureRun;
  settings.vsync = options.vsync;
  settings.mouseAsFinger = options.touch;
  std::string error;
  if (!backend_.Open(settings, error)) {
    std::fprintf(stderr, "garrison: %s\n", error.c_str());
    return 2;
  }
  const std::string fontPath = options.fontPath.empty() ? FontAtlas::kDefaultFont : options.fontPath;
  if (!s.renderer.Initialise(fontPath, error)) {
    std::fprintf(stderr, "garrison: %s\n", error.c_str());
    return 2;
  }
  // Initialise can succeed and still leave a message; the run then goes on without texts.
  if (!error.empty()) std::fprintf(stderr, "garrison: texts are not drawn: %s\n", error.c_str());

  // Sound only for a person at the window; picture runs stay silent and reproducible.
  if (!pictureRun) {
    std::string soundError;
    if (engine::SoundOutput* speakers = backend_.OpenSound(soundError)) {
      engine::SoundSystem::SetOutput(speakers);
    } else {
      std::fprintf(stderr, "garrison: playing without sound: %s\n", soundError.c_str());
    }
  }
  // The opener captures this loop, so Finish has to clear it before the loop is gone.
  engine::Application::SetUrlOpener([this](const std::string& url) { backend_.OpenUrl(url); });

  // The window's frame settings are the engine's until the game changes them (a fresh world
  // resets them, so they are set after it is made and before its scene loads).
  auto publishFrameSettings = [&] {
    engine::Application::SetVSync(options.vsync);
    engine::Application::SetTargetFrameRate(options.frameCap);
  };
  if (options.sceneFile.empty() && ShowcaseScene::Known(options.scene)) {
    publishFrameSettings();
    s.source = std::make_unique<ShowcaseSource>(options.scene);
    if (auto music = engine::SoundLibrary::Get("music1")) {
      engine::SoundSystem::Output().Play(engine::SoundSystem::NewVoiceId(), music, 0.5f, true);
    }
  } else {
    auto world = std::make_unique<WorldSource>();
    publishFrameSettings();
    if (!world->Load(options, error)) {
      std::fprintf(stderr, "garrison: %s\n", error.c_str());
      // A picture run stops here rather than save a picture of the wrong scene.
      if (pictureRun) return 2;
      std::fprintf(stderr, "garrison: showing the showcase scene instead\n");
      // Destroying the failed world uninstalls its platform windows and closes its stores before
      // the showcase starts. The frame settings are then published again, whatever the load left
      // in them.
      world.reset();
      publishFrameSettings();
      s.source = std::make_unique<ShowcaseSource>("Showcase");
    } else {
      s.source = std::move(world);
      if (options.autoplay) {
        StartAutoplay(options.level, options.autoplayThroughInterface);
        s.botStarted = true;
      }
    }
  }
  s.vsync = options.vsync;
  // Both clocks start after loading, so load time enters neither the first frame's step nor the
  // printed rate.
  s.previous = Clock::now();
  s.stats.begun = s.previous;
  return 0;
}

// Once the window closes or the game quits, the current frame is still stepped, drawn and
// presented; false comes at its end. Later calls return false at once.
bool WindowLoop::Frame() {
  if (!state_ || state_->closed) return false;
  State& s = *state_;
  const WindowOptions& options = s.options;
  Clock::time_point frameStart = Clock::now();
  s.events.clear();
  if (!backend_.Poll(s.events)) s.closed = true;
  int width = 0, height = 0;
  backend_.DrawableSize(width, height);
  // A real step is capped at 0.25 s: after a 2 s stall the game moves on by 0.25 s, not 2.
  double seconds = s.virtualClock
                       ? options.frameTime
                       : std::min(0.25, std::chrono::duration<double>(frameStart - s.previous).count());
  s.previous = frameStart;
  // Reads the events as polled, before frameFeed can replace them, which is why a playback has to
  // turn botKey off itself. A tap starts the bot once at most, but B asks for it on each press.
  if ((options.botKey && KeyPressed(s.events, engine::Key::B)) ||
      (options.autoplayOnTap && !s.botStarted && TappedOrClicked(s.events) &&
       garrison::ActiveSceneIsLevel(options.level))) {
    StartAutoplay(options.level, options.autoplayThroughInterface);
    s.botStarted = true;
  }
  if (options.frameFeed) options.frameFeed(seconds, s.events);
  // Comes after frameFeed, so it sees replaced events; frames are numbered from 1 here.
  if (options.input) options.input(s.frameNumber + 1, s.events);

  engine::Screen::SetSize(width, height);
  s.source->Step(seconds, s.events);
  if (engine::Application::QuitRequested()) s.closed = true;
  // The terminal hears how the level ended, once, as the headless runner tells it.
  const garrison::LevelHooks& hooks = options.level;
  if (!s.resultShown && hooks.isOver && hooks.resultLine && garrison::ActiveSceneIsLevel(hooks) &&
      hooks.isOver()) {
    s.resultShown = true;
    std::printf("%s\n", hooks.resultLine().c_str());
    std::fflush(stdout);
  }

  s.renderer.SetDrawableSize(width, height);
  s.source->Fill(s.frame, width, height);
  // Drawn before this frame is finished, so the time shown is the previous frame's.
  if (options.stats && options.screenshot.empty())
    AddStatsText(s.frame, s.renderer.DrawCalls(), s.lastFrameMs);
  s.renderer.Draw(s.frame);
  ++s.frameNumber;
  // With frames = 3 the count reaches 3 on the third pass, which makes that one the last; 0 never
  // matches.
  const bool last = options.frames > 0 && s.frameNumber >= options.frames;
  std::string error;
  // The picture is taken before Present, since a swap may leave the back buffer undefined. If
  // saving fails, the frame is neither presented nor counted in the stats.
  if (last && !options.screenshot.empty() && !s.renderer.SaveScreenshot(options.screenshot, error)) {
    std::fprintf(stderr, "garrison: %s\n", error.c_str());
    s.exitCode = 2;
    s.closed = true;
    return false;
  }
  if (last && options.lastFrame) options.lastFrame();
  if (options.frameDrawn) {
    options.frameDrawn(s.frameNumber, [&](const std::string& png) {
      std::string saveError;
      if (s.renderer.SaveScreenshot(png, saveError)) return true;
      std::fprintf(stderr, "garrison: %s\n", saveError.c_str());
      return false;
    });
  }
  backend_.Present();
  s.lastFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
  s.stats.Add(s.lastFrameMs, s.renderer.DrawCalls());
  if (last) s.closed = true;
  // Checked after presenting, so the frame that ended the level is still shown.
  if (options.untilOver && s.resultShown) s.closed = true;

  // The game asks for its frame rate and vsync; the command line's cap holds until it does.
  if (engine::Application::VSync() != s.vsync) {
    s.vsync = engine::Application::VSync();
    backend_.SetVSync(s.vsync);
  }
  return !s.closed;
}

// The game's own rate wins when positive, otherwise the option's cap applies: a wanted rate of 0
// with frameCap 60 gives 60.
int WindowLoop::FrameCap() const {
  if (!state_ || state_->virtualClock || state_->vsync) return 0;
  const int wanted = engine::Application::TargetFrameRate();
  return wanted > 0 ? wanted : state_->options.frameCap;
}

// The closing hook and the stats come first because they need the scene still loaded. The exit
// code is copied out before the state holding it is freed. A second call finds no state and
// returns 0.
int WindowLoop::Finish() {
  if (!state_) return 0;
  State& s = *state_;
  if (s.options.closing) s.options.closing();
  if (s.options.stats && s.source) {
    s.source->PrintStats();
    s.stats.Print();
  }
  const int code = s.exitCode;
  s.source.reset();
  // The engine lets go of the speakers and the link opener before the backend closes them.
  engine::SoundSystem::SetOutput(nullptr);
  engine::Application::SetUrlOpener(nullptr);
  state_.reset();
  return code;
}

}  // namespace app
