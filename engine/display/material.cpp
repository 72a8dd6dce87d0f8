/*
 * Maps property names to the fields of a material, so callers can read and write colours and
 * texture placement by string. The accessors compare the name with fixed literals; a name that
 * matches none goes to Unknown, which logs it, and a getter then returns a fallback value.
 */
#include "engine/display/material.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

GARRISON_REGISTER_RECORD(Material) {
  r.Field("color", &Material::color);
  r.Field("tint", &Material::tint);
  r.Field("texture", &Material::texture);
  r.Field("textureScale", &Material::textureScale);
  r.Field("textureOffset", &Material::textureOffset);
}

namespace {

void Unknown(std::string_view property, const char* kind) {
  Log::Warning("material has no " + std::string(kind) + " property \"" + std::string(property) + "\"");
}

}  // namespace

// Channels multiply one by one, alpha included: alpha 0.5 in both fields draws at 0.25.
Color Material::DrawColor() const { return color * tint; }

bool Material::HasProperty(std::string_view property) const {
  // These are the names the accessors below accept; a property added there has to be added here
  // too.
  return property == "_Color" || property == "_TintColor" || property == "_MainTex";
}

void Material::SetColor(std::string_view property, Color value) {
  if (property == "_Color") {
    color = value;
  } else if (property == "_TintColor") {
    tint = value;
  } else {
    Unknown(property, "colour");
  }
}

Color Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  if (property == "_TintColor") return tint;
  Unknown(property, "colour");
  return {};
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  if (property == "_MainTex") {
    textureOffset = offset;
  } else {
    Unknown(property, "texture");
  }
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  if (property == "_MainTex") return textureOffset;
  Unknown(property, "texture");
  return {0, 0};
}

void Material::SetTextureScale(std::string_view property, Vec2 scale) {
  if (property == "_MainTex") {
    textureScale = scale;
  } else {
    Unknown(property, "texture");
  }
}

Vec2 Material::GetTextureScale(std::string_view property) const {
  if (property == "_MainTex") return textureScale;
  Unknown(property, "texture");
  // One is the neutral scale, matching the field's default, so an unknown name reads as
  // unstretched.
  return {1, 1};
}

}  // namespace engine
