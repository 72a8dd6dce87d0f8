#pragma once
// The texts a refused build, drag or upgrade answers with; the interface shows them as they are
// ("" means the order went through).

namespace game::refusal {

inline constexpr const char* kInvalidBuildPosition = "Invalid build position";
inline constexpr const char* kSelectBuildPointFirst = "Select a Build Point First";
inline constexpr const char* kBuildBeforeSpawnStart = "Cant Build Tower before spawn start";
/// Alone from a build or an upgrade; a drag adds three spaces and the first resource short.
inline constexpr const char* kInsufficientResource = "Insufficient Resource";
inline constexpr const char* kTowerAtMaximumLevel = "Tower is at maximum level!";

}  // namespace game::refusal
