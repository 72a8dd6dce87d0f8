#pragma once
// One frame's draw list: the engine fills it from the scene, a renderer backend consumes it.
// World space is the engine's: X right, Y up, Z forward, left-handed; a camera looks along its +Z.
// Screen space is window pixels, origin bottom-left, y up. The lists keep their capacity across
// Clear(), so a warm frame allocates nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/types.h"

namespace engine {

/// The primitive meshes. Cube, Sphere and Plane fit the unit box (the plane lies in XZ, facing +Y);
/// Cylinder and Capsule have diameter 1 and height 2 along Y. All are centred on the origin.
enum class MeshKind : std::uint8_t { Cube, Sphere, Cylinder, Capsule, Plane, Count };

/// Textures a material can name: none (plain colour) or the procedural grid that platforms wear.
enum class TextureKind : std::uint8_t { None, Grid, Count };

/// "Cube", "Sphere"...; false when the name is unknown.
bool MeshKindFromName(std::string_view name, MeshKind& out);
const char* MeshKindName(MeshKind kind);
/// "" or "None" → None, "Grid" → Grid; false when the name is unknown.
bool TextureKindFromName(std::string_view name, TextureKind& out);
const char* TextureKindName(TextureKind kind);

/// The viewpoint: where the camera is, how it turns and what it sees.
struct RenderCamera {
  Vec3 position{0, 0, 0};
  Quat rotation = kIdentity;
  float fieldOfView = 60;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000;
  Vec2 viewport{1280, 720};  // pixels
  Color clearColor{0.19f, 0.30f, 0.47f, 1};

  /// World → camera space (still left-handed, looking along +Z).
  Mat4 View() const;
  /// Camera → clip space with depth in −1..1, the convention of GL.
  Mat4 Projection() const;
  Mat4 ViewProjection() const { return Projection() * View(); }
  /// A world point in pixels (origin bottom-left) with z = distance along the view axis.
  Vec3 WorldToScreen(Vec3 world) const;
  /// The ray through a pixel: origin on the near plane and a unit direction.
  void ScreenToRay(Vec2 pixel, Vec3& origin, Vec3& direction) const;
};

/// Rays through many pixels of one camera (a sweep of the screen): the view-projection is
/// inverted once, and each ray comes out exactly as ScreenToRay gives it.
class ScreenRayCaster {
 public:
  explicit ScreenRayCaster(const RenderCamera& camera);
  void RayThrough(Vec2 pixel, Vec3& origin, Vec3& direction) const;

 private:
  Mat4 inverse_;
  Vec2 viewport_;
};

/// The scene's sun and the light that reaches everything.
struct RenderLight {
  Vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  Color ambient{0.38f, 0.40f, 0.46f, 1};
};

/// One primitive mesh drawn with one material.
struct MeshInstance {
  MeshKind mesh = MeshKind::Cube;
  TextureKind texture = TextureKind::None;
  Mat4 world{1.0f};
  Color color;
  Vec2 textureScale{1, 1};
  Vec2 textureOffset{0, 0};
};

/// A polyline of world points drawn as a ribbon facing the camera.
struct LineStripDraw {
  std::uint32_t firstPoint = 0;  // into RenderFrame::linePoints
  std::uint32_t pointCount = 0;
  float width = 0.1f;  // world units
  Color color;
};

/// A camera-facing particle.
struct Billboard {
  Vec3 position{0, 0, 0};
  float size = 1;      // world units across
  float rotation = 0;  // degrees, counter-clockwise on screen
  Color color;
};

/// A screen rectangle in pixels: the lower-left corner and the size.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

/// How an image shows a fill amount below 1.
enum class FillMethod : std::uint8_t {
  None,        // always whole
  Horizontal,  // from the left
  Vertical,    // from the bottom
  Radial360,   // clockwise from the top, like a clock hand sweeping
};

/// An image of the canvas interface.
struct UiQuad {
  ScreenRect rect;
  float rotation = 0;  // degrees counter-clockwise about `pivot`
  Vec2 pivot{0, 0};    // pixels
  Color color;
  int sprite = -1;  // SpriteLibrary id, -1 for a plain colour
  float fill = 1;
  FillMethod fillMethod = FillMethod::None;
  // Nine-slice borders in sprite texels (left, bottom, right, top), drawn unscaled: corners keep
  // their size and the middle stretches. All zero draws the sprite stretched.
  float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
};

enum class TextAlignX : std::uint8_t { Left, Center, Right };
enum class TextAlignY : std::uint8_t { Top, Middle, Bottom };

/// A text of the canvas interface, wrapped at word boundaries to its rectangle's width.
struct UiText {
  std::uint32_t firstChar = 0;  // into RenderFrame::uiChars, UTF-8
  std::uint32_t charCount = 0;
  ScreenRect rect;
  float rotation = 0;  // degrees counter-clockwise about `pivot`
  Vec2 pivot{0, 0};
  float size = 14;  // pixels
  Color color;
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  bool wrap = true;
};

/// One canvas element in draw order: later items lie on top.
struct UiItem {
  enum class Kind : std::uint8_t { Quad, Text };
  Kind kind = Kind::Quad;
  std::uint32_t index = 0;  // into uiQuads or uiTexts
};

/// Everything one frame shows.
struct RenderFrame {
  RenderCamera camera;
  RenderLight light;
  bool hasCamera = true;  // false: only clear and draw the interface
  std::vector<MeshInstance> meshes;
  std::vector<Vec3> linePoints;
  std::vector<LineStripDraw> lines;
  std::vector<Billboard> particles;
  std::vector<UiQuad> uiQuads;
  std::vector<UiText> uiTexts;
  std::vector<UiItem> ui;
  std::string uiChars;

  /// Empties every list, keeping capacity.
  void Clear();
  void AddMesh(const MeshInstance& mesh) { meshes.push_back(mesh); }
  /// Adds a strip of world points.
  void AddLine(const Vec3* points, std::uint32_t count, float width, Color color);
  void AddQuad(const UiQuad& quad);
  /// Adds a text; its characters are copied into uiChars.
  void AddText(std::string_view text, const UiText& style);
  std::string_view TextOf(const UiText& text) const {
    return std::string_view(uiChars).substr(text.firstChar, text.charCount);
  }
};

}  // namespace engine
