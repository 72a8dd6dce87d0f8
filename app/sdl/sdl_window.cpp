/*
 * Opens one SDL window with an OpenGL ES 3.0 context, swaps its buffers and tears both down again.
 * Open fills ownsVideo_, window_ and context_ in that order, and a failure at the window or the
 * context goes through Close, which the destructor also calls. Present and the size queries test
 * window_ first, so they do nothing harmful before Open or after Close.
 */
#include "app/sdl/sdl_window.h"

#include "app/gles/procedural_images.h"

namespace app {

namespace {

void SetIcon(SDL_Window* window) {
  engine::Image icon = MakeIconImage(64);
  // The surface borrows the pixels of `icon` without copying them, so `icon` must stay alive until
  // the surface is freed. Without a surface the window simply keeps its default icon.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowSettings& settings, std::string& error) {
  // The engine makes its own pointer from touches; SDL must not fake one from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  // If the video system is already running, ownsVideo_ stays false and Close leaves it up for
  // whoever started it.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot start the video system: ") + SDL_GetError();
      return false;
    }
    ownsVideo_ = true;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  SDL_DisableScreenSaver();
  SetIcon(window_);
  return true;
}

void SdlWindow::Close() {
  // The context goes before its window and the video system last. Clearing the members makes a
  // second Close, such as the destructor's, a no-op.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

void SdlWindow::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

}  // namespace app
