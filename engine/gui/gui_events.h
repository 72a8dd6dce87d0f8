#pragma once
// Pointer events for the interface. Each frame, right after the input snapshot, the pointers
// (the mouse as pointer -1 with its left button, fingers by finger id) are hit-tested against
// the interface and the events go to the nearest object, from the topmost hit up through its
// parents, that carries a handler (a component implementing GuiPointerHandler). Every active
// handler on that object hears the event.
//
//   mouse:  enter/exit as the handler under it changes; down on press, up to the pressed handler
//           on release, then click when the release is still over it.
//   touch:  enter and down when the finger begins; up, click (when it ends over the same handler
//           and was not cancelled) and exit when it ends.
//   drag:   while pressed, each frame the pointer moves, to the pressed handler.
//
// A GuiEvents component in the scene turns the dispatch on (several count once). The queries
// below work with or without one.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

/// What a handler is told.
struct PointerEvent {
  int pointerId = -1;                // -1 the mouse, 0... finger ids
  Vec2 position{0, 0};               // screen pixels
  SceneObject* hitObject = nullptr;  // the object actually hit (may be a child of the handler's)
};

/// Implemented by components that want pointer events (alongside Component).
class GuiPointerHandler {
 public:
  virtual ~GuiPointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
};

/// Pointer callbacks set from code on an object (not saved in content or copied with templates).
class GuiPointerCallbacks : public Component, public GuiPointerHandler {
  GARRISON_CLASS(GuiPointerCallbacks, Component)
 public:
  std::function<void(const PointerEvent&)> onEnter, onExit, onDown, onUp, onClick, onDrag;

  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
};

/// Turns pointer dispatch on for its world while active; and the interface queries.
class GuiEvents : public Component {
  GARRISON_CLASS(GuiEvents, Component)
 public:
  void OnActivate() override;
  void OnDeactivate() override;

  /// Whether that pointer is over an interface object that takes hits: the mouse (-1) at its
  /// position (never before the first mouse event), a finger while it is listed this frame (also
  /// in the frame it ends).
  static bool IsPointerOverInterface(int pointerId = -1);
  /// Whether that pointer pressed on the interface this frame, as the press was dispatched
  /// (before any handler ran): a control that hides itself when pressed still had the press.
  static bool PressedOnInterface(int pointerId = -1);
  /// The topmost interface object at a screen point that takes hits, or null.
  static SceneObject* RaycastScreen(Vec2 screenPoint);
  /// The nearest object from `hit` up (itself included) carrying an active pointer handler.
  static SceneObject* HandlerFor(SceneObject* hit);
  /// The screen centre of the interface object at a scene path ("Canvas/HUD/ButtonSpawn"), as a
  /// scenario click presses it; false with `error` set when there is none.
  static bool ScreenCentreOf(const std::string& path, Vec2& centre, std::string& error);
};

}  // namespace engine
