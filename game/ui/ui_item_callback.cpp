/*
 * Passes the element's own object to whichever callbacks are set, so one panel function can serve
 * many elements and tell them apart.
 */
#include "game/ui/ui_item_callback.h"

namespace game {

GARRISON_REGISTER(UIItemCallback) { r.Field("thisObj", &UIItemCallback::thisObj); }

// Replaces any thisObj loaded from the scene with this component's own object.
void UIItemCallback::OnCreate() { thisObj = &Object(); }

void UIItemCallback::OnPointerEnter(const engine::PointerEvent&) {
  if (enterCB) enterCB(thisObj.Get());
}

void UIItemCallback::OnPointerExit(const engine::PointerEvent&) {
  if (exitCB) exitCB(thisObj.Get());
}

void UIItemCallback::OnPointerDown(const engine::PointerEvent& e) {
  if (downCB) downCB(thisObj.Get(), e.pointerId);
}

void UIItemCallback::OnPointerUp(const engine::PointerEvent& e) {
  if (upCB) upCB(thisObj.Get(), e.pointerId);
}

}  // namespace game
