/*
 * Builds the battlefield that shot tests run on. SetUp loads a scene, ties the fixed step to the
 * frame length and creates the parent object for units, which MakeUnit needs. The Make functions
 * assemble units and inactive templates in code, SpawnShot takes a copy of a template from the
 * pool, and Attack prepares the attack that a test hands to the shot.
 */
#include "game/combat/shoot_fixture.h"

#include "engine/core/transform.h"
#include "engine/physics/colliders.h"
#include "game/combat/turret.h"
#include "game/core/object_pool_manager.h"

namespace game::test {

GARRISON_REGISTER(TestUnit) {
  r.Field("distFromDestination", &TestUnit::distFromDestination);
  r.Field("inConstruction", &TestUnit::inConstruction);
  r.Field("aims", &TestUnit::aims);
}

void TestUnit::AimTurret() {
  // The game:: qualifier is needed: inside the class the plain name finds this member instead of
  // the free function.
  if (aims) game::AimTurret(*this, static_cast<float>(engine::Time::FixedStep()));
}

void Battlefield::SetUp() {
  GameFixture::SetUp();
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
  engine::Time::SetFixedStep(kFrame);
  level = engine::SceneObject::Create("Units");
}

// The layer decides the kind: a unit on kTowerLayer is a tower, and one on another layer counts as
// a creep.
TestUnit* Battlefield::MakeUnit(const std::string& name, engine::Vec3 pos, int layer, float hp) {
  engine::SceneObject* obj = engine::SceneObject::Create(name, level);
  obj->SetLayer(layer);
  obj->GetTransform().SetPosition(pos);
  obj->Add<engine::SphereCollider>()->SetRadius(kBodyRadius);
  TestUnit* unit = obj->Add<TestUnit>();
  unit->unitName = name;
  unit->HP = unit->defaultHP = hp;
  unit->isCreep = layer != kTowerLayer;
  unit->isTower = layer == kTowerLayer;
  unit->hitThreshold = 0.05f;
  return unit;
}

TestUnit* Battlefield::MakeTower(const std::string& name, engine::Vec3 pos, float range) {
  TestUnit* tower = MakeUnit(name, pos, kTowerLayer, 100);
  UnitStat stat;
  stat.range = range;
  stat.hit = 1;
  // Equal minimum and maximum make the damage a fixed 4, so a default creep drops from 10 HP to 6.
  stat.damageMin = stat.damageMax = 4;
  tower->stats = {stat};
  // The unsigned 1u matters, since the creep layer is bit 31, the sign bit of an int.
  tower->maskTarget.bits = 1u << kCreepLayer;
  return tower;
}

ShootObject* Battlefield::MakeShotTemplate(const std::string& name, ShootObjectType_ type) {
  engine::SceneObject* obj = engine::SceneObject::Create(name);
  // Deactivated before the component is added, so the ShootObject never sits on an active
  // template.
  obj->SetActive(false);
  ShootObject* shot = obj->Add<ShootObject>();
  shot->type = type;
  return shot;
}

engine::SceneObject* Battlefield::MakeEffectTemplate(const std::string& name) {
  engine::SceneObject* obj = engine::SceneObject::Create(name);
  obj->SetActive(false);
  return obj;
}

ShootObject* Battlefield::SpawnShot(ShootObject* shotTemplate, engine::Vec3 pos) {
  engine::SceneObject* copy = ObjectPoolManager::Spawn(&shotTemplate->Object(), pos, engine::kIdentity, -1);
  return copy ? copy->Get<ShootObject>() : nullptr;
}

AttackInstance Battlefield::Attack(Unit* src, Unit* tgt) {
  // Processed before it is returned, so a test can still change the outcome before firing.
  AttackInstance attack(src, tgt);
  attack.Process();
  return attack;
}

}  // namespace game::test
