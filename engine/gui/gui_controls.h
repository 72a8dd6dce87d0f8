#pragma once
// Buttons and sliders: pointer handlers that run bound actions (from content) and listeners
// (from code). Both stop while they, or a group above them, are not interactable.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/gui/bound_action.h"
#include "engine/gui/gui_events.h"

namespace engine {

class GuiImage;
class GuiRect;

class GuiButton : public Component, public GuiPointerHandler {
  GARRISON_CLASS(GuiButton, Component)
 public:
  bool interactable = true;
  std::vector<BoundAction> onClick;

  /// Its own flag and every group above it.
  bool IsInteractable() const;
  /// Runs the bound actions, then the listeners (what a click does when interactable).
  void Click();
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  void OnPointerClick(const PointerEvent& e) override;

 private:
  std::vector<std::function<void()>> listeners_;
};

enum class GuiSliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
GARRISON_ENUM(GuiSliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

/// A slider: pressing or dragging sets the value from the pointer's place along it (min at the
/// start of `direction`).
class GuiSlider : public Component, public GuiPointerHandler {
  GARRISON_CLASS(GuiSlider, Component)
 public:
  float min = 0;
  float max = 1;
  float value = 0;
  bool wholeNumbers = false;
  bool interactable = true;
  GuiSliderDirection direction = GuiSliderDirection::LeftToRight;
  std::vector<BoundValueAction> onChange;
  /// Optional visuals kept in step with the value: an image whose fill shows it, and a handle
  /// whose anchors move along the slider (x, or y for the vertical directions).
  Ref<GuiImage> fillImage;
  Ref<GuiRect> handle;

  bool IsInteractable() const;
  /// Clamps (and rounds, for whole numbers); on a change runs onChange and the listeners.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// Where the value lies between min and max, 0..1.
  float NormalizedValue() const;
  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

  void OnStart() override { Sync(); }
  void OnLateFrame() override { Sync(); }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;

 private:
  float Fit(float v) const;
  void Sync();
  void FollowPointer(const PointerEvent& e);
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
