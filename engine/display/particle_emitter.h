#pragma once
// Sparks, smoke and glows: particles born at the object, flying out and fading, simulated in
// world space on the game clock. The state lives here, so headless runs and tests see what a
// player would (how many particles, their size and rotation).

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/display/active_list.h"

namespace engine {

class ParticleEmitter final : public Component {
  GARRISON_CLASS(ParticleEmitter, Component)

 public:
  /// One living particle.
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees
    Color color;
  };

  bool playOnCreate = true;  // emitting from each activation
  float emissionRate = 10;   // particles a second while playing
  float startSize = 0.5f;
  float startLifetime = 1;
  float startSpeed = 1;
  Color startColor;
  bool fadeOut = true;       // colour alpha falls to zero over a particle's life
  float gravity = 0;         // downward acceleration
  float shapeRadius = 0.1f;  // particles are born within this distance of the object
  float spreadAngle = 30;    // degrees from the object's up that particles fly out within
  int maxParticles = 200;

  void Play();
  /// Stops emitting; living particles finish their lives.
  void Stop();
  /// Removes every living particle.
  void Clear();
  /// Emits `count` particles now (playing or not).
  void Emit(int count);
  /// Emits one particle with this start rotation (degrees).
  void EmitOne(float rotation);
  bool IsPlaying() const { return playing_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

  static const ActiveList<ParticleEmitter>& Active();
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  friend class ActiveList<ParticleEmitter>;
  float Random01();
  void Spawn(float rotation);

  int activeSlot_ = -1;
  bool playing_ = false;
  double toEmit_ = 0;
  std::uint64_t randomState_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine
