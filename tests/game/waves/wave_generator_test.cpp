/*
 * Checks the waves the generator makes by fixing the random numbers it draws. Each test scripts
 * the raw draws, lets the generator run and compares both the result and the number of draws
 * taken, so an added, dropped or reordered draw shows up even if the wave looks right. The scripts
 * are put together from small pieces that follow the order of generation: counts, sub-waves,
 * paths, sharing of creeps, spacing, travel and rewards. The later tests look at the parts
 * separately: eligible creep types, ramps, rewards, set-up and the cases in which no wave can be
 * made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/game_fixture.h"
#include "game/resources/resource_manager.h"
#include "game/waves/wave_generator.h"

namespace game {
namespace {

using engine::Random;
using Raws = std::vector<double>;

// A raw draw of 0.5 puts a spread variable right on its ramp: (wave + start) x 1.
constexpr double kMid = 0.5;

// Three paths 10, 20 and 30 long, three creep templates, and the shipped two resource types.
const char* kLevel = R"([
  {"name": "Resources", "components": [{"class": "ResourceManager"}]},
  {"name": "Runner"}, {"name": "Tank"}, {"name": "Flyer"},
  {"name": "A0", "position": [0, 0, 0]}, {"name": "B0", "position": [10, 0, 0]},
  {"name": "A1", "position": [0, 0, 5]}, {"name": "B1", "position": [20, 0, 5]},
  {"name": "A2", "position": [0, 0, 9]}, {"name": "B2", "position": [30, 0, 9]},
  {"name": "Path0", "components": [{"class": "PathTD", "createPathLine": false, "wpList": [{"ref": "A0"}, {"ref": "B0"}]}]},
  {"name": "Path1", "components": [{"class": "PathTD", "createPathLine": false, "wpList": [{"ref": "A1"}, {"ref": "B1"}]}]},
  {"name": "Path2", "components": [{"class": "PathTD", "createPathLine": false, "wpList": [{"ref": "A2"}, {"ref": "B2"}]}]}
])";

// The basic generator has one path of length 10 and two creep types, of which the tank opens at
// wave 3. In the first wave the runner is therefore the sole candidate, and tests that want more
// paths or types replace the lists.
class WaveGeneration : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(LoadObjects(kLevel));
    // paths holds all three in index order, even though the generator is given the first alone;
    // PathIndices needs them to turn a pointer back into a number.
    for (int i = 0; i < 3; ++i) paths.push_back(Object("Path" + std::to_string(i))->Get<PathTD>());
    generator.pathList = {paths[0]};
    generator.unitSettingList = {Setting("Runner", 0), Setting("Tank", 3)};
  }

  engine::SceneObject* Object(const std::string& name) {
    return engine::SceneManager::ActiveScene()->FindPath(name);
  }
  ProceduralUnitSetting Setting(const std::string& name, int minWave, bool enabled = true) {
    ProceduralUnitSetting setting;
    setting.unit = Object(name);
    setting.minWave = minWave;
    setting.enabled = enabled;
    return setting;
  }
  std::vector<int> PathIndices(const Wave& wave) const {
    std::vector<int> indices;
    for (const SubWave& s : wave.subWaveList) {
      // -1 stands for a sub-wave without a known path, so a path that was not handed out shows as
      // a wrong index in the comparison.
      int index = -1;
      for (std::size_t i = 0; i < paths.size(); ++i)
        if (s.path.Get() == paths[i]) index = static_cast<int>(i);
      indices.push_back(index);
    }
    return indices;
  }
  static std::vector<int> Counts(const Wave& wave) {
    std::vector<int> counts;
    for (const SubWave& s : wave.subWaveList) counts.push_back(s.count);
    return counts;
  }
  static std::vector<std::string> Names(const std::vector<ProceduralUnitSetting>& settings) {
    std::vector<std::string> names;
    for (const ProceduralUnitSetting& s : settings) names.push_back(s.unit ? s.unit->Name() : "?");
    return names;
  }
  static void Expect(const Raws& raws) {
    // The counter is reset together with the script, so DrawCount afterwards covers exactly the
    // draws made since this call.
    Random::ResetDrawCount();
    Random::Script(raws);
  }

  std::vector<PathTD*> paths;
  WaveGenerator generator;
};

// One sub-wave of the fixture's settings at the first wave, every variable on its ramp:
// pick, HP 2, shield 1, speed 2, interval 2, then the delay draw.
Raws SubWaveDraws(double delay) { return {0, kMid, kMid, kMid, kMid, delay}; }

// Joins the pieces end to end. Their order is the order in which the generator will consume them,
// so moving one piece shifts the meaning of all that follow.
Raws Join(std::initializer_list<Raws> parts) {
  Raws all;
  for (const Raws& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The whole draw order of a wave, case by case: sub-wave count, unit count, each sub-wave (pick,
// HP, shield, speed, interval, delay), each path, the count passes, the spacing, the travel
// fraction, each reward.
TEST_F(WaveGeneration, GeneratesWavesInTheirDrawOrder) {
  struct Case {
    const char* name;
    std::function<void(WaveGenerator&)> setUp;
    Raws raws;
    std::vector<int> counts;
    std::vector<int> paths;
    float duration;
    std::uint64_t draws;
  };
  // A local copy of the list: the lambdas below capture by value, and using the member would make
  // them depend on the fixture object instead.
  const std::vector<PathTD*> p = paths;
  // At the first wave a ramp reads 1 + start, so moreWaves(3, 1) asks for four sub-waves and two
  // creeps, and moreWaves(2, 9) for three and ten.
  auto moreWaves = [](float subWaveStart, float unitStart) {
    return [=](WaveGenerator& g) {
      g.subWaveCount.startValue = subWaveStart;
      g.unitCount.startValue = unitStart;
    };
  };
  // The expected duration has three parts: the latest end of a sub-wave, the spacing, and the
  // longest travel time multiplied by a drawn fraction between 0.5 and 0.8. A sub-wave ends at
  // delay + interval x (count - 1), since its first creep needs no interval.
  const Case cases[] = {
      {"two sub-waves share six creeps; spacing and travel drawn last",
       [](WaveGenerator& g) {
         // With limits 2 and 6 the raw draw of 0.25 gives 2 + 0.25 x 4 = 3 seconds. The travel
         // draw of 1.0 gives the upper fraction, 10 / 2 x 0.8 = 4.
         g.waveSpacingTimeMin = 2;
         g.waveSpacingTimeMax = 6;
       },
       Join({{kMid, kMid}, SubWaveDraws(0.3), SubWaveDraws(kMid), {0.7, 0.2}, {1.0, 0.9}, {0.25, 1.0}}),
       {3, 3},
       {0, 0},
       // latest end 2 + 2 x 2, spacing 3, travel 10 / 2 x 0.8
       6 + 3 + 4,
       20},
      {"two creeps for four sub-waves make two sub-waves of one",
       moreWaves(3, 1),
       Join({{kMid, kMid}, SubWaveDraws(0), SubWaveDraws(kMid), {0, 0}, {kMid, 0}}),
       {1, 1},
       {0, 0},
       2 + 5 + 2.5f,
       18},
      {"ten creeps over three sub-waves add up to ten; a pass ends even after the last creep",
       [=](WaveGenerator& g) {
         // Each sub-wave starts with one creep, which leaves seven. Each draw adds 0 to 2 creeps,
         // capped by what is left: the first pass hands out 3, the second 2 + 2, and the third
         // sub-wave gets 0 but still uses up its draw. That makes 2 + 18 + 3 + 6 + 2 = 31 draws.
         moreWaves(2, 9)(g);
         g.pathList = {p[0], p[1], p[2]};
       },
       Join({{kMid, kMid},
             SubWaveDraws(0),
             SubWaveDraws(kMid),
             SubWaveDraws(kMid),
             {0, kMid, 0.9},
             {1.0, 0.0, kMid, 1.0, 1.0, 1.0},
             {kMid, 0}}),
       {5, 3, 2},  // 1 1 1, +2 +0 +1, +2 +2 +0
       {0, 1, 2},
       8 + 5 + 7.5f,  // first sub-wave 2 x 4; travel 30 / 2 x 0.5
       31},
      {"similar sub-waves: ten creeps over three give three each, one dropped",
       [=](WaveGenerator& g) {
         moreWaves(2, 9)(g);
         // One sub-wave is drawn and then copied, which saves the draws for the other two as well
         // as the passes that share out the creeps. The paths are still drawn one by one: 2 + 6 +
         // 3 + 2 = 13 draws.
         g.similarSubWave = true;
         g.pathList = {p[0], p[1], p[2]};
       },
       Join({{kMid, kMid}, SubWaveDraws(kMid), {0, kMid, 0.9}, {kMid, 0}}),
       {3, 3, 3},
       {0, 1, 2},
       4 + 5 + 7.5f,  // copies keep the first's zero delay
       13},
      {"a path already handed out gives way to the next one, once",
       [=](WaveGenerator& g) {
         // Four sub-waves and four creeps: the first creep of each uses them all up, so no sharing
         // pass is drawn. The last sub-wave has delay 3 x 2 = 6 and a single creep, which makes 6
         // the latest end.
         moreWaves(3, 3)(g);
         g.pathList = {p[0], p[1], p[2]};
       },
       Join({{kMid, kMid},
             SubWaveDraws(kMid),
             SubWaveDraws(kMid),
             SubWaveDraws(kMid),
             SubWaveDraws(kMid),
             {0.9, 0.9, 0, kMid},
             {kMid, 0}}),
       {1, 1, 1, 1},
       {2, 0, 1, 1},  // 2; 2 taken -> 0; 0 taken -> 1; every path out, 1 stays
       6 + 5 + 7.5f,
       32},
      {"three sub-waves all drawing the first path: the third repeats the second's",
       [=](WaveGenerator& g) {
         // The step to the next path is taken once and the new path is not checked again. The
         // third sub-wave moves from 0 to 1 and stays there although 1 is taken and 2 is free.
         moreWaves(2, 2)(g);
         g.pathList = {p[0], p[1], p[2]};
       },
       Join({{kMid, kMid}, SubWaveDraws(0), SubWaveDraws(0), SubWaveDraws(0), {0, 0, 0}, {kMid, 0}}),
       {1, 1, 1},
       {0, 1, 1},
       2 + 5 + 5,  // third delay 1 x 2; travel 20 / 2 x 0.5
       25},
      {"a repeated path does not count as one more handed out",
       [=](WaveGenerator& g) {
         // The test that ends the stepping compares the number of different paths handed out with
         // the number there are. Counting the repeated 1 would make it three of three, and the
         // fourth sub-wave would stay on path 0.
         moreWaves(3, 3)(g);
         g.pathList = {p[0], p[1], p[2]};
       },
       Join({{kMid, kMid},
             SubWaveDraws(kMid),
             SubWaveDraws(kMid),
             SubWaveDraws(kMid),
             SubWaveDraws(kMid),
             {0, 0, 0, 0},
             {kMid, 0}}),
       {1, 1, 1, 1},
       {0, 1, 1, 1},  // two paths out after three sub-waves, so the fourth still steps off 0
       6 + 5 + 5,
       32},
      {"without spreading, every draw stands",
       [=](WaveGenerator& g) {
         moreWaves(3, 3)(g);
         // With this switched off the same path draws as in the wrap-around case above give 2, 2,
         // 0, 1, so the two cases differ by the stepping alone.
         g.utiliseAllPath = false;
         g.pathList = {p[0], p[1], p[2]};
       },
       Join({{kMid, kMid},
             SubWaveDraws(kMid),
             SubWaveDraws(kMid),
             SubWaveDraws(kMid),
             SubWaveDraws(kMid),
             {0.9, 0.9, 0, kMid},
             {kMid, 0}}),
       {1, 1, 1, 1},
       {2, 2, 0, 1},
       6 + 5 + 7.5f,
       32},
      {"a creep that does not move adds no travel time",
       [](WaveGenerator& g) {
         // Path length is divided by speed for the travel time, so a speed of zero has to be left
         // out of it. The travel fraction is drawn all the same, which keeps the sequence in step.
         for (ProceduralUnitSetting& s : g.unitSettingList) s.speed.minValue = s.speed.maxValue = 0;
       },
       Join({{0, kMid}, SubWaveDraws(0), {0}, {1.0, 1.0, 1.0}, {kMid, 1.0}}),
       {6},  // one sub-wave (1.6): 1, +2, +2, +1
       {0},
       10 + 5,
       14},
      {"nor does one with a negative speed",
       [](WaveGenerator& g) {
         // A negative speed would give a negative travel time and shorten the wave, so it counts
         // as not moving as well.
         for (ProceduralUnitSetting& s : g.unitSettingList) s.speed.minValue = s.speed.maxValue = -1;
       },
       Join({{0, kMid}, SubWaveDraws(0), {0}, {1.0, 1.0, 1.0}, {kMid, 1.0}}),
       {6},
       {0},
       10 + 5,
       14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy for each case, so that the changes made by setUp do not reach the next one.
    WaveGenerator g = generator;
    c.setUp(g);
    Expect(c.raws);
    std::optional<Wave> wave = g.Generate(0);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->waveID, 0);
    EXPECT_EQ(Counts(*wave), c.counts);
    EXPECT_EQ(PathIndices(*wave), c.paths);
    EXPECT_FLOAT_EQ(wave->duration, c.duration);
    // The two checks work together: DrawCount catches draws beyond the script, and ScriptedLeft
    // catches draws that were left out. The loop at the end uses up leftovers so that one failing
    // case does not upset those after it.
    EXPECT_EQ(Random::DrawCount(), c.draws);
    EXPECT_EQ(Random::ScriptedLeft(), 0u) << "fewer draws than scripted";
    EXPECT_EQ(wave->lifeGain, 0);
    EXPECT_EQ(wave->energyGain, 0);
    EXPECT_EQ(wave->scoreGain, 100);
    while (Random::ScriptedLeft() > 0) Random::RawNext();
  }
}

// The script sends each variable to a different place in its spread of a fifth either way: hit
// points at the top, 13 x 1.2, shield at the bottom, 7 x 0.8, and speed in the middle, 0.5 + 3 =
// 3.5.
TEST_F(WaveGeneration, SubWavesTakeTheDrawnTypeAndItsStatsAtTheWaveNumber) {
  generator.unitSettingList = {Setting("Runner", 0), Setting("Tank", 0)};
  ProceduralUnitSetting& tank = generator.unitSettingList[1];
  tank.HP = ProceduralVariable(10, 100);
  tank.shield = ProceduralVariable(4, 25);
  tank.speed = ProceduralVariable(0.5f, 6);
  tank.speed.minValue = 0;
  tank.interval.minValue = 0;
  // The ramp would go past 0.1 and is held there, below the shortest interval a sub-wave may have.
  // This shows that the floor of 0.25 is applied after the variable's own limits.
  tank.interval.maxValue = 0.1f;
  const std::vector<ProceduralUnitSetting> available = generator.EligibleUnits(3);

  Expect({1.0, 1.0, 0.0, kMid, kMid, 1.0});
  SubWave subWave = generator.GenerateSubWave(3, 2, available);
  EXPECT_EQ(Random::DrawCount(), 6u);
  EXPECT_EQ(subWave.unit.Get(), Object("Tank")) << "1.0 still picks inside the list";
  EXPECT_FALSE(subWave.unitC) << "the spawner fills the component in";
  EXPECT_EQ(subWave.count, 0);
  EXPECT_FLOAT_EQ(subWave.overrideHP, 13 * 1.2f);
  EXPECT_FLOAT_EQ(subWave.overrideShield, 7 * 0.8f);
  EXPECT_FLOAT_EQ(subWave.overrideMoveSpd, 3.5f);
  EXPECT_FLOAT_EQ(subWave.interval, 0.25f) << "raised from 0.1";
  EXPECT_FLOAT_EQ(subWave.delay, 6) << "3 s per step at the most";
  EXPECT_FALSE(subWave.path) << "paths are handed out by the wave";

  // The delay is drawn for the first sub-wave too, and comes out 0.
  struct Case {
    int subWaveID;
    double raw;
    float delay;
  };
  // The delay is the sub-wave's index times 1 to 3 seconds: index 2 with raw 1 gives 2 x 3 = 6,
  // and index 0 gives 0 for any draw.
  for (const Case& c : {Case{0, 0.7, 0}, Case{1, 0, 1}, Case{1, 1, 3}, Case{2, 0, 2}, Case{2, 1, 6}}) {
    Expect({0, kMid, kMid, kMid, kMid, c.raw});
    EXPECT_FLOAT_EQ(generator.GenerateSubWave(1, c.subWaveID, available).delay, c.delay)
        << "sub-wave " << c.subWaveID << " raw " << c.raw;
    EXPECT_EQ(Random::DrawCount(), 6u);
  }
}

// A type is eligible if it is enabled and its minWave has been reached. If that leaves nobody, one
// type stands in: the enabled one with the lowest minWave, or the first of the list if none is
// enabled. A level with settings thus has something to spawn in any wave.
TEST_F(WaveGeneration, EligibleTypesFollowTheWaveNumberOrTheSoonestEnabledOne) {
  struct Setting_ {
    const char* name;
    int minWave;
    bool enabled;
  };
  struct Case {
    std::vector<Setting_> settings;
    int wave;
    std::vector<std::string> eligible;
  };
  const Case cases[] = {
      {{{"Runner", 0, true}, {"Tank", 3, true}}, 2, {"Runner"}},
      {{{"Runner", 0, true}, {"Tank", 3, true}}, 3, {"Runner", "Tank"}},
      {{{"Tank", 5, true}}, 4, {"Tank"}},                                 // alone, it fills in early
      {{{"Tank", 5, true}, {"Runner", 1, true}}, 4, {"Runner"}},          // not before its wave
      {{{"Tank", 5, true}, {"Runner", 1, true}}, 5, {"Tank", "Runner"}},  // list order
      {{{"Tank", 7, true}, {"Flyer", 6, true}, {"Runner", 1, false}}, 2, {"Flyer"}},  // soonest enabled
      {{{"Tank", 6, true}, {"Flyer", 6, true}}, 2, {"Tank"}},    // a tie goes to the first
      {{{"Tank", 0, false}, {"Flyer", 0, false}}, 9, {"Tank"}},  // none enabled: the first
  };
  for (const Case& c : cases) {
    generator.unitSettingList.clear();
    for (const Setting_& s : c.settings)
      generator.unitSettingList.push_back(Setting(s.name, s.minWave, s.enabled));
    Random::ResetDrawCount();
    EXPECT_EQ(Names(generator.EligibleUnits(c.wave)), c.eligible) << "wave " << c.wave;
    // Choosing the candidates must not take random numbers, or the scripted order of the wave
    // tests would shift.
    EXPECT_EQ(Random::DrawCount(), 0u);
  }
}

TEST_F(WaveGeneration, WaveNumbersCountFromOneForEligibilityAndRamps) {
  // Wave index 2 is wave number 3: the tank is eligible and the ramps read (3 + start).
  generator.subWaveCount.maxValue = 1;
  // The unit count at raw 0.0 is 6.4, cut to 6. One creep is placed first, and the other five need
  // three passes of 2, 2 and 1, hence three draws in the sharing piece. The pick of 1.0 takes the
  // last candidate, the tank.
  Expect(Join({{kMid, 0.0}, {1.0, kMid, kMid, kMid, kMid, 0}, {0}, {1.0, 1.0, 1.0}, {kMid, 0}}));
  std::optional<Wave> wave = generator.Generate(2);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->waveID, 2);
  ASSERT_EQ(wave->subWaveList.size(), 1u);
  EXPECT_EQ(wave->subWaveList[0].unit.Get(), Object("Tank"));
  EXPECT_FLOAT_EQ(wave->subWaveList[0].overrideHP, 4);
  EXPECT_EQ(wave->subWaveList[0].count, 6) << "(3 + 5) x 0.8 = 6.4 creeps";
  EXPECT_EQ(Random::DrawCount(), 14u);
}

TEST_F(WaveGeneration, ClearingRewardsComeFromTheRewardSettingsPaddedOnesPayOneAtMost) {
  ProceduralVariable steady(20, 100);
  // Without a spread the reward ignores its draw: 20 + 1 = 21 in the first wave and 22 in the
  // second, whatever the raw number is. The draw is still consumed.
  steady.devMultiplier = 0;
  generator.rscSettingList = {steady};
  generator.subWaveCount.maxValue = 1;
  // Set-up brings the list to the number asked for, here adding two entries with start and maximum
  // 0 to the one given.
  generator.Init(3);
  ASSERT_EQ(generator.rscSettingList.size(), 3u);
  EXPECT_EQ(generator.rscSettingList[1], ProceduralVariable(0, 0));

  struct Case {
    int waveID;
    double paddedRaw;
    std::vector<int> rewards;
  };
  for (const Case& c : {Case{0, 0.0, {21, 1, 1}}, Case{0, 1.0, {21, 0, 0}}, Case{1, 0.0, {22, 0, 0}}}) {
    // One sub-wave of six or seven creeps (three passes after the first), then one draw per reward.
    Expect(Join(
        {{0, kMid}, SubWaveDraws(0), {0}, {1.0, 1.0, 1.0}, {kMid, 0}, {kMid, c.paddedRaw, c.paddedRaw}}));
    std::optional<Wave> wave = generator.Generate(c.waveID);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->rscGainList, c.rewards) << "wave " << c.waveID << " raw " << c.paddedRaw;
    // 2 for the counts, 6 for the sub-wave, 1 path, 3 sharing passes, 2 for spacing and travel,
    // and 3 rewards. The seventh creep of the second wave fits into the third pass, so one script
    // serves both waves.
    EXPECT_EQ(Random::DrawCount(), 17u);
  }

  generator.Init(1);
  EXPECT_EQ(generator.rscSettingList, std::vector<ProceduralVariable>{steady})
      << "extra settings are removed from the end";
}

TEST_F(WaveGeneration, SetUpSizesTheRewardsToTheLevelsResourceTypes) {
  // Init without a number takes the count from the resource manager, which therefore has to be set
  // up first. The other tests pass the number themselves and do not depend on it.
  ResourceManager::Init();
  generator.Init();
  EXPECT_EQ(generator.rscSettingList, std::vector<ProceduralVariable>(2, ProceduralVariable(0, 0)));
}

TEST_F(WaveGeneration, SetUpDropsEmptyPathEntries) {
  // Both forms of an empty entry are covered, a null pointer and an unset reference. The remaining
  // paths must keep their order, since draws select them by position.
  generator.pathList = {nullptr, paths[1], engine::Ref<PathTD>(), paths[0]};
  generator.Init(0);
  ASSERT_EQ(generator.pathList.size(), 2u);
  EXPECT_EQ(generator.pathList[0].Get(), paths[1]);
  EXPECT_EQ(generator.pathList[1].Get(), paths[0]);
  EXPECT_TRUE(generator.rscSettingList.empty());
}

// Nothing to spawn on or nothing to spawn: a log line, no wave, and no draw taken from the
// sequence the next wave would use.
TEST_F(WaveGeneration, NoPathOrNoCreepTypeGivesNoWave) {
  struct Case {
    bool paths;
    bool settings;
    const char* line;
  };
  // With both lists empty the path message alone is expected, so the paths are checked first and
  // the first failure ends the attempt.
  for (const Case& c : {Case{false, true, "no path at all"}, Case{true, false, "no unit setting at all"},
                        Case{false, false, "no path at all"}}) {
    WaveGenerator g = generator;
    // The list is not empty but holds a null entry, so the case also relies on Init to remove it.
    if (!c.paths) g.pathList = {nullptr};
    if (!c.settings) g.unitSettingList.clear();
    g.Init(0);
    // Cleared after Init, so that the count of one line below covers Generate alone.
    log.lines.clear();
    Random::ResetDrawCount();
    EXPECT_FALSE(g.Generate(0)) << c.line;
    EXPECT_EQ(log.Count(c.line), 1) << c.line;
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(Random::DrawCount(), 0u);
  }
}

}  // namespace
}  // namespace game
