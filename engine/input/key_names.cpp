/*
 * Converts between key values and their text names through one table indexed by the key's numeric
 * value, so both directions agree as long as table and enum share the same order.
 */
#include <cstring>

#include "engine/input/input_events.h"

namespace engine {

namespace {

// In Key order: the name of each key as content, scripts and scenarios write it.
constexpr const char* kKeyNames[] = {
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
// Catches a missing or extra name but not a swapped one: a key inserted mid-enum needs its name at
// the same position here.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<std::size_t>(Key::Count),
              "every key needs its name");

}  // namespace

Key KeyFromName(const char* name) {
  if (!name) return Key::None;
  // Exact, case-sensitive search: "Left" matches at 6, "left" nowhere. Index 0 is skipped because
  // "None" gets the same result from the fallthrough.
  for (std::size_t i = 1; i < static_cast<std::size_t>(Key::Count); ++i) {
    if (std::strcmp(kKeyNames[i], name) == 0) return static_cast<Key>(i);
  }
  return Key::None;
}

const char* KeyName(Key key) {
  auto index = static_cast<std::size_t>(key);
  // Key::Count and anything above it would index past the table.
  return index < static_cast<std::size_t>(Key::Count) ? kKeyNames[index] : "None";
}

}  // namespace engine
