#pragma once
// Every raise of a game event is announced here by name with its arguments, so scenarios and
// the --trace writer see it. The game's event hub calls Raise; observers (the scenario runner,
// the trace writer) listen. Arguments are recorded as JSON at the moment of the raise, because
// the unit or item they name may be gone by the time anyone reads them.

#include <functional>
#include <string>

#include "engine/core/reflection.h"

namespace engine {

class SceneObject;

class EventTrace {
 public:
  using Observer = std::function<void(const std::string& name, const Json& args)>;

  /// Announces one raise of the event `name`; args is a JSON array.
  static void Raise(const std::string& name, const Json& args = Json::array());
  /// True when someone listens: callers may skip building arguments otherwise.
  static bool Observed();

  /// Adds an observer and returns its id for RemoveObserver.
  static int AddObserver(Observer observer);
  static void RemoveObserver(int id);

  /// A unit argument: {"object": name, "unitName": ..., "instanceID": n}; null for no object.
  static Json UnitArg(const SceneObject* object, const std::string& unitName);
  /// An item argument (an ability, a perk): {"ID": n, "name": ...}.
  static Json ItemArg(int id, const std::string& name);
  /// A plain object argument: {"object": name, "instanceID": n}; null for no object.
  static Json ObjectArg(const SceneObject* object);
};

}  // namespace engine
