/*
 * Polls the creep every frame and sets the effects and tint from its state.
 */
#include "game/fx/stun_check.h"

#include "engine/core/scene_object.h"
#include "game/waves/unit_creep.h"

namespace game {

GARRISON_REGISTER(StunCheck) {
  r.Field("MainCreep", &StunCheck::MainCreep);
  r.Field("StunFx", &StunCheck::StunFx);
  r.Field("ShieldFx", &StunCheck::ShieldFx);
  r.Field("CreepSprite", &StunCheck::CreepSprite);
  r.Op("Refresh", &StunCheck::Refresh);
}

namespace {

// Only a change runs activation hooks: the displays are checked every frame.
void Show(engine::SceneObject* object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void StunCheck::OnStart() {
  // A parent without a UnitCreep clears MainCreep, and Refresh then does nothing.
  if (engine::SceneObject* parent = Object().Parent()) MainCreep = parent->Get<UnitCreep>();
}

void StunCheck::OnFrame() { Refresh(); }

void StunCheck::Refresh() {
  UnitCreep* creep = MainCreep.Get();
  if (!creep) return;
  Show(StunFx.Get(), creep->IsStun());
  // A value below 1 counts as slowed. The colour is rewritten every frame, so white returns once
  // the slow ends.
  if (CreepSprite) CreepSprite->color = creep->IsSlow() < 1 ? kSlowColor : engine::Color{1, 1, 1, 1};
  Show(ShieldFx.Get(), creep->shield >= 1);
}

}  // namespace game
