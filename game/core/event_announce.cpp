/*
 * Turns event arguments into JSON and forwards raises to the engine's event trace. The Event
 * template asks Observed, converts each argument through the Arg overload for its type, then hands
 * the list to Raise.
 */
#include "game/core/event_announce.h"

#include "engine/core/event_trace.h"
#include "game/core/ability.h"
#include "game/core/perk.h"

namespace game::announce {

bool Observed() { return engine::EventTrace::Observed(); }
void Raise(const char* eventName, const engine::Json& args) { engine::EventTrace::Raise(eventName, args); }

engine::Json Arg(int value) { return value; }
engine::Json Arg(bool value) { return value; }
engine::Json Arg(float value) { return value; }
engine::Json Arg(const std::string& value) { return value; }
engine::Json Arg(const std::vector<int>& values) { return values; }

engine::Json Arg(const Ability* ability) {
  // A null becomes a JSON null, so the later arguments keep their positions.
  if (!ability) return nullptr;
  return {{"ID", ability->ID}, {"name", ability->name}};
}

engine::Json Arg(const Perk* perk) {
  if (!perk) return nullptr;
  return {{"ID", perk->ID}, {"name", perk->name}};
}

}  // namespace game::announce
