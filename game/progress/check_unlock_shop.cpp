/*
 * Draws the tower-unlock panel from the saved unlock flags and fills the coin-pack popup from the
 * saved purchase count. The panel is refreshed at creation and on UpdateCheckUnlock, so code that
 * changes a flag while it is on screen has to call that again, reaching the panel through
 * CheckUnlockInit. The popup's count is read afresh at each opening.
 */
#include "game/progress/check_unlock_shop.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/gui/gui_graphics.h"
#include "game/progress/key_save.h"
#include "game/progress/tower_unlock.h"
#include "platform/platform.h"

namespace game {

namespace {

engine::Ref<CheckUnlockShop> lastPanel;
// The panel reference is static and not tied to one scene object, so a reset is registered to
// clear it.
const engine::StaticReset resetLastPanel([] { lastPanel.Reset(); });

struct SlotTexts {
  const char* open;
  const char* locked;
};

// Indexed by the same slot number as kTowerLocks and the panel's lists; reordering one of them
// alone would pair a tower with another's text.
constexpr SlotTexts kSlotTexts[4] = {
    {"High Damage", "Unlock At level 6"},
    {"Increases Damage to all tower In range", "Collect 30 Stars To Unlock"},
    {"Damage & Slow Targets (Aoe)", "Collect 45 Stars To Unlock"},
    {"High Damage (Aoe)", "Collect 60 Stars To Unlock"},
};

// The panel's lists are authored per scene: a slot a list lacks is left alone.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
  return i < list.size() ? list[i].Get() : nullptr;
}

// Accepts null, so the result of At can be passed straight in.
void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

GARRISON_REGISTER(CheckUnlockShop) {
  r.Field("ShopCanVas", &CheckUnlockShop::ShopCanVas);
  r.Field("BuyButton", &CheckUnlockShop::BuyButton);
  r.Field("TryButton", &CheckUnlockShop::TryButton);
  r.Field("TextBtn", &CheckUnlockShop::TextBtn);
  r.Field("ListSpriteTower", &CheckUnlockShop::ListSpriteTower);
  r.Field("TowerImages", &CheckUnlockShop::TowerImages);
  r.Field("PurchaseTxt", &CheckUnlockShop::PurchaseTxt);
  r.Field("PopupItem", &CheckUnlockShop::PopupItem);
  r.StaticOp("CheckUnlockInit", &CheckUnlockShop::CheckUnlockInit);
  r.Op("UpdateCheckUnlock", &CheckUnlockShop::UpdateCheckUnlock);
  r.Op("OpenPopUp", &CheckUnlockShop::OpenPopUp);
}

CheckUnlockShop* CheckUnlockShop::CheckUnlockInit() { return lastPanel.Get(); }

void CheckUnlockShop::OnCreate() {
  UpdateCheckUnlock();
  // A later panel replaces an earlier one here, so CheckUnlockInit follows the newest.
  lastPanel = this;
}

void CheckUnlockShop::UpdateCheckUnlock() {
  platform::SaveStore& saves = platform::Platform::Get().Saves();
  for (std::size_t i = 0; i < 4; ++i) {
    const bool open = saves.LoadBool(kTowerLocks[i].key);
    if (engine::GuiText* text = At(TextBtn, i)) text->text = open ? kSlotTexts[i].open : kSlotTexts[i].locked;
    Show(At(ShopCanVas, i), open);
    // The laser opens by level alone: its buy and try buttons stay as the scene has them.
    if (i == 0 && !open) continue;
    Show(At(BuyButton, i), !open);
    Show(At(TryButton, i), !open);
  }
}

// Here NumTower is a purchase count from 1 to 3, not a panel slot: the power buff in slot 1 asks
// for one pack, ice in slot 2 for two.
void CheckUnlockShop::OpenPopUp(int NumTower) {
  const int bought = platform::Platform::Get().Saves().LoadInt(KeySave::KeyPurchaseNum);
  std::string text;
  switch (NumTower) {
    case 1:
      text = "Purchase 1 time anuy coins pack to nlock !\n(01  Left)";
      break;
    case 2:
      // The zero is a fixed character before the remaining count: with one pack bought, this shows
      // "01  Left" and the case for three shows "02  Left".
      text = "Purchase 2 time any coins pack to unlock !\n(0" + std::to_string(2 - bought) + "  Left)";
      break;
    case 3:
      text = "Purchase 3 time any coins pack to unlock !\n(0" + std::to_string(3 - bought) + "  Left)";
      break;
    default:
      break;
  }
  // For a NumTower outside 1 to 3 the text is empty, so no picture index is computed and the popup
  // opens with the picture and text it already had.
  if (!text.empty()) {
    const std::size_t picture = static_cast<std::size_t>(NumTower - 1);
    if (TowerImages && picture < ListSpriteTower.size()) TowerImages->sprite = ListSpriteTower[picture];
    if (PurchaseTxt) PurchaseTxt->text = text;
  }
  if (PopupItem) PopupItem->SetActive(true);
}

}  // namespace game
