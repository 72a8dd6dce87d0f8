#pragma once
// --record and --replay in the window: the recorder watches each frame's real time step and
// input; a playback feeds the recorded ones instead (the player's own input is ignored, the B key
// too) and ends after the last recorded frame, printing the verdict.

#include <memory>
#include <string>

#include "app/window/window_app.h"

namespace app {

struct WindowReplay;

/// Hooks the recording or the playback into the window's options; null (with a message) when
/// the replay cannot be read. Identical() tells the verdict once the window has run.
class WindowReplayHooks {
 public:
  static std::unique_ptr<WindowReplayHooks> Attach(const std::string& record, const std::string& replay,
                                                   WindowOptions& options, std::string& error);
  ~WindowReplayHooks();
  /// False when a playback differed or a recording could not be written.
  bool Succeeded() const;

 private:
  std::shared_ptr<WindowReplay> state_;
};

}  // namespace app
