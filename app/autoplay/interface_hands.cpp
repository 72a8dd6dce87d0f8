/*
 * Turns each order into a script of pointer steps that plays out over later frames. An order
 * method first checks that its button or target can be tapped now, then queues taps and waits on
 * script_ and returns Given; the outcome is not known at that point. Frame plays the steps, and
 * the closing Then callback counts the success in the shared tally, while a wait that runs out or
 * a point that cannot be reached ends in Refused. Only one script runs at a time, so every order
 * is turned away as Unreachable while Busy.
 */
#include "app/autoplay/interface_hands.h"

#include "app/autoplay/autoplay_bot.h"
#include "engine/core/scene_object.h"
#include "engine/display/camera.h"
#include "engine/display/screen.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/gui_group.h"
#include "engine/gui/gui_rect.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/ui/ui_build_button.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_main_control.h"
#include "game/ui/ui_tower_view.h"
#include "game/waves/spawn_manager.h"

namespace garrison::autoplay {

namespace {

using engine::SceneObject;
using engine::Vec2;

// Frames to wait for the interface to answer a tap before the order is given up.
constexpr int kPatience = 40;
// A panel counts as shown once it has faded in this far (a player taps what can be seen).
constexpr float kShown = 0.9f;

// The far edges are excluded: at width 800, x = 799.5 is on screen and x = 800 is not.
bool OnScreen(Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::Width()) &&
         p.y < static_cast<float>(engine::Screen::Height());
}

// A world point's place on screen, or nothing behind the camera or off the screen.
std::optional<Vec2> ScreenOf(engine::Vec3 world) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const engine::Vec3 s = camera->WorldToScreenPoint(world);
  if (s.z <= 0 || !OnScreen({s.x, s.y})) return std::nullopt;
  return Vec2{s.x, s.y};
}

// The point itself, while no part of the interface stands over it.
PointerScript::Where Open(Vec2 point) {
  // Evaluated when the step runs, not when it is queued, so a panel that has come up over the
  // point by then makes the tap give up rather than land on the panel.
  return [point]() -> std::optional<Vec2> {
    if (engine::GuiEvents::RaycastScreen(point)) return std::nullopt;
    return point;
  };
}

// The button is measured when its step runs, so one that has moved is met at its present centre. A
// null target yields no point, which ends the script unless the step is optional.
PointerScript::Where At(engine::Ref<SceneObject> target) {
  return [target] { return InterfaceHands::Reach(target.Get()); };
}

bool Shown(SceneObject* object) { return object && engine::GuiGroup::OpacityAt(*object) >= kShown; }

bool InsideOf(SceneObject* hit, engine::Component* panel) {
  return hit && panel && panel->Object().IsAncestorOf(*hit);
}

// Where the tower can be tapped: a little above its foot, where its body is.
std::optional<Vec2> TowerPoint(game::UnitTower& tower) {
  return ScreenOf(tower.GetTransform().Position() + engine::Vec3{0, 0.6f, 0});
}

// A screen point over open ground: no platform, no tower and no interface there.
std::optional<Vec2> OpenGround() {
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  // Scans the middle of the screen from the lowest row up and takes the first match. On a 1200 by
  // 1000 screen it tries x = 120, 170 and so on to 1070, for y = 300, 350 and so on to 750.
  for (float y = height * 0.3f; y < height * 0.8f; y += height / 20) {
    for (float x = width * 0.1f; x < width * 0.9f; x += width / 24) {
      const Vec2 p{x, y};
      if (engine::GuiEvents::RaycastScreen(p) || game::GameControl::Select(p)) continue;
      if (game::BuildManager::CheckBuildPoint(p, -1).status == game::TileStatus_::NoPlatform) return p;
    }
  }
  return std::nullopt;
}

}  // namespace

InterfaceHands::InterfaceHands(AutoplayTally& tally, bool touch) : tally_(tally) {
  script_.SetTouch(touch);
  // The subscription is bound to this object's address, so the destructor has to take it back.
  game::GARN::onTowerUpgradingE.Subscribe<&InterfaceHands::OnTowerUpgrading>(this);
}

InterfaceHands::~InterfaceHands() {
  game::GARN::onTowerUpgradingE.Unsubscribe<&InterfaceHands::OnTowerUpgrading>(this);
}

std::optional<Vec2> InterfaceHands::Reach(SceneObject* target) {
  if (!target || !target->ActiveInHierarchy()) return std::nullopt;
  std::optional<engine::GuiPlacement> placement = engine::PlacementOf(*target);
  if (!placement) return std::nullopt;
  const Vec2 centre = placement->Centre();
  if (!OnScreen(centre)) return std::nullopt;
  // What the raycast hits is first resolved to the object that handles its events, and that one
  // must be the target itself; a cover with another handler makes the target unreachable.
  if (engine::GuiEvents::HandlerFor(engine::GuiEvents::RaycastScreen(centre)) != target) return std::nullopt;
  return centre;
}

