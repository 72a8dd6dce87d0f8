/*
 * Draws an engine RenderFrame with OpenGL ES 3 and can read the result back as a picture.
 * Initialise must succeed before Draw; it builds the programs, vertex arrays and fixed textures
 * that the drawing methods reuse. Draw clears the screen, then runs meshes, lines, particles and
 * interface in that order, each pass copying its part of the frame into a CPU-side array,
 * streaming that to a GL buffer and leaving the GL state the next pass counts on. Interface
 * textures are refreshed by comparing revision numbers, so unchanged glyphs and sprites are not
 * uploaded again.
 */
#include "app/gles/gl_renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "app/gles/gl_program.h"
#include "app/gles/procedural_images.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/sprite_library.h"

namespace app {

namespace {

// Locations 0 to 2 advance per vertex and 3 to 8 per instance, and they must match the Attribute
// calls in Initialise and DrawMeshes. For an x scale of 2, the normal's x is divided by 4 and then
// multiplied by 2, which gives the 1/2 it needs. The 1e-8 floor prevents a division by zero when
// an axis is scaled to nothing.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iWorld0;
layout(location = 4) in vec4 iWorld1;
layout(location = 5) in vec4 iWorld2;
layout(location = 6) in vec4 iWorld3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
  // Dividing by each axis's squared scale is the inverse transpose for rotation times scale.
  vec3 scaleSquared = vec3(dot(iWorld0.xyz, iWorld0.xyz), dot(iWorld1.xyz, iWorld1.xyz),
                           dot(iWorld2.xyz, iWorld2.xyz));
  vNormal = mat3(world) * (aNormal / max(scaleSquared, vec3(1e-8)));
  vUv = aUv * iUvTransform.xy + iUvTransform.zw;
  vColor = iColor;
  gl_Position = uViewProjection * world * vec4(aPosition, 1.0);
}
)";

// The normal is normalised again because scaling and interpolation change its length. uToLight
// must already be a unit vector. Light affects colour only, so alpha stays the product of tint and
// texture.
constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec3 normal = normalize(vNormal);
  float diffuse = max(dot(normal, uToLight), 0.0);
  vec4 base = vColor * texture(uTexture, vUv);
  fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
}
)";

// Positions arrive in world space, since DrawLines builds the ribbons on the CPU, so there is no
// model matrix.
constexpr const char* kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Corners run from -0.5 to 0.5, so the w of iPositionSize is the full side of the quad. The corner
// is turned first and then laid along the camera's right and up axes, which makes the rotation
// happen in the plane of the screen.
constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  float c = cos(iRotation), s = sin(iRotation);
  vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * iPositionSize.w;
  vec3 world = iPositionSize.xyz + uCameraRight * corner.x + uCameraUp * corner.y;
  vCorner = aCorner;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Makes a soft round dot out of the square. Halfway to an edge the distance is 0.5 and alpha 0.75;
// at an edge's middle it is 0, and the corners beyond that are discarded.
constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float distance = length(vCorner) * 2.0;
  float alpha = clamp(1.0 - distance * distance, 0.0, 1.0);
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Takes pixels with the origin at the bottom left and maps them to clip space: on a screen 800
// wide, x = 400 lands at 0 and x = 800 at 1.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;  // the font atlas: coverage in red, drawn as white with that alpha
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = vColor * (uCoverage ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
})";

// Records the pointer in the bound vertex array and ties it to the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound before the call. A divisor of 0 steps per vertex, 1 per
// instance.
void Attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset, GLuint divisor = 0) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(index, divisor);
}

// Replaces the whole storage each time, which lets the driver supply fresh memory rather than wait
// for draws still reading the old data. The buffer keeps its name, so vertex arrays pointing at it
// remain valid, and it is left bound.
void Stream(GLenum target, GLuint buffer, std::size_t bytes, const void* data) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

constexpr int kTextureKinds = static_cast<int>(engine::TextureKind::Count);
constexpr int kMeshKinds = static_cast<int>(engine::MeshKind::Count);
constexpr int kGroups = 2 * kMeshKinds * kTextureKinds;  // opaque first, then see-through

}  // namespace

GlRenderer::~GlRenderer() {
  // The context may already be gone when the window closes first; deleting names is then a no-op
  // for the driver, and skipped entirely if nothing was made.
  if (!meshProgram_) return;
  for (GLuint program : {meshProgram_, lineProgram_, particleProgram_, uiProgram_}) glDeleteProgram(program);
  for (MeshBuffers& mesh : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  }
  GLuint buffers[] = {instanceBuffer_, lineBuffer_, particleCorners_, particleBuffer_, uiBuffer_};
  glDeleteBuffers(5, buffers);
  GLuint arrays[] = {lineVao_, particleVao_, uiVao_};
  glDeleteVertexArrays(3, arrays);
  GLuint textures[] = {whiteTexture_, gridTexture_, fontTexture_};
  glDeleteTextures(3, textures);
  for (SpriteTexture& sprite : sprites_) glDeleteTextures(1, &sprite.texture);
}

