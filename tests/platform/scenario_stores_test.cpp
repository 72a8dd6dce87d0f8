/*
 * Checks the functions that load a JSON scenario into the platform's stores and read single values
 * back as JSON. Each test starts on a freshly opened platform in its own scratch directory.
 * ApplyScenarioSetup spreads the scenario's sections over the stores and the clock, and the
 * readers then look at that same shared platform.
 */
#include "platform/scenario_stores.h"

#include <gtest/gtest.h>

#include "platform_fixture.h"

namespace platform {
namespace {

using nlohmann::json;

class ScenarioStores : public test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    Platform::OpenFresh(dir.Path(), test::Assets());
  }
  // A fixture member is built before SetUp and destroyed after TearDown, so the directory lasts as
  // long as the test needs it.
  test::ScratchDir dir;
};

TEST_F(ScenarioStores, SetUpFillsEveryStoreAndTheReadersGiveItBack) {
  const json scenario = json::parse(R"({
    "clock": "2026-12-24T10:00:00+01:00",
    "saves": {"KeyVipLv": 3, "KeyHack": false, "KeyLastDay": "2026-12-21T10:00:00+01:00",
              "KeySeen": "2026-12-20 08:00:00", "myFile.txt?tag=AllRange": [1.5, 2.0]},
    "coins": 500,
    "playerData": {"gun_range1": 3, "odd": 2.5},
    "levelFlags": {"Level 01": {"star_1": true, "completed": true}},
    "prefs": {"GARN_UnlockedPerkCount": 1}
  })");
  // The result is empty on success and holds the error text on failure, hence ASSERT_FALSE.
  ASSERT_FALSE(ApplyScenarioSetup(scenario));
  EXPECT_EQ(ReadSave("KeyVipLv"), 3);
  EXPECT_EQ(ReadSave("KeyHack"), false);
  EXPECT_EQ(ReadSave("KeyLastDay"), "2026-12-21T10:00:00+01:00");
  // The +01:00 comes from this scenario's own clock, so that clock must be in place before the
  // text is given its offset.
  EXPECT_EQ(ReadSave("KeySeen"), "2026-12-20T08:00:00+01:00")
      << "a time without offset is local to the clock";
  EXPECT_EQ(ReadSave("myFile.txt?tag=AllRange"), json::parse("[1.5, 2.0]"));
  // Missing values differ by store: saves and preferences give null, player data gives 0 and level
  // flags give false.
  EXPECT_EQ(ReadSave("KeyNever"), nullptr);
  EXPECT_EQ(ReadCurrency("coins"), 500);
  EXPECT_EQ(ReadPlayerData("gun_range1"), 3);
  EXPECT_EQ(ReadPlayerData("odd"), 2.5);
  EXPECT_EQ(ReadPlayerData("never"), 0);
  EXPECT_EQ(ReadLevelFlag("Level 01", "star_1"), true);
  EXPECT_EQ(ReadLevelFlag("Level 01", "star_2"), false);
  EXPECT_TRUE(Platform::Get().Levels().IsCompleted("Level 01"));
  EXPECT_EQ(ReadPref("GARN_UnlockedPerkCount"), 1);
  EXPECT_EQ(ReadPref("GARN_UnlockedPerk_ID_0"), nullptr);
  EXPECT_EQ(Platform::Get().Time().LocalNow().ToString(), "2026-12-24T10:00:00+01:00");
}

TEST_F(ScenarioStores, TheClockStartsAtTheDefaultAndMovesByMinutesFramesAndJumps) {
  ASSERT_FALSE(ApplyScenarioSetup(json::object()));
  Clock& clock = Platform::Get().Time();
  EXPECT_EQ(clock.LocalNow().ToString(), "2026-01-01T12:00:00Z");
  AdvanceClock(90);
  EXPECT_EQ(clock.LocalNow().ToString(), "2026-01-01T13:30:00Z");
  // A hundred steps of 0.01 make one second. A clock that rounded each step to whole seconds would
  // stay at 13:30:00.
  for (int frame = 0; frame < 100; ++frame) AdvanceClockSeconds(0.01);
  EXPECT_EQ(clock.LocalNow().ToString(), "2026-01-01T13:30:01Z");
  ASSERT_FALSE(SetClock("2026-12-24T10:00:00+01:00"));
  EXPECT_EQ(clock.UtcNow().ToString(), "2026-12-24T09:00:00Z");
  // Unreadable text returns an error and leaves the clock alone: the check below still finds the
  // time of the jump.
  EXPECT_TRUE(SetClock("Christmas"));
  // A never-written date-time key reads as the scenario's now.
  EXPECT_EQ(Platform::Get().Saves().LoadDateTime("KeyLastVipDay").ToString(), "2026-12-24T10:00:00+01:00");
}

TEST_F(ScenarioStores, MalformedSetUpIsNamedByItsKey) {
  // Each case has one bad entry and the full message, which gives the path from section to key.
  // Near types are refused too: "3" is no number, 1 is no boolean and true is no integer.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"saves": {"KeyLastDay": "yesterday"}})",
       "\"saves\"/\"KeyLastDay\": expected a date-time such as 2026-12-21T10:00:00+01:00"},
      {R"({"saves": {"K": {"a": 1}}})",
       "\"saves\"/\"K\": expected a boolean, an integer, a date-time text or a list of numbers"},
      {R"({"saves": {"K": [1, "x"]}})", "\"saves\"/\"K\": expected a list of numbers within float range"},
      {R"({"coins": 1.5})", "\"coins\": expected an integer"},
      {R"({"playerData": {"gun_range1": "3"}})", "\"playerData\"/\"gun_range1\": expected a number"},
      {R"({"levelFlags": {"Level 01": {"star_1": 1}}})",
       "\"levelFlags\"/\"Level 01\"/\"star_1\": expected true or false"},
      {R"({"prefs": {"GARN_UnlockedPerkCount": true}})",
       "\"prefs\"/\"GARN_UnlockedPerkCount\": expected an integer"},
      {R"({"clock": "noon"})", "\"clock\": expected a date-time such as 2026-01-01T12:00:00Z"},
  };
  for (const auto& [text, message] : cases) {
    auto error = ApplyScenarioSetup(json::parse(text));
    // ASSERT rather than EXPECT, because the next line dereferences error.
    ASSERT_TRUE(error) << text;
    EXPECT_EQ(*error, message);
  }
}

TEST_F(ScenarioStores, EachScenarioStartsFromAnEmptyDataDirectory) {
  Platform::Get().Saves().SaveInt("PurchaseNumber", 4);
  // Opens the directory that already holds the saved 4, so OpenFresh has to discard it for the key
  // to read as null.
  Platform::OpenFresh(dir.Path(), test::Assets());
  EXPECT_EQ(ReadSave("PurchaseNumber"), nullptr);
  // Rules out a fallback to memory as the reason the store is empty.
  EXPECT_FALSE(Platform::Get().InMemory());
}

}  // namespace
}  // namespace platform
