// Scenario and script input steps reach the engine's input queue, and "click" finds the screen
// centre of an interface object.

#include <optional>
#include <string>

#include "app/scenario/scenario_input.h"
#include "engine/display/camera.h"
#include "engine/gui/gui_events.h"
#include "engine/input/input.h"

namespace garrison {

namespace {

const bool installed = [] {
  ScenarioInputHooks& hooks = InputHooks();
  hooks.queue = [](const engine::InputEvent& event) { engine::Input::Queue(event); };
  hooks.interfaceCentre = [](const std::string& path, std::string& error) -> std::optional<engine::Vec2> {
    engine::Vec2 centre;
    if (!engine::GuiEvents::ScreenCentreOf(path, centre, error)) return std::nullopt;
    return centre;
  };
  // World points are projected through the main camera; a point behind it cannot be tapped.
  hooks.worldToScreen = [](engine::Vec3 world, engine::Vec2) -> std::optional<engine::Vec2> {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    engine::Vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0) return std::nullopt;
    return engine::Vec2{screen.x, screen.y};
  };
  return true;
}();

}  // namespace

}  // namespace garrison
