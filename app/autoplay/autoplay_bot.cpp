#include "app/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/display/camera.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "game/build/build_info.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/combat/unit_stat.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/grid/platform_td.h"
#include "game/resources/resource_manager.h"
#include "game/waves/spawn_manager.h"
#include "game/waves/sub_wave.h"
#include "game/waves/unit_creep.h"
#include "game/waves/wave.h"

namespace garrison {

using autoplay::BuildTile;
using game::TowerType_;
using game::UnitTower;

namespace {

engine::Ref<AutoplayBot> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

// Until this many damage dealers stand, every spare coin goes into another one.
constexpr int kFirstDamageTowers = 3;
// Of the best-scored tiles, how many are checked before a type is given up for this turn.
constexpr std::size_t kTilesTried = 12;
// A stranded tower is sold at most this often (game seconds): selling is a last resort.
constexpr double kSaleInterval = 30;
// Before the first wave the bot builds for at most this many turns, then calls it anyway; it
// looks round for a few turns first.
constexpr int kTurnsBeforeStart = 40;
constexpr int kFirstLookTurns = 4;
// Game seconds a plan may wait for resources or a tile before the bot thinks again.
constexpr double kPlanPatience = 45;

// Route samples one well-placed tower covers: a route this well covered counts half as much.
constexpr double kOneTowersReach = 40;

constexpr double kNoTile = -std::numeric_limits<double>::infinity();

bool DealsDamage(const UnitTower& t) { return t.type == TowerType_::Turret || t.type == TowerType_::AOE; }

float RangeOf(const UnitTower& t) {
  if (t.stats.empty()) return 0;
  const auto stat =
      static_cast<std::size_t>(std::clamp<int>(t.currentActiveStat, 0, static_cast<int>(t.stats.size()) - 1));
  return t.stats[stat].range;
}

// Damage a second per unit of price, as the build menu's numbers tell it: splash counts for more,
// and a tower that slows creeps is worth something whatever its damage.
double ValueOf(UnitTower& type) {
  if (type.stats.empty()) return 0;
  const game::UnitStat& s = type.stats[0];
  double price = 0;
  for (int c : type.GetBuildCost()) price += c;
  const double perSecond = (s.damageMin + s.damageMax) / 2 / std::max(0.1f, s.cooldown);
  double value = perSecond * (1 + s.aoeRadius / 2) / std::max(1.0, price);
  if (s.slow.duration > 0 && s.slow.slowMultiplier > 0) value += 0.05;
  return std::max(value, 0.02);
}

bool Affordable(const std::vector<int>& cost) {
  return !cost.empty() && game::ResourceManager::HasSufficientResource(cost) == -1;
}

// The towers standing in the level (built or pre-placed), not the build previews.
std::vector<UnitTower*> StandingTowers() {
  std::vector<UnitTower*> towers;
  for (UnitTower* t : engine::Scene::FindAll<UnitTower>())
    if (!t->destroyed && !t->IsSampleTower()) towers.push_back(t);
  return towers;
}

// Whether the level's waves bring flyers, as the wave list shows them; an endless level's waves are
// made as they come, so the bot expects some.
bool FlyersComing() {
  game::SpawnManager* spawner = game::SpawnManager::Instance();
  if (!spawner) return false;
  if (spawner->spawnLimit == game::SpawnLimit_::Infinite || spawner->procedurallyGenerateWave) return true;
  for (const game::Wave& wave : spawner->waveList) {
    for (const game::SubWave& sub : wave.subWaveList) {
      game::UnitCreep* creep =
          sub.unitC ? sub.unitC.Get() : (sub.unit ? sub.unit->Get<game::UnitCreep>() : nullptr);
      if (creep && creep->flying) return true;
    }
  }
  return false;
}

float DistanceXZ(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool TileTaken(const BuildTile& tile, const std::vector<UnitTower*>& towers) {
  const float half = game::BuildManager::GetGridSize() / 2;
  return std::any_of(towers.begin(), towers.end(), [&](UnitTower* t) {
    return DistanceXZ(t->GetTransform().Position(), tile.centre) < half;
  });
}

// The tile under the bot's pointer, as the build menu would see it.
game::BuildInfo CheckTile(const BuildTile& tile, int prefabID) {
  return game::BuildManager::CheckBuildPointAt(tile.point, prefabID);
}

std::string Where(engine::Vec3 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.z);
  return text;
}

}  // namespace

GARRISON_REGISTER(AutoplayBot) {
  r.Field("verbose", &AutoplayBot::verbose);
  r.Field("thinkInterval", &AutoplayBot::thinkInterval);
  r.Field("seed", &AutoplayBot::seed);
}

AutoplayBot* AutoplayBot::Instance() { return instance.Get(); }

void AutoplayBot::OnActivate() {
  if (!instance) instance = this;
  game::GARN::onEnableSpawnE.Subscribe<&AutoplayBot::OnEnableSpawn>(this);
  game::GARN::onGameOverE.Subscribe<&AutoplayBot::OnGameOver>(this);
}

void AutoplayBot::OnDeactivate() {
  game::GARN::onEnableSpawnE.Unsubscribe<&AutoplayBot::OnEnableSpawn>(this);
  game::GARN::onGameOverE.Unsubscribe<&AutoplayBot::OnGameOver>(this);
  if (instance.Get() == this) instance.Reset();
}

void AutoplayBot::Note(const std::string& text) const {
  if (verbose) engine::Log::Info("autoplay: " + text);
}

void AutoplayBot::OnStart() { rng_.Seed(static_cast<std::uint64_t>(seed)); }

void AutoplayBot::OnFrame() {
  if (drag_.Busy()) {
    drag_.Frame();
    if (drag_.Busy()) return;
    if (game::BuildManager::GetTowerCount() > towersBeforeDrag_) {
      ++tally.built;
    } else if (draggedTile_ < shunned_.size()) {
      // The drop was not taken there (an interface panel over the tile, say): try elsewhere.
      shunned_[draggedTile_] = true;
    }
    return;
  }
  if (game::GameControl::IsGameOver()) return;
  untilThink_ -= engine::Time::DeltaTime();
  if (untilThink_ > 0) return;
  untilThink_ += thinkInterval;
  Think();
}

void AutoplayBot::Think() {
  if (!game::GameControl::Instance() || game::GameControl::IsGameOver() || game::GameControl::IsGamePaused())
    return;
  RefreshTiles();
  samples_.Refresh();
  const std::vector<UnitTower*> towers = StandingTowers();
  defence_.assign(static_cast<std::size_t>(samples_.Routes()), 0);
  for (UnitTower* t : towers) {
    if (!DealsDamage(*t)) continue;
    for (int r = 0; r < samples_.Routes(); ++r)
      defence_[static_cast<std::size_t>(r)] +=
          samples_.CoverageAt(t->GetTransform().Position(), RangeOf(*t), r);
  }
  bool spent = SellStranded(towers);
  if (!spent) spent = BuildOrUpgrade(towers);
  CallWave(spent);
}

void AutoplayBot::RefreshTiles() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  const engine::Vec3 from = camera->GetTransform().Position();
  const engine::Quat facing = camera->GetTransform().Rotation();
  const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()),
                            static_cast<float>(engine::Screen::Height())};
  // The tiles under each screen point only change when the camera moves or the window resizes.
  if (swept_ && from == sweptFrom_ && facing == sweptFacing_ && screen == sweptScreen_) return;
  tiles_ = autoplay::SweepBuildTiles();
  shunned_.assign(tiles_.size(), false);
  swept_ = true;
  sweptFrom_ = from;
  sweptFacing_ = facing;
  sweptScreen_ = screen;
}

