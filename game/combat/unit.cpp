#include "game/combat/unit.h"

namespace game {

GARRISON_REGISTER(Unit) {
  r.Field("prefabID", &Unit::prefabID);
  r.Field("instanceID", &Unit::instanceID);
  r.Field("unitName", &Unit::unitName);
}

}  // namespace game
