#pragma once
// The seam between the engine and whatever puts pixels on a screen. The null renderer keeps
// headless runs and tests free of any graphics library.

#include <string>

#include "engine/render/render_frame.h"

namespace engine {

/// Draws one RenderFrame per call.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Draws the frame into the back buffer; presenting it is the window's business.
  virtual void Draw(const RenderFrame& frame) = 0;
  /// Draw calls issued by the last Draw.
  virtual int DrawCalls() const = 0;
  /// Writes the last drawn frame as a PNG; false (with a reason in `error`) when it cannot.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) {
    (void)path;
    error = "this renderer keeps no pixels";
    return false;
  }
};

/// Draws nothing; counts what it was given so tests can see the frame reached a renderer.
class NullRenderer final : public Renderer {
 public:
  void Draw(const RenderFrame& frame) override {
    ++frames_;
    lastMeshes_ = static_cast<int>(frame.meshes.size());
    lastUiItems_ = static_cast<int>(frame.ui.size());
  }
  int DrawCalls() const override { return 0; }
  int Frames() const { return frames_; }
  int LastMeshCount() const { return lastMeshes_; }
  int LastUiItemCount() const { return lastUiItems_; }

 private:
  int frames_ = 0;
  int lastMeshes_ = 0;
  int lastUiItems_ = 0;
};

}  // namespace engine
