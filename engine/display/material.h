#pragma once
// A material: the colours and texture placement one renderer draws with. Every renderer holds
// its own materials, so changing one platform's tiling never changes another's. Game code reaches
// the values by the property names it has always used: "_Color", "_TintColor", "_MainTex".

#include <string_view>

#include "engine/core/reflection.h"
#include "engine/render/render_frame.h"

namespace engine {

GARRISON_ENUM(MeshKind, Cube, Sphere, Cylinder, Capsule, Plane)
GARRISON_ENUM(TextureKind, None, Grid)

struct Material {
  GARRISON_RECORD(Material)

  Color color;                              // "_Color"
  Color tint;                               // "_TintColor"
  TextureKind texture = TextureKind::None;  // "_MainTex"
  Vec2 textureScale{1, 1};
  Vec2 textureOffset{0, 0};

  /// The colour drawn: colour times tint.
  Color DrawColor() const;

  /// Colour properties "_Color" and "_TintColor"; an unknown name logs a warning and is ignored.
  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  /// Texture placement of "_MainTex".
  void SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vec2 scale);
  Vec2 GetTextureScale(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  friend bool operator==(const Material&, const Material&) = default;
};

/// Component-wise product of two colours.
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
