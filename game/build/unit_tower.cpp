/*
 * Runs a tower from set-up to removal. InitTower prepares the stats and starts the routine for the
 * tower's type; building, upgrading in place and selling share one coroutine, Building, whose
 * construction state holds back the area, resource and mine routines. A preview copy, marked by
 * SetAsSampleTower, instead follows the pointer in DragNDropRoutine and asks BuildManager to build
 * from srcTower. Removal sets the destroyed flag, which ends the loops here, and frees the
 * platform node, except when an upgrade hands that node to a replacement tower.
 */
#include "game/build/unit_tower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/display/camera.h"
#include "engine/gui/gui_events.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/build/build_manager.h"
#include "game/build/build_refusals.h"
#include "game/build/indicator_control.h"
#include "game/combat/attack_instance.h"
#include "game/combat/targeting.h"
#include "game/combat/turret.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"
#include "game/core/perk_bonus.h"
#include "game/grid/platform_td.h"
#include "game/resources/resource_manager.h"

namespace game {

using engine::Routine;
using engine::Seconds;

namespace {
// Seconds between a mine's proximity checks; its cooldown plays no part in the trigger.
constexpr float kMineCheckInterval = 0.1f;

// The drag flag is static and outlives the preview that set it; left true, it would claim a drag
// that no routine is running.
const engine::StaticReset resetDrag([] { UnitTower::inDragNDropRoutine = false; });

// Cuts the list or pads it with zeros to exactly count entries. A negative count becomes 0,
// because the cast would otherwise turn it into a huge size.
void Resize(std::vector<int>& list, int count) {
  list.resize(static_cast<std::size_t>(std::max(count, 0)), 0);
}

// Prices are whole; halves go to the even neighbour like the rest of the game's rounding. A
// template never set up may list too few or too many resources: the price has one per resource.
std::vector<int> Scaled(const std::vector<int>& cost, float mul) {
  std::vector<int> out;
  out.reserve(cost.size());
  // With a multiplier of 0.5, a cost of 5 gives 2.5 and becomes 2, while 7 gives 3.5 and becomes
  // 4.
  for (int c : cost) out.push_back(static_cast<int>(std::nearbyint(static_cast<double>(c) * mul)));
  // With no resource count to go by, the list keeps its own length; resizing to 0 would wipe the
  // price.
  if (ResourceManager::GetResourceCount() > 0) Resize(out, ResourceManager::GetResourceCount());
  return out;
}
}  // namespace

GARRISON_REGISTER(UnitTower) {
  r.Field("type", &UnitTower::type);
  r.Field("targetMode", &UnitTower::targetMode);
  r.Field("disableInBuildManager", &UnitTower::disableInBuildManager);
  r.Field("canBeSold", &UnitTower::canBeSold);
  r.Field("disableFPS", &UnitTower::disableFPS);
  r.Field("FPSWeaponID", &UnitTower::FPSWeaponID);
  r.Field("nextLevelTowerList", &UnitTower::nextLevelTowerList);
  r.Field("prevLevelTower", &UnitTower::prevLevelTower);
  r.Field("value", &UnitTower::value);
  r.Field("hideWhenBuilding", &UnitTower::hideWhenBuilding);
  r.Field("buildingEffect", &UnitTower::buildingEffect);
  r.Field("destroyBuildingEffect", &UnitTower::destroyBuildingEffect);
  r.Field("destroyBuildingDuration", &UnitTower::destroyBuildingDuration);
  r.Field("builtEffect", &UnitTower::builtEffect);
  r.Field("destroyBuiltEffect", &UnitTower::destroyBuiltEffect);
  r.Field("destroyBuiltDuration", &UnitTower::destroyBuiltDuration);
  r.Field("construction", &UnitTower::construction);
  r.Field("occupiedPlatform", &UnitTower::occupiedPlatform);
  r.Field("occupiedNode", &UnitTower::occupiedNode);
  r.Field("buildProgress", &UnitTower::buildProgress);
  r.Field("isSampleTower", &UnitTower::isSampleTower);
  r.Field("srcTower", &UnitTower::srcTower);
  r.Field("level", &UnitTower::level);
  r.Op("InitTower", &UnitTower::InitTower);
  r.Op("Build", &UnitTower::Build);
  r.Op("UnBuild", &UnitTower::UnBuild);
  r.Op("Sell", &UnitTower::Sell);
  r.Op("GetBuildProgress", &UnitTower::GetBuildProgress);
  r.Op("ReadyToBeUpgrade", &UnitTower::ReadyToBeUpgrade);
  r.Op("Upgrade", &UnitTower::Upgrade);
  r.Op("GetCost", &UnitTower::GetCost);
  r.Op("GetValue", &UnitTower::GetValue);
  r.Op("AddValue", &UnitTower::AddValue);
  r.Op("GetLevel", &UnitTower::GetLevel);
  r.Op("SetLevel", &UnitTower::SetLevel);
  r.Op("RemoveFromGame", &UnitTower::RemoveFromGame);
  r.Op("DealDamage", &UnitTower::DealDamage);
  r.Op("GetDespStats", &UnitTower::GetDespStats);
  r.Op("IsSampleTower", &UnitTower::IsSampleTower);
  r.Op("SetAsSampleTower", &UnitTower::SetAsSampleTower);
  r.Op("StopDragNDrop", &UnitTower::StopDragNDrop);
  r.StaticOp("ExitDragNDrop", &UnitTower::ExitDragNDrop);
  r.StaticOp("InDragNDrop", &UnitTower::InDragNDrop);
}

void UnitTower::OnCreate() {
  isTower = true;
  Object().SetLayer(GARN::GetLayerTower());
  Unit::OnCreate();
  // Empty slots go, so the index of an upgrade choice counts real templates only.
  std::erase_if(nextLevelTowerList, [](const engine::Ref<UnitTower>& t) { return !t; });
  // InitTower indexes stats without a check, so there must be at least one entry.
  if (stats.empty()) stats.emplace_back();
}

// Hybrid falls out of the switch to the last line and gets both creep layers.
engine::LayerMask UnitTower::CreepMask() const {
  switch (targetMode) {
    case TargetMode_::Air:
      return engine::LayerMask::Of({GARN::GetLayerCreepF()});
    case TargetMode_::Ground:
      return engine::LayerMask::Of({GARN::GetLayerCreep()});
    case TargetMode_::Hybrid:
      break;
  }
  return engine::LayerMask::Of({GARN::GetLayerCreep(), GARN::GetLayerCreepF()});
}

void UnitTower::InitTower(int ID) {
  Init();
  instanceID = ID;
  const int rscCount = ResourceManager::GetResourceCount();
  // Every stats entry gets the tower's ID and full-length lists now, because UpgradeToNextStat
  // only moves the index and doesn't come back here.
  for (UnitStat& s : stats) {
    s.slow.effectID = ID;
    s.dot.effectID = ID;
    s.buff.effectID = ID;
    Resize(s.rscGain, rscCount);
    Resize(s.cost, rscCount);
  }
  // Taken after the resizing, since AddValue only adds to entries that value already has. It is
  // the plain cost without the perk multiplier, and refunds are worked out from it.
  value = stats[static_cast<std::size_t>(currentActiveStat)].cost;

  switch (type) {
    case TowerType_::Turret:
      maskTarget = CreepMask();
      StartRoutine(ScanForTargetRoutine(*this));
      StartRoutine(TurretRoutine(*this));
      break;
    case TowerType_::AOE:
      maskTarget = CreepMask();
      StartRoutine(AOERoutine());
      break;
    case TowerType_::Support:
      maskTarget = engine::LayerMask::Of({GARN::GetLayerTower()});
      StartSupportRoutine();
      break;
    case TowerType_::Resource:
      StartRoutine(ResourceRoutine());
      break;
    case TowerType_::Mine:
      // targetMode isn't consulted: a mine reacts only to the layer that Ground stands for in
      // CreepMask.
      maskTarget = engine::LayerMask::Of({GARN::GetLayerCreep()});
      StartRoutine(MineRoutine());
      break;
    case TowerType_::Block:
      break;
  }
}

void UnitTower::SetPlatform(PlatformTD* platform, int nodeID) {
  occupiedPlatform = platform;
  occupiedNode = nodeID;
}

// Construction.

void UnitTower::Build(bool isUpgrade) { StartConstruction(isUpgrade, CurrentStat().buildDuration, false); }

void UnitTower::UnBuild() {
  // A sale already running isn't restarted. A build or upgrade in progress doesn't block a sale:
  // StartConstruction stops it, so its completion event never goes out.
  if (destroyed || construction == Construction_::Deconstructing) return;
  StartConstruction(false, CurrentStat().unBuildDuration, true);
}

void UnitTower::Sell() {
  if (canBeSold) UnBuild();
}

void UnitTower::StartConstruction(bool isUpgrade, float duration, bool reverse) {
  // A build finishing in the middle of a sale would clear the sale's state; only one runs.
  buildRoutine_.Stop();
  buildRoutine_ = StartRoutine(Building(isUpgrade, duration, reverse));
}

bool UnitTower::IsInConstruction() { return construction != Construction_::None; }

// buildProgress is left at 1 when construction ends, so the state decides first and an idle tower
// reports 0.
float UnitTower::GetBuildProgress() const {
  return construction != Construction_::None ? buildProgress : 0.0f;
}

Routine UnitTower::Building(bool isUpgrade, float duration, bool reverse) {
  construction = reverse ? Construction_::Deconstructing : Construction_::Constructing;
  buildProgress = 0;
  if (isUpgrade) {
    GARN::OnTowerUpgrading(this);
  } else {
    GARN::OnTowerConstructing(this);
  }
  if (engine::SceneObject* eff = buildingEffect.Get()) {
    ObjectPoolManager::Spawn(eff, GetTransform().Position(), GetTransform().Rotation(),
                             destroyBuildingEffect ? destroyBuildingDuration : 0.0f);
  }

  // The start event and the effect come a frame before the animation.
  co_await engine::NextFrame();
  if (reverse) {
    PlayAnimDeconstruct();
  } else {
    PlayAnimConstruct();
  }

  // A zero duration is done at once: dividing by it would give no progress at all.
  if (duration > 0) {
    double elapsed = 0;
    while (true) {
      co_await engine::NextFrame();
      elapsed += engine::Time::DeltaTime();
      // With a duration of 2 and 0.5 elapsed, a build shows 0.25 and a sale 0.75, so a sale's
      // progress runs backwards. The last frame may overshoot: 2.1 elapsed would give 1.05 or
      // -0.05, which the clamp brings to 1 or 0.
      const double progress = (reverse ? duration - elapsed : elapsed) / duration;
      buildProgress = static_cast<float>(std::clamp(progress, 0.0, 1.0));
      if (elapsed > duration) break;
    }
  }

  // Cleared before the completion events, so their listeners find the tower out of construction.
  construction = Construction_::None;
  buildProgress = 1;
  if (!reverse) {
    if (isUpgrade) {
      GARN::OnTowerUpgraded(this);
    } else {
      GARN::OnTowerConstructed(this);
    }
    if (engine::SceneObject* eff = builtEffect.Get()) {
      ObjectPoolManager::Spawn(eff, GetTransform().Position(), GetTransform().Rotation(),
                               destroyBuiltEffect ? destroyBuiltDuration : 0.0f);
    }
  } else {
    // The refund is paid and the sale announced while the tower is still whole. RemoveFromGame
    // comes last because it stops buildRoutine_, the handle of this very coroutine, so nothing may
    // rely on running after it.
    ResourceManager::GainResource(GetValue(), {}, true);
    GARN::OnTowerSold(this);
    RemoveFromGame();
  }
}

// Costs and upgrades.

float UnitTower::GetBuildCostMultiplier() { return 1 - PerkBonus::GetTowerBuildCost(prefabID); }
// A perk of 0.25 gives 0.75, turning a cost of 100 into 75. The perk is looked up by this tower's
// prefabID, even when the price comes from another template in nextLevelTowerList.
float UnitTower::GetUpgradeCostMultiplier() { return 1 - PerkBonus::GetTowerUpgradeCost(prefabID); }

// A preview quotes the price of building it. Another tower quotes its next upgrade: the following
// stats entry if there is one, whatever ID says, otherwise the first entry of template ID. An
// empty list means that no price was found, not that the upgrade is free.
std::vector<int> UnitTower::GetCost(int ID) {
  if (isSampleTower) return Scaled(CurrentStat().cost, GetBuildCostMultiplier());
  const std::size_t next = static_cast<std::size_t>(currentActiveStat) + 1;
  if (next < stats.size()) return Scaled(stats[next].cost, GetUpgradeCostMultiplier());
  if (ID < 0 || ID >= static_cast<int>(nextLevelTowerList.size()) || !nextLevelTowerList[ID]) {
    engine::Log::Warning("no next level tower?");
    return {};
  }
  UnitTower* tower = nextLevelTowerList[static_cast<std::size_t>(ID)].Get();
  // A template may not have run OnCreate, which is what fills an empty stats list.
  if (tower->stats.empty()) return {};
  return Scaled(tower->stats[0].cost, GetUpgradeCostMultiplier());
}

// Prices the first stats entry whichever one is active, and doesn't need the tower to be a
// preview.
std::vector<int> UnitTower::GetBuildCost() {
  if (stats.empty()) return {};
  return Scaled(stats[0].cost, GetBuildCostMultiplier());
}

// The result is the number of choices to offer. A further stats entry comes before any template
// and counts as one; of the templates, only the first two slots are looked at.
int UnitTower::ReadyToBeUpgrade() {
  if (currentActiveStat < static_cast<int>(stats.size()) - 1) return 1;
  if (nextLevelTowerList.size() >= 2 && nextLevelTowerList[1]) return 2;
  if (!nextLevelTowerList.empty() && nextLevelTowerList[0]) return 1;
  return 0;
}

// A refusal comes back as text before anything is spent; an empty string means the price was paid
// and the upgrade handed on. Remaining stats entries are used up before a template is chosen by
// ID.
std::string UnitTower::Upgrade(int ID) {
  const bool nextStat = currentActiveStat < static_cast<int>(stats.size()) - 1;
  if (!nextStat && nextLevelTowerList.empty()) return refusal::kTowerAtMaximumLevel;
  // Clamped before pricing, so a choice past the list can't come out free.
  ID = std::clamp(ID, 0, std::max(static_cast<int>(nextLevelTowerList.size()) - 1, 0));
  const std::vector<int> cost = GetCost(ID);
  // For an empty slot GetCost has no price to hold against the player's resources, so the slot is
  // tested before the funds.
  if (!nextStat && (nextLevelTowerList.empty() || !nextLevelTowerList[static_cast<std::size_t>(ID)]))
    return refusal::kTowerAtMaximumLevel;
  // Any answer but -1 counts as a shortage.
  if (ResourceManager::HasSufficientResource(cost) != -1) return refusal::kInsufficientResource;
  ResourceManager::SpendResource(cost);
  if (nextStat) {
    UpgradeToNextStat();
  } else {
    UpgradeToNextTower(ID);
  }
  return "";
}

void UnitTower::UpgradeToNextStat() {
  // level goes on counting across replacement towers, while currentActiveStat is an index into
  // this tower's own stats. Both move before Build, which takes its duration from the current
  // stat.
  level += 1;
  currentActiveStat += 1;
  AddValue(stats[static_cast<std::size_t>(currentActiveStat)].cost);
  Build(true);
}

void UnitTower::UpgradeToNextTower(int ID) {
  // With two templates, an ID of 5 becomes 1. The list must not be empty, which Upgrade has made
  // sure of: the upper bound would be -1, below the lower one, and std::clamp doesn't allow that.
  ID = std::clamp(ID, 0, static_cast<int>(nextLevelTowerList.size()) - 1);
  UnitTower* tmpl = nextLevelTowerList[static_cast<std::size_t>(ID)].Get();
  engine::SceneObject* obj =
      ObjectPoolManager::Spawn(&tmpl->Object(), GetTransform().Position(), GetTransform().Rotation(), 0.0f);
  UnitTower* tower = obj ? obj->Get<UnitTower>() : nullptr;
  if (!tower) return;
  tower->InitTower(instanceID);
  // The node stays blocked: the new tower takes it over.
  tower->SetPlatform(occupiedPlatform.Get(), occupiedNode);
  // InitTower has just set the new tower's value to its own cost, so this must follow it: an old
  // value of 100 and a template costing 150 make 250. In the other order the 100 would be lost.
  tower->AddValue(value);
  tower->level = level + 1;
  tower->Build(true);
  // The selection moves on before the old object goes back to the pool, so it isn't left on a
  // tower that is gone.
  GameControl::SelectTower(tower);
  // A support tower's buffs would outlive it otherwise.
  if (supportRoutineRunning) UnbuffAll();
  // RemoveFromGame isn't used here: it would free the node the new tower now stands on. Dropping
  // the platform reference also keeps any later removal of this object from doing so.
  destroyed = true;
  occupiedPlatform.Reset();
  occupiedNode = -1;
  ObjectPoolManager::Unspawn(&Object());
}

// Adds entry by entry up to the end of the shorter list; amounts past the length of value are
// dropped.
void UnitTower::AddValue(const std::vector<int>& list) {
  for (std::size_t i = 0; i < value.size() && i < list.size(); ++i) value[i] += list[i];
}

std::vector<int> UnitTower::GetValue() {
  const float ratio = GameControl::GetSellTowerRefundRatio();
  std::vector<int> out;
  out.reserve(value.size());
  // Each resource is cut to a whole number on its own: a ratio of 0.5 on 25 gives 12.5 and refunds
  // 12.
  for (int v : value) out.push_back(static_cast<int>(std::trunc(ratio * static_cast<float>(v))));
  return out;
}

// Destruction.

void UnitTower::Destroyed(float delay) {
  (void)delay;
  // Keeps the destroyed event to one per tower. RemoveFromGame sets the same flag, so a tower that
  // was sold doesn't report itself destroyed afterwards.
  if (destroyed) return;
  destroyed = true;
  GARN::OnUnitTowerDestroyed(this);
  RemoveFromGame();
}

void UnitTower::RemoveFromGame() {
  destroyed = true;
  // A tower lost while being built must not finish later and announce itself as constructed.
  buildRoutine_.Stop();
  construction = Construction_::None;
  // The reference is dropped right after the node is freed, so a second call can't free a node
  // that another tower has taken since.
  if (PlatformTD* platform = occupiedPlatform.Get()) platform->UnbuildTower(occupiedNode);
  occupiedPlatform.Reset();
  occupiedNode = -1;
  // The base is called by name because this class's own Destroyed would return at once, the flag
  // being set. What the animation call returns is passed on as the delay.
  Unit::Destroyed(PlayAnimDestroyed());
}

// Preview copies.

void UnitTower::SetAsSampleTower(UnitTower* tower) {
  isSampleTower = true;
  srcTower = tower;
  // Parked far above the level until FollowPointer gives it a place.
  GetTransform().SetPosition({0, 99999, 0});
  const int rscCount = ResourceManager::GetResourceCount();
  // InitTower isn't run here, so the cost lists get their full length now, ready for GetCost to
  // quote.
  for (UnitStat& s : stats) Resize(s.cost, rscCount);
}

void UnitTower::StartDragNDrop(int pointerID) {
  dragRoutine_.Stop();
  dragRoutine_ = StartRoutine(DragNDropRoutine(pointerID));
}

void UnitTower::StopDragNDrop() {
  // Until the routine's first wait is over it is running but dragging_ is still false, though the
  // preview is already selected. Testing both lets a drag be stopped in that gap too.
  if (!dragRoutine_.Running() && !dragging_) return;
  dragRoutine_.Stop();
  EndDragNDrop();
}

void UnitTower::OnDeactivate() {
  Unit::OnDeactivate();
  // A preview taken away mid-drag (its level unloading) must not leave the pointer held.
  if (dragging_) {
    // After a normal end this block is skipped, as EndDragNDrop has already lowered dragging_, so
    // the end of a drag is announced once.
    dragging_ = false;
    inDragNDropRoutine = false;
    GARN::OnDragNDrop(false);
    IndicatorControl::SetDragNDropPhase(false);
  }
}

void UnitTower::EndDragNDrop() {
  if (dragging_) {
    // Lowered before the object is deactivated below, so that OnDeactivate doesn't send the end
    // event again.
    dragging_ = false;
    inDragNDropRoutine = false;
    GARN::OnDragNDrop(false);
  }
  IndicatorControl::SetDragNDropPhase(false);
  IndicatorControl::ClearBuildTileIndicator();
  // The range marker rides on the preview; it goes back to the display with the selection.
  if (IndicatorControl* display = IndicatorControl::Instance();
      display && display->currentTower.Get() == this)
    GameControl::SelectTower(nullptr);
  Object().SetActive(false);
}

void UnitTower::FollowPointer(engine::Vec2 pointer, const BuildInfo& bInfo) {
  engine::Transform& t = GetTransform();
  // Any status other than these two snaps the preview to the tile, even when the tile refuses the
  // tower; the tile marker then shows the refusal.
  if (bInfo.status != TileStatus_::NoPlatform && bInfo.status != TileStatus_::NotInBuildPhase) {
    t.SetPositionAndRotation(bInfo.position,
                             bInfo.platform ? bInfo.platform->GetTransform().Rotation() : engine::kIdentity);
    return;
  }
  // Off the platforms the preview hangs on whatever the pointer is over, or in the air.
  engine::Camera* cam = engine::Camera::Main();
  // Without a main camera there is no ray to cast, and the preview stays where it was.
  if (!cam) return;
  const engine::ScreenRay ray = cam->ScreenPointToRay(pointer);
  constexpr float kFreeDistance = 30;
  constexpr engine::LayerMask kEverything{~0u};
  if (auto hit = engine::Physics::RayCast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                          kEverything)) {
    t.SetPosition(hit->point);
  } else {
    // Nothing was hit, so the preview floats 30 along the ray. Its rotation is left as it was,
    // here and on a hit.
    t.SetPosition(ray.PointAt(kFreeDistance));
  }
}

