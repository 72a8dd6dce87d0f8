#include "game/core/perk.h"

namespace game {

GARRISON_REGISTER_RECORD(Perk) {
  RegisterGARNItemFields(r);
  r.Op("Clone", &Perk::Clone);
}

}  // namespace game
