// The status display of a flat creep follows the creep's stun, slow and shield.

#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "game/core/effect_records.h"
#include "game/fx/stun_check.h"
#include "game/waves/unit_creep.h"

namespace game {
namespace {

class EffectsStatus : public test::EffectsFixture {};

// Neither status display names its creep, so it has to be found on the parent. Plain leaves out
// the shield object and the sprite, which makes both optional.
constexpr const char* kCreeps = R"([
  {"name": "Creep", "components": [{"class": "UnitCreep", "isCreep": true, "defaultHP": 100}],
   "children": [
    {"name": "Sprite", "components": [{"class": "Model", "mesh": "Plane"}]},
    {"name": "Status", "components": [{"class": "StunCheck",
        "StunFx": {"ref": "Creep/Status/Stars"}, "ShieldFx": {"ref": "Creep/Status/Bubble"},
        "CreepSprite": {"ref": "Creep/Sprite", "component": "Model"}}],
     "children": [{"name": "Stars"}, {"name": "Bubble"}]}]},
  {"name": "Plain", "components": [{"class": "UnitCreep", "isCreep": true}],
   "children": [{"name": "Status", "components": [{"class": "StunCheck", "StunFx": {"ref": "Plain/Status/Stars"}}],
                 "children": [{"name": "Stars"}]}]}])";

TEST_F(EffectsStatus, StarsTintAndBubbleFollowTheCreepFrameByFrame) {
  ASSERT_TRUE(LoadObjects(kCreeps));
  auto* creep = FindComponent<UnitCreep>("Creep");
  auto* sprite = FindComponent<engine::Model>("Creep/Sprite");
  engine::SceneObject* stars = Find("Creep/Status/Stars");
  engine::SceneObject* bubble = Find("Creep/Status/Bubble");
  // The stars and the bubble are active in the scene text; the first update must hide them, since
  // the creep has no stun or shield.
  world.Frames(1);
  EXPECT_EQ(FindComponent<StunCheck>("Creep/Status")->MainCreep.Get(), creep) << "found on the parent";
  EXPECT_FALSE(stars->ActiveSelf());
  EXPECT_FALSE(bubble->ActiveSelf());
  EXPECT_EQ(sprite->color, (engine::Color{1, 1, 1, 1}));

  // The stun is shorter than the slow, so the two can be seen ending separately: at about 0.41 s
  // only the slow is left, and at about 0.71 s neither.
  creep->ApplyStun(0.3f);
  creep->ApplySlow(Slow(0.5f, 0.6f));
  world.Frames(1);
  EXPECT_TRUE(stars->ActiveSelf());
  EXPECT_EQ(sprite->color, StunCheck::kSlowColor);
  Seconds(0.4);
  EXPECT_FALSE(stars->ActiveSelf()) << "stun over";
  EXPECT_EQ(sprite->color, StunCheck::kSlowColor);
  Seconds(0.3);
  EXPECT_EQ(sprite->color, (engine::Color{1, 1, 1, 1})) << "slow over";

  // The bubble needs a shield of at least 1. The values alternate across that limit, so each one
  // must flip the display: shown at 1, hidden at 0.99, shown at 25, hidden at 0.
  for (float shield : {1.0f, 0.99f, 25.0f, 0.0f}) {
    creep->shield = shield;
    world.Frames(1);
    EXPECT_EQ(bubble->ActiveSelf(), shield >= 1) << shield;
  }

  // A creep shown without a shield display or sprite still shows its stun.
  auto* plain = FindComponent<UnitCreep>("Plain");
  // The missing shield object and sprite must be skipped without stopping the stars from being
  // updated.
  plain->ApplyStun(1);
  world.Frames(1);
  EXPECT_TRUE(Find("Plain/Status/Stars")->ActiveSelf());
}

}  // namespace
}  // namespace game
