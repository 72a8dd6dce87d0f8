#pragma once
// The unit shared by towers and creeps. Only the identity the databases and the event hub need
// exists yet; hit points, stats and effects come with the unit code.

#include <string>

#include "engine/core/component.h"

namespace game {

/// Base of towers and creeps (a stub: identity only).
class Unit : public engine::Component {
  GARRISON_CLASS(Unit, engine::Component)
 public:
  int prefabID = -1;    // the database template it was made from
  int instanceID = -1;  // its number among the units of a level
  std::string unitName = "unit";
};

}  // namespace game
