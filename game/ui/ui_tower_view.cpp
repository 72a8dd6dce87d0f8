/*
 * Drives the tower panel from the selected tower, the tower and resource events, and button input.
 * Show_ stores the tower in currentTower, which the other methods read and which doubles as the
 * sign that the panel is open; UpdateDisplay then fills the labels and buttons. Hide_ clears it,
 * fades the panel and parks it off screen after a delay. OnCreate builds the button wrappers that
 * OnStart gives callbacks, with a separate set for touch mode, where currentState holds the action
 * awaiting a second tap. OnFrame handles what no event here reports: the panel's side, the end of
 * construction and the Escape key.
 */
#include "game/ui/ui_tower_view.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/display/camera.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/math/text_format.h"
#include "engine/math/vector_math.h"
#include "game/build/unit_tower.h"
#include "game/core/fps_control.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/resources/resource_manager.h"
#include "game/ui/ui_main_control.h"
#include "game/ui/ui_message.h"

namespace game {

namespace {

engine::Ref<UITowerView> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

// The parking place of a hidden panel: it stays active and is moved far off instead of being
// switched off.
constexpr engine::Vec2 kAway{0, 9999};

// Matches the whole name, so with the stem "Ice Tower " the name "Ice Tower 4" passes, while "Ice
// Tower 5" and "Ice Tower 10" do not.
bool NamedOneToFour(const std::string& name, const std::string& stem) {
  for (int tier = 1; tier <= 4; ++tier)
    if (name == stem + std::to_string(tier)) return true;
  return false;
}

// The share of its speed a slow takes, as a whole percentage (halves to the even neighbour).
std::string SlowPercent(const Slow& slow) {
  // The multiplier is the share of speed that is kept: 0.75 gives 100 - 75, shown as 25.
  return std::to_string(engine::RoundToInt(100 - 100 * slow.slowMultiplier));
}

// Hides through the group and leaves the object active. Other methods read these values back:
// OnHoverUpgradeButton wants an opacity of exactly 1, and OnUpgradeButton wants interactable.
void SetShown(engine::GuiGroup* group, bool shown) {
  if (!group) return;
  group->opacity = shown ? 1.0f : 0.0f;
  group->interactable = shown;
  group->receivesPointer = shown;
}

// Whether the level's first-person control could take this tower's weapon. The weapon list is
// the first-person code's; until it lands a tower with a weapon of its own qualifies.
bool FirstPersonAvailable(const UnitTower& tower) {
  return FPSControl::ActiveInScene() && !tower.disableFPS && tower.FPSWeaponID != -1;
}

}  // namespace

// The choice rests on the tower's name alone, so renaming a slow or ice tower sends it to
// GetDespStats. Ice towers get a damage line before the slow figures; slow towers get only the
// figures.
std::string TowerStatText(UnitTower& tower) {
  const std::string& name = tower.unitName;
  const bool slowTower = NamedOneToFour(name, "Slow Tower ");
  const bool iceTower = NamedOneToFour(name, "Ice Tower ");
  if (!slowTower && !iceTower) return tower.GetDespStats();
  const Slow slow = tower.GetSlow();
  std::string text;
  if (iceTower)
    text = "Damage: " + std::to_string(engine::RoundToInt(tower.GetDamageMin())) + "-" +
           std::to_string(engine::RoundToInt(tower.GetDamageMax())) + "\n";
  return text + "Slow Target:    " + SlowPercent(slow) +
         "%\nCooldown:   " + engine::FormatShortest(tower.GetCooldown()) + "s\n\nSlows target for " +
         engine::FormatShortest(slow.duration) + "s";
}

GARRISON_REGISTER(UITowerView) {
  r.Field("thisObj", &UITowerView::thisObj);
  r.Field("canvasGroup", &UITowerView::canvasGroup);
  r.Field("currentState", &UITowerView::currentState);
  r.Field("currentUpgradeIndex", &UITowerView::currentUpgradeIndex);
  r.Field("currentTower", &UITowerView::currentTower);
  r.Field("towerPanelRectT", &UITowerView::towerPanelRectT);
  r.Field("towerPanelPosX", &UITowerView::towerPanelPosX);
  r.Field("lbTowerName", &UITowerView::lbTowerName);
  r.Field("lbTowerLevel", &UITowerView::lbTowerLevel);
  r.Field("lbTowerDesp1", &UITowerView::lbTowerDesp1);
  r.Field("lbTowerDesp2", &UITowerView::lbTowerDesp2);
  r.Field("butUpgradeObj1", &UITowerView::butUpgradeObj1);
  r.Field("butUpgradeObj2", &UITowerView::butUpgradeObj2);
  r.Field("butSellObj", &UITowerView::butSellObj);
  r.Field("butFPSObj", &UITowerView::butFPSObj);
  r.Field("butSell", &UITowerView::butSell);
  r.Field("butUpgrade1", &UITowerView::butUpgrade1);
  r.Field("butUpgrade2", &UITowerView::butUpgrade2);
  r.Field("SaleText", &UITowerView::SaleText);
  r.Field("UpgradeTxt", &UITowerView::UpgradeTxt);
  r.Field("butUpgrade1Canvas", &UITowerView::butUpgrade1Canvas);
  r.Field("butUpgrade2Canvas", &UITowerView::butUpgrade2Canvas);
  r.Field("directionControlObj", &UITowerView::directionControlObj);
  r.Field("sliderDrection", &UITowerView::sliderDrection);
  r.Field("rscPanelObj", &UITowerView::rscPanelObj);
  r.Field("rscItemList", &UITowerView::rscItemList);
  r.Field("towerInConstruction", &UITowerView::towerInConstruction);
  r.Field("costColor", &UITowerView::costColor);
  r.Field("unaffordableColor", &UITowerView::unaffordableColor);
  r.StaticOp("GetInstance", &UITowerView::GetInstance);
  r.StaticOp("IsOn", &UITowerView::IsOn);
  r.StaticOp("Show", &UITowerView::Show);
  r.StaticOp("Hide", &UITowerView::Hide);
  // The underscored names reach the member versions, which act on this panel; the plain Show and
  // Hide above are static and go through the instance.
  r.Op("_Show", &UITowerView::Show_);
  r.Op("_Hide", &UITowerView::Hide_);
  r.Op("OnSellButton", &UITowerView::OnSellButton);
  r.Op("OnUpgradeButton1", &UITowerView::OnUpgradeButton1);
  r.Op("OnUpgradeButton2", &UITowerView::OnUpgradeButton2);
  r.Op("OnUpgradeButton", &UITowerView::OnUpgradeButton);
  r.Op("OnHoverSellButton", &UITowerView::OnHoverSellButton);
  r.Op("OnExitSellButton", &UITowerView::OnExitSellButton);
  r.Op("OnHoverUpgradeButton1", &UITowerView::OnHoverUpgradeButton1);
  r.Op("OnHoverUpgradeButton2", &UITowerView::OnHoverUpgradeButton2);
  r.Op("OnHoverUpgradeButton", &UITowerView::OnHoverUpgradeButton);
  r.Op("OnExitUpgradeButton", &UITowerView::OnExitUpgradeButton);
  r.Op("UpdateResourcePanel", &UITowerView::UpdateResourcePanel);
  r.Op("OnFPSButton", &UITowerView::OnFPSButton);
  r.Op("OnDirectionSlider", &UITowerView::OnDirectionSlider);
  r.Op("ClearState", &UITowerView::ClearState);
  r.Op("SetCurrentStateToTwo", &UITowerView::SetCurrentStateToTwo);
  r.Op("UpdateDisplay", &UITowerView::UpdateDisplay);
  r.Op("UpdateUpgradeButton", &UITowerView::UpdateUpgradeButton);
  r.Op("OnRemoveTower", &UITowerView::OnRemoveTower);
}

UITowerView* UITowerView::Instance() { return instance.Get(); }

// Hide_ clears currentTower at once, so this is already false while the panel is still fading out.
bool UITowerView::IsOn() { return instance && instance->currentTower; }

void UITowerView::Show(UnitTower* tower) {
  if (instance) instance->Show_(tower);
}

void UITowerView::Hide() {
  if (instance) instance->Hide_();
}

void UITowerView::OnCreate() {
  if (!instance) instance = this;
  thisT = &GetTransform();
  thisObj = &Object();
  canvasGroup = Object().Get<engine::GuiGroup>();
  if (!canvasGroup) canvasGroup = Object().Add<engine::GuiGroup>();
  // The panel starts both transparent and parked, the state that Show_ expects to fade in from.
  canvasGroup->opacity = 0;
  SetPanelPlace(Object().Get<engine::GuiRect>(), kAway);
  if (butUpgradeObj1) butUpgrade1Canvas = butUpgradeObj1->Get<engine::GuiGroup>();
  if (butUpgradeObj2) butUpgrade2Canvas = butUpgradeObj2->Get<engine::GuiGroup>();
  butSell = UIButton(butSellObj.Get());
  butUpgrade1 = UIButton(butUpgradeObj1.Get());
  butUpgrade2 = UIButton(butUpgradeObj2.Get());
}

void UITowerView::OnActivate() {
  GARN::onTowerUpgradingE.Subscribe<&UITowerView::OnTowerUpgrading>(this);
  GARN::onTowerDestroyedE.Subscribe<&UITowerView::OnRemoveTower>(this);
  GARN::onTowerSoldE.Subscribe<&UITowerView::OnRemoveTower>(this);
  GARN::onResourceE.Subscribe<&UITowerView::OnResource>(this);
}

void UITowerView::OnDeactivate() {
  GARN::onTowerUpgradingE.Unsubscribe<&UITowerView::OnTowerUpgrading>(this);
  GARN::onTowerDestroyedE.Unsubscribe<&UITowerView::OnRemoveTower>(this);
  GARN::onTowerSoldE.Unsubscribe<&UITowerView::OnRemoveTower>(this);
  GARN::onResourceE.Unsubscribe<&UITowerView::OnResource>(this);
}

void UITowerView::OnStart() {
  BuildResourceItems(rscItemList);
  SetRscPanelShown(false);
  // The x set in the scene is kept as the reference, since OnFrame overwrites the panel's position
  // with this value or its negative.
  if (towerPanelRectT) towerPanelPosX = towerPanelRectT->LocalPosition().x;
  using Obj = engine::SceneObject*;
  auto sell = [this](Obj obj, int id) { OnSellButton(obj, id); };
  auto up1 = [this](Obj obj, int id) { OnUpgradeButton1(obj, id); };
  auto up2 = [this](Obj obj, int id) { OnUpgradeButton2(obj, id); };
  // Touch mode registers no enter or exit callbacks; the first tap calls the hover methods itself
  // to show the amounts.
  if (UIMainControl::InTouchMode()) {
    butSell.SetCallback(nullptr, nullptr, sell, nullptr);
    butUpgrade1.SetCallback(nullptr, nullptr, up1, nullptr);
    butUpgrade2.SetCallback(nullptr, nullptr, up2, nullptr);
  } else {
    auto exitUpgrade = [this](Obj obj) { OnExitUpgradeButton(obj); };
    butSell.SetCallback([this](Obj obj) { OnHoverSellButton(obj); },
                        [this](Obj obj) { OnExitSellButton(obj); }, sell, nullptr);
    butUpgrade1.SetCallback([this](Obj obj) { OnHoverUpgradeButton1(obj); }, exitUpgrade, up1, nullptr);
    butUpgrade2.SetCallback([this](Obj obj) { OnHoverUpgradeButton2(obj); }, exitUpgrade, up2, nullptr);
  }
  ClearState();
  if (sliderDrection) sliderDrection->AddListener([this](float) { OnDirectionSlider(); });
}

void UITowerView::Show_(UnitTower* tower) {
  // Outdates any MoveAwayRoutine still waiting. If a hide started one with generation 3 and a show
  // follows within the 0.25 s, the counter is 4 when it wakes, and the panel stays where it is.
  ++hideGeneration_;
  if (UIMainControl::InTouchMode()) {
    ClearState();
    SetRscPanelShown(false);
  }
  // Must be read before currentTower is replaced. Switching straight from one tower to another
  // then refreshes the panel without fading it in again.
  const bool shownBefore = static_cast<bool>(currentTower);
  currentTower = tower;
  UpdateDisplay();
  SetPanelPlace(Object().Get<engine::GuiRect>(), {0, 0});
  if (!shownBefore) UIMainControl::FadeIn(canvasGroup.Get(), 0.25f, thisObj.Get());
}

void UITowerView::Hide_() {
  if (!Object().ActiveInHierarchy()) return;
  // Cleared before the selection is dropped, so IsOn is already false when SelectTower runs.
  currentTower = nullptr;
  GameControl::SelectTower(nullptr);
  UIMainControl::FadeOut(canvasGroup.Get(), 0.25f);
  StartRoutine(MoveAwayRoutine(hideGeneration_));
}

engine::Routine UITowerView::MoveAwayRoutine(int generation) {
  // The same 0.25 as the fade in Hide_, so the panel fades in place before it is moved away.
  co_await engine::Seconds(0.25);
  if (generation != hideGeneration_) co_return;
  SetPanelPlace(Object().Get<engine::GuiRect>(), kAway);
}

void UITowerView::UpdateDisplay() {
  UnitTower* tower = currentTower.Get();
  if (!tower) return;
  SetLabel(lbTowerName, tower->unitName);
  SetLabel(lbTowerLevel, "lvl" + std::to_string(tower->level));
  SetLabel(lbTowerDesp1, TowerStatText(*tower));
  SetLabel(lbTowerDesp2, tower->desp);
  // The label by the button is written only when there is exactly one upgrade, and it shows just
  // the first resource's amount. The resource panel lists the full price on hover or first tap.
  if (tower->ReadyToBeUpgrade() == 1) {
    const std::vector<int> cost = tower->GetCost(0);
    SetLabel(UpgradeTxt, cost.empty() ? "" : std::to_string(cost[0]));
  }
  const std::vector<int> refund = tower->GetValue();
  SetLabel(SaleText, refund.empty() ? "" : std::to_string(refund[0]));
  // Set without notifying, so that showing a tower does not run OnDirectionSlider and turn the
  // tower to a truncated angle.
  if (sliderDrection) sliderDrection->SetValueWithoutNotify(tower->dirScanAngle);
  if (directionControlObj) directionControlObj->SetActive(tower->directionalTargeting);
  UpdateUpgradeButton();
  if (butSellObj) butSellObj->SetActive(tower->canBeSold);
  if (butFPSObj) butFPSObj->SetActive(FirstPersonAvailable(*tower));
}

void UITowerView::UpdateUpgradeButton() {
  UnitTower* tower = currentTower.Get();
  if (!tower) return;
  if (tower->IsInConstruction()) {
    // OnFrame watches this flag and calls this method again once construction is over, which
    // brings the buttons back.
    towerInConstruction = true;
    SetShown(butUpgrade1Canvas.Get(), false);
    SetShown(butUpgrade2Canvas.Get(), false);
    return;
  }
  // Has to be cleared before UpdateUpgradeAffordability, which returns early while the flag is
  // set.
  towerInConstruction = false;
  const int options = tower->ReadyToBeUpgrade();
  // One option shows the first button only, two show both, and none hides both.
  SetShown(butUpgrade1Canvas.Get(), options > 0);
  SetShown(butUpgrade2Canvas.Get(), options > 1);
  UpdateUpgradeAffordability();
}

void UITowerView::UpdateUpgradeAffordability() {
  UnitTower* tower = currentTower.Get();
  if (!tower || towerInConstruction) return;
  const int options = tower->ReadyToBeUpgrade();
  for (int i = 0; i < 2; ++i) {
    // An index past the last option counts as affordable, which skips GetCost for an upgrade that
    // does not exist and leaves the button ungreyed.
    const bool affordable = i >= options || CanAfford(tower->GetCost(i));
    SetImageOn(UpgradeButton(i)->imgDisHighlight, !affordable);
  }
  if (UpgradeTxt)
    UpgradeTxt->color = options == 1 && !CanAfford(tower->GetCost(0)) ? unaffordableColor : costColor;
}

void UITowerView::OnSellButton(engine::SceneObject*, int) {
  if (UIMainControl::InTouchMode()) {
    // Taken before ClearState resets it to 0. A first tap finds 0 (or 2, with an upgrade pending),
    // shows the refund and stops with 1; the second finds 1 and goes on to sell.
    const int was = currentState;
    ClearState();
    if (was != 1) {
      OnHoverSellButton(nullptr);
      currentState = 1;
      SetImageOn(butSell.imgHighlight, true);
      return;
    }
    SetRscPanelShown(false);
  }
  if (UnitTower* tower = currentTower.Get(); tower && tower->canBeSold) tower->UnBuild();
  Hide();
}

void UITowerView::OnUpgradeButton(int index) {
  if (index == 0 || index == 1) {
    engine::GuiGroup* group = UpgradeCanvas(index);
    // A hidden button is not interactable, so a press during construction or without an upgrade
    // ends here.
    if (group && !group->interactable) return;
  }
  if (UIMainControl::InTouchMode()) {
    if (currentState != 2) {
      currentState = 2;
      SetCurrentStateToTwo(index);
      return;
    }
    // Tapping the other upgrade moves the confirmation instead of buying: after a tap on 0, a tap
    // on 1 only arms 1, and a second tap on 1 upgrades.
    if (index != currentUpgradeIndex) {
      SetCurrentStateToTwo(index);
      return;
    }
    ClearState();
    SetRscPanelShown(false);
  }
  UnitTower* tower = currentTower.Get();
  if (!tower) return;
  // An empty string means there is nothing to report. The panel is left open, and OnTowerUpgrading
  // shows it again for the tower the event passes.
  const std::string reason = tower->Upgrade(index);
  if (!reason.empty()) UIMessage::DisplayMessage(reason);
}

void UITowerView::OnHoverSellButton(engine::SceneObject*) {
  if (!currentTower) return;
  UpdateResourcePanel(currentTower->GetValue());
  SetRscPanelShown(true);
}

void UITowerView::OnExitSellButton(engine::SceneObject*) { SetRscPanelShown(false); }

void UITowerView::OnHoverUpgradeButton(int index) {
  engine::GuiGroup* group = UpgradeCanvas(index);
  if (!currentTower || !group || group->opacity != 1) return;
  const std::vector<int> cost = currentTower->GetCost(index);
  // A price passes the unaffordable colour as well; the refund in UpdateResourcePanel passes only
  // costColor.
  ShowAmounts(rscItemList, cost, costColor, &unaffordableColor);
  SetRscPanelShown(true);
}

void UITowerView::OnExitUpgradeButton(engine::SceneObject*) { SetRscPanelShown(false); }

void UITowerView::UpdateResourcePanel(const std::vector<int>& costList) {
  ShowAmounts(rscItemList, costList, costColor);
}

void UITowerView::OnFPSButton() {
  // Taking over the tower's weapon is the first-person control's; it is told here once it can.
  Hide_();
}

void UITowerView::OnDirectionSlider() {
  // The fraction is cut toward zero, so a slider at 37.9 sets an angle of 37.
  if (UnitTower* tower = currentTower.Get(); tower && sliderDrection)
    tower->ChangeScanAngle(std::trunc(sliderDrection->value));
}

// currentUpgradeIndex keeps its old value, which does no harm because OnUpgradeButton looks at it
// only when currentState is 2.
void UITowerView::ClearState() {
  currentState = 0;
  SetImageOn(butSell.imgHighlight, false);
  SetImageOn(butUpgrade1.imgHighlight, false);
  SetImageOn(butUpgrade2.imgHighlight, false);
}

// Leaves currentState alone; OnUpgradeButton sets it to 2 before the first call. An index other
// than 0 highlights the second button.
void UITowerView::SetCurrentStateToTwo(int index) {
  SetImageOn(butSell.imgHighlight, false);
  OnHoverUpgradeButton(index);
  currentUpgradeIndex = index;
  SetImageOn(UpgradeButton(index == 0 ? 0 : 1)->imgHighlight, true);
}

void UITowerView::OnRemoveTower(UnitTower* tower) {
  // The null test matters: with no tower shown, a null argument would equal the empty currentTower
  // and trigger a hide.
  if (tower && currentTower.Get() == tower) Hide();
}

void UITowerView::SetRscPanelShown(bool shown) {
  if (rscPanelObj) rscPanelObj->SetActive(shown);
}

void UITowerView::OnFrame() {
  UnitTower* tower = currentTower.Get();
  if (!tower) return;
  if (towerPanelRectT) {
    if (engine::Camera* camera = engine::Camera::Main()) {
      const float towerX = camera->WorldToScreenPoint(tower->GetTransform().Position()).x;
      // The side is chosen from the tower's place on screen in each frame, so it follows camera
      // movement. On a screen 1920 wide, a tower at 1200 is past 960 and gets the negated x; one
      // at exactly 960 keeps the scene's x.
      const float x =
          towerX > static_cast<float>(engine::Screen::Width() / 2) ? -towerPanelPosX : towerPanelPosX;
      towerPanelRectT->SetLocalPosition({x, towerPanelRectT->LocalPosition().y});
    }
  }
  if (towerInConstruction && !tower->IsInConstruction()) UpdateUpgradeButton();
  if (engine::Input::GetKeyDown(engine::Key::Escape)) Hide_();
}

}  // namespace game