// A pointerID of 0 or more is a finger, a negative one the mouse. The loop ends on Escape, a
// cancel, a drop, or when inDragNDropRoutine is cleared from elsewhere, and each of these ways
// leads to EndDragNDrop.
Routine UnitTower::DragNDropRoutine(int pointerID) {
  GameControl::SelectTower(this);
  // The wait keeps the mouse press that began the drag from being read as the drop in the same
  // frame.
  co_await engine::NextFrame();
  dragging_ = true;
  inDragNDropRoutine = true;
  GARN::OnDragNDrop(true);

  const bool touch = pointerID >= 0;
  bool fingerSeen = false;  // a drag may begin before its finger lands
  while (inDragNDropRoutine && !engine::Input::GetKeyDown(engine::Key::Escape)) {
    engine::Vec2 pointer = engine::Input::MousePosition();
    bool dropped = false;
    bool cancelled = false;
    if (touch) {
      bool listed = false;
      for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch finger = engine::Input::GetTouch(i);
        if (finger.fingerId != pointerID) continue;
        listed = true;
        pointer = finger.position;
        dropped = finger.phase == engine::TouchPhase::Ended;
        cancelled = finger.phase == engine::TouchPhase::Canceled;
      }
      // A finger gone without being seen to lift (lost between frames) ends the drag unbuilt.
      if (fingerSeen && !listed) cancelled = true;
      fingerSeen = fingerSeen || listed;
      // A finger that hasn't landed has no position yet, so the last known one is used.
      if (!listed) pointer = lastPointer_;
    } else {
      // The mouse drops on a fresh press, not on release, and its second button cancels; a finger
      // drops by lifting.
      dropped = engine::Input::GetMouseButtonDown(0);
      cancelled = engine::Input::GetMouseButtonDown(1);
    }
    lastPointer_ = pointer;

    // One record, refilled on each pass, serves the preview, the marker and the build, so the
    // tower is requested for the tile being shown.
    BuildInfo& bInfo = dragInfo_;
    BuildManager::CheckBuildPoint(pointer, prefabID, bInfo);
    FollowPointer(pointer, bInfo);
    IndicatorControl::SetBuildTileIndicator(bInfo);

    // Tested before the drop, so a frame that has both builds nothing.
    if (cancelled) break;
    if (dropped) {
      // A drop over the interface ends the drag without building.
      if (!engine::GuiEvents::IsPointerOverInterface(pointerID)) {
        // The tower is built from srcTower, not from this preview. A non-empty answer is the
        // reason for a refusal and is shown to the player.
        const std::string message = BuildManager::BuildTower_(srcTower.Get(), &bInfo);
        if (!message.empty()) GARN::OnGameMessage(message);
      }
      break;
    }
    co_await engine::NextFrame();
  }
  EndDragNDrop();
}

