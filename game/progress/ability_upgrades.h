#pragma once
// The shop's upgrades of the two abilities every level with abilities starts with: the buff at
// position 0 of the level's ability list and the atom strike at position 1. Their upgraded fields
// are written as whole values from the tables below, so the database's own values are replaced
// even when nothing was bought.

#include <cstddef>
#include <vector>

#include "game/progress/upgrade_tables.h"

namespace game {

struct Ability;

/// An ability field's value with nothing bought, and at levels 1 to 10.
struct AbilityValueTable {
  float none;
  UpgradeTable levels;
};

namespace AbilityTables {
inline constexpr AbilityValueTable BuffDamage = {
    1.0f, {1.08f, 1.18f, 1.3f, 1.46f, 1.62f, 1.82f, 2.06f, 2.38f, 2.66f, 3.0f}};
/// The buff's and the atom strike's cooldown.
inline constexpr AbilityValueTable Cooldown = {
    120.0f, {116.64f, 112.44f, 107.4f, 100.68f, 93.96f, 85.56f, 75.48f, 62.04f, 50.28f, 36.0f}};
/// The buff's duration, and how long its effect stays.
inline constexpr AbilityValueTable BuffTime = {
    5.0f, {5.6f, 6.35f, 7.25f, 8.45f, 9.65f, 11.15f, 12.95f, 15.35f, 17.45f, 20.0f}};
inline constexpr AbilityValueTable AtomDamageMax = {
    500.0f, {1500.0f, 2750.0f, 4250.0f, 6250.0f, 8250.0f, 10750.0f, 13750.0f, 17750.0f, 21250.0f, 25500.0f}};
/// Kept above the maximum at every level, as players have always had it.
inline constexpr AbilityValueTable AtomDamageMin = {
    520.0f, {1560.0f, 2860.0f, 4420.0f, 6500.0f, 8580.0f, 11180.0f, 14300.0f, 18460.0f, 22100.0f, 26520.0f}};
inline constexpr AbilityValueTable AtomStunChance = {
    0.1f, {0.136f, 0.181f, 0.235f, 0.307f, 0.379f, 0.469f, 0.577f, 0.721f, 0.847f, 1.0f}};
}  // namespace AbilityTables

inline constexpr std::size_t kBuffAbility = 0;
inline constexpr std::size_t kAtomAbility = 1;

/// The table's value at an upgrade level; `none` for a level that means no upgrade.
float AbilityValue(const AbilityValueTable& table, float level);

/// Writes the upgraded buff and atom values into a level's ability list, reading the six upgrade
/// levels once. Only the positions the list has are written.
void AbilityUpdate(std::vector<Ability>& abilities);

}  // namespace game
