/*
 * Supplies the combat numbers of a first-person weapon to the attack roll. Getters read the active
 * stat block on each call and most fold in perks looked up by prefabID: damage is scaled, critical
 * and shield values are added to, and effect records are copied and then modified. No result is
 * cached, so a new currentActiveStat counts from the next call.
 */
#include "game/combat/fps_weapon.h"

#include <algorithm>

#include "game/core/perk_bonus.h"

namespace game {

namespace {
constexpr int kWeaponKind = 1;  // the first-person weapon bonus of the effect-record queries
}

const UnitStat& FPSWeapon::CurrentStat() const {
  // Static, so the returned reference outlives the call. The empty test must precede the clamp,
  // whose upper bound would otherwise be -1.
  static const UnitStat fallback;
  if (stats.empty()) return fallback;
  // With 3 blocks, index 5 reads block 2 and index -1 reads block 0.
  return stats[static_cast<std::size_t>(
      std::clamp(currentActiveStat, 0, static_cast<int>(stats.size()) - 1))];
}

float FPSWeapon::GetDamageMin() {
  // The perk is a fraction: 10 with 0.2 gives 12. A bonus below -1 is floored at zero damage.
  return std::max(0.0f, CurrentStat().damageMin * (1 + PerkBonus::GetFPSWeaponDamage(prefabID)));
}
float FPSWeapon::GetDamageMax() {
  return std::max(0.0f, CurrentStat().damageMax * (1 + PerkBonus::GetFPSWeaponDamage(prefabID)));
}
float FPSWeapon::GetCritChance() {
  // Added as points, not scaled: 0.1 with 0.05 gives 0.15.
  return CurrentStat().crit.chance + PerkBonus::GetFPSWeaponCritChance(prefabID);
}
float FPSWeapon::GetCritMultiplier() {
  return CurrentStat().crit.dmgMultiplier + PerkBonus::GetFPSWeaponCritMultiplier(prefabID);
}
float FPSWeapon::GetShieldBreak() {
  return CurrentStat().shieldBreak + PerkBonus::GetFPSWeaponShieldBreak(prefabID);
}
float FPSWeapon::GetShieldPierce() {
  return CurrentStat().shieldPierce + PerkBonus::GetFPSWeaponShieldPierce(prefabID);
}
bool FPSWeapon::DamageShieldOnly() { return CurrentStat().damageShieldOnly; }
Stun FPSWeapon::GetStun() {
  // Cloned so that the perk step works on a copy, not on the weapon's own stat block.
  Stun s = CurrentStat().stun.Clone();
  return PerkBonus::ModifyStunWithPerkBonus(s, prefabID, kWeaponKind);
}
Slow FPSWeapon::GetSlow() {
  Slow s = CurrentStat().slow.Clone();
  return PerkBonus::ModifySlowWithPerkBonus(s, prefabID, kWeaponKind);
}
Dot FPSWeapon::GetDot() {
  Dot d = CurrentStat().dot.Clone();
  return PerkBonus::ModifyDotWithPerkBonus(d, prefabID, kWeaponKind);
}
InstantKill FPSWeapon::GetInstantKill() {
  InstantKill k = CurrentStat().instantKill.Clone();
  return PerkBonus::ModifyInstantKillWithPerkBonus(k, prefabID, kWeaponKind);
}
int FPSWeapon::GetShootPointCount() { return static_cast<int>(shootPoints.size()); }

GARRISON_REGISTER(FPSWeapon) {
  r.Field("prefabID", &FPSWeapon::prefabID);
  r.Field("damageType", &FPSWeapon::damageType);
  r.Field("shootPoints", &FPSWeapon::shootPoints);
  r.Field("stats", &FPSWeapon::stats);
  r.Field("currentActiveStat", &FPSWeapon::currentActiveStat);
}

}  // namespace game
