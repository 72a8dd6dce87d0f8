/*
 * A routine picks a target rotation every 3 to 5 seconds, and the frame hook eases towards it.
 * They share targetRot and rotateSpeed.
 */
#include "game/fx/random_rotate.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"

namespace game {

GARRISON_REGISTER(RandomRotate) {
  r.Field("rotateAxis", &RandomRotate::rotateAxis);
  r.Field("min", &RandomRotate::min);
  r.Field("max", &RandomRotate::max);
  r.Field("targetRot", &RandomRotate::targetRot);
  r.Field("rotateSpeed", &RandomRotate::rotateSpeed);
  r.Op("PickTarget", &RandomRotate::PickTarget);
}

void RandomRotate::PickTarget() {
  // The integer range leaves out its upper end, so 6 is not drawn.
  rotateSpeed = static_cast<float>(engine::Random::Range(3, 6));
  float angle = engine::Random::Range(min, max);
  engine::Vec3 euler{0, 0, 0};
  // The enum's values double as vector indices; the other two angles stay zero.
  euler[static_cast<int>(rotateAxis)] = angle;
  targetRot = engine::Euler(euler);
}

// Only the first start wobbles: a pooled object brought back keeps still.
void RandomRotate::OnStart() { StartRoutine(Wobble()); }

engine::Routine RandomRotate::Wobble() {
  // Objects placed together must not all turn at once.
  co_await engine::Seconds(engine::Random::Range(1.0f, 5.0f));
  while (true) {
    PickTarget();
    co_await engine::Seconds(engine::Random::Range(3.0f, 5.0f));
  }
}

void RandomRotate::OnFrame() {
  engine::Transform& t = GetTransform();
  float step = static_cast<float>(engine::Time::DeltaTime()) * rotateSpeed;
  // The step is a share of the remaining turn, so motion slows near the target: speed 4 over 0.02
  // s covers 8 percent.
  t.SetLocalRotation(engine::Slerp(t.LocalRotation(), targetRot, step));
}

}  // namespace game
