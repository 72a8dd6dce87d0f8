/*
 * Registers the point list of WPSubPath as a field.
 */
#include "game/grid/wp_sub_path.h"

namespace game {

GARRISON_REGISTER(WPSubPath) { r.Field("posList", &WPSubPath::posList); }

}  // namespace game
