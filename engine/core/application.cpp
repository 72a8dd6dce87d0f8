/*
 * Keeps what game code asks of the application in one process-wide record that other code can read
 * back. Most setters only store a value and carry nothing out themselves; opening a link is the
 * exception, since it also calls the installed opener.
 */
#include "engine/core/application.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace engine {

namespace {
struct AppState {
  bool quit = false;
  std::string lastUrl;
  int targetFrameRate = -1;
  bool vsync = true;
  bool neverSleep = false;
};
AppState state;
std::function<void(const std::string&)> opener;
// Puts every request back to its default but leaves the opener installed, because that lives
// outside AppState.
StaticReset resetApplication([] { state = AppState{}; });
}  // namespace

void Application::Quit() { state.quit = true; }
bool Application::QuitRequested() { return state.quit; }

void Application::OpenUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("Refusing to open a link that is not http(s): " + url);
    return;
  }
  // Recorded before the opener runs, and also when none is installed. A refused link leaves the
  // previous one in place.
  state.lastUrl = url;
  if (opener) opener(url);
}

const std::string& Application::LastOpenedUrl() { return state.lastUrl; }
void Application::SetUrlOpener(std::function<void(const std::string&)> fn) { opener = std::move(fn); }
std::string Application::Version() { return GARRISON_VERSION; }
void Application::SetTargetFrameRate(int fps) { state.targetFrameRate = fps; }
int Application::TargetFrameRate() { return state.targetFrameRate; }
void Application::SetVSync(bool on) { state.vsync = on; }
bool Application::VSync() { return state.vsync; }
void Application::SetScreenNeverSleeps(bool on) { state.neverSleep = on; }
bool Application::ScreenNeverSleeps() { return state.neverSleep; }

}  // namespace engine
