/*
 * Checks how the waves of a level are scaled once the spawner has started, and how the endless
 * level records and spreads its creep settings. The fixture owns the wave list, the settings and
 * the current wave; StartSpawner passes them to WaveCheck, which changes them in place, so tests
 * read the results from their own lists. The level's name matters as much as the data, because its
 * last three characters give the number behind the growth. A level therefore has to be loaded
 * before StartSpawner is called. The endless tests build on the same fixture and add a second
 * order: the figures must be recorded before they can be spread.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/grid/path_td.h"
#include "game/waves/wave_check.h"
#include "platform/platform.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// One sub-wave with the three overrides the scaling touches.
SubWave Group(float hp, float shield = -1, float speed = -1) {
  // An override of -1 means "not set", and it is the default here for shield and speed. Tests can
  // then touch one figure without scaling the others by accident.
  SubWave subWave;
  subWave.overrideHP = hp;
  subWave.overrideShield = shield;
  subWave.overrideMoveSpd = speed;
  return subWave;
}

Wave MakeWave(std::vector<SubWave> groups, std::vector<int> rewards = {}) {
  Wave wave;
  wave.subWaveList = std::move(groups);
  wave.rscGainList = std::move(rewards);
  return wave;
}

// `count` waves, each a single sub-wave with the same overrides.
std::vector<Wave> SameWaves(int count, SubWave group, std::vector<int> rewards = {}) {
  return std::vector<Wave>(static_cast<std::size_t>(count), MakeWave({group}, rewards));
}

class WaveCheckTest : public GameFixture {
 protected:
  // Loads a level scene of that name holding the scaling component; the level-progress package
  // hears of the load as it does of every scene load.
  WaveCheck* LoadLevel(const std::string& levelName, const std::string& fields = "") {
    // Called for its effect and not its result: the platform has to be in place before the scene
    // load is announced, or it would not learn the level's name. The check after the load confirms
    // that it did.
    platform::Platform::Get();
    std::string component = R"({"class": "WaveCheck")" + (fields.empty() ? "" : ", " + fields) + "}";
    EXPECT_TRUE(
        LoadScene(levelName, R"({"objects": [{"name": "Waves", "components": [)" + component + "]}]}"));
    EXPECT_EQ(platform::Platform::Get().Levels().CurrentLevelName(), levelName);
    return WaveCheck::Instance();
  }

  // What the spawner does at the end of its start-up.
  void StartSpawner() {
    // The current wave is passed as a function and read when it is needed, so a test may change
    // currentWave after this call. The function refers to the fixture and the lists are used where
    // they are, so all of them must outlive the component's use of them.
    WaveCheck::SpawnerStarted(waves, settings, [this] { return currentWave; });
  }

  float HpOf(int wave, int group = 0) const {
    return waves[static_cast<std::size_t>(wave)].subWaveList[static_cast<std::size_t>(group)].overrideHP;
  }
  float ShieldOf(int wave, int group = 0) const {
    return waves[static_cast<std::size_t>(wave)].subWaveList[static_cast<std::size_t>(group)].overrideShield;
  }

  std::vector<Wave> waves;
  std::vector<ProceduralUnitSetting> settings;
  int currentWave = 0;
};

// With k = HesoDamage x (1 + level / 100), wave w of n gets hp + hp x k x (w + 1) / n, rounded to
// a whole number with halves going to the even side. On level 5 with ten waves, wave 4 gives 100 +
// 100 x 1.05 x 5 / 10 = 152.5, which becomes 152.
TEST_F(WaveCheckTest, HitPointsGrowWithLevelNumberAndWavePlaceRoundingHalvesToEven) {
  struct Case {
    const char* level;
    const char* fields;
    int waveCount;
    float hp;
    int wave;
    float expected;
  };
  const Case cases[] = {
      {"Level 05", "", 10, 100, 0, 110},  // 110.5 goes down to the even neighbour
      {"Level 05", "", 10, 100, 4, 152},  // 152.5 likewise
      {"Level 05", "", 10, 100, 9, 205},  // the last wave grows by the whole k
      {"Level 50", "", 1, 1, 0, 2},       // 2.5 -> 2
      {"Level 50", "", 1, 3, 0, 8},       // 7.5 -> 8
      {"Level 12", "", 4, 250, 0, 320},   // 1.12 / 4 of itself
      {"Level 12", "", 4, 250, 3, 530},
      {"Level 01", "\"HesoDamage\": 2", 2, 100, 0, 201},  // k = 2.02: 100 x 1.01 + 100
      {"Level 01", "\"HesoDamage\": 0", 3, 100, 2, 100},  // no growth at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " wave " + std::to_string(c.wave));
    // Loading anew gives each case a fresh component. Scaling happens once per component, so a
    // reused one would leave the later cases unscaled.
    LoadLevel(c.level, c.fields);
    waves = SameWaves(c.waveCount, Group(c.hp));
    StartSpawner();
    EXPECT_EQ(HpOf(c.wave), c.expected);
  }
}

// Shields grow by shield x HesoGiap x w / n with w counted from 0, so the first wave gains
// nothing, unlike the hit points. In wave 5 of 10 a shield of 20 becomes 20 + 20 x 5 / 10 = 30,
// and in wave 9 it becomes 38.
TEST_F(WaveCheckTest, ShieldsGrowFromTheSecondWaveAndOnlyWhenSet) {
  LoadLevel("Level 05");
  std::vector<SubWave> groups = {Group(100, 20), Group(100, 0), Group(100, -1), Group(100, 3)};
  waves.assign(10, MakeWave(groups));
  StartSpawner();
  EXPECT_EQ(ShieldOf(0), 20) << "the first wave keeps its shields";
  EXPECT_EQ(ShieldOf(5), 30);
  EXPECT_EQ(ShieldOf(9), 38);
  for (int w : {0, 5, 9}) {
    EXPECT_EQ(ShieldOf(w, 1), 0) << "a zero shield is not touched";
    EXPECT_EQ(ShieldOf(w, 2), -1) << "an unset shield is not touched";
  }
  EXPECT_EQ(ShieldOf(5, 3), 4) << "4.5 rounds to the even 4";
  EXPECT_EQ(ShieldOf(1, 3), 3) << "3.3 rounds to 3";
}

TEST_F(WaveCheckTest, ShieldCoefficientScalesTheGrowth) {
  WaveCheck* check = LoadLevel("Level 03", R"("HesoGiap": 0.5)");
  waves = SameWaves(4, Group(10, 40));
  StartSpawner();
  EXPECT_EQ(ShieldOf(0), 40);
  EXPECT_EQ(ShieldOf(2), 50);  // 0.5 / 4 x 2 x 40 + 40
  // 0.5 / 4 x 3 x 40 + 40 = 55. Even the last wave stays below the full half, since its index is
  // one short of the number of waves.
  EXPECT_EQ(ShieldOf(3), 55);
  EXPECT_FLOAT_EQ(check->GetNewShield(40, 3), 55);
}

TEST_F(WaveCheckTest, SpeedsTakeTheCommonFactorAndUnsetOverridesStayNegative) {
  LoadLevel("Level 05", R"("HesoSpeed": 1.5)");
  waves = SameWaves(10, Group(-1, -1, 2));
  waves[3].subWaveList.push_back(Group(-1, -1, -1));
  StartSpawner();
  // Speed is multiplied by 1.5 in every wave alike, whatever its place, and is not rounded.
  for (const Wave& wave : waves) EXPECT_FLOAT_EQ(wave.subWaveList[0].overrideMoveSpd, 3);
  // The unset marker is multiplied too: -1 becomes -1.5. Code that asks whether a speed is set
  // must test for a negative value and not compare with -1.
  EXPECT_FLOAT_EQ(waves[3].subWaveList[1].overrideMoveSpd, -1.5f);
  // -1 grows in magnitude only, so the template's hit points still apply in every wave.
  EXPECT_EQ(HpOf(0), -1);  // -1.105
  EXPECT_EQ(HpOf(9), -2);  // -2.05
  for (const Wave& wave : waves)
    for (const SubWave& group : wave.subWaveList) EXPECT_LT(group.overrideHP, 0);
}

// The factor of two applies to the first entry of the list alone, whatever its sign. The 3 given
// in the level data has no effect, as the component holds 2 after the start. An empty list has no
// first entry and must be left as it is.
TEST_F(WaveCheckTest, FirstRewardIsAlwaysDoubledTheOthersKeptAndAnEmptyListSkipped) {
  WaveCheck* check = LoadLevel("Level 05", R"("heSoRsc": 3)");
  waves = {MakeWave({Group(10)}, {25, 7}), MakeWave({Group(10)}, {}), MakeWave({Group(10)}, {-3}),
           MakeWave({}, {4, 4, 4})};
  StartSpawner();
  EXPECT_EQ(waves[0].rscGainList, (std::vector<int>{50, 7}));
  EXPECT_TRUE(waves[1].rscGainList.empty());
  EXPECT_EQ(waves[2].rscGainList, (std::vector<int>{-6}));
  EXPECT_EQ(waves[3].rscGainList, (std::vector<int>{8, 4, 4}))
      << "a wave without sub-waves is still paid double";
  EXPECT_EQ(check->heSoRsc, 2);
}

// Three groups in one wave share the growth factor of that wave but start from their own figures:
// in wave 4 the factor is 1.525, so 100, 200 and -1 become 152, 305 and -2.
TEST_F(WaveCheckTest, EveryGroupOfEveryWaveIsScaledWithItsOwnWaveIndex) {
  LoadLevel("Level 05");
  waves.assign(10, MakeWave({Group(100), Group(200), Group(-1)}));
  StartSpawner();
  EXPECT_EQ(HpOf(4, 0), 152);
  EXPECT_EQ(HpOf(4, 1), 305);  // 305
  EXPECT_EQ(HpOf(4, 2), -2);   // -1.525
  EXPECT_EQ(HpOf(9, 1), 410);
}

// The second start must change nothing. Scaling again would turn 110 into about 122 and the reward
// of 50 into 100.
TEST_F(WaveCheckTest, ScalesOnceOnTheFinalListAndNeverCompounds) {
  WaveCheck* check = LoadLevel("Level 05");
  waves = SameWaves(10, Group(100), {25});
  StartSpawner();
  StartSpawner();
  EXPECT_EQ(HpOf(0), 110);
  EXPECT_EQ(waves[0].rscGainList[0], 50);
  EXPECT_EQ(check->ListWave, &waves) << "the spawner's own list, not a copy";
  // This pointer leads into the last element of the wave list, so it stays valid only as long as
  // that vector neither reallocates nor drops the element.
  EXPECT_EQ(check->ListSubWave, &waves.back().subWaveList);
}

// None of the three names ends in a number, and "Lv" is even shorter than the three characters
// that are read. HesoSpeed is set to 2 so that any scaling would show in the speeds as well.
TEST_F(WaveCheckTest, EndlessLevelAndTryOutLevelsKeepTheirAuthoredWaves) {
  for (const char* level : {"Endless Mode", "Laser Try Out", "Lv"}) {
    SCOPED_TRACE(level);
    WaveCheck* check = LoadLevel(level, R"("HesoSpeed": 2)");
    waves = SameWaves(10, Group(100, 20, 3), {25, 7});
    const std::vector<Wave> authored = waves;
    settings.assign(2, ProceduralUnitSetting{});
    log.lines.clear();
    StartSpawner();
    EXPECT_EQ(waves, authored);
    // A scaled hit point figure writes a log line even when the result equals the input, so a
    // silent log shows that the scaling was not attempted.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(check->ListWave, &waves);
    const bool endless = std::string(level) == WaveCheck::kEndlessLevelName;
    // The generator's settings are kept for the endless level only; elsewhere the pointer stays
    // null, although the wave list is recorded in all three.
    EXPECT_EQ(check->UnitSetting_, endless ? &settings : nullptr);
  }
}

TEST_F(WaveCheckTest, WithoutASpawnerOrAComponentNothingHappens) {
  waves = SameWaves(3, Group(100), {25});
  const std::vector<Wave> authored = waves;
  StartSpawner();  // a level without the component
  EXPECT_EQ(waves, authored);

  WaveCheck* check = LoadLevel("Level 05");
  // These three operations can be called before any list has been handed over and must then return
  // without touching anything.
  check->UpdateDamage();  // before the spawner has started
  check->EndlessCheckStart();
  check->EndLessDamage();
  EXPECT_TRUE(check->MainHpUp.empty());
  // The growth is divided by the number of waves, which is zero here, so the input comes back
  // unchanged instead of a division by zero.
  EXPECT_EQ(check->GetNewHp(100, 0), 100) << "no waves to spread the growth over";
  EXPECT_EQ(check->GetNewShield(20, 3), 20);
}

// " 01" reads as 1 and "105" as 105, while "ode", "Out" and a name of two characters all give 0
// instead of failing.
TEST_F(WaveCheckTest, LevelNumberReadsTheLastThreeCharactersOfTheCurrentLevel) {
  struct Case {
    const char* level;
    int number;
  };
  for (const Case& c : {Case{"Level 01", 1}, Case{"Level 12", 12}, Case{"Stage105", 105},
                        Case{"Endless Mode", 0}, Case{"Laser Try Out", 0}, Case{"L7", 0}}) {
    LoadLevel(c.level);
    EXPECT_EQ(WaveCheck::LevelNumber(), c.number) << c.level;
  }
}

TEST_F(WaveCheckTest, EveryHitPointScalingWritesItsCoefficients) {
  LoadLevel("Level 05");
  waves.assign(3, MakeWave({Group(100), Group(-1)}));
  log.lines.clear();
  StartSpawner();
  // Three waves of two groups each. The group with -1 is scaled and logged like the other.
  ASSERT_EQ(log.lines.size(), 6u) << "one line per sub-wave, unset ones included";
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.level, engine::LogLevel::Info);
    EXPECT_EQ(line.text, "1.05 -- 1");
  }

  struct Case {
    const char* level;
    const char* fields;
    const char* line;
  };
  // A line holds k and then HesoDamage: level 25 with 2 gives 2 x 1.25 = 2.5. Short forms are
  // expected, with no trailing zeros, and an exponent for very large figures such as 1.01E+08.
  for (const Case& c : {Case{"Level 25", R"("HesoDamage": 2)", "2.5 -- 2"},
                        Case{"Level 10", R"("HesoDamage": 0.1)", "0.11 -- 0.1"},
                        Case{"Laser Try Out", R"("HesoDamage": 1.5)", "1.5 -- 1.5"},
                        Case{"Level 01", R"("HesoDamage": 100000000)", "1.01E+08 -- 1E+08"}}) {
    WaveCheck* check = LoadLevel(c.level, c.fields);
    log.lines.clear();
    // The spawner has not been started for this component, so there are no waves; the line is
    // written all the same.
    check->GetNewHp(10, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, c.line) << c.level;
  }
}

// The endless level records the generator's creep settings and may later spread their HP.
class EndlessWaveCheck : public WaveCheckTest {
 protected:
  void SetUp() override {
    WaveCheckTest::SetUp();
    check = LoadLevel("Endless Mode");
    settings.assign(2, ProceduralUnitSetting{});
    settings[0].HP.incMultiplier = 1;
    // This replaces the whole variable, so it has to come before the two lines that set single
    // fields of it.
    settings[1].HP = {2, 40};
    settings[1].HP.incMultiplier = 2.5f;
    settings[1].HP.minValue = 3;
    settings[1].shield.incMultiplier = 0.25f;
    settings[1].shield.minValue = 0.5f;
    settings[1].speed.minValue = 1.5f;
    goblin = engine::SceneObject::Create("Goblin");
    north = engine::SceneObject::Create("North")->Add<PathTD>();
    waves = {MakeWave({Group(120), Group(-1)}), MakeWave({Group(999)})};
    waves[0].subWaveList[0].unit = goblin;
    waves[0].subWaveList[0].path = north;
    // Last on purpose: the settings and waves are complete when the component receives them. On
    // this level the start scales nothing, so the 120 set above is still there in the tests.
    StartSpawner();
  }
  WaveCheck* check = nullptr;
  engine::SceneObject* goblin = nullptr;
  PathTD* north = nullptr;
};

// The recording fills five lists that run parallel to the settings, entry i for setting i. Hit
// points and shields contribute their increment and minimum, speed its minimum alone. The first
// setting mostly shows the defaults of 1.
TEST_F(EndlessWaveCheck, RecordsEachSettingsFiguresAndLogsTheHpIncrements) {
  log.lines.clear();
  check->EndlessCheckStart();
  EXPECT_EQ(check->MainHpUp, (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(check->MainHpMin, (std::vector<float>{1, 3}));
  EXPECT_EQ(check->MainShieldUp, (std::vector<float>{1, 0.25f}));
  EXPECT_EQ(check->MainShieldMin, (std::vector<float>{1, 0.5f}));
  EXPECT_EQ(check->MainSpeed, (std::vector<float>{1, 1.5f}));
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].text, "1");
  EXPECT_EQ(log.lines[1].text, "2.5");

  // The component looks at the fixture's own settings, so the shorter list is seen without another
  // start.
  settings.pop_back();
  check->EndlessCheckStart();
  EXPECT_EQ(check->MainHpUp, (std::vector<float>{1})) << "the lists are made anew";
}

// The spread of a setting is its recorded increment plus the current wave: at wave 3 that is 1 + 3
// = 4 and 2.5 + 3 = 5.5. Before a recording there is no increment, and the default of 0.2 stays.
TEST_F(EndlessWaveCheck, HpSpreadFollowsTheCurrentWaveOnlyAfterTheRecording) {
  currentWave = 3;
  log.lines.clear();
  check->EndLessDamage();
  EXPECT_FLOAT_EQ(settings[0].HP.devMultiplier, 0.2f) << "nothing recorded yet";
  EXPECT_TRUE(log.lines.empty());

  check->EndlessCheckStart();
  log.lines.clear();
  check->EndLessDamage();
  EXPECT_FLOAT_EQ(settings[0].HP.devMultiplier, 4);
  EXPECT_FLOAT_EQ(settings[1].HP.devMultiplier, 5.5f);
  ASSERT_EQ(log.lines.size(), 2u) << "the first wave's sub-waves only";
  EXPECT_EQ(log.lines[0].text, "Goblin - 120PathNorth");
  EXPECT_EQ(log.lines[1].text, " - -1Path") << "no template and the default path";

  currentWave = 7;
  settings.push_back(ProceduralUnitSetting{});
  check->EndLessDamage();
  // 2.5 + 7 = 9.5. Adding to the earlier result of 5.5 would have given more, so calling this
  // repeatedly does not drift.
  EXPECT_FLOAT_EQ(settings[1].HP.devMultiplier, 9.5f) << "set afresh, not added up";
  EXPECT_FLOAT_EQ(settings[2].HP.devMultiplier, 0.2f) << "a setting added since has no recorded increment";
  EXPECT_EQ(waves[0].subWaveList[0].overrideHP, 120) << "the endless operations leave the waves alone";
}

// The log lines come from the first wave, so an empty list must skip them while the spread is
// still set: 1 + 0 = 1 at wave 0.
TEST_F(EndlessWaveCheck, WithoutWavesOnlyTheSettingsChange) {
  waves.clear();
  check->EndlessCheckStart();
  log.lines.clear();
  check->EndLessDamage();
  EXPECT_FLOAT_EQ(settings[0].HP.devMultiplier, 1);
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace game::test
