/*
 * Checks integer preferences kept in SQLite, first on a store alone and then as the engine's
 * store. Opening a platform swaps the database store in, so engine::Preferences writes to the
 * prefs table; closing it puts a memory store back, without those values.
 */
#include <gtest/gtest.h>

#include "platform/database.h"
#include "platform/sqlite_preference_store.h"
#include "platform_fixture.h"

namespace platform {
namespace {

TEST(SqlitePreferenceStore, AnswersDefaultsUntilSetAndForgetsDeletedKeys) {
  SqlitePreferenceStore store(Database::OpenInMemory());
  EXPECT_EQ(store.GetInt("GARN_UnlockedPerkCount", 0), 0);
  EXPECT_EQ(store.GetInt("GARN_UnlockedPerk_ID_0", -1), -1);
  EXPECT_FALSE(store.HasKey("GARN_UnlockedPerk_ID_0"));
  store.SetInt("GARN_UnlockedPerk_ID_0", 7);
  // Setting an existing key replaces its value: 9 is read back, not 7.
  store.SetInt("GARN_UnlockedPerk_ID_0", 9);
  EXPECT_TRUE(store.HasKey("GARN_UnlockedPerk_ID_0"));
  EXPECT_EQ(store.GetInt("GARN_UnlockedPerk_ID_0", -1), 9);
  store.DeleteKey("GARN_UnlockedPerk_ID_0");
  EXPECT_EQ(store.GetInt("GARN_UnlockedPerk_ID_0", -1), -1);
}

class PlatformPreferences : public test::PlatformTest {};

TEST_F(PlatformPreferences, OpeningInstallsTheDatabaseStoreAndClosingGivesTheEngineMemoryBack) {
  Platform::OpenInMemory(test::Assets());
  EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(&engine::Preferences::Store()), nullptr);
  engine::Preferences::SetInt("GARN_UnlockedPerkCount", 3);
  // Reads the table directly, so the check does not rely on the store that wrote the row.
  Statement& row = Platform::Get().Db().Prepare("SELECT value FROM prefs WHERE key = ?1");
  row.Bind(1, std::string_view("GARN_UnlockedPerkCount"));
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.Int(0), 3);
  row.Reset();
  Platform::Close();
  EXPECT_NE(dynamic_cast<engine::MemoryPreferenceStore*>(&engine::Preferences::Store()), nullptr);
  EXPECT_EQ(engine::Preferences::GetInt("GARN_UnlockedPerkCount", 0), 0);
}

}  // namespace
}  // namespace platform
