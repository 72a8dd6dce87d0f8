#pragma once
// The browser's window backend: the page's canvas with a WebGL 2 context, its touch, mouse and
// key events, the browser's audio and links. The canvas fills the page and follows its size and
// the screen's rotation at the screen's own pixel density.

#include <emscripten/html5.h>

#include "app/web/browser_input.h"
#include "app/web/web_sound_output.h"
#include "app/window/held_input.h"
#include "app/window/window_backend.h"

namespace app {

class WebBackend final : public WindowBackend {
 public:
  bool Open(const WindowSettings& settings, std::string& error) override;
  bool Poll(engine::InputEvents& out) override;
  void DrawableSize(int& width, int& height) const override;
  void Present() override {}       // the browser shows the canvas when the animation frame ends
  void SetVSync(bool) override {}  // animation frames follow the screen
  engine::SoundOutput* OpenSound(std::string& error) override;
  void OpenUrl(const std::string& url) override;

 private:
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  // Matches the canvas's drawing size to its size on the page.
  void FollowPageSize();
  void Add(engine::InputEvent event);
  // Browsers let audio start only inside a touch, click or key handler.
  void StartSoundOnGesture();

  CanvasSpace space_;
  bool mouseAsFinger_ = false;
  bool wantSound_ = false;
  HeldInput held_;
  engine::InputEvents pending_;
  WebSoundOutput speakers_;
  double lastPump_ = 0;
};

}  // namespace app
