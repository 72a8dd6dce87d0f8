// The shop's tower upgrades written into the templates: every key against the stats it must
// change and the towers it must reach, at the levels that matter, and what bad save data does.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "game/progress/key_save.h"
#include "game/progress/progress_fixture.h"
#include "game/progress/start_save.h"
#include "game/progress/tower_upgrades.h"

namespace game {
namespace {

using S = BaseStat;

// What one upgrade key does: the stats it writes on its group's four templates (first..first+3),
// as multipliers of the base value at levels 1 and 10.
struct KeyCase {
  const char* key;
  int first;
  std::set<BaseStat> stats;
  float atLevel1;
  float atLevel10;
};

const KeyCase kKeys[] = {
    {"gun_range1", 0, {S::Range}, 1.028f, 1.7f},
    {"gun_damage1", 0, {S::DamageMin, S::DamageMax}, 1.36f, 10.0f},
    {"gun_crit1", 0, {S::Crit}, 1.4f, 11.0f},
    {"gun_stun1", 0, {S::StunChance}, 1.36f, 10.0f},
    {"gun_pshield1", 0, {S::Pshield}, 1.16f, 5.0f},
    {"slow_range1", 4, {S::Range}, 1.018666668f, 1.46666667f},
    {"slow_damage1", 4, {S::SlowPower}, 0.976f, 0.4f},
    {"slow_time1", 4, {S::SlowTime}, 1.04f, 2.0f},
    {"slow_cooldown1", 4, {S::Cooldown}, 0.98f, 0.5f},
    {"missile_range1", 8, {S::Range}, 1.028f, 1.7f},
    {"missile_cooldown1", 8, {S::Cooldown}, 0.98f, 0.5f},
    {"missile_damage1", 8, {S::DamageMin, S::DamageMax}, 1.36f, 10.0f},
    {"missile_crit1", 8, {S::Crit}, 1.4f, 11.0f},
    {"missile_aoe1", 8, {S::Aoe}, 1.04f, 2.0f},
    {"laser_range1", 12, {S::Range}, 1.028f, 1.7f},
    {"laser_cooldown1", 12, {S::Cooldown}, 0.98f, 0.5f},
    {"laser_damage1", 12, {S::DamageMin, S::DamageMax}, 1.36f, 10.0f},
    {"laser_crit1", 12, {S::Crit}, 1.4f, 11.0f},
    {"laser_bshield1", 12, {S::Bshield}, 1.4f, 11.0f},
    {"laser_pshield1", 12, {S::Pshield}, 1.16f, 5.0f},
    {"power_range1", 16, {S::Range}, 1.028f, 1.7f},
    {"power_damage1", 16, {S::DamageBuff}, 1.04f, 2.0f},
    {"ice_cooldown1", 20, {S::Cooldown}, 0.98f, 0.5f},
    {"ice_damage1", 20, {S::DamageMin, S::DamageMax}, 1.36f, 10.0f},
    {"ice_crit", 20, {S::Crit}, 1.4f, 11.0f},
    {"ice_slow_mul1", 20, {S::SlowPower}, 0.976f, 0.4f},
    {"ice_slow_time1", 20, {S::SlowTime}, 1.04f, 2.0f},
    {"lighting_range1", 24, {S::Range}, 1.028f, 1.7f},
    {"lighting_cooldown1", 24, {S::Cooldown}, 0.98f, 0.5f},
    {"lighting_damage1", 24, {S::DamageMin, S::DamageMax}, 1.36f, 10.0f},
    {"lighting_crit1", 24, {S::Crit}, 1.4f, 11.0f},
    {"lighting_schance1", 24, {S::StunChance}, 1.36f, 10.0f},
    {"lighting_stime1", 24, {S::StunTime}, 1.04f, 2.0f},
};

class TowerUpgradesTest : public test::ProgressFixture {
 protected:
  // Two templates past the shop's 28, which no upgrade may touch.
  void SetUp() override {
    towers = MakeTowers(30);
    StartSave::CaptureOnce(towers);
  }

  // Every template's stats are the base ones, except `changed` on positions first..first+3.
  void ExpectStats(const KeyCase* changed, float multiplier, const std::string& label) {
    for (std::size_t p = 0; p < towers.size(); ++p) {
      for (BaseStat stat : AllBaseStats()) {
        const bool hit = changed && p >= static_cast<std::size_t>(changed->first) &&
                         p < static_cast<std::size_t>(changed->first + 4) && changed->stats.count(stat);
        const float expected = Base(p, stat) * (hit ? multiplier : 1.0f);
        EXPECT_NEAR(BaseStatField(towers[p]->stats[0], stat), expected, 2e-6f * expected)
            << label << ": template " << p << ", " << BaseStatKey(stat);
      }
    }
  }