bool GlRenderer::Initialise(const std::string& fontPath, std::string& error) {
  // Each link is attempted only if the one before worked. A non-zero uiProgram_ therefore proves
  // all four exist, and the error text stays that of the first failure.
  meshProgram_ = LinkProgram(kMeshVertex, kMeshFragment, error);
  lineProgram_ = meshProgram_ ? LinkProgram(kLineVertex, kLineFragment, error) : 0;
  particleProgram_ = lineProgram_ ? LinkProgram(kParticleVertex, kParticleFragment, error) : 0;
  uiProgram_ = particleProgram_ ? LinkProgram(kUiVertex, kUiFragment, error) : 0;
  if (!uiProgram_) return false;

  glGenBuffers(1, &instanceBuffer_);
  for (int k = 0; k < kMeshKinds; ++k) {
    // The enum value doubles as the index into meshes_, which DrawMeshes relies on when it works
    // the mesh out of a group number.
    engine::MeshData data = engine::MakePrimitiveMesh(static_cast<engine::MeshKind>(k));
    MeshBuffers& mesh = meshes_[k];
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(engine::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(engine::MeshVertex));
    Attribute(0, 3, stride, offsetof(engine::MeshVertex, position));
    Attribute(1, 3, stride, offsetof(engine::MeshVertex, normal));
    Attribute(2, 2, stride, offsetof(engine::MeshVertex, uv));
    glGenBuffers(1, &mesh.indices);
    // The index buffer binding is stored in the vertex array, so it has to be made while mesh.vao
    // is bound. DrawMeshes binds only the vertex array and gets its indices from here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    // The instance attributes are pointed at the shared instance buffer per draw.
    for (GLuint a = 3; a <= 8; ++a) glEnableVertexAttribArray(a);
  }

  glGenVertexArrays(1, &lineVao_);
  glBindVertexArray(lineVao_);
  glGenBuffers(1, &lineBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  Attribute(0, 3, sizeof(LineVertex), offsetof(LineVertex, x));
  Attribute(1, 4, sizeof(LineVertex), offsetof(LineVertex, r));

  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  // Ordered bottom left, bottom right, top left, top right, as a four-vertex triangle strip needs
  // to cover the square.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenBuffers(1, &particleCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  Attribute(0, 2, 2 * sizeof(float), 0);
  glGenBuffers(1, &particleBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  // These three advance once per particle, while the corners above advance per vertex, so one
  // small quad serves them all.
  Attribute(1, 4, sizeof(ParticleData), offsetof(ParticleData, x), 1);
  Attribute(2, 4, sizeof(ParticleData), offsetof(ParticleData, r), 1);
  Attribute(3, 1, sizeof(ParticleData), offsetof(ParticleData, rotation), 1);

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  Attribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, x));
  Attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, u));
  Attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, r));
  glBindVertexArray(0);

  const unsigned char white[] = {255, 255, 255, 255};
  // A single white texel leaves the tint unchanged when multiplied, so plain surfaces can use the
  // same shaders as textured ones.
  whiteTexture_ = MakeTexture(1, 1, white, false);
  engine::Image grid = MakeGridImage(64);
  gridTexture_ = MakeTexture(grid.width, grid.height, grid.rgba.data(), true);

  // Only sampling state is set here. The storage comes from TextureFor, when a batch needs the
  // font and the revisions differ.
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Coverage lives in the red channel; the interface shader reads it as alpha (WebGL 2 has no
  // texture swizzles).
  std::string fontError;
  // A missing font does not make Initialise fail: it can return true with error set, so a caller
  // that wants to report the font has to look at the text as well as the result.
  if (!font_.Load(fontPath, fontError)) {
    // Without the font the game still plays; texts are just not drawn.
    error = fontError;
  }
  // Reports an error flag raised by any earlier GL call that nobody has read yet, and its message
  // replaces a font message.
  GLenum status = glGetError();
  if (status != GL_NO_ERROR) {
    error = "the GL context refused the renderer's set-up (error " + std::to_string(status) + ")";
    return false;
  }
  return true;
}

