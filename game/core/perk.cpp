/*
 * Registers the shared item fields for Perk, and no others.
 */
#include "game/core/perk.h"

namespace game {

GARRISON_REGISTER_RECORD(Perk) { RegisterGARNItemFields(r); }

}  // namespace game
