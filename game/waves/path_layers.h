#pragma once
// The physics layers paths and platforms care about. They match the game hub's layer accessors;
// the hub is the one place that owns these numbers once it is in the tree.

namespace game::path_layers {

inline constexpr int kTower = 29;
inline constexpr int kPlatform = 27;
inline constexpr int kTerrain = 26;

}  // namespace game::path_layers