void GlRenderer::SetDrawableSize(int width, int height) {
  // At least one pixel each way, so the interface shader never divides by zero when the window has
  // no area.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void GlRenderer::Draw(const engine::RenderFrame& frame) {
  drawCalls_ = 0;
  glViewport(0, 0, width_, height_);
  const engine::Color& clear = frame.hasCamera ? frame.camera.clearColor : engine::Color{0, 0, 0, 1};
  glClearColor(clear.r, clear.g, clear.b, 1);
  // glClear obeys the depth mask, so depth writes must be on here or the previous frame's depth
  // would remain.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // With no camera there is nothing to project, so the frame is just the interface on black.
  if (frame.hasCamera) {
    engine::Mat4 viewProjection = frame.camera.ViewProjection();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    DrawMeshes(frame, glm::value_ptr(viewProjection));
    // DrawMeshes turns blending off when it finishes, and returns without touching it when there
    // are no meshes, so it is switched on here in either case.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Lines and particles are still tested against the meshes' depth but write none, so they
    // cannot cut holes in one another.
    glDepthMask(GL_FALSE);
    DrawLines(frame, glm::value_ptr(viewProjection));
    DrawParticles(frame, glm::value_ptr(viewProjection));
    glDepthMask(GL_TRUE);
  }
  DrawInterface(frame);
  glBindVertexArray(0);
}

