#pragma once
// Input steps (scenario_input_steps.cpp) turn into raw input events. The input system, the main
// camera and the canvas interface plug in here; until they do, the events are only recorded, a
// world tap fails for want of a camera and a click for want of the interface.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/math/types.h"

namespace garrison {

struct ScenarioInputHooks {
  /// Queues an event for the next frame's snapshot (the input system's entry point).
  std::function<void(const engine::InputEvent&)> queue;
  /// A world point through the main camera to screen pixels; empty when there is no camera.
  std::function<std::optional<engine::Vec2>(engine::Vec3 world, engine::Vec2 screen)> worldToScreen;
  /// The screen centre of an interface object by path; empty with `error` when it has none.
  std::function<std::optional<engine::Vec2>(const std::string& path, std::string& error)> interfaceCentre;
};

/// A key by its name ("Escape", "Space", "R", "LeftShift", "Num1", "F5"); Key::None when unknown.
/// The runner's own table, in the order of engine::Key, until the input system's lookup lands.
engine::Key ScenarioKeyFromName(const std::string& name);

/// The installed hooks (the input and interface code install theirs from app/).
ScenarioInputHooks& InputHooks();

/// Where a scenario's input events go: the hooks when installed, and always a record.
class ScenarioInput {
 public:
  void Send(const engine::InputEvent& event);
  /// Every event sent during this scenario (inspected by tests).
  const std::vector<engine::InputEvent>& Sent() const { return sent_; }

 private:
  std::vector<engine::InputEvent> sent_;
};

}  // namespace garrison
