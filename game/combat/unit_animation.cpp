#include "game/combat/unit_animation.h"

namespace game {

void UnitAnimation::ResetParameters() {
  speed = 0;
  destroyedFlag = false;
  destinationFlag = false;
}

GARRISON_REGISTER_RECORD(UnitAnimClip) {
  r.Field("name", &UnitAnimClip::name);
  r.Field("length", &UnitAnimClip::length);
}

GARRISON_REGISTER(UnitAnimation) {
  r.Field("clipMove", &UnitAnimation::clipMove);
  r.Field("clipSpawn", &UnitAnimation::clipSpawn);
  r.Field("clipHit", &UnitAnimation::clipHit);
  r.Field("clipDestroyed", &UnitAnimation::clipDestroyed);
  r.Field("clipDestination", &UnitAnimation::clipDestination);
  r.Field("clipConstruct", &UnitAnimation::clipConstruct);
  r.Field("clipDeconstruct", &UnitAnimation::clipDeconstruct);
  r.Field("clipAttack", &UnitAnimation::clipAttack);
  r.Field("attackDelay", &UnitAnimation::attackDelay);
  r.Field("speed", &UnitAnimation::speed);
  r.Field("destroyedFlag", &UnitAnimation::destroyedFlag);
  r.Field("destinationFlag", &UnitAnimation::destinationFlag);
  r.Field("spawnTriggers", &UnitAnimation::spawnTriggers);
  r.Field("hitTriggers", &UnitAnimation::hitTriggers);
  r.Field("constructTriggers", &UnitAnimation::constructTriggers);
  r.Field("deconstructTriggers", &UnitAnimation::deconstructTriggers);
  r.Field("attackTriggers", &UnitAnimation::attackTriggers);
  r.Op("ResetParameters", &UnitAnimation::ResetParameters);
}

}  // namespace game
