// Scenario and script input steps reach the engine's input queue, and "click" finds the screen
// centre of an interface object.

#include <optional>
#include <string>

#include "app/scenario/scenario_input.h"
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
  return true;
}();

}  // namespace

}  // namespace garrison
