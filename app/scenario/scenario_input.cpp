/*
 * Keeps the shared hook table, built on first use, and records each sent event before forwarding
 * it to any installed queue.
 */
#include "app/scenario/scenario_input.h"

namespace garrison {

engine::Key ScenarioKeyFromName(const std::string& name) { return engine::KeyFromName(name.c_str()); }

ScenarioInputHooks& InputHooks() {
  static ScenarioInputHooks hooks;
  return hooks;
}

void ScenarioInput::Send(const engine::InputEvent& event) {
  sent_.push_back(event);
  if (InputHooks().queue) InputHooks().queue(event);
}

}  // namespace garrison