AutoplayBot::Census AutoplayBot::Count(const std::vector<UnitTower*>& towers) const {
  const std::vector<engine::Ref<UnitTower>> types = game::BuildManager::GetTowerList();
  Census c;
  c.builtOfType.assign(types.size(), 0);
  for (UnitTower* t : towers) {
    c.damage += DealsDamage(*t) ? 1 : 0;
    c.supports += t->type == TowerType_::Support ? 1 : 0;
    c.producers += t->type == TowerType_::Resource ? 1 : 0;
    c.mines += t->type == TowerType_::Mine ? 1 : 0;
    c.blocks += t->type == TowerType_::Block ? 1 : 0;
    for (std::size_t i = 0; i < types.size(); ++i)
      if (types[i] && types[i]->prefabID == t->prefabID) ++c.builtOfType[i];
  }
  return c;
}

std::vector<double> AutoplayBot::Wishes(const Census& c, bool helpers) const {
  const std::vector<engine::Ref<UnitTower>> types = game::BuildManager::GetTowerList();
  const bool flyers = FlyersComing();
  const bool walkableTiles =
      std::any_of(tiles_.begin(), tiles_.end(), [](const BuildTile& t) { return t.walkable; });
  std::vector<double> weight(types.size(), 0);
  for (std::size_t i = 0; i < types.size(); ++i) {
    UnitTower* type = types[i].Get();
    if (!type) continue;
    const bool damage = DealsDamage(*type);
    if (damage == helpers) continue;
    switch (type->type) {
      case TowerType_::Turret:
      case TowerType_::AOE:
        // The better the damage for the price, the likelier; spread over the kinds, so the
        // level gets a mix.
        weight[i] = 30 * ValueOf(*type) / (1 + c.builtOfType[i]);
        // A tower for flyers only is worth little against walkers, and one for walkers only
        // less when flyers come.
        if (type->targetMode == game::TargetMode_::Air) weight[i] *= flyers ? 0.5 : 0.05;
        if (type->targetMode == game::TargetMode_::Ground && flyers) weight[i] *= 0.6;
        break;
      case TowerType_::Mine:
        weight[i] = c.mines * 4 < c.damage ? 0.6 : 0;
        break;
      case TowerType_::Support:
        weight[i] = c.supports * 4 < c.damage ? 1.0 : 0;
        break;
      case TowerType_::Resource:
        // Producers only pay back once creeps come, and the build menu refuses them before.
        weight[i] = game::GameControl::IsGameStarted() && c.producers * 6 < c.damage ? 1.0 : 0;
        break;
      case TowerType_::Block:
        weight[i] = walkableTiles && c.blocks * 3 < c.damage ? 0.5 : 0;
        break;
    }
  }
  return weight;
}

