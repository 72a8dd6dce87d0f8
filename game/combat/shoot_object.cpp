#include "game/combat/shoot_object.h"

namespace game {

GARRISON_REGISTER(ShootObject) {}

}  // namespace game