void UnitTower::IterateTargetPriority(int i) { Unit::IterateTargetPriority(i); }

void UnitTower::ChangeScanAngle(float angle) {
  Unit::ChangeScanAngle(angle);
  // Told after the base has taken the angle, so the range cone turns to the new one.
  GameControl::TowerScanAngleChanged(this);
}

bool UnitTower::DealDamage() const {
  return type == TowerType_::Turret || type == TowerType_::AOE || type == TowerType_::Mine;
}

std::string UnitTower::GetDespStats() {
  std::string text;
  // The line break goes in front of every line but the first, so the text never ends with one.
  auto line = [&text](const std::string& s) {
    if (!text.empty()) text += "\n";
    text += s;
  };
  auto num = [](float v) {
    // Rounds to two decimals and trims what std::to_string pads: 1.256 becomes 1.260000 and then
    // 1.26. For 10, the zeros are trimmed only as far as the point, which goes next, leaving 10
    // and not 1.
    std::string s = std::to_string(std::round(v * 100) / 100);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  if (DealDamage()) {
    line("Damage: " + num(GetDamageMin()) + "-" + num(GetDamageMax()));
    line("Cooldown: " + num(GetCooldown()) + "s");
    if (GetCritChance() > 0) line("Critical: " + num(GetCritChance() * 100) + "%");
  }
  if (type == TowerType_::Support) {
    const game::Buff& b = GetBuff();
    // Zero bonuses are left out, but a negative one is still listed. The buffs are fractions, so
    // 0.25 reads as 25%.
    if (b.damageBuff != 0) line("Damage buff: " + num(b.damageBuff * 100) + "%");
    if (b.rangeBuff != 0) line("Range buff: " + num(b.rangeBuff * 100) + "%");
    if (b.cooldownBuff != 0) line("Cooldown buff: " + num(b.cooldownBuff * 100) + "%");
    if (b.regenHP != 0) line("HP regeneration: " + num(b.regenHP) + "/s");
  }
  if (type == TowerType_::Resource) line("Regenerate resource overtime");
  return text;
}

// Type routines.

void UnitTower::AttackAllInRange(float radius, engine::LayerMask mask) {
  UnitsInRange(GetTransform().Position(), radius, mask, inRange_);
  for (Unit* creep : inRange_) {
    // A unit may have been destroyed since the list was gathered, for instance by an earlier hit
    // in this loop.
    if (creep->IsDestroyed()) continue;
    AttackInstance attack(this, creep);
    attack.Process();
    creep->ApplyEffect(attack);
  }
  // Spawned once per strike, even when nobody was in range.
  SpawnEffectObject();
}

Routine UnitTower::AOERoutine() {
  co_await Seconds(GetCooldown());
  while (!destroyed) {
    // A held-up tower checks again each frame instead of waiting out another cooldown, so it
    // strikes as soon as it is free.
    if (stunned || IsInConstruction()) {
      co_await engine::NextFrame();
      continue;
    }
    AttackAllInRange(GetRange(), maskTarget);
    // The cooldown is read anew for each wait, so an upgrade or a buff counts from the next strike
    // on.
    co_await Seconds(GetCooldown());
  }
}

Routine UnitTower::ResourceRoutine() {
  co_await Seconds(GetCooldown());
  while (!destroyed) {
    if (stunned || IsInConstruction()) {
      co_await engine::NextFrame();
      continue;
    }
    SpawnEffectObject();
    std::vector<int> gain = GetResourceGain();
    // The perk's bonus is handed over apart from the gain itself; a sale's refund passes an empty
    // one.
    ResourceManager::GainResource(gain, PerkBonus::GetRscTowerGain(), true);
    co_await Seconds(GetCooldown());
  }
}

Routine UnitTower::MineRoutine() {
  while (!destroyed) {
    // Two distances are at work: a creep within GetRange sets the mine off, and the blast then
    // hits everything within GetAOERadius.
    if (!IsInConstruction() &&
        engine::Physics::CheckSphere(GetTransform().Position(), GetRange(), maskTarget)) {
      AttackAllInRange(GetAOERadius(), maskTarget);
      // A mine is spent by one blast. Destroyed announces the loss and frees the node, and the
      // routine returns at once instead of waiting for another check.
      Destroyed(0);
      co_return;
    }
    co_await Seconds(kMineCheckInterval);
  }
}

}  // namespace game