void AutoplayBot::ChoosePlan(const std::vector<UnitTower*>& towers) {
  planSince_ = engine::Time::GameTime();
  planTower_.Reset();
  const Census c = Count(towers);
  // The first few towers come before anything else.
  if (c.damage < kFirstDamageTowers) {
    plan_ = Plan::Damage;
    return;
  }
  const std::vector<double> helpers = Wishes(c, true);
  const bool helperWanted = std::any_of(helpers.begin(), helpers.end(), [](double w) { return w > 0; });
  const double roll = Jitter();
  if (roll < 0.15 && helperWanted) {
    plan_ = Plan::Helper;
    return;
  }
  // The upgrade goes to the tower that covers the most route; saving for it may take a while.
  double bestScore = kNoTile;
  for (UnitTower* t : towers) {
    if (t->ReadyToBeUpgrade() <= 0) continue;
    const double score =
        (DealsDamage(*t) ? samples_.CoverageAt(t->GetTransform().Position(), RangeOf(*t)) : 1.0) + Jitter();
    if (score > bestScore) {
      bestScore = score;
      planTower_ = t;
    }
  }
  if (roll < 0.6 || !planTower_) {
    plan_ = Plan::Damage;
    planTower_.Reset();
    return;
  }
  plan_ = Plan::Upgrade;
  const int choices = planTower_->ReadyToBeUpgrade();
  planChoice_ = choices >= 2 ? static_cast<int>(rng_.Next() % 2) : 0;
}

bool AutoplayBot::BuildOrUpgrade(const std::vector<UnitTower*>& towers) {
  // A plan that could not be carried out for this long is dropped for a fresh one.
  if (plan_ != Plan::None && engine::Time::GameTime() - planSince_ > kPlanPatience) plan_ = Plan::None;
  if (plan_ == Plan::None) ChoosePlan(towers);
  bool done = false;
  switch (plan_) {
    case Plan::None:
      break;
    case Plan::Damage:
    case Plan::Helper:
      done = TryBuild(towers, plan_ == Plan::Helper);
      break;
    case Plan::Upgrade:
      done = UpgradePlanned();
      break;
  }
  if (done) plan_ = Plan::None;
  return done;
}

