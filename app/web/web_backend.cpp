/*
 * Runs the game's window loop inside a web page. Browser callbacks arrive between frames; each
 * turns its event into the engine's form and passes it to Add, which queues it in pending_ until
 * the next Poll hands the queue over. space_ holds the canvas size that both the pointer
 * conversion and DrawableSize use, and FollowPageSize refreshes it on every Poll. Sound is opened
 * early but starts on a later gesture. RunWindowed builds the one Page and registers RunFrame,
 * which the browser then calls for each animation frame.
 */
#include "app/web/web_backend.h"

#include <emscripten.h>

#include <cstdio>

#include "app/web/web_storage.h"
#include "app/window/window_loop.h"

namespace app {

namespace {

constexpr const char* kCanvas = "#canvas";
using Type = engine::InputEvent::Type;

// Tells the page how the run is going: it hides the loading bar on the first frame and reports
// the frames to whoever is watching (the browser tests wait on them).
EM_JS(void, ReportFrame, (int frame), { Module.garrisonFrame&& Module.garrisonFrame(frame); });
// The test before the call lets a page leave this hook out.
EM_JS(void, ReportExit, (int code), { Module.garrisonExit&& Module.garrisonExit(code); });

}  // namespace

bool WebBackend::Open(const WindowSettings& settings, std::string& error) {
  mouseAsFinger_ = settings.mouseAsFinger;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = true;
  attributes.stencil = false;
  attributes.antialias = true;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  // Emscripten returns zero or a negative error code when it cannot make a context.
  if (context <= 0) {
    error = "this browser cannot draw WebGL 2";
    return false;
  }
  emscripten_webgl_make_context_current(context);
  // Fills space_ before the callbacks below are registered, as they need it to convert positions.
  FollowPageSize();

  // Each callback gets this object as its user data and none is removed again, so the backend must
  // live as long as the page.
  emscripten_set_touchstart_callback(kCanvas, this, true, &WebBackend::OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, true, &WebBackend::OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, true, &WebBackend::OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, &WebBackend::OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, true, &WebBackend::OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, true, &WebBackend::OnMouse);
  // A button let go outside the canvas is still let go.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnMouse);
  emscripten_set_wheel_callback(kCanvas, this, true, &WebBackend::OnWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnBlur);
  emscripten_set_visibilitychange_callback(this, true, &WebBackend::OnVisibility);
  return true;
}

void WebBackend::FollowPageSize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = DrawablePixels(cssWidth, ratio), height = DrawablePixels(cssHeight, ratio);
  // Setting a canvas's size clears it even when the numbers stay the same, so it is done only on a
  // change.
  if (width != space_.drawableWidth || height != space_.drawableHeight) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
  }
  // Stored even when the drawing size is unchanged, because the CSS size can differ on its own:
  // 800 pixels at ratio 2 and 1600 at ratio 1 both draw 1600.
  space_ = {cssWidth, cssHeight, width, height};
}

bool WebBackend::Poll(engine::InputEvents& out) {
  // Rotation and resizing show here, so every frame draws at the page's size.
  FollowPageSize();
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
  // The browser's clock is in milliseconds and the sound pump is given seconds. The first Poll has
  // no earlier time to measure from and passes 0.
  const double now = emscripten_get_now() / 1000;
  speakers_.Pump(lastPump_ > 0 ? now - lastPump_ : 0);
  lastPump_ = now;
  return true;
}

void WebBackend::DrawableSize(int& width, int& height) const {
  width = space_.drawableWidth;
  height = space_.drawableHeight;
}

// Hands out the output before it runs; StartSoundOnGesture starts it later, and a failure there is
// printed rather than returned through this error string.
engine::SoundOutput* WebBackend::OpenSound(std::string&) {
  wantSound_ = true;
  return &speakers_;
}

