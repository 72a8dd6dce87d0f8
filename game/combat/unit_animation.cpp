/*
 * Finds the animation state of a unit's model and answers clip queries by name. Both queries go
 * through Animator(), so they need no set-up call first.
 */
#include "game/combat/unit_animation.h"

#include "engine/core/scene_object.h"

namespace game {

engine::AnimationState* UnitAnimation::Animator() {
  // A found state is stored in the field, so later calls skip the search; while none is found,
  // each call searches again.
  if (!animator) animator = Object().GetInChildren<engine::AnimationState>(true);
  return animator.Get();
}

bool UnitAnimation::HasClip(const std::string& clip) {
  engine::AnimationState* a = Animator();
  return a && !clip.empty() && a->HasClip(clip);
}

float UnitAnimation::ClipLength(const std::string& clip) {
  // HasClip() is true only with a non-null state, which makes the dereference valid.
  return HasClip(clip) ? Animator()->ClipLength(clip) : 0;
}

GARRISON_REGISTER(UnitAnimation) {
  r.Field("animator", &UnitAnimation::animator);
  r.Field("clipMove", &UnitAnimation::clipMove);
  r.Field("clipSpawn", &UnitAnimation::clipSpawn);
  r.Field("clipHit", &UnitAnimation::clipHit);
  r.Field("clipDestroyed", &UnitAnimation::clipDestroyed);
  r.Field("clipDestination", &UnitAnimation::clipDestination);
  r.Field("clipConstruct", &UnitAnimation::clipConstruct);
  r.Field("clipDeconstruct", &UnitAnimation::clipDeconstruct);
  r.Field("clipAttack", &UnitAnimation::clipAttack);
  r.Field("attackDelay", &UnitAnimation::attackDelay);
  r.Op("Animator", &UnitAnimation::Animator);
  r.Op("HasClip", &UnitAnimation::HasClip);
  r.Op("ClipLength", &UnitAnimation::ClipLength);
}

}  // namespace game
