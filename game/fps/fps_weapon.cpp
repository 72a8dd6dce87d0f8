/*
 * Registers the weapon's prefabID as a reflected field.
 */
#include "game/fps/fps_weapon.h"

namespace game {

GARRISON_REGISTER(FPSWeapon) { r.Field("prefabID", &FPSWeapon::prefabID); }

}  // namespace game