void GlRenderer::DrawMeshes(const engine::RenderFrame& frame, const float* viewProjection) {
  if (frame.meshes.empty()) return;
  // Counting sort by group: a group is one mesh kind with one texture, opaque or see-through.
  std::array<std::uint32_t, kGroups + 1> starts{};
  // Packs see-through, mesh and texture into one number, which the draw loop takes apart again.
  // With 3 meshes and 2 textures, say, see-through mesh 1 with texture 1 is (1 * 3 + 1) * 2 + 1 =
  // 9; then 9 % 2 = 1, 9 / 2 % 3 = 1, and 9 is in the upper half of 12.
  auto groupOf = [](const engine::MeshInstance& m) {
    int translucent = m.color.a < 0.999f ? 1 : 0;
    return (translucent * kMeshKinds + static_cast<int>(m.mesh)) * kTextureKinds +
           static_cast<int>(m.texture);
  };
  // Counts go one slot to the right, so the running sum on the next line turns starts[g] into the
  // group's first index. Counts of 2, 0 and 3 become 0, 2, 2, 5, and the difference of neighbours
  // is still the count.
  for (const engine::MeshInstance& m : frame.meshes) ++starts[groupOf(m) + 1];
  for (int g = 0; g < kGroups; ++g) starts[g + 1] += starts[g];
  std::array<std::uint32_t, kGroups> cursor{};
  // The write positions advance while instances are placed, so they are a copy; the draw loop
  // still needs the untouched starts.
  std::copy(starts.begin(), starts.end() - 1, cursor.begin());
  instances_.resize(frame.meshes.size());
  for (const engine::MeshInstance& m : frame.meshes) {
    // Taking instances in frame order and moving the cursor on by one keeps that order within each
    // group.
    InstanceData& data = instances_[cursor[groupOf(m)]++];
    std::memcpy(data.world, glm::value_ptr(m.world), sizeof(data.world));
    data.color[0] = m.color.r;
    data.color[1] = m.color.g;
    data.color[2] = m.color.b;
    data.color[3] = m.color.a;
    data.uvTransform[0] = m.textureScale.x;
    data.uvTransform[1] = m.textureScale.y;
    data.uvTransform[2] = m.textureOffset.x;
    data.uvTransform[3] = m.textureOffset.y;
  }
  Stream(GL_ARRAY_BUFFER, instanceBuffer_, instances_.size() * sizeof(InstanceData), instances_.data());

  glUseProgram(meshProgram_);
  glUniformMatrix4fv(glGetUniformLocation(meshProgram_, "uViewProjection"), 1, GL_FALSE, viewProjection);
  const engine::RenderLight& light = frame.light;
  // The light's direction is the way it travels, so the shader gets its opposite. A near-zero
  // direction cannot be normalised and is replaced by light from straight above.
  engine::Vec3 toLight =
      glm::length(light.direction) > 1e-6f ? -glm::normalize(light.direction) : engine::Vec3(0, 1, 0);
  glUniform3f(glGetUniformLocation(meshProgram_, "uToLight"), toLight.x, toLight.y, toLight.z);
  glUniform3f(glGetUniformLocation(meshProgram_, "uLightColor"), light.color.r * light.intensity,
              light.color.g * light.intensity, light.color.b * light.intensity);
  glUniform3f(glGetUniformLocation(meshProgram_, "uAmbient"), light.ambient.r, light.ambient.g,
              light.ambient.b);
  glUniform1i(glGetUniformLocation(meshProgram_, "uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  for (int g = 0; g < kGroups; ++g) {
    GLsizei count = static_cast<GLsizei>(starts[g + 1] - starts[g]);
    if (count == 0) continue;
    int texture = g % kTextureKinds;
    int mesh = (g / kTextureKinds) % kMeshKinds;
    bool translucent = g >= kGroups / 2;
    // See-through groups fill the upper half, so they come after all opaque ones and the state
    // never has to switch back inside the loop. Without depth writes they do not hide each other,
    // but opaque meshes still cover them.
    if (translucent) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    glBindTexture(GL_TEXTURE_2D,
                  texture == static_cast<int>(engine::TextureKind::Grid) ? gridTexture_ : whiteTexture_);
    const MeshBuffers& buffers = meshes_[mesh];
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // OpenGL ES 3.0 has no draw call with a first instance, so the attributes are pointed at the
    // byte offset where this group begins. That is why they are set again for each group.
    std::size_t base = starts[g] * sizeof(InstanceData);
    constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // A mat4 attribute takes four consecutive locations, one per column, so the columns go to 3 to
    // 6, 16 bytes apart.
    for (GLuint column = 0; column < 4; ++column) {
      Attribute(3 + column, 4, stride, base + offsetof(InstanceData, world) + column * 4 * sizeof(float), 1);
    }
    Attribute(7, 4, stride, base + offsetof(InstanceData, color), 1);
    Attribute(8, 4, stride, base + offsetof(InstanceData, uvTransform), 1);
    glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
    ++drawCalls_;
  }
  // Restores what later passes expect. Culling has to be off for line ribbons, whose winding
  // depends on how they lie to the camera.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawLines(const engine::RenderFrame& frame, const float* viewProjection) {
  if (frame.lines.empty()) return;
  lineVertices_.clear();
  const engine::Vec3 eye = frame.camera.position;
  for (const engine::LineStripDraw& strip : frame.lines) {
    const engine::Color& c = strip.color;
    const engine::Vec3* points = frame.linePoints.data() + strip.firstPoint;
    // Written as i + 1 < pointCount because the count is unsigned: pointCount - 1 would wrap
    // around for an empty strip. A strip of one point draws nothing.
    for (std::uint32_t i = 0; i + 1 < strip.pointCount; ++i) {
      engine::Vec3 a = points[i], b = points[i + 1];
      engine::Vec3 along = b - a;
      // The ribbon turns its face to the camera: its width lies across the view.
      engine::Vec3 side = glm::cross(along, (a + b) * 0.5f - eye);
      float length = glm::length(side);
      // The cross product vanishes when the segment has no length or points straight at the eye.
      // There is no sideways direction then, and the next line would divide by zero.
      if (length < 1e-8f) continue;
      // Scales the vector to half the width: for width 0.2 and length 4 the factor is 0.025,
      // giving 0.1 to each side of the segment.
      side *= strip.width * 0.5f / length;
      // Two separate triangles per segment, so strips of any number can go out in one draw call
      // with no breaks to mark.
      const engine::Vec3 corners[] = {a - side, a + side, b + side, a - side, b + side, b - side};
      for (const engine::Vec3& p : corners) lineVertices_.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a});
    }
  }
  if (lineVertices_.empty()) return;
  glUseProgram(lineProgram_);
  glUniformMatrix4fv(glGetUniformLocation(lineProgram_, "uViewProjection"), 1, GL_FALSE, viewProjection);
  glBindVertexArray(lineVao_);
  Stream(GL_ARRAY_BUFFER, lineBuffer_, lineVertices_.size() * sizeof(LineVertex), lineVertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size()));
  ++drawCalls_;
}

void GlRenderer::DrawParticles(const engine::RenderFrame& frame, const float* viewProjection) {
  if (frame.particles.empty()) return;
  particles_.clear();
  for (const engine::Billboard& b : frame.particles) {
    // The values must follow the field order of ParticleData, which the attributes set in
    // Initialise read by offset. Rotation comes in degrees and the shader's sin and cos want
    // radians.
    particles_.push_back({b.position.x, b.position.y, b.position.z, b.size, b.color.r, b.color.g, b.color.b,
                          b.color.a, glm::radians(b.rotation)});
  }
  // The camera's own axes in world space. Spanning the quads with them keeps every particle facing
  // the view.
  engine::Vec3 right = frame.camera.rotation * engine::Vec3(1, 0, 0);
  engine::Vec3 up = frame.camera.rotation * engine::Vec3(0, 1, 0);
  glUseProgram(particleProgram_);
  glUniformMatrix4fv(glGetUniformLocation(particleProgram_, "uViewProjection"), 1, GL_FALSE, viewProjection);
  glUniform3f(glGetUniformLocation(particleProgram_, "uCameraRight"), right.x, right.y, right.z);
  glUniform3f(glGetUniformLocation(particleProgram_, "uCameraUp"), up.x, up.y, up.z);
  glBindVertexArray(particleVao_);
  Stream(GL_ARRAY_BUFFER, particleBuffer_, particles_.size() * sizeof(ParticleData), particles_.data());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
  ++drawCalls_;
}

