/*
 * Drives the tower build bar: a button per buildable type, a tooltip, a cancel button and their
 * placement around the build point. OnStart filters the build manager's tower list and makes a
 * button for each entry, so a button's index doubles as the tower index given to BuildTower and
 * GetSampleTower. Outside drag and drop, Show_ stores the chosen tile's build info, which presses,
 * hovers and placement read until a successful build clears hasBuildInfo. RefreshCosts caches the
 * costs that UpdateAffordability compares. Hiding fades the bar and moves it away later, unless it
 * was shown again meanwhile.
 */
#include "game/ui/ui_build_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "engine/display/camera.h"
#include "engine/gui/gui_canvas.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/core/garn.h"
#include "game/progress/check_star_level.h"
#include "game/progress/stars.h"
#include "game/progress/tower_unlock.h"
#include "game/progress/tower_upgrades.h"
#include "game/progress/upgrade_tables.h"
#include "game/resources/resource_manager.h"
#include "game/ui/ui_main_control.h"
#include "game/ui/ui_message.h"

namespace game {

namespace {

engine::Ref<UIBuildButton> instance;

// Scenarios pass a checked tile by value.
void ShowFor(BuildInfo bInfo) { UIBuildButton::Show(&bInfo); }
const engine::StaticReset resetInstance([] { instance.Reset(); });

// Where the hidden panel is parked, far beyond the height of a screen.
constexpr engine::Vec2 kAway{0, 99999};
constexpr float kPi = 3.14159265358979f;

// A box in screen pixels, the space BuildPointOnScreen answers in, so the two compare directly.
struct ScreenBox {
  engine::Vec2 min{0, 0}, size{0, 0};
  // The margin widens the box on all four sides and the edges count as inside: a box from x 100 to
  // 300 with margin 20 still takes x 80.
  bool Contains(engine::Vec2 p, float margin) const {
    return p.x >= min.x - margin && p.x <= min.x + size.x + margin && p.y >= min.y - margin &&
           p.y <= min.y + size.y + margin;
  }
  // Strict comparisons: boxes that merely share an edge do not overlap.
  bool Overlaps(const ScreenBox& o) const {
    return min.x < o.min.x + o.size.x && o.min.x < min.x + size.x && min.y < o.min.y + o.size.y &&
           o.min.y < min.y + size.y;
  }
};

ScreenBox BoxOf(const engine::GuiRect& rect) { return {rect.ScreenMin(), rect.ScreenSize()}; }

}  // namespace

GARRISON_REGISTER(UIBuildButton) {
  r.Field("layoutGroup", &UIBuildButton::layoutGroup);
  r.Field("buttonList", &UIBuildButton::buttonList);
  r.Field("activeButtonList", &UIBuildButton::activeButtonList);
  r.Field("butCancelObj", &UIBuildButton::butCancelObj);
  r.Field("butCancelCanvasG", &UIBuildButton::butCancelCanvasG);
  r.Field("buildInfo", &UIBuildButton::buildInfo);
  r.Field("hasBuildInfo", &UIBuildButton::hasBuildInfo);
  r.Field("tooltipObj", &UIBuildButton::tooltipObj);
  r.Field("tooltipCanvasG", &UIBuildButton::tooltipCanvasG);
  r.Field("lbTooltipName", &UIBuildButton::lbTooltipName);
  r.Field("lbTooltipDesp", &UIBuildButton::lbTooltipDesp);
  r.Field("tooltipRscItemList", &UIBuildButton::tooltipRscItemList);
  r.Field("thisObj", &UIBuildButton::thisObj);
  r.Field("rectT", &UIBuildButton::rectT);
  r.Field("canvasGroup", &UIBuildButton::canvasGroup);
  r.Field("TowerDbList", &UIBuildButton::TowerDbList);
  r.Field("TowerStats", &UIBuildButton::TowerStats);
  r.Field("GroupName", &UIBuildButton::GroupName);
  r.Field("currentButtonID", &UIBuildButton::currentButtonID);
  r.Field("barTopOffset", &UIBuildButton::barTopOffset);
  r.Field("keepClear", &UIBuildButton::keepClear);
  r.Field("costColor", &UIBuildButton::costColor);
  r.Field("unaffordableColor", &UIBuildButton::unaffordableColor);
  r.StaticOp("Show", &ShowFor);
  r.StaticOp("Hide", &UIBuildButton::Hide);
  r.Op("_Hide", &UIBuildButton::Hide_);
  r.Op("OnTowerButton", &UIBuildButton::OnTowerButton);
  r.Op("OnHoverButton", &UIBuildButton::OnHoverButton);
  r.Op("OnExitButton", &UIBuildButton::OnExitButton);
  r.Op("OnCancelBuildButton", &UIBuildButton::OnCancelBuildButton);
  r.Op("OnDragNDrop", &UIBuildButton::OnDragNDrop);
  r.Op("OnNewBuildableTower", &UIBuildButton::OnNewBuildableTower);
  r.Op("GetButtonID", &UIBuildButton::GetButtonID);
  // The cast picks the overload that returns a list; the other one fills a vector of the caller's.
  r.StaticOp("GetPieMenuPos", static_cast<std::vector<engine::Vec3> (*)(int, engine::Vec3, float, float)>(
                                  &UIBuildButton::GetPieMenuPos));
  r.Op("ShowTooltip", &UIBuildButton::ShowTooltip);
  r.Op("HideTooltip", &UIBuildButton::HideTooltip);
  r.Op("ClearTouchModeButton", &UIBuildButton::ClearTouchModeButton);
  r.Op("UpdateActiveBuildButtonList", &UIBuildButton::UpdateActiveBuildButtonList);
  r.Op("UpdateAffordability", &UIBuildButton::UpdateAffordability);
  r.Op("CheckTowerUnlock", &UIBuildButton::CheckTowerUnlock);
  r.Op("GunUpdate", &UIBuildButton::GunUpdate);
  r.Op("SlowUpdate", &UIBuildButton::SlowUpdate);
  r.Op("MissileUpdate", &UIBuildButton::MissileUpdate);
  r.Op("LaserUpdate", &UIBuildButton::LaserUpdate);
  r.Op("PowerUpdate", &UIBuildButton::PowerUpdate);
  r.Op("IceUpdate", &UIBuildButton::IceUpdate);
  r.Op("LightingUpdate", &UIBuildButton::LightingUpdate);
  r.StaticOp("GetHs", &UIBuildButton::GetHs);
  r.StaticOp("CountAcquiredStars", &UIBuildButton::CountAcquiredStars);
  r.StaticOp("CountAvailableStars", &UIBuildButton::CountAvailableStars);
  r.StaticOp("checkLastLvUnlock", &UIBuildButton::checkLastLvUnlock);
}

UIBuildButton* UIBuildButton::Instance() { return instance.Get(); }

void UIBuildButton::Show(const BuildInfo* bInfo) {
  if (instance) instance->Show_(bInfo);
}

void UIBuildButton::Hide() {
  if (instance) instance->Hide_();
}

void UIBuildButton::OnCreate() {
  if (!instance) instance = this;
  thisObj = &Object();
  rectT = Object().Get<engine::GuiRect>();
  canvasGroup = Object().Get<engine::GuiGroup>();
  // The fades and the opacity settings work on a group, so one is added where the scene has none.
  if (!canvasGroup) canvasGroup = Object().Add<engine::GuiGroup>();
  if (tooltipObj) {
    tooltipCanvasG = tooltipObj->Get<engine::GuiGroup>();
    if (!tooltipCanvasG) tooltipCanvasG = tooltipObj->Add<engine::GuiGroup>();
    tooltipCanvasG->opacity = 0;
  }
}

// Mirrors OnDeactivate entry for entry: a handler subscribed here has to be unsubscribed there
// too.
void UIBuildButton::OnActivate() {
  GARN::onNewBuildableTowerE.Subscribe<&UIBuildButton::OnNewBuildableTower>(this);
  GARN::onDragNDropE.Subscribe<&UIBuildButton::OnDragNDrop>(this);
  GARN::onResourceE.Subscribe<&UIBuildButton::OnResource>(this);
  GARN::onPerkPurchasedE.Subscribe<&UIBuildButton::OnPerkPurchased>(this);
}

void UIBuildButton::OnDeactivate() {
  GARN::onNewBuildableTowerE.Unsubscribe<&UIBuildButton::OnNewBuildableTower>(this);
  GARN::onDragNDropE.Unsubscribe<&UIBuildButton::OnDragNDrop>(this);
  GARN::onResourceE.Unsubscribe<&UIBuildButton::OnResource>(this);
  GARN::onPerkPurchasedE.Unsubscribe<&UIBuildButton::OnPerkPurchased>(this);
}

void UIBuildButton::OnStart() {
  BuildManager* builder = BuildManager::GetInstance();
  if (!builder) return;
  // Locked types leave the build manager's own list: the buttons follow what is left.
  CheckTowerUnlock();
  FilterLockedTowers(builder->towerList);
  // Has to follow the filter, so that button i stands for tower i of the shortened list; built
  // earlier, the buttons after a locked type would point at the wrong towers.
  SetUpButtons(builder->towerList);

  const bool dragNDrop = BuildManager::UseDragNDrop();
  const bool pie = !dragNDrop && UIMainControl::UsePieMenu();
  // Drag and drop leaves the bar where the scene put it. In the other modes it starts transparent
  // and parked until Show_ brings it back.
  if (!dragNDrop) {
    canvasGroup->opacity = 0;
    SetPanelPlace(rectT.Get(), kAway);
  }
  // LayOutPie positions the pie's buttons itself, so the automatic layout is switched off for it.
  if (layoutGroup) layoutGroup->SetEnabled(!pie);
  engine::GuiRect* tooltipRect = tooltipObj ? tooltipObj->Get<engine::GuiRect>() : nullptr;
  if (pie && tooltipRect) tooltipRect->position.y -= 60;
  // Read after the pie's shift of 60, so PlaceTooltip starts from the lowered place.
  if (tooltipRect) tooltipHome_ = tooltipRect->position;

  BuildResourceItems(tooltipRscItemList);
  if (dragNDrop && butCancelObj) {
    butCancelCanvasG = butCancelObj->Get<engine::GuiGroup>();
    if (!butCancelCanvasG) butCancelCanvasG = butCancelObj->Add<engine::GuiGroup>();
    butCancelObj->SetAsLastSibling();
    // Needs the group from the lines above, since OnDragNDrop returns early without it. The cancel
    // button starts out transparent and deaf to the pointer.
    OnDragNDrop(false);
  } else if (butCancelObj) {
    butCancelObj->SetActive(false);
  }
  if (tooltipObj) tooltipObj->SetActive(false);
  // The shop's permanent upgrades go into the tower templates, so every tower built carries them.
  TowerDbList = GARN::GetTowerDBList();
  GunUpdate();
  SlowUpdate();
  MissileUpdate();
  LaserUpdate();
  PowerUpdate();
  IceUpdate();
  LightingUpdate();
  // Comes after the upgrades, so the costs are read from finished templates.
  RefreshCosts();
}

void UIBuildButton::CheckTowerUnlock() {
  engine::Scene* scene = Object().GetScene();
  // The scene this object belongs to decides; the active scene's name stands in when it has none.
  game::CheckTowerUnlock(scene ? scene->Name() : engine::SceneManager::ActiveSceneName(), GroupName);
}

// The seven tower wrappers work on TowerDbList, which therefore has to be fetched first, as
// OnStart does.
void UIBuildButton::GunUpdate() { game::GunUpdate(TowerDbList); }
void UIBuildButton::SlowUpdate() { game::SlowUpdate(TowerDbList); }
void UIBuildButton::MissileUpdate() { game::MissileUpdate(TowerDbList); }
void UIBuildButton::LaserUpdate() { game::LaserUpdate(TowerDbList); }
void UIBuildButton::PowerUpdate() { game::PowerUpdate(TowerDbList); }
void UIBuildButton::IceUpdate() { game::IceUpdate(TowerDbList); }
void UIBuildButton::LightingUpdate() { game::LightingUpdate(TowerDbList); }
float UIBuildButton::GetHs(int level) { return game::GetHs(level); }
int UIBuildButton::CountAcquiredStars(const std::string& groupName) {
  return game::CountAcquiredStars(groupName);
}
int UIBuildButton::CountAvailableStars(const std::string& groupName) {
  return game::CountAvailableStars(groupName);
}
int UIBuildButton::checkLastLvUnlock() { return CheckStarLevel::checkLastLvUnlock(); }

void UIBuildButton::SetUpButtons(std::vector<engine::Ref<UnitTower>>& towerList) {
  if (buttonList.empty()) return;
  // The first button is the pattern for the others. Further entries leave the list so that the
  // clones added below line up with the tower indices.
  buttonList.resize(1);
  const bool pressOnly = UIMainControl::InTouchMode();
  for (std::size_t i = 0; i < towerList.size(); ++i) {
    // The pattern is initialised before anything is cloned from its object. Names count from 1, so
    // the tower at index 1 gets BuildButton2.
    if (i == 0) {
      buttonList[0].Init();
    } else {
      buttonList.push_back(
          UIButton::Clone(buttonList[0].rootObj.Get(), "BuildButton" + std::to_string(i + 1), {0, 0, 0}));
    }
    // Fetched anew on each pass, because push_back may move the elements and leave an older
    // reference dangling.
    UIButton& button = buttonList.back();
    UnitTower* tower = towerList[i].Get();
    if (button.imgIcon && tower) button.imgIcon->sprite = tower->iconSprite;
    SetImageOn(button.imgHighlight, false);
    engine::Log::Info(std::to_string(towerList.size()) + " --- " + (tower ? tower->Object().Name() : ""));
    WireButton(button, pressOnly);
  }
  // A level with no buildable type keeps no button.
  if (towerList.empty() && buttonList[0].rootObj) buttonList[0].rootObj->SetActive(false);
}

void UIBuildButton::WireButton(UIButton& button, bool pressOnly) {
  // The callbacks capture the panel and not the button: the vector may reallocate, so the button
  // is looked up by its scene object when the press arrives.
  auto press = [this](engine::SceneObject* obj, int pointerID) { OnTowerButton(obj, pointerID); };
  // Touch mode needs no hover callbacks, as OnTowerButton calls OnHoverButton itself on the first
  // tap.
  if (pressOnly) {
    button.SetCallback(nullptr, nullptr, press, nullptr);
    return;
  }
  button.SetCallback([this](engine::SceneObject* obj) { OnHoverButton(obj); },
                     [this](engine::SceneObject* obj) { OnExitButton(obj); }, press, nullptr);
}

void UIBuildButton::Show_(const BuildInfo* bInfo) {
  // Cancels a pending move away: a hide at generation 4 followed by a show within a quarter of a
  // second makes it 5, so the routine's 4 no longer matches and the bar stays.
  ++hideGeneration_;
  if (!BuildManager::UseDragNDrop()) {
    if (!bInfo) return;
    // Drops the selection made for the previous tile; otherwise a first tap on the same button
    // here would count as the second and build at once.
    ClearTouchModeButton();
    // Kept as a copy, because presses, hovers and the pie layout read it long after this call has
    // returned.
    buildInfo = *bInfo;
    hasBuildInfo = true;
    UpdateActiveBuildButtonList();
    PlaceBar();
  }
  SetPanelPlace(rectT.Get(), {0, 0});
  UIMainControl::FadeIn(canvasGroup.Get(), 0.25f, thisObj.Get());
}

void UIBuildButton::UpdateActiveBuildButtonList() {
  activeButtonList.clear();
  if (!hasBuildInfo) return;
  // The ids are indices into buttonList; those outside it are skipped.
  for (int id : buildInfo.availableTowerIDList) {
    if (id >= 0 && id < static_cast<int>(buttonList.size()))
      activeButtonList.push_back(buttonList[static_cast<std::size_t>(id)]);
  }
  for (UIButton& button : buttonList) {
    // activeButtonList holds copies, so a button is recognised by the scene object it shares with
    // its copy.
    const bool active = std::any_of(activeButtonList.begin(), activeButtonList.end(),
                                    [&](const UIButton& b) { return b.rootObj == button.rootObj; });
    button.SetActive(active);
  }
  UpdateAffordability();
  if (activeButtonList.empty()) Hide_();
}

void UIBuildButton::Hide_() {
  if (UIMainControl::InTouchMode()) ClearTouchModeButton();
  UIMainControl::FadeOut(canvasGroup.Get(), 0.25f);
  // Passes the generation as it is now, for the routine to compare when it wakes.
  StartRoutine(MoveAwayRoutine(hideGeneration_));
}

engine::Routine UIBuildButton::MoveAwayRoutine(int generation) {
  // As long as the fade out, so the bar does not jump away while still visible. Change the two
  // durations together.
  co_await engine::Seconds(0.25);
  if (generation == hideGeneration_) SetPanelPlace(rectT.Get(), kAway);
}

void UIBuildButton::OnTowerButton(engine::SceneObject* butObj, int pointerID) {
  const int index = GetButtonID(butObj);
  const bool dragNDrop = BuildManager::UseDragNDrop();
  if (UIMainControl::InTouchMode() && !dragNDrop) {
    // -1 stands for no selection, hence the range check before indexing.
    if (currentButtonID >= 0 && currentButtonID < static_cast<int>(buttonList.size()))
      SetImageOn(buttonList[static_cast<std::size_t>(currentButtonID)].imgHighlight, false);
    // With nothing selected, a tap on button 2 stores 2 and returns. A second tap on it finds 2
    // equal to 2 and goes on to build, while a tap on button 3 moves the selection there instead.
    if (index != currentButtonID) {
      // The first tap only selects: the tooltip and the preview say what a second tap builds.
      currentButtonID = index;
      SetImageOn(buttonList[static_cast<std::size_t>(index)].imgHighlight, true);
      OnHoverButton(butObj);
      return;
    }
    ClearTouchModeButton();
  }
  // An empty answer means the build went through; otherwise it is the text shown to the player.
  // Without a chosen tile the build info is null.
  const std::string msg = BuildManager::BuildTower(index, hasBuildInfo ? &buildInfo : nullptr, pointerID);
  if (!msg.empty()) {
    UIMessage::DisplayMessage(msg);
    // The build info and the bar stay, so another tower can be tried on the same tile.
    return;
  }
  // The tile is used up: hover previews and the pie layout stop referring to it.
  hasBuildInfo = false;
  if (!dragNDrop) Hide_();
}

void UIBuildButton::OnHoverButton(engine::SceneObject* butObj) {
  const int index = GetButtonID(butObj);
  ShowTooltip(BuildManager::GetSampleTower(index));
  // The preview stands on the chosen tile and so needs its build info. Under drag and drop a hover
  // brings up the tooltip alone.
  if (!BuildManager::UseDragNDrop() && hasBuildInfo) BuildManager::ShowSampleTower(index, &buildInfo);
}

void UIBuildButton::OnExitButton(engine::SceneObject*) {
  HideTooltip();
  if (!BuildManager::UseDragNDrop()) BuildManager::ClearSampleTower();
}

void UIBuildButton::OnCancelBuildButton() { BuildManager::ExitDragNDrop(); }

void UIBuildButton::OnDragNDrop(bool flag) {
  // The group is set in OnStart, and under drag and drop only, so an event that comes before then
  // is ignored here.
  if (!BuildManager::UseDragNDrop() || !butCancelCanvasG) return;
  butCancelCanvasG->opacity = flag ? 1.0f : 0.0f;
  butCancelCanvasG->interactable = flag;
  // Hidden, it does not stand in the way of taps either.
  butCancelCanvasG->receivesPointer = flag;
}

void UIBuildButton::OnNewBuildableTower(UnitTower* tower) {
  if (buttonList.empty() || !tower) return;
  // The new button takes the next free index, which is right as long as the build manager has
  // added the tower at the end of its own list. With three buttons present it is named
  // BuildButton4.
  buttonList.push_back(UIButton::Clone(buttonList[0].rootObj.Get(),
                                       "BuildButton" + std::to_string(buttonList.size() + 1), {0, 0, 0}));
  UIButton& button = buttonList.back();
  if (button.imgIcon) button.imgIcon->sprite = tower->iconSprite;
  SetImageOn(button.imgHighlight, false);
  WireButton(button, false);
  // The clone was added after the cancel button, which goes back to the end of the sibling order.
  if (butCancelObj) butCancelObj->SetAsLastSibling();
  // The new button has no entry in buttonCosts_ until this runs.
  RefreshCosts();
}

// Compares scene objects by identity. An object that is not in the list answers 0, the first
// button's index.
int UIBuildButton::GetButtonID(engine::SceneObject* butObj) const {
  for (std::size_t i = 0; i < buttonList.size(); ++i) {
    if (buttonList[i].rootObj.Get() == butObj) return static_cast<int>(i);
  }
  return 0;
}

std::vector<engine::Vec3> UIBuildButton::GetPieMenuPos(int num, engine::Vec3 screenPos, float cutoff,
                                                       float size) {
  std::vector<engine::Vec3> positions;
  GetPieMenuPos(num, screenPos, cutoff, size, positions);
  return positions;
}

// Fills a vector of the caller's, so LayOutPie can reuse its storage from frame to frame.
void UIBuildButton::GetPieMenuPos(int num, engine::Vec3 screenPos, float cutoff, float size,
                                  std::vector<engine::Vec3>& out) {
  out.clear();
  if (num == 1) {
    out.push_back(screenPos + engine::Vec3{0, 50, 0});
    return;
  }
  // Also taken for 0, which still yields two positions; LayOutPie then has no buttons and reads
  // neither.
  if (num <= 2) {
    out.push_back(screenPos + engine::Vec3{50, 10, 0});
    out.push_back(screenPos + engine::Vec3{-50, 10, 0});
    return;
  }
  const float radius = static_cast<float>(num) * 0.35f * size;
  // With a gap, buttons sit on both ends of the arc, which makes num - 1 steps; on a full circle
  // that would put the last on top of the first, so num is used. Four buttons with cutoff 120 and
  // size 50 get radius 70 and step 80, at 60, 140, 220 and 300 degrees, which leaves the 120
  // degrees around straight below free.
  const float step = (360 - cutoff) / static_cast<float>(cutoff > 0 ? num - 1 : num);
  for (int i = 0; i < num; ++i) {
    // Counter-clockwise on screen from straight below.
    const float degrees = cutoff / 2 + step * static_cast<float>(i);
    const float radians = degrees * kPi / 180;
    out.push_back(screenPos + engine::Vec3{radius * std::sin(radians), -radius * std::cos(radians), 0});
  }
}

void UIBuildButton::ShowTooltip(UnitTower* tower) {
  if (!tower || !tooltipObj) return;
  SetLabel(lbTooltipName, tower->unitName);
  SetLabel(lbTooltipDesp, tower->desp);
  ShowAmounts(tooltipRscItemList, tower->GetCost(0), costColor, &unaffordableColor);
  if (tooltipCanvasG) tooltipCanvasG->opacity = 1;
  tooltipObj->SetActive(true);
  // Worked out on each showing, because the bar and the build point may have moved since the last
  // one.
  PlaceTooltip();
}

void UIBuildButton::HideTooltip() {
  if (tooltipCanvasG) tooltipCanvasG->opacity = 0;
  if (tooltipObj) tooltipObj->SetActive(false);
}

void UIBuildButton::ClearTouchModeButton() {
  if (currentButtonID >= 0 && currentButtonID < static_cast<int>(buttonList.size()))
    SetImageOn(buttonList[static_cast<std::size_t>(currentButtonID)].imgHighlight, false);
  currentButtonID = -1;
  // The null is harmless, as OnExitButton ignores its argument. It takes down the tooltip and,
  // outside drag and drop, the sample tower.
  OnExitButton(nullptr);
}

void UIBuildButton::RefreshCosts() {
  buttonCosts_.resize(buttonList.size());
  for (std::size_t i = 0; i < buttonList.size(); ++i) {
    UnitTower* sample = BuildManager::GetSampleTower(static_cast<int>(i));
    // Without a sample the cost is empty and the label blank. The label shows the first resource's
    // amount, while CanAfford is given the whole list.
    buttonCosts_[i] = sample ? sample->GetCost(0) : std::vector<int>{};
    SetLabel(buttonList[i].label, buttonCosts_[i].empty() ? "" : std::to_string(buttonCosts_[i][0]));
  }
  UpdateAffordability();
}

void UIBuildButton::UpdateAffordability() {
  // Bounded by both lists: buttonCosts_ is empty before the first RefreshCosts and one short while
  // a new button is being added.
  for (std::size_t i = 0; i < buttonList.size() && i < buttonCosts_.size(); ++i) {
    const bool affordable = CanAfford(buttonCosts_[i]);
    SetImageOn(buttonList[i].imgDisHighlight, !affordable);
    if (buttonList[i].label) buttonList[i].label->color = affordable ? costColor : unaffordableColor;
  }
}

bool UIBuildButton::BuildPointOnScreen(engine::Vec2& pixels) const {
  engine::Camera* camera = engine::Camera::Main();
  if (!hasBuildInfo || !camera) return false;
  const engine::Vec3 screen = camera->WorldToScreenPoint(buildInfo.position);
  // A point behind the camera also projects to some x and y, so the depth has to be checked. The
  // caller's pixels are written on success only.
  if (screen.z <= 0) return false;
  pixels = {screen.x, screen.y};
  return true;
}

void UIBuildButton::PlaceBar() {
  if (!layoutGroup || UIMainControl::UsePieMenu()) return;
  engine::GuiRect* bar = layoutGroup->Object().Get<engine::GuiRect>();
  engine::Vec2 point;
  if (!bar || !rectT || !BuildPointOnScreen(point)) return;
  // Along the bottom unless that covers the build point; then under the top of the screen.
  SetPanelPlace(rectT.Get(), {0, 0});
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0};
  bar->pivot = {0, 0};
  bar->position = {0, 0};
  // keepClear is in canvas units but the point is in pixels. GetScaleFactor turns pixels into
  // units, so its inverse goes the other way: at a factor of 0.5 a unit is 2 pixels, and a
  // keepClear of 40 becomes 80.
  const float pixelsPerUnit = 1 / UIMainControl::GetScaleFactor();
  if (!BoxOf(*bar).Contains(point, keepClear * pixelsPerUnit)) return;
  bar->anchorMin = {0, 1};
  bar->anchorMax = {1, 1};
  // PlaceTooltip recognises the raised bar by this pivot of 1, so the two have to change together.
  bar->pivot = {0, 1};
  bar->position = {0, -barTopOffset};
}

