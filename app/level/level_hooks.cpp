/*
 * Answers the runners' questions about a level by reading the game's managers and the scene at the
 * moment of asking. GameLevelHooks bundles these functions with the counters, and the result line
 * is formatted from CurrentLevelResult, which joins the game's state with the time kept by
 * LevelClock. A missing controller, spawner, pool manager or clock is allowed for: the answer is
 * then false, zero or the field's default.
 */
#include "app/level/level_hooks.h"

#include <cstddef>

#include "app/autoplay/autoplay_bot.h"
#include "app/level/level_clock.h"
#include "app/runner/run_hooks.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/combat/shoot_object.h"
#include "game/core/game_control.h"
#include "game/core/object_pool_manager.h"
#include "game/waves/spawn_manager.h"
#include "game/waves/unit_creep.h"

namespace garrison {

namespace {

// Asked right after a level loads, so the level's clock starts there.
bool IsLevel() {
  if (LevelClock* clock = LevelClock::Current()) clock->Observe();
  return game::GameControl::Instance() != nullptr;
}

bool IsOver() {
  if (LevelClock* clock = LevelClock::Current()) clock->Observe();
  // The level test comes first, so the game is not asked whether it is over when there is no
  // controller.
  return IsLevel() && game::GameControl::IsGameOver();
}

// Units that still count: parked pool copies are inactive and so not found at all.
template <class T>
std::size_t LiveUnits() {
  std::size_t n = 0;
  // A unit can be marked destroyed and still be found in the scene; it adds nothing.
  for (T* unit : engine::Scene::FindAll<T>()) n += unit->destroyed ? 0 : 1;
  return n;
}

std::size_t PooledCopies(bool active) {
  game::ObjectPoolManager* pools = game::ObjectPoolManager::Instance();
  if (!pools) return 0;
  std::size_t n = 0;
  for (const game::Pool& pool : pools->poolList)
    n += active ? pool.activeList.size() : pool.inactiveList.size();
  return n;
}

std::vector<StatCounter> Counters() {
  return {
      {"creeps", [] { return LiveUnits<game::UnitCreep>(); }},
      {"creeps spawned",
       [] {
         game::SpawnManager* spawner = game::SpawnManager::Instance();
         return static_cast<std::size_t>(spawner ? spawner->totalSpawnCount : 0);
       }},
      // Templates and build previews are inactive, so only the towers standing in the level count.
      {"towers", [] { return LiveUnits<game::UnitTower>(); }},
      {"towers built", [] { return static_cast<std::size_t>(game::BuildManager::GetTowerCount()); }},
      {"shots", [] { return engine::Scene::FindAll<game::ShootObject>().size(); }},
      {"pooled objects active", [] { return PooledCopies(true); }},
      {"pooled objects parked", [] { return PooledCopies(false); }},
  };
}

}  // namespace

LevelResult CurrentLevelResult() {
  LevelResult result;
  game::GameControl* control = game::GameControl::Instance();
  if (!control) return result;
  // Until the game is over the outcome keeps its default, Unfinished.
  if (game::GameControl::IsGameOver())
    result.outcome = game::GameControl::HasPlayerWon() ? LevelOutcome::Won : LevelOutcome::Lost;
  engine::Scene* scene = control->Object().GetScene();
  result.level = scene ? scene->Name() : engine::SceneManager::ActiveSceneName();
  // Without a spawner both numbers stay 0 and the line reads waves=0/0.
  if (game::SpawnManager::Instance()) {
    result.wavesCleared = game::SpawnManager::GetWaveClearedCount();
    result.wavesTotal = game::SpawnManager::GetTotalWaveCount();
  }
  result.life = game::GameControl::GetPlayerLife();
  // LevelSeconds observes before it answers, so a game that has just ended gets its end time noted
  // here at the latest.
  if (LevelClock* clock = LevelClock::Current()) result.seconds = clock->LevelSeconds();
  return result;
}

LevelHooks GameLevelHooks() {
  // The counter list is built at once, but its entries are functions that read the game when
  // called. That lets main make the hooks before a level is loaded.
  return {.isLevel = IsLevel,
          .isOver = IsOver,
          .resultLine = [] { return FormatResultLine(CurrentLevelResult()); },
          .startAutoplay = [] { StartAutoplay(); },
          .counters = Counters()};
}

}  // namespace garrison
