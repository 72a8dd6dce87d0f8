#pragma once
// Pictures the window makes by code instead of shipping files.

#include "engine/render/sprite_library.h"

namespace app {

/// The platform grid: a light tile with darker edges, repeated by the material's texture scale.
engine::Image MakeGridImage(int size);
/// The window icon: a tower on a shield, RGBA with the top row first (as SDL wants it).
engine::Image MakeIconImage(int size);

}  // namespace app