GLuint GlRenderer::TextureFor(const UiTexture& texture) {
  if (texture.kind == UiTexture::Kind::Font) {
    // The atlas is uploaded whole when its revision has moved, however many glyphs were added
    // since the last upload.
    if (fontRevision_ != font_.Revision()) {
      glBindTexture(GL_TEXTURE_2D, fontTexture_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
                   GL_UNSIGNED_BYTE, font_.Pixels().data());
      fontRevision_ = font_.Revision();
    }
    return fontTexture_;
  }
  if (texture.kind == UiTexture::Kind::Sprite) {
    const engine::Image* image = engine::SpriteLibrary::Get(texture.sprite);
    // A sprite without an image falls back to white, so its quad shows as a plain block in its
    // tint.
    if (!image) return whiteTexture_;
    // The sprite number is the index, so the list grows to reach it: number 5 needs a size of 6.
    if (sprites_.size() <= static_cast<std::size_t>(texture.sprite)) sprites_.resize(texture.sprite + 1);
    SpriteTexture& entry = sprites_[texture.sprite];
    std::uint64_t revision = engine::SpriteLibrary::Revision(texture.sprite);
    if (entry.revision != revision) {
      // MakeTexture creates a new name each time, so the old texture must be deleted first or it
      // would leak with every new revision.
      if (entry.texture) glDeleteTextures(1, &entry.texture);
      entry.texture = MakeTexture(image->width, image->height, image->rgba.data(), false);
      entry.revision = revision;
    }
    return entry.texture;
  }
  return whiteTexture_;
}

void GlRenderer::DrawInterface(const engine::RenderFrame& frame) {
  if (frame.ui.empty()) return;
  // Has to come before any texture upload, because laying out text can pack new glyphs and raise
  // the font's revision.
  ui_.Build(frame, &font_);
  if (ui_.Vertices().empty()) return;
  // The interface lies over the scene and its batches cover each other in the order they are
  // drawn, so depth must play no part.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  glUniform2f(glGetUniformLocation(uiProgram_, "uScreen"), static_cast<float>(width_),
              static_cast<float>(height_));
  glUniform1i(glGetUniformLocation(uiProgram_, "uTexture"), 0);
  const GLint coverage = glGetUniformLocation(uiProgram_, "uCoverage");
  glActiveTexture(GL_TEXTURE0);
  // Textures first: uploading binds them, which must not happen between binding and drawing.
  for (const UiBatch& batch : ui_.Batches()) TextureFor(batch.texture);
  glBindVertexArray(uiVao_);
  Stream(GL_ARRAY_BUFFER, uiBuffer_, ui_.Vertices().size() * sizeof(UiVertex), ui_.Vertices().data());
  // The revisions match by now, so TextureFor only looks names up here. Batches share one vertex
  // buffer and differ in texture, range and the coverage switch.
  for (const UiBatch& batch : ui_.Batches()) {
    if (batch.vertexCount == 0) continue;
    glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
    glUniform1i(coverage, batch.texture.kind == UiTexture::Kind::Font);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                 static_cast<GLsizei>(batch.vertexCount));
    ++drawCalls_;
  }
  glDisable(GL_BLEND);
}

// Copies the current frame into tightly packed RGBA with the top row first. When drawing to a
// window, call it after Draw and before the buffers are swapped, as the contents need not survive
// a swap.
void GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
  width = width_;
  height = height_;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // GL returns the bottom row first, so rows are reversed: with a height of 3, output row 0
    // comes from raw row 2.
    std::memcpy(&rgba[y * row], &raw[(height - 1 - y) * row], row);
  }
  // Whatever alpha the frame buffer holds is replaced by full opacity, so the saved picture has no
  // see-through spots.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

bool GlRenderer::SaveScreenshot(const std::string& path, std::string& error) {
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  ReadPixels(pixels, width, height);
  // The last argument is the row stride in bytes. The writer takes the first row as the top, which
  // is the order ReadPixels delivers, and returns 0 on failure.
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
    error = path + ": cannot write the picture";
    return false;
  }
  return true;
}

}  // namespace app
