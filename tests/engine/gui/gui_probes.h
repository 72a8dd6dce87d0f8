#pragma once
// Test components for the canvas interface: a pointer handler that journals what it hears and a
// target for bound actions.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/gui/gui_events.h"

namespace engine::gui_probe {

std::vector<std::string>& Events();

/// Journals "tag.Kind(pointerId)" for every pointer event.
class PointerProbe : public Component, public GuiPointerHandler {
  GARRISON_CLASS(PointerProbe, Component)
 public:
  std::string tag = "probe";
  void OnPointerEnter(const PointerEvent& e) override { Note("Enter", e); }
  void OnPointerExit(const PointerEvent& e) override { Note("Exit", e); }
  void OnPointerDown(const PointerEvent& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("Click", e); }
  void OnPointerDrag(const PointerEvent& e) override { Note("Drag", e); }

 private:
  void Note(const char* kind, const PointerEvent& e);
};

/// What bound actions call.
class ActionTarget : public Component {
  GARRISON_CLASS(ActionTarget, Component)
 public:
  int total = 0;
  std::string lastName;
  float lastValue = 0;
  void Hit() { ++total; }
  void Add(int amount) { total += amount; }
  void Set(std::string name, float value) {
    lastName = std::move(name);
    lastValue = value;
  }
  void Rename(std::string name) { lastName = std::move(name); }
  int Total() const { return total; }
};

}  // namespace engine::gui_probe
