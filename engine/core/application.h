#pragma once
// Application services game code may ask for: quitting, opening a web link, the version, the
// frame-rate target and keeping the screen awake. The front end installs how each is carried
// out; headless runs only record the requests.

#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  /// Asks the program to end after this frame.
  static void Quit();
  static bool QuitRequested();

  /// Opens a link in the system's browser (never through a shell). Only http(s) links are
  /// passed on; anything else is refused with a warning.
  static void OpenUrl(const std::string& url);
  /// The last link asked for (tests and headless runs read it).
  static const std::string& LastOpenedUrl();
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  static std::string Version();

  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
  static void SetVSync(bool on);
  static bool VSync();

  /// The screen never dims while the game runs when set.
  static void SetScreenNeverSleeps(bool on);
  static bool ScreenNeverSleeps();
};

}  // namespace engine
