/*
 * Rebuilds a frame from the active display components. Fill clears the lists, sets camera and
 * light, walks the components when there is a main camera, and last calls the registered interface
 * layers, which write into the same frame. The helpers flatten a component into plain draw
 * entries, one per material, so the frame holds copies and no pointers back into the scene.
 */
#include "engine/render/scene_renderer.h"

#include <vector>

#include "engine/core/transform.h"
#include "engine/display/camera.h"
#include "engine/display/light.h"
#include "engine/display/line_strip.h"
#include "engine/display/mesh_group.h"
#include "engine/display/model.h"
#include "engine/display/particle_emitter.h"
#include "engine/display/screen.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a registration made during another file's
// static initialisation still finds a constructed list.
std::vector<std::function<void(RenderFrame&)>>& Layers() {
  static std::vector<std::function<void(RenderFrame&)>> layers;
  return layers;
}

// One instance per material pass (or one plain-coloured instance without materials).
void AddMesh(RenderFrame& frame, MeshKind mesh, const Mat4& world, Color color,
             const std::vector<Material>& materials) {
  // One instance is reused for all passes; each pass overwrites the four material fields, so
  // nothing carries over from the pass before.
  MeshInstance instance;
  instance.mesh = mesh;
  instance.world = world;
  if (materials.empty()) {
    instance.color = color;
    frame.meshes.push_back(instance);
    return;
  }
  for (const Material& material : materials) {
    instance.color = color * material.DrawColor();
    instance.texture = material.texture;
    instance.textureScale = material.textureScale;
    instance.textureOffset = material.textureOffset;
    frame.meshes.push_back(instance);
  }
}

void AddModel(RenderFrame& frame, const Model& model) {
  AddMesh(frame, model.mesh, model.GetTransform().LocalToWorld(), model.color, model.materials);
}

void AddGroup(RenderFrame& frame, const MeshGroup& group) {
  const Mat4 toWorld = group.GetTransform().LocalToWorld();
  for (const MeshPart& part : group.parts) {
    // The part's own matrix applies first, placing it within the group, and the group's transform
    // then takes it into the world.
    AddMesh(frame, part.mesh, toWorld * part.Matrix(), group.color, group.materials);
  }
}

void AddLine(RenderFrame& frame, const LineStrip& strip) {
  if (strip.points.size() < 2) return;
  auto count = static_cast<std::uint32_t>(strip.points.size());
  // A strip with three materials is added three times, with its points copied for each pass.
  std::size_t passes = strip.materials.empty() ? 1 : strip.materials.size();
  for (std::size_t pass = 0; pass < passes; ++pass) {
    Color color = strip.materials.empty() ? strip.color : strip.color * strip.materials[pass].DrawColor();
    if (strip.worldSpace) {
      frame.AddLine(strip.points.data(), count, strip.width, color);
      continue;
    }
    // Local points: transform them straight into the frame's point list.
    Mat4 toWorld = strip.GetTransform().LocalToWorld();
    LineStripDraw draw;
    // Must be read before the points are pushed, or the strip would start past its own points.
    draw.firstPoint = static_cast<std::uint32_t>(frame.linePoints.size());
    draw.pointCount = count;
    draw.width = strip.width;
    draw.color = color;
    for (const Vec3& p : strip.points) frame.linePoints.push_back(Vec3(toWorld * glm::vec4(p, 1.0f)));
    frame.lines.push_back(draw);
  }
}

void AddParticles(RenderFrame& frame, const ParticleEmitter& emitter) {
  for (const ParticleEmitter::Particle& p : emitter.Particles()) {
    Billboard billboard;
    billboard.position = p.position;
    billboard.size = p.size;
    billboard.rotation = p.rotation;
    billboard.color = p.color;
    // Alpha falls in a straight line with age: at age 1 of a lifetime of 4, three quarters of it
    // is left.
    if (emitter.fadeOut) billboard.color.a *= 1 - p.age / p.lifetime;
    frame.particles.push_back(billboard);
  }
}

}  // namespace

void SceneRenderer::AddInterfaceLayer(std::function<void(RenderFrame&)> layer) {
  Layers().push_back(std::move(layer));
}

void SceneRenderer::Fill(RenderFrame& frame) {
  frame.Clear();
  const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  Camera* camera = Camera::Main();
  frame.hasCamera = camera != nullptr;
  if (camera) {
    frame.camera = camera->ToRenderCamera();
  } else {
    // Clear() leaves the camera alone, so last frame's values are replaced here; the viewport
    // takes the real screen size for the layers that still run.
    frame.camera = RenderCamera{};
    frame.camera.viewport = screen;
  }
  // The light also survives Clear(), so it goes back to the defaults before a main light overrides
  // them.
  frame.light = RenderLight{};
  if (Light* light = Light::Main()) {
    frame.light.direction = light->GetTransform().Forward();
    frame.light.color = light->color;
    frame.light.intensity = light->intensity;
    frame.light.ambient = light->ambient;
  }
  if (camera) {
    for (const Model* model : Model::Active().Items()) AddModel(frame, *model);
    for (const MeshGroup* group : MeshGroup::Active().Items()) AddGroup(frame, *group);
    for (const LineStrip* strip : LineStrip::Active().Items()) AddLine(frame, *strip);
    for (const ParticleEmitter* emitter : ParticleEmitter::Active().Items()) AddParticles(frame, *emitter);
  }
  for (const auto& layer : Layers()) layer(frame);
}

}  // namespace engine