void WebBackend::OpenUrl(const std::string& url) {
  // The script receives the text as an address in the program's memory and has to decode it.
  // "noopener" keeps the new page from reaching back into this one.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

void WebBackend::Add(engine::InputEvent event) {
  // An event that MouseAsFinger turns down is neither noted nor queued. held_ therefore notes just
  // what the game will receive, which is the record ReleaseAll works from.
  if (mouseAsFinger_ && !held_.MouseAsFinger(event)) return;
  held_.Note(event);
  pending_.push_back(event);
}

void WebBackend::StartSoundOnGesture() {
  if (!wantSound_ || speakers_.Started()) return;
  std::string error;
  if (!speakers_.Start(error)) {
    std::fprintf(stderr, "garrison: playing without sound: %s\n", error.c_str());
    // Giving up here means one message, not one for every later tap or key press.
    wantSound_ = false;
  }
}

EM_BOOL WebBackend::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto* backend = static_cast<WebBackend*>(self);
  backend->StartSoundOnGesture();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that did nothing: with two down and one moving, it has two
    // entries and yields one event.
    if (!touch.isChanged) continue;
    engine::InputEvent e;
    e.type = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Type::TouchDown
             : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Type::TouchUp
             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Type::TouchMove
                                                  : Type::TouchCancel;
    e.touch = touch.identifier;
    e.position = CanvasToDrawable(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY),
                                  backend->space_);
    backend->Add(e);
  }
  return true;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL WebBackend::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto* backend = static_cast<WebBackend*>(self);
  engine::InputEvent e;
  e.position = CanvasToDrawable(static_cast<double>(event->targetX), static_cast<double>(event->targetY),
                                backend->space_);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    e.type = Type::MouseMove;
  } else {
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) backend->StartSoundOnGesture();
    e.type = Type::MouseButton;
    e.button = ButtonFromBrowser(event->button);
    e.down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // The side buttons are not queued, and returning false leaves their default action to the
    // browser.
    if (e.button < 0) return false;
  }
  backend->Add(e);
  return type != EMSCRIPTEN_EVENT_MOUSEUP;  // the page's own controls still see a release
}

EM_BOOL WebBackend::OnWheel(int, const EmscriptenWheelEvent* event, void* self) {
  engine::InputEvent e;
  e.type = Type::MouseWheel;
  e.wheel = WheelFromBrowser(event->deltaY, static_cast<int>(event->deltaMode));
  // A purely sideways scroll has no vertical part; it is left to the browser.
  if (e.wheel == 0) return false;
  static_cast<WebBackend*>(self)->Add(e);
  return true;
}

EM_BOOL WebBackend::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto* backend = static_cast<WebBackend*>(self);
  const engine::Key key = KeyFromBrowserCode(event->code);
  // Keys the game has no use for pass through to the page untouched.
  if (key == engine::Key::None) return false;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) backend->StartSoundOnGesture();
  // A repeat is not queued but still reaches the return below, so holding an arrow key or Space
  // does not scroll the page.
  if (!event->repeat) {  // held keys are the snapshot's business
    engine::InputEvent e;
    e.type = Type::Key;
    e.key = key;
    e.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    backend->Add(e);
  }
  // The function keys stay the browser's (reload, full screen, its tools).
  return key < engine::Key::F1 || key > engine::Key::F12;
}

EM_BOOL WebBackend::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
  auto* backend = static_cast<WebBackend*>(self);
  // Once the focus is gone, the release of a held key or button may never be reported here, so the
  // releases are queued now and reach the game with the next Poll.
  backend->held_.ReleaseAll(backend->pending_);
  return false;
}

EM_BOOL WebBackend::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto* backend = static_cast<WebBackend*>(self);
  // Hiding the tab needs the same releases as losing the focus; showing it again needs nothing.
  if (event->hidden) backend->held_.ReleaseAll(backend->pending_);
  return false;
}

namespace {

// `backend` must be declared before `loop`, which is constructed from it.
struct Page {
  WebBackend backend;
  WindowLoop loop{backend};
  int frames = 0;
};

// The last frame is reported like the others. After it the browser's loop is cancelled before
// Finish runs, so no further frame can start on a finished game.
void RunFrame(void* arg) {
  auto* page = static_cast<Page*>(arg);
  const bool more = page->loop.Frame();
  ReportFrame(++page->frames);
  if (!more) {
    emscripten_cancel_main_loop();
    ReportExit(page->loop.Finish());
  }
}

}  // namespace

int RunWindowed(const WindowOptions& given) {
  // The page outlives main(): the loop and its backend live until the tab closes.
  static Page* page = nullptr;
  // A second call leaves the existing page alone and returns 2, also when the first call failed in
  // Start.
  if (page) return 2;
  page = new Page();
  InstallBrowserStorage();
  WindowOptions options = given;
  // Until the game has its own menus, a tap on a level hands it to the bot.
  options.autoplayOnTap = true;
  // A touch screen plays as a phone does (no hover marker; the mouse, if any, acts as a finger).
  if (EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; })) options.touch = true;
  // On a failed start no frame callback is registered, so the page learns of the exit here and not
  // from RunFrame.
  if (const int code = page->loop.Start(options)) {
    ReportExit(code);
    return code;
  }
  // A rate of 0 ties the frames to the browser's animation frames. The final `true` makes the call
  // leave this function by unwinding instead of returning, which is why `page` is on the heap and
  // not a local object.
  emscripten_set_main_loop_arg(&RunFrame, page, 0, true);
  return 0;
}

}  // namespace app
