/*
 * Checks the key-value save store through the shared Platform instance. One fixture runs on an
 * in-memory database with a hand-set clock, the other on a real file in a scratch directory. The
 * in-memory tests write and read single keys to pin down defaults, type changes and key matching.
 * On disk, one test fills several stores, closes the platform and reads everything back after
 * reopening the same directory.
 */
#include <gtest/gtest.h>

#include "platform/database.h"
#include "platform_fixture.h"

namespace platform {
namespace {

using test::PlatformTest;
using test::ScratchDir;

class SaveStoreTest : public PlatformTest {
 protected:
  // The platform has to be open before SetClock, which acts on the current instance. The fixed
  // time lets tests compare "now" exactly.
  void SetUp() override {
    PlatformTest::SetUp();
    Platform::OpenInMemory(test::Assets());
    Platform::Get().SetClock(std::make_unique<ManualClock>(*DateTime::Parse("2026-03-01T09:15:00+01:00", 0)));
  }
  SaveStore& Saves() { return Platform::Get().Saves(); }
};

TEST_F(SaveStoreTest, NeverWrittenKeysLoadAsFalseZeroNowAndEmpty) {
  EXPECT_FALSE(Saves().Exists("PurchaseNumber"));
  EXPECT_FALSE(Saves().LoadBool("KeyHack"));
  EXPECT_EQ(Saves().LoadInt("KeyVipLv"), 0);
  // A missing date-time loads as the clock's now, offset included, hence the time from SetUp.
  EXPECT_EQ(Saves().LoadDateTime("KeyLastDay").ToString(), "2026-03-01T09:15:00+01:00");
  EXPECT_TRUE(Saves().LoadFloats(SaveStore::TagKey("AllRange")).empty());
  EXPECT_FALSE(Saves().Read("KeyVipLv"));
  // Reading never creates a key.
  EXPECT_FALSE(Saves().Exists("KeyHack"));
}

TEST_F(SaveStoreTest, EachTypeRoundTripsUnderPlainAndTagKeys) {
  const DateTime when = *DateTime::Parse("2026-12-21T10:00:00.123456+01:00", 0);
  // Most of these have no short exact decimal form, and the vectors are compared exactly. Rounding
  // to six decimals, for instance, would turn 3.0e-7f into 0.
  const std::vector<float> ranges{1.5f, 0.1f, 3.0e-7f, 12345.678f, -2.0f};
  EXPECT_TRUE(Saves().SaveBool("Rate", true));
  // The smallest 32-bit int, written as a subtraction because the literal 2147483648 does not fit
  // an int before the minus applies.
  EXPECT_TRUE(Saves().SaveInt("KeyVipPoint", -2147483647 - 1));
  EXPECT_TRUE(Saves().SaveDateTime("KeyLastDay", when));
  // Saved under the spelled-out key and loaded through TagKey, while AllAoe goes the other way
  // round, so both forms must name the same entry.
  EXPECT_TRUE(Saves().SaveFloats("myFile.txt?tag=AllRange", ranges));
  EXPECT_TRUE(Saves().SaveFloats(SaveStore::TagKey("AllAoe"), {}));

  EXPECT_TRUE(Saves().LoadBool("Rate"));
  EXPECT_EQ(Saves().LoadInt("KeyVipPoint"), -2147483647 - 1);
  EXPECT_EQ(Saves().LoadDateTime("KeyLastDay"), when);
  EXPECT_EQ(Saves().LoadFloats(SaveStore::TagKey("AllRange")), ranges);
  // An empty list still exists: the base stats were captured, there were just none.
  EXPECT_TRUE(Saves().Exists("myFile.txt?tag=AllAoe"));
  EXPECT_TRUE(Saves().LoadFloats("myFile.txt?tag=AllAoe").empty());
}

TEST_F(SaveStoreTest, ExistsMatchesTheExactKeyOnly) {
  // LoadInt also gives 0 for a missing key, so storing 0 shows that Exists looks for the key, not
  // at its value.
  Saves().SaveInt("PurchaseNumber", 0);
  EXPECT_TRUE(Saves().Exists("PurchaseNumber"));
  // The last two hold SQL LIKE wildcards: a LIKE lookup would match "%" with any key and
  // "_urchaseNumber" with the saved one.
  for (const char* other :
       {"purchasenumber", "PurchaseNumber ", "Purchase", "PurchaseNumber2", "%", "_urchaseNumber"})
    EXPECT_FALSE(Saves().Exists(other)) << other;
  Saves().Delete("PurchaseNumber");
  EXPECT_FALSE(Saves().Exists("PurchaseNumber"));
}

TEST_F(SaveStoreTest, ASaveReplacesTheKeyWhateverItsTypeWas) {
  Saves().SaveFloats("Mixed", {1.0f, 2.0f});
  Saves().SaveInt("Mixed", 7);
  EXPECT_TRUE(Saves().LoadFloats("Mixed").empty());
  EXPECT_EQ(Saves().LoadInt("Mixed"), 7);
  EXPECT_TRUE(Saves().LoadBool("Mixed"));  // integers read as booleans by being non-zero
  Saves().SaveBool("Mixed", true);
  EXPECT_EQ(Saves().LoadInt("Mixed"), 1);
  // A key of another type loads as the default of the type asked for.
  EXPECT_EQ(Saves().LoadDateTime("Mixed"), Platform::Get().Time().LocalNow());
  Saves().SaveDateTime("Mixed", *DateTime::Parse("2026-01-01T00:00:00Z", 0));
  // The key exists, yet a date-time does not convert to a number, so a default result alone does
  // not prove that a key is missing.
  EXPECT_EQ(Saves().LoadInt("Mixed"), 0);
  EXPECT_FALSE(Saves().LoadBool("Mixed"));
}

TEST_F(SaveStoreTest, KeysAreDataNeverSql) {
  // Pasted into the statement text, the quote would end the value early and the rest would run as
  // SQL.
  const std::string hostile = "x'); DROP TABLE saves; --";
  Saves().SaveInt(hostile, 3);
  Saves().SaveInt("KeyVipLv", 2);
  EXPECT_EQ(Saves().LoadInt(hostile), 3);
  EXPECT_EQ(Saves().LoadInt("KeyVipLv"), 2);
}

class SaveStoreOnDisk : public PlatformTest {};

TEST_F(SaveStoreOnDisk, SavesSurviveClosingAndReopeningTheDatabase) {
  // Declared outside the block because both openings need the same directory.
  ScratchDir dir;
  {
    Platform& platform = Platform::Open(dir.Path(), test::Assets());
    // Stops here if the store is in memory, since nothing written there could be found after
    // Close.
    ASSERT_FALSE(platform.InMemory());
    EXPECT_TRUE(platform.StorageErrors().empty());
    platform.Saves().SaveBool("KeyFirstPlay", true);
    platform.Saves().SaveInt("KeyBestEndless", 31);
    platform.Saves().SaveDateTime("KeyLastVipDay", *DateTime::Parse("2026-12-21T10:00:00-08:00", 0));
    platform.Saves().SaveFloats(SaveStore::TagKey("AllCooldown"), {0.5f, 1.25f});
    platform.Data().AddCurrency(kCoins, 1500);
    platform.Data().SetInt("gun_range1", 4);
    platform.Levels().MarkCompleted("Level 03");
    engine::Preferences::SetInt("GARN_UnlockedPerkCount", 2);
    Platform::Close();
  }
  Platform& platform = Platform::Open(dir.Path(), test::Assets());
  EXPECT_TRUE(platform.Saves().LoadBool("KeyFirstPlay"));
  EXPECT_EQ(platform.Saves().LoadInt("KeyBestEndless"), 31);
  // Compared as text so that the -08:00 offset has to survive as well as the instant.
  EXPECT_EQ(platform.Saves().LoadDateTime("KeyLastVipDay").ToString(), "2026-12-21T10:00:00-08:00");
  EXPECT_EQ(platform.Saves().LoadFloats("myFile.txt?tag=AllCooldown"), (std::vector<float>{0.5f, 1.25f}));
  EXPECT_EQ(platform.Data().Balance(kCoins), 1500);
  EXPECT_EQ(platform.Data().GetInt("gun_range1"), 4);
  EXPECT_TRUE(platform.Levels().IsCompleted("Level 03"));
  EXPECT_EQ(engine::Preferences::GetInt("GARN_UnlockedPerkCount", 0), 2);
}

TEST_F(SaveStoreOnDisk, TheDatabaseFileIsInWriteAheadLogMode) {
  ScratchDir dir;
  Platform& platform = Platform::Open(dir.Path(), test::Assets());
  EXPECT_EQ(platform.DatabasePath(), dir.File("garrison.db"));
  Statement& mode = platform.Db().Prepare("PRAGMA journal_mode");
  ASSERT_TRUE(mode.Step());
  EXPECT_EQ(mode.Text(0), "wal");
  // Ends the read that Step left open on its row.
  mode.Reset();
}

}  // namespace
}  // namespace platform
