/*
 * Checks that MemoryPreferenceStore returns a stored integer until its key is deleted, and the
 * caller's default whenever the key is absent.
 */
#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"

namespace engine {

TEST(PreferenceStore, MissingKeyAnswersTheDefaultAndDeleteForgets) {
  MemoryPreferenceStore store;
  EXPECT_EQ(store.GetInt("GARN_UnlockedPerkCount", 0), 0);
  store.SetInt("GARN_UnlockedPerkCount", 2);
  EXPECT_EQ(store.GetInt("GARN_UnlockedPerkCount", 0), 2);
  store.DeleteKey("GARN_UnlockedPerkCount");
  EXPECT_EQ(store.GetInt("GARN_UnlockedPerkCount", -1), -1);
}

}  // namespace engine
