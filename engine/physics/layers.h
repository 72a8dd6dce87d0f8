#pragma once
// Collision layers 0-31 and the 32-bit masks that select them in queries.

#include <cstdint>

namespace engine {

/// A set of layers: bit n selects layer n.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;

/// Every layer.
constexpr LayerMask AllLayers() { return ~LayerMask{0}; }
/// The one layer `layer` (0-31).
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }
/// Every layer except those in `layers`.
constexpr LayerMask Except(LayerMask layers) { return ~layers; }
/// True when `layer` is in `mask`.
constexpr bool InMask(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

}  // namespace engine
