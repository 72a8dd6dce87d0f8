#include "app/scenario/scenario_input.h"

namespace garrison {

engine::Key ScenarioKeyFromName(const std::string& name) {
  static const char* const kNames[] = {
      "None",      "Escape",    "Space",      "Enter",       "Tab",
      "Backspace", "Left",      "Right",      "Up",          "Down",
      "A",         "B",         "C",          "D",           "E",
      "F",         "G",         "H",          "I",           "J",
      "K",         "L",         "M",          "N",           "O",
      "P",         "Q",         "R",          "S",           "T",
      "U",         "V",         "W",          "X",           "Y",
      "Z",         "Num0",      "Num1",       "Num2",        "Num3",
      "Num4",      "Num5",      "Num6",       "Num7",        "Num8",
      "Num9",      "LeftShift", "RightShift", "LeftControl", "RightControl",
      "LeftAlt",   "RightAlt",  "F1",         "F2",          "F3",
      "F4",        "F5",        "F6",         "F7",          "F8",
      "F9",        "F10",       "F11",        "F12",
  };
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<std::size_t>(engine::Key::Count));
  for (std::size_t i = 1; i < static_cast<std::size_t>(engine::Key::Count); ++i) {
    if (name == kNames[i]) return static_cast<engine::Key>(i);
  }
  return engine::Key::None;
}

ScenarioInputHooks& InputHooks() {
  static ScenarioInputHooks hooks;
  return hooks;
}

void ScenarioInput::Send(const engine::InputEvent& event) {
  sent_.push_back(event);
  if (InputHooks().queue) InputHooks().queue(event);
}

}  // namespace garrison
