#pragma once
// Forwards the pointer events of one interface element to the panel that owns it: enter, exit,
// press and release, each with the element's root object (and, for press and release, the pointer
// that did it: -1 the mouse, 0... fingers). A panel adds one per button with UIObject::SetCallback;
// an empty callback is skipped. The callbacks are code, so a copied element starts without them.

#include <functional>

#include "engine/core/component.h"
#include "engine/gui/gui_events.h"

namespace game {

/// Called with the element's root object.
using Callback = std::function<void(engine::SceneObject* uiObj)>;
/// Called with the element's root object and the pointer that pressed or released it.
using CallbackInputDependent = std::function<void(engine::SceneObject* uiObj, int pointerID)>;

class UIItemCallback : public engine::Component, public engine::GuiPointerHandler {
  GARRISON_CLASS(UIItemCallback, engine::Component)
 public:
  Callback enterCB;
  Callback exitCB;
  CallbackInputDependent downCB;
  CallbackInputDependent upCB;
  engine::Ref<engine::SceneObject> thisObj;

  void SetEnterCallback(Callback callback) { enterCB = std::move(callback); }
  void SetExitCallback(Callback callback) { exitCB = std::move(callback); }
  void SetDownCallback(CallbackInputDependent callback) { downCB = std::move(callback); }
  void SetUpCallback(CallbackInputDependent callback) { upCB = std::move(callback); }

  void OnCreate() override;
  void OnPointerEnter(const engine::PointerEvent& e) override;
  void OnPointerExit(const engine::PointerEvent& e) override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace game
