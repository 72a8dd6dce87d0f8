#pragma once
// The OpenGL ES 3 renderer: meshes instanced by kind and texture, lit by one directional light;
// line ribbons and particle billboards in one draw call each; the canvas interface batched by
// texture in draw order. Needs a current GL context for every call after construction.

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/gles/font_atlas.h"
#include "app/gles/ui_geometry.h"
#include "engine/render/renderer.h"

namespace app {

class GlRenderer final : public engine::Renderer {
 public:
  GlRenderer() = default;
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Makes the programs, meshes and textures; false with `error` set when the context cannot.
  bool Initialise(const std::string& fontPath, std::string& error);
  /// The size of the surface drawn into, in pixels.
  void SetDrawableSize(int width, int height);
  void Draw(const engine::RenderFrame& frame) override;
  int DrawCalls() const override { return drawCalls_; }
  /// Reads the back buffer (before it is presented) and writes it as a PNG.
  bool SaveScreenshot(const std::string& path, std::string& error) override;
  /// The back buffer's pixels, RGBA with the top row first.
  void ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

 private:
  struct MeshBuffers {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  struct InstanceData {
    float world[16];
    float color[4];
    float uvTransform[4];  // scale xy, offset zw
  };
  struct LineVertex {
    float x, y, z;
    float r, g, b, a;
  };
  struct ParticleData {
    float x, y, z, size;
    float r, g, b, a;
    float rotation;
  };
  struct SpriteTexture {
    GLuint texture = 0;
    std::uint64_t revision = 0;
  };

  void DrawMeshes(const engine::RenderFrame& frame, const float* viewProjection);
  void DrawLines(const engine::RenderFrame& frame, const float* viewProjection);
  void DrawParticles(const engine::RenderFrame& frame, const float* viewProjection);
  void DrawInterface(const engine::RenderFrame& frame);
  GLuint TextureFor(const UiTexture& texture);

  int width_ = 1280, height_ = 720;
  int drawCalls_ = 0;
  GLuint meshProgram_ = 0, lineProgram_ = 0, particleProgram_ = 0, uiProgram_ = 0;
  std::array<MeshBuffers, static_cast<int>(engine::MeshKind::Count)> meshes_{};
  GLuint instanceBuffer_ = 0;
  GLuint lineVao_ = 0, lineBuffer_ = 0;
  GLuint particleVao_ = 0, particleCorners_ = 0, particleBuffer_ = 0;
  GLuint uiVao_ = 0, uiBuffer_ = 0;
  GLuint whiteTexture_ = 0, gridTexture_ = 0, fontTexture_ = 0;
  std::uint64_t fontRevision_ = 0;
  std::vector<SpriteTexture> sprites_;
  FontAtlas font_;
  UiGeometry ui_;
  // Reused every frame.
  std::vector<InstanceData> instances_;
  std::vector<std::uint32_t> order_;
  std::vector<LineVertex> lineVertices_;
  std::vector<ParticleData> particles_;
};

}  // namespace app
