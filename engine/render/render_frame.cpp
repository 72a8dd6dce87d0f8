/*
 * Converts between world, camera and pixel space, maps mesh and texture kinds to and from their
 * names, and appends draw items to a frame's flat lists. Strips and texts don't own their data:
 * points go into one shared list and characters into one shared string, and an item keeps a start
 * index and a count. Quads and texts sit in separate lists, while `ui` records their common draw
 * order.
 */
#include "engine/render/render_frame.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// Indexed by the enum's value, so the order must follow MeshKind; a kind added before Count needs
// its name here, or the lookups read past the array.
constexpr const char* kMeshNames[] = {"Cube", "Sphere", "Cylinder", "Capsule", "Plane"};
constexpr const char* kTextureNames[] = {"None", "Grid"};

}  // namespace

bool MeshKindFromName(std::string_view name, MeshKind& out) {
  for (int i = 0; i < static_cast<int>(MeshKind::Count); ++i) {
    if (name == kMeshNames[i]) {
      out = static_cast<MeshKind>(i);
      return true;
    }
  }
  return false;
}

const char* MeshKindName(MeshKind kind) {
  return kind < MeshKind::Count ? kMeshNames[static_cast<int>(kind)] : "?";
}

bool TextureKindFromName(std::string_view name, TextureKind& out) {
  if (name.empty()) {
    out = TextureKind::None;
    return true;
  }
  for (int i = 0; i < static_cast<int>(TextureKind::Count); ++i) {
    if (name == kTextureNames[i]) {
      out = static_cast<TextureKind>(i);
      return true;
    }
  }
  return false;
}

const char* TextureKindName(TextureKind kind) {
  return kind < TextureKind::Count ? kTextureNames[static_cast<int>(kind)] : "?";
}

Mat4 RenderCamera::View() const {
  // The camera turns first and then moves; the view matrix undoes both, hence the inverse.
  Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::inverse(cameraToWorld);
}

Mat4 RenderCamera::Projection() const {
  float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

Vec3 RenderCamera::WorldToScreen(Vec3 world) const {
  glm::vec4 view = View() * glm::vec4(world, 1.0f);
  glm::vec4 clip = Projection() * view;
  // A point behind the camera still gets a finite position (mirrored), with a negative depth.
  float w = clip.w != 0 ? clip.w : 1e-6f;
  // Maps −1..1 to pixels: clip.x / w = 0.5 on a 1280 wide viewport gives 1.5 * 0.5 * 1280 = 960.
  return {(clip.x / w + 1) * 0.5f * viewport.x, (clip.y / w + 1) * 0.5f * viewport.y, view.z};
}

void RenderCamera::ScreenToRay(Vec2 pixel, Vec3& origin, Vec3& direction) const {
  ScreenRayCaster(*this).RayThrough(pixel, origin, direction);
}

ScreenRayCaster::ScreenRayCaster(const RenderCamera& camera)
    : inverse_(glm::inverse(camera.ViewProjection())), viewport_(camera.viewport) {}

void ScreenRayCaster::RayThrough(Vec2 pixel, Vec3& origin, Vec3& direction) const {
  float x = viewport_.x > 0 ? pixel.x / viewport_.x * 2 - 1 : 0;
  float y = viewport_.y > 0 ? pixel.y / viewport_.y * 2 - 1 : 0;
  // Depths −1 and 1 are the near and far planes in clip space; the division by w below turns the
  // results back into world points.
  glm::vec4 nearPoint = inverse_ * glm::vec4(x, y, -1, 1);
  glm::vec4 farPoint = inverse_ * glm::vec4(x, y, 1, 1);
  origin = Vec3(nearPoint) / nearPoint.w;
  direction = glm::normalize(Vec3(farPoint) / farPoint.w - origin);
}

void RenderFrame::Clear() {
  meshes.clear();
  linePoints.clear();
  lines.clear();
  particles.clear();
  uiQuads.clear();
  uiTexts.clear();
  ui.clear();
  uiChars.clear();
}

void RenderFrame::AddLine(const Vec3* points, std::uint32_t count, float width, Color color) {
  if (count < 2) return;
  LineStripDraw strip;
  strip.firstPoint = static_cast<std::uint32_t>(linePoints.size());
  strip.pointCount = count;
  strip.width = width;
  strip.color = color;
  linePoints.insert(linePoints.end(), points, points + count);
  lines.push_back(strip);
}

void RenderFrame::AddQuad(const UiQuad& quad) {
  // The index is the list's size before the push, which is where the quad lands.
  ui.push_back({UiItem::Kind::Quad, static_cast<std::uint32_t>(uiQuads.size())});
  uiQuads.push_back(quad);
}

void RenderFrame::AddText(std::string_view text, const UiText& style) {
  UiText item = style;
  item.firstChar = static_cast<std::uint32_t>(uiChars.size());
  item.charCount = static_cast<std::uint32_t>(text.size());
  uiChars.append(text);
  ui.push_back({UiItem::Kind::Text, static_cast<std::uint32_t>(uiTexts.size())});
  uiTexts.push_back(item);
}

}  // namespace engine
