#pragma once
// Every raise of the hub is announced by event name with its arguments, so scenarios and traces
// see it. Arguments are written as JSON at the moment of the raise: a unit as
// {"object", "unitName", "instanceID"}, an ability or perk as {"ID", "name"}.

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace game {

class Unit;
class UnitTower;
class UnitCreep;
struct Ability;
struct Perk;

namespace announce {

/// Whether anyone watches the raises (the engine's event trace); arguments are only written when
/// someone does.
bool Observed();
/// Hands one raise to the engine's event trace.
void Raise(const char* eventName, const engine::Json& args);

engine::Json Arg(int value);
engine::Json Arg(bool value);
engine::Json Arg(float value);
engine::Json Arg(const std::string& value);
engine::Json Arg(const std::vector<int>& values);
// Units are written by the level (game/level/hub_units.cpp), where their classes are known.
engine::Json Arg(const Unit* unit);
engine::Json Arg(const UnitTower* tower);
engine::Json Arg(const UnitCreep* creep);
engine::Json Arg(const Ability* ability);
engine::Json Arg(const Perk* perk);
// Any other pointer would quietly be written as a boolean.
template <class T>
engine::Json Arg(const T*) = delete;

/// Announces a raise of eventName with these arguments.
template <class... Args>
void Event(const char* eventName, const Args&... args) {
  if (!Observed()) return;
  engine::Json list = engine::Json::array();
  (list.push_back(Arg(args)), ...);
  Raise(eventName, list);
}

}  // namespace announce
}  // namespace game
