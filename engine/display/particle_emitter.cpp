#include "engine/display/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"

namespace engine {

GARRISON_REGISTER(ParticleEmitter) {
  r.Field("playOnCreate", &ParticleEmitter::playOnCreate);
  r.Field("emissionRate", &ParticleEmitter::emissionRate);
  r.Field("startSize", &ParticleEmitter::startSize);
  r.Field("startLifetime", &ParticleEmitter::startLifetime);
  r.Field("startSpeed", &ParticleEmitter::startSpeed);
  r.Field("startColor", &ParticleEmitter::startColor);
  r.Field("fadeOut", &ParticleEmitter::fadeOut);
  r.Field("gravity", &ParticleEmitter::gravity);
  r.Field("shapeRadius", &ParticleEmitter::shapeRadius);
  r.Field("spreadAngle", &ParticleEmitter::spreadAngle);
  r.Field("maxParticles", &ParticleEmitter::maxParticles);
  r.Op("Play", &ParticleEmitter::Play);
  r.Op("Stop", &ParticleEmitter::Stop);
  r.Op("Clear", &ParticleEmitter::Clear);
  r.Op("Emit", &ParticleEmitter::Emit);
  r.Op("EmitOne", &ParticleEmitter::EmitOne);
  r.Op("IsPlaying", &ParticleEmitter::IsPlaying);
  r.Op("ParticleCount", &ParticleEmitter::ParticleCount);
}

namespace {
ActiveList<ParticleEmitter> active;
// Each emitter draws from its own sequence, never the game's random source: effects must not
// change what the game rolls. Seeds follow creation order, so a run looks the same every time.
std::uint64_t nextSeed = 1;
StaticReset reset([] {
  active.Clear();
  nextSeed = 1;
});
}  // namespace

void ParticleEmitter::OnCreate() {
  randomState_ = 0x9E3779B97F4A7C15ULL * nextSeed++;
  particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleEmitter::OnActivate() {
  active.Add(this, activeSlot_);
  if (playOnCreate) Play();
}

void ParticleEmitter::OnDeactivate() {
  active.Remove(activeSlot_);
  playing_ = false;
  particles_.clear();
}

void ParticleEmitter::Play() {
  playing_ = true;
  toEmit_ = 0;
}

void ParticleEmitter::Stop() { playing_ = false; }
void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn(Random01() * 360);
}

void ParticleEmitter::EmitOne(float rotation) { Spawn(rotation); }

float ParticleEmitter::Random01() {
  // xorshift64*: small and the same everywhere.
  randomState_ ^= randomState_ >> 12;
  randomState_ ^= randomState_ << 25;
  randomState_ ^= randomState_ >> 27;
  return static_cast<float>((randomState_ * 2685821657736338717ULL) >> 40) / static_cast<float>(1 << 24);
}

void ParticleEmitter::Spawn(float rotation) {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Transform& transform = GetTransform();
  // A direction within the spread cone around the object's up, and a point within the radius.
  float tilt = glm::radians(spreadAngle) * Random01();
  float around = 6.2831853f * Random01();
  Vec3 local{std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
  Vec3 direction = Rotate(transform.Rotation(), local);
  Vec3 offset = Vec3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f) * (2 * shapeRadius);
  Particle p;
  p.position = transform.Position() + offset;
  p.velocity = direction * startSpeed;
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  p.rotation = rotation;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleEmitter::OnFrame() {
  const float dt = static_cast<float>(Time::DeltaTime());
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  toEmit_ += emissionRate * dt;
  // A particle due exactly on this frame is born in it, rounding errors of the sum aside.
  while (toEmit_ >= 1 - 1e-6) {
    toEmit_ -= 1;
    Spawn(0);
  }
}

const ActiveList<ParticleEmitter>& ParticleEmitter::Active() { return active; }

}  // namespace engine