  std::vector<engine::Ref<UnitTower>> towers;
};

TEST_F(TowerUpgradesTest, EachKeyRaisesOnlyItsStatsOnItsOwnFourTemplates) {
  struct LevelCase {
    double level;
    bool top;   // counts as level 10
    bool none;  // counts as no upgrade
  };
  const LevelCase levels[] = {
      {0, false, true}, {1, false, false}, {10, true, false}, {10.9, true, false}, {11, false, true}};
  for (const KeyCase& k : kKeys) {
    for (const LevelCase& l : levels) {
      SetLevel(k.key, l.level);
      ApplyTowerUpgrades(towers);
      const float multiplier = l.none ? 1.0f : l.top ? k.atLevel10 : k.atLevel1;
      ExpectStats(l.none ? nullptr : &k, multiplier, std::string(k.key) + " at " + std::to_string(l.level));
      SetLevel(k.key, 0);
    }
  }
}

TEST_F(TowerUpgradesTest, EachPerTypeUpdateWritesOnlyItsOwnType) {
  using Update = void (*)(std::vector<engine::Ref<UnitTower>>&);
  const std::pair<Update, int> updates[] = {{GunUpdate, 0},      {SlowUpdate, 4},   {MissileUpdate, 8},
                                            {LaserUpdate, 12},   {PowerUpdate, 16}, {IceUpdate, 20},
                                            {LightingUpdate, 24}};
  for (const KeyCase& k : kKeys) SetLevel(k.key, 10);
  for (const auto& [update, first] : updates) {
    update(towers);
    for (std::size_t p = 0; p < towers.size(); ++p) {
      const bool upgraded = static_cast<int>(p) <= first + 3;  // this type and the ones before
      float changed = 0;
      for (BaseStat stat : AllBaseStats())
        changed += std::fabs(BaseStatField(towers[p]->stats[0], stat) - Base(p, stat));
      EXPECT_EQ(changed > 0, upgraded) << "after the update of position " << first << ", template " << p;
    }
  }
}

TEST_F(TowerUpgradesTest, ApplyingAgainGivesTheSameTowers) {
  for (const KeyCase& k : kKeys) SetLevel(k.key, 7);
  ApplyTowerUpgrades(towers);
  std::vector<UnitStat> once;
  for (const auto& tower : towers) once.push_back(tower->stats[0]);
  ApplyTowerUpgrades(towers);
  ApplyTowerUpgrades(towers);
  for (std::size_t p = 0; p < towers.size(); ++p) EXPECT_EQ(towers[p]->stats[0], once[p]) << p;
}

TEST_F(TowerUpgradesTest, LevelsNoPurchaseGivesCountAsNoUpgradeAndAreWarnedAboutOnce) {
  const double bad[] = {-3, 1e9, std::numeric_limits<double>::infinity()};
  for (double level : bad) {
    SetLevel(KeySave::GunRange, level);
    ApplyTowerUpgrades(towers);
    ApplyTowerUpgrades(towers);
    ExpectStats(nullptr, 1, "gun_range1 at " + std::to_string(level));
  }
  int warnings = 0;
  for (const auto& line : log.lines)
    warnings += line.level == engine::LogLevel::Warning && line.text.find("gun_range1") != std::string::npos;
  EXPECT_EQ(warnings, 3);  // once per bad value, however often it is read
}

TEST_F(TowerUpgradesTest, AShortOrDamagedBaseListLeavesTheTowersItDoesNotCoverAsTheyAre) {
  // A crit list cut after position 9: the missile templates from 10 on and every later type
  // using crit keep their stats; the gun and slow towers, and missiles 8 and 9, are upgraded.
  std::vector<float> crit = Stores().Saves().LoadFloats(KeySave::SaveCrit);
  crit.resize(10);
  Stores().Saves().SaveFloats(KeySave::SaveCrit, crit);
  std::vector<float> range = Stores().Saves().LoadFloats(KeySave::SaveRange);
  range[1] = std::numeric_limits<float>::infinity();
  Stores().Saves().SaveFloats(KeySave::SaveRange, range);
  for (const KeyCase& k : kKeys) SetLevel(k.key, 10);
  ApplyTowerUpgrades(towers);
  ApplyTowerUpgrades(towers);

  EXPECT_FLOAT_EQ(towers[0]->stats[0].range, Base(0, S::Range) * 1.7f);
  EXPECT_FLOAT_EQ(towers[1]->stats[0].range, Base(1, S::Range));  // no number saved: kept
  EXPECT_FLOAT_EQ(towers[1]->stats[0].crit.chance, Base(1, S::Crit) * 11);
  EXPECT_FLOAT_EQ(towers[5]->stats[0].cooldown, Base(5, S::Cooldown) * 0.5f);
  EXPECT_FLOAT_EQ(towers[9]->stats[0].aoeRadius, Base(9, S::Aoe) * 2);
  for (std::size_t p = 10; p < towers.size(); ++p) {
    const bool usesCrit = p < 16 || p >= 20;  // the power-buff tower has no crit upgrade
    if (usesCrit) EXPECT_EQ(towers[p]->stats[0].range, Base(p, S::Range)) << p;
  }
  EXPECT_FLOAT_EQ(towers[17]->stats[0].range, Base(17, S::Range) * 1.7f);
  EXPECT_EQ(log.Count("save data: myFile.txt?tag=AllCrit holds 10 values, too few for the tower templates "
                      "being upgraded; towers from position 10 on keep their stats"),
            1);
  EXPECT_EQ(log.Count("save data: myFile.txt?tag=AllRange holds no number at position 1; that tower keeps "
                      "its stat"),
            1);
}

TEST_F(TowerUpgradesTest, MissingTemplatesAndMissingOrWrongTypedListsChangeNothingAndDoNotFail) {
  std::vector<engine::Ref<UnitTower>> holes = {towers[0], engine::Ref<UnitTower>(), towers[2]};
  towers[2]->stats.clear();
  SetLevel(KeySave::GunRange, 10);
  ApplyTowerUpgrades(holes);
  EXPECT_FLOAT_EQ(towers[0]->stats[0].range, Base(0, S::Range) * 1.7f);

  // A list saved as another type reads as no list; a list never saved likewise.
  Stores().Saves().SaveInt(KeySave::SaveRange, 3);
  for (BaseStat stat : AllBaseStats())
    if (stat != S::Range) Stores().Saves().Delete(BaseStatKey(stat));
  towers[0]->stats[0].range = 3;
  ApplyTowerUpgrades(towers);
  EXPECT_EQ(towers[0]->stats[0].range, 3);
}

}  // namespace
}  // namespace game
