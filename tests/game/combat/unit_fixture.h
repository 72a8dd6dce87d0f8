#pragma once
// Towers and creeps made in code on an empty level, with helpers that drive game time and
// collect the floating texts and damage events they raise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/colliders.h"
#include "game/build/unit_tower.h"
#include "game/combat/text_overlay.h"
#include "game/core/garn.h"
#include "game/game_fixture.h"
#include "game/waves/unit_creep.h"

namespace game::test {

class UnitFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
    texts.clear();
    damaged.clear();
    TextOverlay::onTextOverlayE.Subscribe(&OnText);
    GARN::onUnitDamagedE.Subscribe(&OnDamaged);
  }

  /// A tower with one level and a collider of radius 0.5: damage 10 to 10, hit 1, no other effect.
  UnitTower* MakeTower(const std::string& name = "Tower", engine::Vec3 at = {0, 0, 0}) {
    engine::SceneObject* obj = engine::SceneObject::Create(name);
    obj->GetTransform().SetPosition(at);
    obj->SetLayer(GARN::GetLayerTower());
    obj->Add<engine::SphereCollider>();
    UnitTower* t = obj->Add<UnitTower>();
    t->unitName = name;
    t->isTower = true;
    t->stats.assign(1, UnitStat());
    t->stats[0].damageMin = 10;
    t->stats[0].damageMax = 10;
    t->stats[0].hit = 1;
    return t;
  }

  /// A creep of 100 hit points without shield or regeneration, taken into play.
  UnitCreep* MakeCreep(const std::string& name = "Creep", engine::Vec3 at = {0, 0, 0}) {
    engine::SceneObject* obj = engine::SceneObject::Create(name);
    obj->GetTransform().SetPosition(at);
    obj->SetLayer(GARN::GetLayerCreep());
    obj->Add<engine::SphereCollider>();
    UnitCreep* c = obj->Add<UnitCreep>();
    c->unitName = name;
    c->isCreep = true;
    c->defaultHP = 100;
    c->Init();
    return c;
  }

  /// Runs 0.01 s frames until this much game time has passed.
  void Seconds(double s) { world.Frames(static_cast<int>(s * 100 + 0.5)); }

  static void OnText(const TextOverlay& t) { texts.push_back(t); }
  static void OnDamaged(Unit* u) { damaged.push_back(u); }

  static inline std::vector<TextOverlay> texts;
  static inline std::vector<Unit*> damaged;
};

}  // namespace game::test
