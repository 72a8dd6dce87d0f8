/*
 * Draws a small animated tower scene whose motion all comes from one clock. Update advances time_
 * unless paused, and Fill, which is const, clears the frame and works out creep positions, turret
 * angles and interface values afresh from time_, so a paused scene still redraws, unchanged. The
 * constructor prepares what Fill reads: the button's panel sprite and the corners of path_, which
 * the road strips and the creeps both follow. The order inside Fill matters, because the beam
 * takes its end from the last mesh in the list.
 */
#include "app/screens/showcase_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/sprite_library.h"

namespace app {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

constexpr Color kTerrain{0.32f, 0.55f, 0.25f, 1};
constexpr Color kRoad{0.76f, 0.66f, 0.46f, 1};
constexpr Color kPlatform{0.55f, 0.62f, 0.72f, 1};
constexpr Color kTower{0.85f, 0.85f, 0.88f, 1};
constexpr Color kTurret{0.25f, 0.35f, 0.65f, 1};
constexpr Color kCreep{0.85f, 0.18f, 0.15f, 1};
constexpr Color kFlyer{0.62f, 0.25f, 0.75f, 1};

// Scales first, then turns about the y axis, then moves, since glm applies the rightmost factor
// first. The scale therefore runs along the shape's own axes and never stretches the position.
Mat4 Place(Vec3 position, Vec3 scale, float yawDegrees = 0) {
  Mat4 m = glm::translate(Mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(yawDegrees), Vec3(0, 1, 0));
  return glm::scale(m, scale);
}

engine::MeshInstance Mesh(engine::MeshKind kind, const Mat4& world, Color color) {
  engine::MeshInstance m;
  m.mesh = kind;
  m.world = world;
  m.color = color;
  return m;
}

// A rounded panel, for nine-slicing: 32 texels with 8-texel corners.
engine::Image PanelImage() {
  engine::Image image{32, 32, std::vector<std::uint8_t>(32 * 32 * 4)};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // dx and dy measure how far the texel's centre lies outside the inner square from 8 to 24,
      // so straight sides and round corners share one distance. Halfway up the left side, x = 0
      // gives 7.5: alpha 0.5, stored as 127, in the rim colour. x = 1 gives 6.5, opaque rim, and x
      // = 2 gives 5.5, plain white. The corner texel is about 10.6 away and clamps to transparent.
      float dx = std::max({0.0f, 8.0f - (x + 0.5f), (x + 0.5f) - 24.0f});
      float dy = std::max({0.0f, 8.0f - (y + 0.5f), (y + 0.5f) - 24.0f});
      float distance = std::sqrt(dx * dx + dy * dy);
      float alpha = std::clamp(8.0f - distance, 0.0f, 1.0f);
      bool rim = distance > 6.0f;
      std::uint8_t* p = &image.rgba[(y * 32 + x) * 4];
      p[0] = rim ? 250 : 255;
      p[1] = rim ? 215 : 255;
      p[2] = rim ? 110 : 255;
      p[3] = static_cast<std::uint8_t>(alpha * 255);
    }
  }
  return image;
}

}  // namespace

// The constructor gives 40 creeps to any name but the crowd's, so a name added only here would
// show the plain scene.
bool ShowcaseScene::Known(std::string_view name) { return name == "Showcase" || name == "Showcase Crowd"; }

ShowcaseScene::ShowcaseScene(std::string_view name) : creepCount_(name == "Showcase Crowd" ? 2000 : 40) {
  panelSprite_ = engine::SpriteLibrary::Add("Showcase/Panel", PanelImage());
  // A loop around the field, walked clockwise.
  path_ = {{-14, 0, -10}, {14, 0, -10}, {14, 0, 10}, {-14, 0, 10}};
}

void ShowcaseScene::Update(double seconds, const engine::InputEvents& input) {
  for (const engine::InputEvent& e : input) {
    // Only the press counts; acting on the release as well would undo each toggle.
    if (e.type == engine::InputEvent::Type::Key && e.down && e.key == engine::Key::Space) paused_ = !paused_;
  }
  if (!paused_) time_ += seconds;
}

