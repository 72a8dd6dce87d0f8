#pragma once
// Collision layers 0-31 and the 32-bit masks that select them in queries.

#include <cstdint>

namespace engine {

/// A set of layers as bits: bit n selects layer n (the reflected LayerMask field holds these bits).
using LayerBits = std::uint32_t;

inline constexpr int kLayerCount = 32;

/// Every layer.
constexpr LayerBits AllLayers() { return ~LayerBits{0}; }
/// The one layer `layer` (0-31).
constexpr LayerBits LayerBit(int layer) { return LayerBits{1} << layer; }
/// Every layer except those in `layers`.
constexpr LayerBits Except(LayerBits layers) { return ~layers; }
/// True when `layer` is in `mask`.
constexpr bool InMask(LayerBits mask, int layer) { return (mask & LayerBit(layer)) != 0; }

}  // namespace engine