void InterfaceHands::Begin() {
  script_.Clear();
  // Clear keeps the old give-up action, so it must be replaced here; otherwise a failed upgrade
  // would still report the tile of an earlier build as refused.
  script_.OnGiveUp([this] { Refused(); });
}

void InterfaceHands::Refused() {
  ++tally_.refused;
  if (note) note("the interface did not answer; order given up");
}

// Only queues steps, so the caller must add its own tap afterwards. True means the point is free
// or steps to free it are queued; on false nothing has been added.
bool InterfaceHands::ClearTheWay(Vec2 point) {
  SceneObject* hit = engine::GuiEvents::RaycastScreen(point);
  if (!hit) return true;
  game::UITowerView* panel = game::UITowerView::Instance();
  if (InsideOf(hit, panel) && game::UITowerView::IsOn()) {
    SceneObject* close = panel->Object().FindPath("Info/Close");
    if (!Reach(close)) return false;
    script_.Tap(At(close));
  } else if (InsideOf(hit, game::UIBuildButton::Instance())) {
    std::optional<Vec2> ground = OpenGround();
    if (!ground) return false;
    script_.Tap(Open(*ground));
  } else {
    return false;
  }
  // Put away panels fade out and then leave the screen.
  script_.WaitFor([point] { return !engine::GuiEvents::RaycastScreen(point); }, kPatience);
  return true;
}

Order InterfaceHands::Build(const BuildOrder& order) {
  if (Busy()) return Order::Unreachable;
  game::UIBuildButton* menu = game::UIBuildButton::Instance();
  if (!menu || order.typeIndex < 0 || order.typeIndex >= static_cast<int>(menu->buttonList.size()))
    return Order::Unreachable;
  engine::Ref<SceneObject> button = menu->buttonList[static_cast<std::size_t>(order.typeIndex)].rootObj;
  const Vec2 tile = order.tile.pointer;
  // The steps outlive this call, so they capture copies and not the order reference. The count is
  // the mark to beat: with 3 towers now, the build has succeeded once there are 4.
  const int before = game::BuildManager::GetTowerCount();
  const std::size_t tileIndex = order.tileIndex;
  script_.Clear();
  script_.OnGiveUp([this, tileIndex] {
    Refused();
    if (onTileRefused) onTileRefused(tileIndex);
  });
  auto built = [this, before, tileIndex] {
    if (game::BuildManager::GetTowerCount() > before) {
      ++tally_.built;
    } else {
      // Reached in drag building, where the preview can leave the pointer without a tower having
      // been placed.
      Refused();
      if (onTileRefused) onTileRefused(tileIndex);
    }
  };
  if (game::BuildManager::UseDragNDrop()) {
    // The bar is always shown: press the type's button, carry the tower over and let go.
    if (!Reach(button) || !Open(tile)()) return Order::Unreachable;
    // The mouse clicks the button, moves to the tile once the preview is up, then presses and
    // releases there. The finger stays down from the button on, slides to the tile and lifts, so
    // the extra release and press are left out for touch.
    script_.Press(At(button));
    if (!script_.Touch()) script_.Release(At(button));
    script_.WaitFor([] { return game::BuildManager::InDragNDrop(); }, kPatience).MoveTo(Open(tile));
    if (!script_.Touch()) script_.Press(Open(tile));
    script_.Release(Open(tile));
    script_.WaitFor([] { return !game::BuildManager::InDragNDrop(); }, kPatience).Then(built);
    return Order::Given;
  }
  if (!ClearTheWay(tile)) {
    script_.Clear();
    return Order::Unreachable;
  }
  const int type = order.typeIndex;
  // The button must be both reachable and faded in, since it can be hit by a raycast while still
  // faint. A wait bears 40 failed checks and gives up on the 41st.
  script_.Tap(Open(tile)).WaitFor([button] { return Reach(button.Get()) && Shown(button.Get()); }, kPatience);
  // Whether a second tap follows depends on the interface's own touch mode, not on
  // script_.Touch(), which only chooses between finger and mouse events.
  script_.Tap(At(button));
  // In touch mode the first tap selects the type, the second builds it.
  if (game::UIMainControl::InTouchMode())
    script_.WaitFor([menu, type] { return menu->currentButtonID == type; }, kPatience).Tap(At(button));
  script_.WaitFor([before] { return game::BuildManager::GetTowerCount() > before; }, kPatience).Then(built);
  return Order::Given;
}

bool InterfaceHands::OpenPanel(game::UnitTower& tower) {
  game::UITowerView* panel = game::UITowerView::Instance();
  if (!panel) return false;
  // Already open on this tower: no steps are needed and the caller's next wait can hold at once.
  if (panel->currentTower.Get() == &tower && Shown(&panel->Object())) return true;
  std::optional<Vec2> point = TowerPoint(tower);
  if (!point || !ClearTheWay(*point)) return false;
  // The wait tests this reference before comparing, because a null target would otherwise match a
  // panel that has no current tower.
  engine::Ref<game::UnitTower> target = &tower;
  script_.Tap(Open(*point))
      .WaitFor(
          [panel, target] {
            return target && panel->currentTower.Get() == target.Get() && Shown(&panel->Object());
          },
          kPatience);
  return true;
}

