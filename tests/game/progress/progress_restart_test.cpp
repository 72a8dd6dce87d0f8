// Progress survives a restart exactly: what a first run, a won level and the shop wrote is read
// back from the same data directory bit for bit, and gives the same upgraded towers.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/assets/assets.h"
#include "game/progress/key_save.h"
#include "game/progress/progress_fixture.h"
#include "game/progress/stars.h"
#include "game/progress/start_control.h"
#include "game/progress/start_save.h"
#include "game/progress/tower_upgrades.h"
#include "platform/clock.h"
#include "platform/platform_fixture.h"

namespace game {
namespace {

// Runs the first-run defaults, the base-stat capture, a win and the tower upgrades against a store
// on disk, then closes the platform, opens it again on the same directory and compares. Take()
// reads whichever platform is current, so one Snapshot comes from before Close() and one from
// after the second OpenStores(). The towers belong to the scene and outlast the reopening, which
// is why their stats are copied aside, once as authored and once as upgraded.
class ProgressRestartTest : public test::ProgressFixture {
 protected:
  platform::Platform& OpenStores() { return platform::Platform::Open(dir.Path(), engine::Assets::Root()); }

  // Every typed save, list and flag the progression writes, as stored.
  struct Snapshot {
    // Holds one entry per key in the order of kKeys, so saves[i] belongs to kKeys[i]. An empty
    // optional marks a key that was not read.
    std::vector<std::optional<platform::SaveValue>> saves;
    std::vector<bool> flags;
    int coins = 0;
    float upgrade = 0;
  };
  Snapshot Take() {
    Snapshot s;
    platform::Platform& p = platform::Platform::Get();
    for (const char* key : kKeys) s.saves.push_back(p.Saves().Read(key));
    for (const char* flag : {"star_1", "star_2", "star_3", "completed"})
      s.flags.push_back(p.Levels().GetBool("Level 03", flag));
    s.coins = p.Data().Balance("coins");
    s.upgrade = p.Data().GetFloat(KeySave::GunRange);
    return s;
  }

  static constexpr const char* kKeys[] = {
      KeySave::KeyUnlockLaser, KeySave::KeyPurchaseNum, KeySave::KeyRate,       KeySave::KeyBestEndless,
      KeySave::KeyLastDay,     KeySave::KeyLastVipDay,  KeySave::KeyVipPoint,   KeySave::SaveRange,
      KeySave::SaveCrit,       KeySave::SaveCooldown,   KeySave::SaveBuffDamage};
  platform::test::ScratchDir dir;
};

TEST_F(ProgressRestartTest, EverythingWrittenIsReadBackExactlyAfterReopening) {
  std::vector<engine::Ref<UnitTower>> towers = MakeTowers(28);
  // Awkward floats for the base lists: no short decimal, the smallest normal, a huge one, -0.
  towers[0]->stats[0].range = 0.1f;
  towers[1]->stats[0].range = std::numeric_limits<float>::min();
  towers[2]->stats[0].crit.chance = 3.3999998e38f;
  towers[3]->stats[0].cooldown = -0.0f;
  towers[4]->stats[0].cooldown = 1.0f / 3.0f;
  std::vector<UnitStat> authored;
  for (const auto& tower : towers) authored.push_back(tower->stats[0]);

  // The clock must be set before the defaults are written, because they stamp dates with it. The
  // second opening sets no clock, so the dates compared there can only come from the store.
  OpenStores().SetClock(std::make_unique<platform::ManualClock>(
      *platform::DateTime::Parse("2026-03-29T01:59:59.123456+05:30", 0)));
  StartControl::WriteFirstRunDefaults();
  // The capture has to come before the upgrades, which multiply the saved base values and
  // overwrite the templates.
  StartSave::CaptureOnce(towers);
  platform::Platform::Get().Levels().OnSceneLoaded("Level 03");
  AddStar(7);
  platform::Platform::Get().Data().SetNumber(KeySave::GunRange, 10);
  ApplyTowerUpgrades(towers);
  std::vector<UnitStat> upgraded;
  for (const auto& tower : towers) upgraded.push_back(tower->stats[0]);
  const Snapshot before = Take();
  platform::Platform::Close();

  OpenStores();
  const Snapshot after = Take();
  ASSERT_EQ(after.saves.size(), before.saves.size());
  for (std::size_t i = 0; i < before.saves.size(); ++i) {
    ASSERT_TRUE(before.saves[i] && after.saves[i]) << kKeys[i];
    if (const auto* list = std::get_if<std::vector<float>>(&*before.saves[i])) {
      const auto& read = std::get<std::vector<float>>(*after.saves[i]);
      ASSERT_EQ(read.size(), list->size()) << kKeys[i];
      // Compared by bytes because == takes -0.0f and 0.0f as equal, and the cooldown list holds
      // -0.0f at position 3.
      EXPECT_EQ(std::memcmp(read.data(), list->data(), list->size() * sizeof(float)), 0) << kKeys[i];
    } else if (const auto* time = std::get_if<platform::DateTime>(&*before.saves[i])) {
      // The literal also catches a date that was already changed when the first snapshot was
      // taken.
      EXPECT_EQ(std::get<platform::DateTime>(*after.saves[i]).ToString(), "2026-03-29T01:59:59.123456+05:30");
      EXPECT_EQ(std::get<platform::DateTime>(*after.saves[i]).ToString(), time->ToString());
    } else {
      EXPECT_EQ(*after.saves[i], *before.saves[i]) << kKeys[i];
    }
  }
  // Seven lives fall in the band from 5 to 9, which gives two stars: star_1, star_2 and completed
  // are set, star_3 is not.
  EXPECT_EQ(after.flags, (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(after.coins, before.coins);
  EXPECT_GT(after.coins, 0);
  EXPECT_EQ(after.upgrade, 10);

  // The reopened saves upgrade the templates as loaded afresh to exactly the same stats.
  for (std::size_t p = 0; p < towers.size(); ++p) towers[p]->stats[0] = authored[p];
  // The templates were just put back to their authored stats. Without that they would still hold
  // the upgraded values, and the comparison would pass even if this call wrote nothing.
  ApplyTowerUpgrades(towers);
  for (std::size_t p = 0; p < towers.size(); ++p)
    for (BaseStat stat : AllBaseStats()) {
      float a = BaseStatField(towers[p]->stats[0], stat), b = BaseStatField(upgraded[p], stat);
      EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << p << " " << BaseStatKey(stat);
    }
}

}  // namespace
}  // namespace game