void UIBuildButton::PlaceTooltip() {
  engine::GuiRect* tip = tooltipObj ? tooltipObj->Get<engine::GuiRect>() : nullptr;
  engine::GuiCanvas* canvas = Object().GetInParent<engine::GuiCanvas>();
  if (!tip || !canvas) return;
  tip->position = tooltipHome_;
  engine::Vec2 point;
  const bool pointShown = BuildPointOnScreen(point);
  engine::GuiRect* bar = layoutGroup ? layoutGroup->Object().Get<engine::GuiRect>() : nullptr;
  // Under the pie the layout group is disabled, so no bar counts as an obstacle.
  const bool barShown = bar && layoutGroup->Enabled() && thisObj && thisObj->ActiveInHierarchy();
  const float pixelsPerUnit = 1 / UIMainControl::GetScaleFactor();
  const engine::Vec2 area = canvas->Size();
  // The scene's place first, then the other side, then the same two high up the screen.
  const engine::Vec2 mirrored{area.x - tooltipHome_.x - tip->size.x, tooltipHome_.y};
  // Below the top offset, and below the bar too if that is up there: a height of 600, an offset of
  // 50 and a tooltip 120 high give 430, or 350 under a bar 80 high.
  const float high = area.y - barTopOffset - tip->size.y - (barShown && bar->pivot.y == 1 ? bar->size.y : 0);
  const engine::Vec2 candidates[] = {tooltipHome_, mirrored, {tooltipHome_.x, high}, {mirrored.x, high}};
  for (engine::Vec2 at : candidates) {
    // BoxOf measures the rect where it stands, so a candidate has to be applied before it can be
    // tested. The first clear one simply stays.
    tip->position = at;
    const ScreenBox box = BoxOf(*tip);
    const bool coversPoint = pointShown && box.Contains(point, keepClear * pixelsPerUnit);
    const bool coversBar = barShown && box.Overlaps(BoxOf(*bar));
    if (!coversPoint && !coversBar) return;
  }
  // No place was clear: the scene's own is used, not the last one tried.
  tip->position = tooltipHome_;
}

void UIBuildButton::LayOutPie() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  // Pixels times the scale factor give the canvas units in which the buttons are placed.
  const engine::Vec3 screenPos =
      camera->WorldToScreenPoint(buildInfo.position) * UIMainControl::GetScaleFactor();
  GetPieMenuPos(static_cast<int>(activeButtonList.size()), screenPos, 120, 50, pieScratch_);
  for (std::size_t i = 0; i < activeButtonList.size(); ++i) {
    engine::GuiRect* rect = activeButtonList[i].rectT.Get();
    if (!rect) continue;
    // GetPieMenuPos yields at least one position per button, so the place off screen is a mere
    // fallback.
    rect->SetLocalPosition(i < pieScratch_.size() ? engine::Vec2{pieScratch_[i].x, pieScratch_[i].y}
                                                  : engine::Vec2{0, 9999});
  }
}

void UIBuildButton::OnFrame() {
  // Repeated each frame, so the buttons stay around the build point while the camera moves.
  if (!BuildManager::UseDragNDrop() && UIMainControl::UsePieMenu() && hasBuildInfo) LayOutPie();
}

}  // namespace game
