#pragma once
// The desktop's window backend: an SDL window with its GL context, SDL's events and SDL's sound
// device.

#include <SDL.h>

#include "app/sdl/sdl_input.h"
#include "app/sdl/sdl_sound_output.h"
#include "app/sdl/sdl_window.h"
#include "app/window/window_backend.h"

namespace app {

class SdlBackend final : public WindowBackend {
 public:
  bool Open(const WindowSettings& settings, std::string& error) override;
  bool Poll(engine::InputEvents& out) override;
  void DrawableSize(int& width, int& height) const override { window_.DrawableSize(width, height); }
  void Present() override { window_.Present(); }
  void SetVSync(bool on) override { SDL_GL_SetSwapInterval(on ? 1 : 0); }
  engine::SoundOutput* OpenSound(std::string& error) override;
  void OpenUrl(const std::string& url) override { SDL_OpenURL(url.c_str()); }

 private:
  SdlWindow window_;
  InputTranslator input_;
  SdlSoundOutput speakers_;  // opened after the window, closed before it
};

}  // namespace app
