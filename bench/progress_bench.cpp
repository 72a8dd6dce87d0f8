// What a level's start costs the progression: the seven tower updates over the shipped tower
// database (every upgrade bought five times), then the unlock rules, the build menu's filter and
// the two abilities' update, with the saves in memory and in a database file on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/harness/test_world.h"
#include "game/core/ability.h"
#include "game/core/databases.h"
#include "game/progress/ability_upgrades.h"
#include "game/progress/key_save.h"
#include "game/progress/start_control.h"
#include "game/progress/tower_unlock.h"
#include "game/progress/tower_upgrades.h"
#include "game/progress/upgrade_prices.h"
#include "platform/platform.h"

namespace {

// The saves as a mid-game player has them: the first run done, every upgrade bought five times.
platform::Platform& OpenSaves(bool onDisk, const std::filesystem::path& dir) {
  platform::Platform& stores = onDisk ? platform::Platform::OpenFresh(dir.string(), GARRISON_SOURCE_ASSETS)
                                      : platform::Platform::OpenInMemory(GARRISON_SOURCE_ASSETS);
  game::PrepareSavesAsStartScreen();
  for (const char* key :
       {game::KeySave::GunRange, game::KeySave::SlowRange, game::KeySave::MissileDamage,
        game::KeySave::LaserCrit, game::KeySave::PowerDamage, game::KeySave::IceSlowPower,
        game::KeySave::LightingStunTime, game::KeySave::BuffTime, game::KeySave::AtomDamage})
    stores.Data().SetInt(key, 5);
  return stores;
}

void BM_TowerUpgradesAtLevelStart(benchmark::State& state) {
  const bool onDisk = state.range(0) != 0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "garrison-progress-bench";
  engine::TestWorld world;
  OpenSaves(onDisk, dir);
  std::vector<engine::Ref<game::UnitTower>>& towers = game::TowerDB::Load();
  for (auto _ : state) game::ApplyTowerUpgrades(towers);
  state.counters["templates"] = static_cast<double>(towers.size());
  platform::Platform::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TowerUpgradesAtLevelStart)->Arg(0)->Arg(1)->ArgName("onDisk")->Unit(benchmark::kMicrosecond);

void BM_WholeLevelStartProgression(benchmark::State& state) {
  const bool onDisk = state.range(0) != 0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "garrison-progress-bench";
  engine::TestWorld world;
  OpenSaves(onDisk, dir);
  std::vector<engine::Ref<game::UnitTower>>& towers = game::TowerDB::Load();
  std::vector<game::Ability> abilities(2);
  for (auto _ : state) {
    std::vector<engine::Ref<game::UnitTower>> buildable = towers;
    game::CheckTowerUnlock("Level 12");
    game::FilterLockedTowers(buildable);
    game::ApplyTowerUpgrades(towers);
    game::AbilityUpdate(abilities);
    benchmark::DoNotOptimize(buildable.data());
  }
  platform::Platform::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeLevelStartProgression)->Arg(0)->Arg(1)->ArgName("onDisk")->Unit(benchmark::kMicrosecond);

}  // namespace
