/*
 * Pins down the records that describe creep waves: the JSON a new one is written as, and the
 * arithmetic and copying built on them. Default-constructed records go through engine::WriteValue
 * and are compared with documents built by hand. The spawn length and the per-wave value run from
 * tables of rows, the latter with Random scripted; its script and draw counter are static, so they
 * are set again for each row. The clone test needs live scene objects and so uses the game
 * fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/json_values.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/game_fixture.h"
#include "game/waves/procedural_unit_setting.h"
#include "game/waves/procedural_variable.h"
#include "game/waves/sub_wave.h"
#include "game/waves/wave.h"
#include "game/waves/wave_generator.h"

namespace game {
namespace {

using engine::Json;
using engine::Random;
using engine::TypeOf;

// Designers and scenarios see every field under its content name, with the defaults a new level
// starts from.
TEST(WaveRecords, NewRecordsWriteTheirDocumentedDefaults) {
  const Json subWave = Json::parse(R"({
    "unit": null, "unitC": null, "count": 1, "interval": 1, "delay": 0, "path": null,
    "overrideHP": -1, "overrideShield": -1, "overrideMoveSpd": -1, "overrideLifeCost": -1,
    "overrideScoreCost": -1, "overrideValue": [], "overrideValueMin": [], "overrideValueMax": []})");
  const Json wave = {{"waveID", -1},         {"subWaveList", {subWave}}, {"lifeGain", 0},
                     {"energyGain", 0},      {"scoreGain", 100},         {"rscGainList", Json::array()},
                     {"activeUnitCount", 0}, {"spawned", false},         {"cleared", false},
                     {"duration", 10},       {"subWaveSpawnedCount", 0}};
  // The spread is written as 0.2f because Json holds doubles: the float nearest to 0.2, once
  // widened, is not equal to the double 0.2, and the comparison is exact.
  auto variable = [](float start, float max) {
    return Json{{"startValue", start},
                {"incMultiplier", 1},
                {"devMultiplier", 0.2f},
                {"minValue", 1},
                {"maxValue", max}};
  };
  // The shield starts at 0 but keeps the minimum of 1. At wave 1 it ramps to 0 + 1, spreads to
  // between 0.8 and 1.2, and anything under 1 is lifted to 1.
  const Json setting = {{"unit", nullptr},         {"unitC", nullptr},
                        {"enabled", true},         {"minWave", 0},
                        {"HP", variable(1, 50)},   {"shield", variable(0, 25)},
                        {"speed", variable(1, 6)}, {"interval", variable(1, 6)}};
  const Json generator = {{"similarSubWave", false},         {"waveSpacingTimeMin", 5},
                          {"waveSpacingTimeMax", 5},         {"subWaveCount", variable(1, 4)},
                          {"unitCount", variable(5, 50)},    {"pathList", Json::array()},
                          {"utiliseAllPath", true},          {"rscSettingList", Json::array()},
                          {"unitSettingList", Json::array()}};

  const SubWave freshSubWave;
  const Wave freshWave;
  const ProceduralUnitSetting freshSetting;
  const WaveGenerator freshGenerator;
  // Whole documents are compared, so a field that is added, dropped or renamed fails here just as
  // a changed default does.
  EXPECT_EQ(engine::WriteValue(TypeOf<SubWave>(), &freshSubWave), subWave);
  EXPECT_EQ(engine::WriteValue(TypeOf<Wave>(), &freshWave), wave);
  EXPECT_EQ(engine::WriteValue(TypeOf<ProceduralUnitSetting>(), &freshSetting), setting);
  EXPECT_EQ(engine::WriteValue(TypeOf<WaveGenerator>(), &freshGenerator), generator);

  const ProceduralVariable plain;
  const ProceduralVariable padded(0, 0);
  EXPECT_EQ(engine::WriteValue(TypeOf<ProceduralVariable>(), &plain), variable(5, 50));
  EXPECT_EQ(engine::WriteValue(TypeOf<ProceduralVariable>(), &padded), variable(0, 0))
      << "the two-value form sets the start and the maximum and keeps the minimum of 1";
}

// A sub-wave ends at delay + interval x (count - 1), since the first creep comes out at the delay
// itself, and the wave lasts as long as its latest sub-wave. With no sub-waves the result is 0.
TEST(WaveRecords, SpawnDurationIsTheLatestSubWaveEnd) {
  auto subWave = [](float delay, float interval, int count) {
    SubWave s;
    s.delay = delay;
    s.interval = interval;
    s.count = count;
    return s;
  };
  struct Case {
    std::vector<SubWave> subWaves;
    float duration;
  };
  // The first two rows swap one pair, so taking the last entry instead of the largest would give 4
  // in the second. Counting creeps instead of gaps would turn the third row's 2 into 12.
  const Case cases[] = {
      {{subWave(0, 1, 5), subWave(3, 0.5f, 4)}, 4.5f},  // 4 against 3 + 1.5
      {{subWave(3, 0.5f, 4), subWave(0, 1, 5)}, 4.5f},  // order does not matter
      {{subWave(2, 10, 1)}, 2},                         // one creep: only the delay
      {{}, 0},
  };
  for (const Case& c : cases) {
    Wave wave;
    // A new wave already holds one default sub-wave; assigning replaces it, which is what makes
    // the last row truly empty.
    wave.subWaveList = c.subWaves;
    EXPECT_FLOAT_EQ(wave.CalculateSpawnDuration(), c.duration) << c.subWaves.size() << " sub-waves";
  }
}

// Each value takes one draw; the spread is (1 + r) with r from -dev to +dev, and the minimum is
// tested before the maximum.
TEST(WaveRecords, ValueAtWaveRampsSpreadsAndClampsWithOneDraw) {
  // The increment multiplier keeps its default of 1, so each wave adds exactly 1 to the start
  // value.
  auto variable = [](float start, float dev, float min, float max) {
    ProceduralVariable v;
    v.startValue = start;
    v.devMultiplier = dev;
    v.minValue = min;
    v.maxValue = max;
    return v;
  };
  struct Case {
    ProceduralVariable variable;
    int wave;
    // The scripted draw, from 0 to 1, maps linearly onto -dev to +dev: with a dev of 0.2, 0 gives
    // a factor of 0.8, 0.5 gives 1 and 1 gives 1.2.
    double raw;
    float value;
  };
  const Case cases[] = {
      {variable(5, 0, 1, 50), 1, 0.3, 6},        // no spread: start + wave
      {variable(5, 0, 1, 50), 60, 0.3, 50},      // capped
      {variable(5, 0.2f, 1, 50), 1, 0.0, 4.8f},  // 6 x 0.8
      {variable(5, 0.2f, 1, 50), 1, 1.0, 7.2f},  // 6 x 1.2
      {variable(-3, 0.2f, 1, 50), 1, 0.5, 1},    // raised to the minimum
      {variable(0, 0.2f, 1, 0), 1, 0.0, 1},      // padded reward: 0.8 is below the minimum
      {variable(0, 0.2f, 1, 0), 1, 0.5, 0},      // 1 is not below 1, so it is above the maximum
      {variable(0, 0.2f, 1, 0), 1, 1.0, 0},      // 1.2
      {variable(0, 0.2f, 1, 0), 2, 0.0, 0},      // 1.6: nothing from the second wave on
      {ProceduralVariable(1, 4), 3, 0.5, 4},     // 4 sub-waves at most
  };
  for (const Case& c : cases) {
    Random::ResetDrawCount();
    Random::Script({c.raw});
    EXPECT_FLOAT_EQ(c.variable.GetValueAtWave(c.wave), c.value)
        << "start " << c.variable.startValue << " wave " << c.wave << " raw " << c.raw;
    // This holds for the rows without spread too: the draw is still taken, so the random numbers
    // that later callers get do not depend on the multiplier.
    EXPECT_EQ(Random::DrawCount(), 1u);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
  }
}

class SubWaveClone : public test::GameFixture {};

TEST_F(SubWaveClone, CopiesEverythingButTheOverrideArray) {
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "Runner", "components": [{"class": "UnitCreep"}]},
    {"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [4, 0, 0]},
    {"name": "Path", "components": [{"class": "PathTD", "createPathLine": false, "wpList": [{"ref": "A"}, {"ref": "B"}]}]}
  ])"));
  engine::SceneObject* runner = engine::SceneManager::ActiveScene()->FindPath("Runner");
  SubWave subWave;
  // Every field gets a value other than its default, so one that Clone() forgot would show up as a
  // difference in the final comparison.
  subWave.unit = runner;
  subWave.unitC = runner->Get<UnitCreep>();
  subWave.count = 7;
  subWave.interval = 0.5f;
  subWave.delay = 2;
  subWave.path = engine::SceneManager::ActiveScene()->FindPath("Path")->Get<PathTD>();
  subWave.overrideHP = 30;
  subWave.overrideShield = 4;
  subWave.overrideMoveSpd = 2.5f;
  subWave.overrideLifeCost = 2;
  subWave.overrideScoreCost = 9;
  subWave.overrideValue = {5, 6};
  subWave.overrideValueMin = {1, 2};
  subWave.overrideValueMax = {3, 4};

  SubWave clone = subWave.Clone();
  EXPECT_TRUE(clone.overrideValue.empty()) << "the array is not carried over";
  EXPECT_EQ(clone.unit.Get(), runner) << "the template is shared, not copied";
  ASSERT_TRUE(clone.path);
  // Putting back the one field Clone() leaves out lets a single whole-record comparison cover all
  // the others, including the minimum and maximum arrays, which are carried over.
  clone.overrideValue = subWave.overrideValue;
  EXPECT_EQ(clone, subWave);
}

}  // namespace
}  // namespace game