void ShowcaseScene::Fill(engine::RenderFrame& frame, int width, int height) const {
  frame.Clear();
  frame.hasCamera = true;
  engine::RenderCamera& camera = frame.camera;
  camera.position = {0, 30, -24};
  // The turn tips the +z axis downwards: from height 30 it meets the ground about 21 units ahead,
  // near z = -3.
  camera.rotation = glm::angleAxis(glm::radians(55.0f), Vec3(1, 0, 0));
  camera.fieldOfView = 45;
  camera.viewport = {static_cast<float>(width), static_cast<float>(height)};
  camera.clearColor = {0.45f, 0.62f, 0.85f, 1};

  frame.AddMesh(Mesh(engine::MeshKind::Plane, Place({0, 0, 0}, {44, 1, 34}), kTerrain));
  // The road: four flat strips along the loop.
  for (std::size_t i = 0; i < path_.size(); ++i) {
    // The modulo joins the last corner to the first, which closes the loop.
    Vec3 a = path_[i], b = path_[(i + 1) % path_.size()];
    Vec3 centre = (a + b) * 0.5f;
    // The extra 2.4 is the road's width and also carries each strip 1.2 past its corners, so
    // neighbours overlap there. The first side spans 28 and becomes 30.4 by 2.4. This sizing holds
    // only while the sides run along x or z.
    Vec3 size = glm::abs(b - a) + Vec3(2.4f, 0.1f, 2.4f);
    size.y = 0.1f;
    frame.AddMesh(Mesh(engine::MeshKind::Cube, Place(centre + Vec3(0, 0.05f, 0), size), kRoad));
  }
  // Platforms inside the loop, each with a tower.
  const Vec3 platforms[] = {{-7, 0, -3}, {0, 0, -3}, {7, 0, -3}, {-7, 0, 4}, {0, 0, 4}, {7, 0, 4}};
  int index = 0;
  for (Vec3 p : platforms) {
    engine::MeshInstance platform =
        Mesh(engine::MeshKind::Cube, Place(p + Vec3(0, 0.25f, 0), {5, 0.5f, 5}), kPlatform);
    platform.texture = engine::TextureKind::Grid;
    platform.textureScale = {3, 3};
    frame.AddMesh(platform);
    // Turrets turn 40 degrees a second, a full turn in 9 seconds, each 60 degrees ahead of the one
    // before.
    float yaw = static_cast<float>(time_ * 40 + index * 60);
    frame.AddMesh(Mesh(engine::MeshKind::Cylinder, Place(p + Vec3(0, 1.5f, 0), {1.4f, 1.0f, 1.4f}), kTower));
    frame.AddMesh(
        Mesh(engine::MeshKind::Cube, Place(p + Vec3(0, 2.9f, 0), {1.2f, 0.8f, 1.2f}, yaw), kTurret));
    // The left factor repeats the turret's place and yaw but with scale 1, so the barrel swings
    // round with the turret without being stretched by its size. At a yaw of 90 degrees the 0.9
    // offset along z points along x.
    Mat4 barrel = Place(p + Vec3(0, 2.9f, 0), {1, 1, 1}, yaw) * Place({0, 0, 0.9f}, {0.3f, 0.3f, 1.2f});
    frame.AddMesh(Mesh(engine::MeshKind::Cube, barrel, kTurret));
    ++index;
  }
  // Creeps walk the loop, evenly spaced, bobbing a little.
  float loopLength = 2 * (28 + 20);
  for (int i = 0; i < creepCount_; ++i) {
    // loopLength has to match path_: 28 + 20 + 28 + 20 = 96. At 3 units a second a lap takes 32
    // seconds, and 40 creeps walk 2.4 apart. At time 0 creep 15 is 36 along: the first side uses
    // up 28, and the 8 left over puts it at (14, 0, -2).
    float along = std::fmod(static_cast<float>(time_) * 3.0f + loopLength * i / creepCount_, loopLength);
    Vec3 position;
    float remaining = along;
    for (std::size_t s = 0; s < path_.size(); ++s) {
      Vec3 a = path_[s], b = path_[(s + 1) % path_.size()];
      float length = glm::length(b - a);
      // The last side takes whatever is left, so rounding can't leave position unset, and the min
      // keeps it from running past the corner.
      if (remaining <= length || s + 1 == path_.size()) {
        position = a + (b - a) * (std::min(remaining, length) / length);
        break;
      }
      remaining -= length;
    }
    // In a crowd, spread creeps across the road.
    if (creepCount_ > 100) position += Vec3(((i * 37) % 9 - 4) * 0.25f, 0, ((i * 53) % 9 - 4) * 0.25f);
    bool flyer = i % 4 == 3;
    // Adding i shifts the phase, so neighbours don't rise and fall together.
    float bob = 0.1f * std::sin(static_cast<float>(time_) * 6 + i);
    if (flyer) {
      frame.AddMesh(Mesh(engine::MeshKind::Capsule,
                         Place(position + Vec3(0, 2.0f + bob, 0), {0.6f, 0.4f, 0.6f}), kFlyer));
    } else {
      frame.AddMesh(
          Mesh(engine::MeshKind::Sphere, Place(position + Vec3(0, 0.6f + bob, 0), Vec3(1.0f)), kCreep));
    }
  }
  // A beam from the first tower to the first creep, and sparks where it lands.
  if (!frame.meshes.empty()) {
    // Column 3 of a world matrix is its translation. A mesh added between the creep loop and this
    // line would pull the beam and the sparks to itself.
    Vec3 target = Vec3(frame.meshes.back().world[3]);
    Vec3 beam[] = {platforms[0] + Vec3(0, 2.9f, 0), target};
    frame.AddLine(beam, 2, 0.25f, {1.0f, 0.85f, 0.2f, 0.9f});
    for (int k = 0; k < 12; ++k) {
      // Twelve steps of 0.52 radians make about one full circle, and each spark sits 0.05 higher
      // than the last, so the ring climbs as it spins.
      float angle = static_cast<float>(k) * 0.52f + static_cast<float>(time_) * 3;
      engine::Billboard spark;
      spark.position = target + Vec3(std::cos(angle) * 0.6f, 0.4f + 0.05f * k, std::sin(angle) * 0.6f);
      spark.size = 0.5f;
      spark.rotation = angle * 57.3f;
      spark.color = {1.0f, 0.6f, 0.15f, 0.8f};
      frame.particles.push_back(spark);
    }
  }
  // The interface: a bar along the top, a button, a cooldown and a health bar.
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  engine::UiQuad bar;
  bar.rect = {0, h - 56, w, 56};
  bar.color = {0.08f, 0.1f, 0.16f, 0.75f};
  frame.AddQuad(bar);
  engine::UiText label;
  label.size = 26;
  label.color = {1, 1, 1, 1};
  label.rect = {20, h - 52, 300, 48};
  label.alignY = engine::TextAlignY::Middle;
  frame.AddText("Life 20", label);
  char wave[32];
  // The wave changes every 20 seconds and wraps after ten: 45 seconds gives 1 + 2 = 3, and 200
  // seconds gives 1 again.
  std::snprintf(wave, sizeof(wave), "Wave %d / 10", 1 + static_cast<int>(time_ / 20) % 10);
  label.rect = {w / 2 - 150, h - 52, 300, 48};
  label.alignX = engine::TextAlignX::Center;
  frame.AddText(wave, label);
  engine::UiQuad button;
  button.rect = {w - 220, 24, 196, 64};
  button.sprite = panelSprite_;
  button.color = {0.2f, 0.55f, 0.3f, 1};
  // Matches the 8-texel corners that PanelImage draws; a smaller slice would stretch part of the
  // rounding.
  button.sliceLeft = button.sliceRight = button.sliceBottom = button.sliceTop = 8;
  frame.AddQuad(button);
  engine::UiText buttonLabel;
  buttonLabel.rect = button.rect;
  buttonLabel.size = 24;
  buttonLabel.alignX = engine::TextAlignX::Center;
  buttonLabel.alignY = engine::TextAlignY::Middle;
  frame.AddText("Spawn", buttonLabel);
  engine::UiQuad cooldown;
  cooldown.rect = {24, 24, 64, 64};
  cooldown.color = {0.95f, 0.75f, 0.2f, 0.9f};
  cooldown.fillMethod = engine::FillMethod::Radial360;
  // Fills from 0 to 1 every 4 seconds; at 5 seconds it is 0.25.
  cooldown.fill = static_cast<float>(std::fmod(time_ / 4, 1.0));
  frame.AddQuad(cooldown);
  engine::UiQuad health;
  health.rect = {104, 40, 240, 20};
  health.color = {0.15f, 0.85f, 0.25f, 1};
  health.fillMethod = engine::FillMethod::Horizontal;
  // The sine is first mapped to 0 to 1, so the bar swings between 0.35 and 0.65 and starts at 0.5.
  health.fill = 0.35f + 0.3f * static_cast<float>(std::sin(time_) * 0.5 + 0.5);
  frame.AddQuad(health);
}

}  // namespace app