bool AutoplayBot::TryBuild(const std::vector<UnitTower*>& towers, bool helpers) {
  const std::vector<engine::Ref<UnitTower>> types = game::BuildManager::GetTowerList();
  if (types.empty() || tiles_.empty()) {
    plan_ = Plan::None;
    return false;
  }
  std::vector<double> weight = Wishes(Count(towers), helpers);
  if (std::none_of(weight.begin(), weight.end(), [](double w) { return w > 0; })) {
    plan_ = Plan::None;  // nothing of the kind is wanted any more
    return false;
  }
  // Only what the player can pay for now; the rest waits while resources come in.
  for (std::size_t i = 0; i < types.size(); ++i)
    if (weight[i] > 0 && !Affordable(types[i]->GetBuildCost())) weight[i] = 0;
  // Draw a type by weight; one that finds no tile is set aside for this turn.
  for (;;) {
    double total = 0;
    for (double w : weight) total += w;
    if (total <= 0) return false;
    double pick = Jitter() * total;
    std::size_t chosen = 0;
    while (chosen + 1 < weight.size() && (weight[chosen] <= 0 || pick > weight[chosen])) {
      pick -= weight[chosen];
      ++chosen;
    }
    if (BuildOnBestTile(static_cast<int>(chosen), towers)) return true;
    weight[chosen] = 0;
  }
}

double AutoplayBot::TileScore(const UnitTower& type, const BuildTile& tile,
                              const std::vector<UnitTower*>& towers) const {
  const float grid = game::BuildManager::GetGridSize();
  const float range = RangeOf(type);
  switch (type.type) {
    case TowerType_::Turret:
    case TowerType_::AOE: {
      // Route in reach, each route's share counted for less the better it is defended already,
      // so every way in gets its towers.
      double score = 0;
      for (int r = 0; r < samples_.Routes(); ++r)
        score += samples_.CoverageAt(tile.centre, range, r) /
                 (1 + defence_[static_cast<std::size_t>(r)] / kOneTowersReach);
      return score > 0 ? score : kNoTile;
    }
    case TowerType_::Mine:
      // On the route itself, where creeps step on it.
      return samples_.DistanceTo(tile.centre) <= grid / 2 ? samples_.CoverageAt(tile.centre, range) : kNoTile;
    case TowerType_::Support: {
      int helped = 0;
      for (UnitTower* t : towers)
        helped += DealsDamage(*t) && DistanceXZ(t->GetTransform().Position(), tile.centre) <= range ? 1 : 0;
      return helped > 0 ? helped * 10 : kNoTile;
    }
    case TowerType_::Resource:
      // Out of the way: the tiles by the route are worth more to the damage dealers.
      return -samples_.CoverageAt(tile.centre, 3 * grid);
    case TowerType_::Block:
      // Beside the route on a platform creeps cross, to make them walk round it.
      if (!tile.walkable || samples_.DistanceTo(tile.centre) > 1.5f * grid) return kNoTile;
      return samples_.CoverageAt(tile.centre, 2 * grid);
  }
  return kNoTile;
}

bool AutoplayBot::BuildOnBestTile(int typeIndex, const std::vector<UnitTower*>& towers) {
  UnitTower* type = game::BuildManager::GetTowerList()[static_cast<std::size_t>(typeIndex)].Get();
  struct Scored {
    double score;
    std::size_t tile;
  };
  std::vector<Scored> ranked;
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    if (shunned_[i] || TileTaken(tiles_[i], towers)) continue;
    const double score = TileScore(*type, tiles_[i], towers);
    // The jitter only settles near-ties, so seeds differ without playing worse.
    if (score != kNoTile) ranked.push_back({score + 2 * Jitter(), i});
  }
  std::sort(ranked.begin(), ranked.end(), [](const Scored& a, const Scored& b) {
    return a.score != b.score ? a.score > b.score : a.tile < b.tile;
  });
  if (ranked.size() > kTilesTried) ranked.resize(kTilesTried);
  for (const Scored& candidate : ranked) {
    const BuildTile& tile = tiles_[candidate.tile];
    // A tower that would cut the creeps' route comes back Blocked; a tile in use, NoPlatform.
    game::BuildInfo info = CheckTile(tile, type->prefabID);
    if (info.status != game::TileStatus_::Available) continue;
    towersBeforeDrag_ = game::BuildManager::GetTowerCount();
    const std::string why = game::BuildManager::BuildTower(typeIndex, info);
    if (!why.empty()) {
      ++tally.refused;
      return false;
    }
    // In drag-and-drop building the preview is now on the pointer: carry it to the tile.
    if (game::BuildManager::UseDragNDrop() && game::BuildManager::GetTowerCount() == towersBeforeDrag_) {
      drag_.Begin(tile.pointer, engine::Input::TouchMode());
      draggedTile_ = candidate.tile;
    } else {
      ++tally.built;
      Note("built " + type->unitName + " at " + Where(info.position) + " covering " +
           std::to_string(samples_.CoverageAt(info.position, RangeOf(*type))));
    }
    return true;
  }
  return false;
}

