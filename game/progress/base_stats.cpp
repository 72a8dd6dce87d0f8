/*
 * Ties each BaseStat to a save key and to a field of a stat block, and moves whole lists of values
 * by walking AllBaseStats. FromTowers reads the values out of the templates and Load reads them
 * back from the store. FromTowers takes whatever the templates hold at that moment, so it gives
 * base values only if it runs before upgrades are written to them. Position i means the same
 * template in each list it builds.
 */
#include "game/progress/base_stats.h"

#include "game/build/unit_tower.h"
#include "game/combat/unit_stat.h"
#include "game/progress/key_save.h"
#include "platform/save_store.h"

namespace game {

const std::array<BaseStat, kBaseStatCount>& AllBaseStats() {
  // A new stat needs an entry here, a larger kBaseStatCount and a case in both switches below. If
  // the count grows without an entry here, the spare element is zero, which is BaseStat::Range,
  // and the range list is handled twice.
  static constexpr std::array<BaseStat, kBaseStatCount> all = {
      BaseStat::Range,    BaseStat::DamageMin, BaseStat::DamageMax, BaseStat::Crit,     BaseStat::StunChance,
      BaseStat::StunTime, BaseStat::Cooldown,  BaseStat::SlowPower, BaseStat::SlowTime, BaseStat::Bshield,
      BaseStat::Pshield,  BaseStat::Aoe,       BaseStat::DamageBuff};
  return all;
}

const char* BaseStatKey(BaseStat stat) {
  switch (stat) {
    case BaseStat::Range:
      return KeySave::SaveRange;
    case BaseStat::DamageMin:
      return KeySave::SaveDamageMin;
    case BaseStat::DamageMax:
      return KeySave::SaveDamageMax;
    case BaseStat::Crit:
      return KeySave::SaveCrit;
    case BaseStat::StunChance:
      return KeySave::SaveStunChance;
    case BaseStat::StunTime:
      return KeySave::SaveStuntime;
    case BaseStat::Cooldown:
      return KeySave::SaveCooldown;
    case BaseStat::SlowPower:
      return KeySave::SaveSlowPower;
    case BaseStat::SlowTime:
      return KeySave::SaveSlowTime;
    case BaseStat::Bshield:
      return KeySave::SaveBshield;
    case BaseStat::Pshield:
      return KeySave::SavePshield;
    case BaseStat::Aoe:
      return KeySave::SaveAoe;
    case BaseStat::DamageBuff:
      return KeySave::SaveBuffDamage;
  }
  // Reached only by a value outside the enumerators, which is treated as Range here and in
  // BaseStatField.
  return KeySave::SaveRange;
}

// The reference points into the block passed in, so it can be read or assigned, and it is valid
// only as long as that block.
float& BaseStatField(UnitStat& stats, BaseStat stat) {
  switch (stat) {
    case BaseStat::Range:
      return stats.range;
    case BaseStat::DamageMin:
      return stats.damageMin;
    case BaseStat::DamageMax:
      return stats.damageMax;
    case BaseStat::Crit:
      return stats.crit.chance;
    case BaseStat::StunChance:
      return stats.stun.chance;
    case BaseStat::StunTime:
      return stats.stun.duration;
    case BaseStat::Cooldown:
      return stats.cooldown;
    case BaseStat::SlowPower:
      return stats.slow.slowMultiplier;
    case BaseStat::SlowTime:
      return stats.slow.duration;
    case BaseStat::Bshield:
      return stats.shieldBreak;
    case BaseStat::Pshield:
      return stats.shieldPierce;
    case BaseStat::Aoe:
      return stats.aoeRadius;
    case BaseStat::DamageBuff:
      return stats.buff.damageBuff;
  }
  return stats.range;
}

BaseStatLists BaseStatLists::Load(platform::SaveStore& saves) {
  BaseStatLists loaded;
  // Lists are loaded one by one and their lengths are not compared, so one may be empty while
  // another is full; check a list's own size before indexing it.
  for (BaseStat stat : AllBaseStats()) loaded[stat] = saves.LoadFloats(BaseStatKey(stat));
  return loaded;
}

BaseStatLists BaseStatLists::FromTowers(const std::vector<engine::Ref<UnitTower>>& towers) {
  BaseStatLists read;
  for (const engine::Ref<UnitTower>& tower : towers) {
    // Works on a copy, so the template itself is not touched. A null template also gets the
    // default block: with three templates and the second null, each list still has three values
    // and the third template stays at index 2.
    UnitStat stats = tower && !tower->stats.empty() ? tower->stats[0] : UnitStat{};
    for (BaseStat stat : AllBaseStats()) read[stat].push_back(BaseStatField(stats, stat));
  }
  return read;
}

}  // namespace game