Order InterfaceHands::Upgrade(game::UnitTower& tower, int choice) {
  if (Busy()) return Order::Unreachable;
  game::UITowerView* panel = game::UITowerView::Instance();
  // Must come before OpenPanel, whose steps it would otherwise wipe out.
  Begin();
  if (!panel || !OpenPanel(tower)) {
    script_.Clear();
    return Order::Unreachable;
  }
  engine::Ref<SceneObject> button = choice == 0 ? panel->butUpgradeObj1 : panel->butUpgradeObj2;
  engine::Ref<engine::GuiGroup> group = choice == 0 ? panel->butUpgrade1Canvas : panel->butUpgrade2Canvas;
  // Taken before any tap is played, so an upgrade event that fires ahead of the final wait still
  // counts: with 2 seen now, a counter at 3 satisfies it at its first check.
  const int seen = upgradesSeen_;
  script_.WaitFor([button, group] { return Reach(button.Get()) && group && group->interactable; }, kPatience);
  script_.Tap(At(button));
  if (game::UIMainControl::InTouchMode())
    script_
        .WaitFor([panel, choice] { return panel->currentState == 2 && panel->currentUpgradeIndex == choice; },
                 kPatience)
        .Tap(At(button));
  // The upgrade is counted before the close tap, and that tap is optional, so a panel that has
  // already gone does not turn a success into a refusal.
  engine::Ref<SceneObject> close = panel->Object().FindPath("Info/Close");
  script_.WaitFor([this, seen] { return upgradesSeen_ > seen; }, kPatience)
      .Then([this] { ++tally_.upgraded; })
      .TapIfThere(At(close));
  return Order::Given;
}

Order InterfaceHands::Sell(game::UnitTower& tower) {
  if (Busy()) return Order::Unreachable;
  game::UITowerView* panel = game::UITowerView::Instance();
  Begin();
  if (!panel || !OpenPanel(tower)) {
    script_.Clear();
    return Order::Unreachable;
  }
  engine::Ref<SceneObject> button = panel->butSellObj;
  engine::Ref<game::UnitTower> target = &tower;
  script_.WaitFor([button] { return Reach(button.Get()).has_value(); }, kPatience).Tap(At(button));
  // The second tap waits for the panel to show state 1, its answer to the first sell tap; an
  // upgrade waits for state 2 and the matching index instead.
  if (game::UIMainControl::InTouchMode())
    script_.WaitFor([panel] { return panel->currentState == 1; }, kPatience).Tap(At(button));
  // A sale counts as soon as deconstruction starts. The null test comes first because the tower
  // may be gone by the time of the check.
  script_
      .WaitFor([target] { return !target || target->construction == game::Construction_::Deconstructing; },
               kPatience)
      .Then([this] { ++tally_.sold; });
  return Order::Given;
}

Order InterfaceHands::CallWave() {
  if (Busy()) return Order::Unreachable;
  game::UIHUD* hud = game::UIHUD::Instance();
  // Tested before Begin, so an unreachable button leaves the script untouched and adds no refusal
  // to the tally.
  if (!hud || !Reach(hud->butSpawn.rootObj.Get())) return Order::Unreachable;
  const int before = game::SpawnManager::GetCurrentWaveID();
  Begin();
  script_.Tap(At(hud->butSpawn.rootObj))
      .WaitFor([before] { return game::SpawnManager::GetCurrentWaveID() != before; }, kPatience)
      .Then([this] { ++tally_.wavesCalled; });
  return Order::Given;
}

Order InterfaceHands::TakeABreak() {
  if (Busy()) return Order::Unreachable;
  game::UIHUD* hud = game::UIHUD::Instance();
  if (!hud || !Reach(hud->butMenu.rootObj.Get())) return Order::Unreachable;
  // Found now, but tested for reach only when its tap comes, after the game has paused.
  engine::Ref<SceneObject> resume = hud->pausedObj ? hud->pausedObj->FindPath("Panel/ButtonResume") : nullptr;
  Begin();
  // The menu stays up for 45 frames before resume is tapped, and the break is counted only once
  // play is back. Frame must go on being called while the game is paused, or that tap never comes.
  script_.Tap(At(hud->butMenu.rootObj))
      .WaitFor([] { return game::GameControl::IsGamePaused(); }, kPatience)
      .WaitFrames(45)
      .Tap(At(resume))
      .WaitFor([] { return game::GameControl::IsGamePlaying(); }, kPatience)
      .Then([this] { ++tally_.pauses; });
  return Order::Given;
}

}  // namespace garrison::autoplay
