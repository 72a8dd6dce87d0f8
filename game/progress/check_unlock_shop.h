#pragma once
// The tower-unlock panel: for the laser, power-buff, ice and lightning towers, whether each is open
// and what opens it, and a popup telling how many coin packs are still to buy.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {
class GuiImage;
class GuiText;
class SceneObject;
}  // namespace engine

namespace game {

/// The unlock panel; slots 0 laser, 1 power buff, 2 ice, 3 lightning.
class CheckUnlockShop : public engine::Component {
  GARRISON_CLASS(CheckUnlockShop, engine::Component)
 public:
  std::vector<engine::Ref<engine::SceneObject>> ShopCanVas;  // shown when the slot's type is open
  std::vector<engine::Ref<engine::SceneObject>> BuyButton;
  std::vector<engine::Ref<engine::SceneObject>> TryButton;
  std::vector<engine::Ref<engine::GuiText>> TextBtn;
  std::vector<engine::Sprite> ListSpriteTower;  // the popup's pictures, one per purchase count
  engine::Ref<engine::GuiImage> TowerImages;
  engine::Ref<engine::GuiText> PurchaseTxt;
  engine::Ref<engine::SceneObject> PopupItem;

  /// The panel created last, or null.
  static CheckUnlockShop* CheckUnlockInit();

  /// Shows each slot as open or locked.
  void UpdateCheckUnlock();
  /// The purchase popup for a type that `NumTower` coin packs open.
  void OpenPopUp(int NumTower);

  void OnCreate() override;
};

}  // namespace game
