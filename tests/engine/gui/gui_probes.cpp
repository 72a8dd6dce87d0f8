/*
 * Journals pointer events as text in one shared list and registers the fields and operations of
 * both test components under string names, which are the names that lookups have to match.
 */
#include "engine/gui/gui_probes.h"

namespace engine::gui_probe {

// The list lives as long as the process and is handed out by reference, so entries from one test
// stay until a caller clears them.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

void PointerProbe::Note(const char* kind, const PointerEvent& e) {
  Events().push_back(tag + "." + kind + "(" + std::to_string(e.pointerId) + ")");
}

GARRISON_REGISTER(PointerProbe) { r.Field("tag", &PointerProbe::tag); }

GARRISON_REGISTER(ActionTarget) {
  r.Field("total", &ActionTarget::total);
  r.Field("lastName", &ActionTarget::lastName);
  r.Field("lastValue", &ActionTarget::lastValue);
  r.Op("Hit", &ActionTarget::Hit);
  r.Op("Add", &ActionTarget::Add);
  r.Op("Set", &ActionTarget::Set);
  r.Op("Rename", &ActionTarget::Rename);
  r.Op("Total", &ActionTarget::Total);
}

}  // namespace engine::gui_probe
