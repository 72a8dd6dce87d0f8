#pragma once
// What each bought upgrade level is worth. A stat's bonus at level L (1 to 10) is its maximum
// times the curve's fraction at L; the tables hold those products as the shop has always shown
// them, so the tenth level gives the whole maximum.

#include <array>
#include <optional>
#include <string>

namespace game {

/// A stat's bonus at upgrade levels 1 to 10.
using UpgradeTable = std::array<float, 10>;

/// The fraction of the maximum reached at levels 1 to 10.
inline constexpr UpgradeTable kUpgradeCurve = {0.04f, 0.09f, 0.15f, 0.23f, 0.31f,
                                               0.41f, 0.53f, 0.69f, 0.83f, 1.0f};

/// The tower stats' bonus tables (fractions of the base value).
namespace UpgradeTables {
inline constexpr UpgradeTable Range = {0.028f, 0.063f, 0.105f, 0.161f, 0.217f,
                                       0.287f, 0.371f, 0.483f, 0.581f, 0.7f};
/// The slow tower reaches two thirds of the others' range bonus.
inline constexpr UpgradeTable SlowRange = {0.018666668f, 0.042f,      0.07f,  0.10733333f, 0.14466666f,
                                           0.19133332f,  0.24733335f, 0.322f, 0.38733333f, 0.46666667f};
/// Damage and stun chance.
inline constexpr UpgradeTable Damage = {0.36f, 0.81f, 1.35f, 2.07f, 2.79f, 3.69f, 4.77f, 6.21f, 7.47f, 9.0f};
/// Critical chance and shield break.
inline constexpr UpgradeTable Crit = {0.4f, 0.9f, 1.5f, 2.3f, 3.1f, 4.1f, 5.3f, 6.9f, 8.3f, 10.0f};
inline constexpr UpgradeTable Pshield = {0.16f, 0.36f, 0.6f, 0.92f, 1.24f, 1.64f, 2.12f, 2.76f, 3.32f, 4.0f};
inline constexpr UpgradeTable Cooldown = {0.02f,  0.045f, 0.075f, 0.115f, 0.155f,
                                          0.205f, 0.265f, 0.345f, 0.415f, 0.5f};
inline constexpr UpgradeTable SlowPower = {0.024f, 0.054f, 0.09f,  0.138f, 0.186f,
                                           0.246f, 0.318f, 0.414f, 0.498f, 0.6f};
/// Slow time, splash radius, stun time and damage buff: the curve itself.
inline constexpr UpgradeTable Whole = kUpgradeCurve;
}  // namespace UpgradeTables

/// The table index (0 to 9) an upgrade level value stands for: its whole part less one. Nothing
/// for level 0, 11 and above, negative or non-finite values, which all mean "no upgrade".
std::optional<int> UpgradeStep(float level);

/// table[step] for the level, or 0 when it means no upgrade.
float UpgradeBonus(const UpgradeTable& table, float level);

/// The critical-chance table's bonus at a level 1 to 10, else 0.
float GetHs(int level);

/// How many times the upgrade under `key` was bought, from the player's data (0 when never). A
/// value the shop cannot have written (negative, above 10, not a number) is warned about once.
float UpgradeLevel(const std::string& key);

}  // namespace game