bool AutoplayBot::UpgradePlanned() {
  UnitTower* tower = planTower_.Get();
  if (!tower || tower->destroyed || tower->ReadyToBeUpgrade() <= 0) {
    plan_ = Plan::None;
    return false;
  }
  if (tower->IsInConstruction() || !Affordable(tower->GetCost(planChoice_))) return false;
  const std::string name = tower->unitName;
  const engine::Vec3 at = tower->GetTransform().Position();
  if (!tower->Upgrade(planChoice_).empty()) {
    ++tally.refused;
    plan_ = Plan::None;
    return false;
  }
  ++tally.upgraded;
  Note("upgraded " + name + " at " + Where(at));
  return true;
}

bool AutoplayBot::SellStranded(const std::vector<UnitTower*>& towers) {
  const double now = engine::Time::GameTime();
  if (samples_.Empty() || now - lastSale_ < kSaleInterval) return false;
  for (UnitTower* t : towers) {
    if (!DealsDamage(*t) || !t->canBeSold || t->IsInConstruction()) continue;
    // No stretch of any route within its reach: it can never fire again.
    if (samples_.CoverageAt(t->GetTransform().Position(), RangeOf(*t)) > 0) continue;
    t->Sell();
    ++tally.sold;
    Note("sold " + t->unitName + " at " + Where(t->GetTransform().Position()));
    lastSale_ = now;
    return true;
  }
  return false;
}

void AutoplayBot::CallWave(bool spentThisTurn) {
  game::SpawnManager* spawner = game::SpawnManager::Instance();
  if (!spawner) return;
  if (!spawner->IsSpawningStarted()) {
    // The first wave waits until the starting resources are spent.
    ++turnsBeforeStart_;
    if (turnsBeforeStart_ < kFirstLookTurns || (spentThisTurn && turnsBeforeStart_ < kTurnsBeforeStart))
      return;
    game::SpawnManager::Spawn();
    ++tally.wavesCalled;
    spawnOffered_ = false;
    Note("called the first wave");
    return;
  }
  // Resources first: the call waits for a turn with nothing left to buy.
  if (spentThisTurn) return;
  const bool idle = spawner->activeUnitCount == 0 && !spawner->spawning;
  bool offered = false;
  switch (spawner->spawnMode) {
    case game::SpawnMode_::Round:
      // The button shows once the current wave is cleared.
      offered = spawnOffered_ || idle;
      break;
    case game::SpawnMode_::Continous:
    case game::SpawnMode_::WaveCleared:
      // Skipping ahead only while nothing is on the field: an early wave is a harder one.
      offered = spawner->allowSkip && spawnOffered_ && idle;
      break;
  }
  if (!offered) return;
  const int before = spawner->currentWaveID;
  game::SpawnManager::Spawn();
  spawnOffered_ = false;
  if (spawner->currentWaveID != before) {
    ++tally.wavesCalled;
    Note("called wave " + std::to_string(spawner->currentWaveID + 1));
  }
}

void AutoplayBot::OnGameOver(bool) {
  engine::Log::Info("autoplay: built " + std::to_string(tally.built) + ", upgraded " +
                    std::to_string(tally.upgraded) + ", sold " + std::to_string(tally.sold) + ", called " +
                    std::to_string(tally.wavesCalled) + " waves");
}

AutoplayBot* StartAutoplay() {
  if (!game::GameControl::Instance()) {
    engine::Log::Warning("autoplay: the active scene is not a level");
    return nullptr;
  }
  if (AutoplayBot* bot = AutoplayBot::Instance()) return bot;
  engine::SceneObject* object = engine::SceneObject::Create("Autoplay");
  AutoplayBot* bot = object->Add<AutoplayBot>();
  // One draw of the game's source: the run's seed decides the bot's choices too.
  bot->seed = static_cast<int>(engine::Random::RawNext() * 2147483647.0);
  // Every order the bot gives, one log line each, when asked for from the environment.
  const char* verbose = std::getenv("GARRISON_AUTOPLAY_VERBOSE");
  bot->verbose = verbose && *verbose && std::string(verbose) != "0";
  return bot;
}

}  // namespace garrison
