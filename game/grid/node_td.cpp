/*
 * Registers four node fields by name; the two neighbour arrays are not among them.
 */
#include "game/grid/node_td.h"

namespace game {

GARRISON_REGISTER_RECORD(NodeTD) {
  r.Field("ID", &NodeTD::ID);
  r.Field("pos", &NodeTD::pos);
  r.Field("walkable", &NodeTD::walkable);
  r.Field("neighbourCount", &NodeTD::neighbourCount);
}

}  // namespace game
