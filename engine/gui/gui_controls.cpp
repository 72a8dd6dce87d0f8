/*
 * Runs the button's and slider's reactions to pointer input. A click reaches the button's actions
 * and listeners only when its own flag, its active state and the groups above it allow it. A
 * slider turns a press or drag into a place along its rectangle, fits that to its range, stores
 * it, updates its visuals and then notifies. Sync rebuilds the visuals from the value, so it has
 * to follow each change of value.
 */
#include "engine/gui/gui_controls.h"

#include <cmath>

#include "engine/gui/gui_graphics.h"
#include "engine/gui/gui_group.h"
#include "engine/gui/gui_rect.h"
#include "engine/math/vector_math.h"

namespace engine {

bool GuiButton::IsInteractable() const {
  return interactable && IsActive() && GuiGroup::InteractableAt(Object());
}

void GuiButton::Click() {
  // Copies: an action may rewire this button.
  std::vector<BoundAction> actions = onClick;
  for (const BoundAction& a : actions) a.Invoke();
  // Copied only after the actions have run, so a listener added by an action is heard in this same
  // click.
  std::vector<std::function<void()>> listeners = listeners_;
  for (auto& l : listeners) l();
}

// The check sits here and not in Click, so a direct call to Click runs the actions on a
// non-interactable button too.
void GuiButton::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Click();
}

bool GuiSlider::IsInteractable() const {
  return interactable && IsActive() && GuiGroup::InteractableAt(Object());
}

// The limits are sorted first, so a slider whose min exceeds its max still clamps properly.
float GuiSlider::Fit(float v) const {
  float lo = std::min(min, max), hi = std::max(min, max);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void GuiSlider::SetValueWithoutNotify(float v) {
  value = Fit(v);
  Sync();
}

// A value that fits to the current one notifies nobody, which also ends loops where a listener
// sets the same value again. The new value and visuals are in place before anything is told.
void GuiSlider::SetValue(float v) {
  float fitted = Fit(v);
  if (fitted == value) return;
  value = fitted;
  Sync();
  std::vector<BoundValueAction> actions = onChange;
  // Actions get a pointer to the live member: if one sets the slider again, those after it see the
  // newer value.
  for (const BoundValueAction& a : actions) a.Invoke(&value);
  std::vector<std::function<void(float)>> listeners = listeners_;
  for (auto& l : listeners) l(value);
}

// Equal limits give 0 instead of dividing by zero. A descending range works as well: min 10, max
// 0, value 2.5 gives -7.5 / -10 = 0.75.
float GuiSlider::NormalizedValue() const { return max == min ? 0 : Clamp01((value - min) / (max - min)); }

void GuiSlider::Sync() {
  float t = NormalizedValue();
  if (GuiImage* fill = fillImage.Get()) fill->fill = t;
  bool vertical =
      direction == GuiSliderDirection::BottomToTop || direction == GuiSliderDirection::TopToBottom;
  bool reversed =
      direction == GuiSliderDirection::RightToLeft || direction == GuiSliderDirection::TopToBottom;
  if (GuiRect* h = handle.Get()) {
    int axis = vertical ? 1 : 0;
    // Both anchors take the same place, so they mark a point and not a span; the other axis keeps
    // its anchors.
    h->anchorMin[axis] = h->anchorMax[axis] = reversed ? 1 - t : t;
  }
}

void GuiSlider::FollowPointer(const PointerEvent& e) {
  if (!IsInteractable()) return;
  std::optional<GuiPlacement> p = PlacementOf(Object());
  Vec2 local;
  bool vertical =
      direction == GuiSliderDirection::BottomToTop || direction == GuiSliderDirection::TopToBottom;
  bool reversed =
      direction == GuiSliderDirection::RightToLeft || direction == GuiSliderDirection::TopToBottom;
  int axis = vertical ? 1 : 0;
  // No placement, no length along the axis or a transform that can't be inverted leaves the value
  // as it was.
  if (!p || p->size[axis] <= 0 || !p->toScreen.Invert(e.position, local)) return;
  // With a length of 200 and a local minimum of -100, a pointer at local 50 gives 150 / 200 =
  // 0.75; reversed, 0.25. For a range of 0 to 10 that sets 7.5 or 2.5.
  float t = Clamp01((local[axis] - p->LocalMin()[axis]) / p->size[axis]);
  if (reversed) t = 1 - t;
  SetValue(min + (max - min) * t);
}

void GuiSlider::OnPointerDown(const PointerEvent& e) { FollowPointer(e); }
void GuiSlider::OnPointerDrag(const PointerEvent& e) { FollowPointer(e); }

GARRISON_REGISTER(GuiButton) {
  r.Field("interactable", &GuiButton::interactable);
  r.Field("onClick", &GuiButton::onClick);
  r.Op("Click", &GuiButton::Click);
}

GARRISON_REGISTER(GuiSlider) {
  r.Field("min", &GuiSlider::min);
  r.Field("max", &GuiSlider::max);
  r.Field("value", &GuiSlider::value);
  r.Field("wholeNumbers", &GuiSlider::wholeNumbers);
  r.Field("interactable", &GuiSlider::interactable);
  r.Field("direction", &GuiSlider::direction);
  r.Field("onChange", &GuiSlider::onChange);
  r.Field("fillImage", &GuiSlider::fillImage);
  r.Field("handle", &GuiSlider::handle);
  r.Op("SetValue", &GuiSlider::SetValue);
}

}  // namespace engine
