/*
 * Turns saved upgrade levels into stats on the tower templates. Constant row tables say, per
 * group, which key changes which stat, through which bonus table and in which direction.
 * ReadLevels fetches one level per row, the base lists come from the saves, and ApplyGroupUpgrades
 * combines the two for the group's four positions. UpdateGroup does this for one group and loads
 * just the lists it needs, while ApplyTowerUpgrades loads the lists once and walks all the groups.
 * Results are computed from the base lists, not from the templates' current stats, so a repeated
 * run does not compound a bonus.
 */
#include "game/progress/tower_upgrades.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <string>

#include "game/build/unit_tower.h"
#include "game/progress/key_save.h"
#include "game/progress/warn_once.h"
#include "platform/platform.h"

namespace game {

namespace {

namespace T = UpgradeTables;
using S = BaseStat;
constexpr UpgradeSign Plus = UpgradeSign::Plus;
constexpr UpgradeSign Minus = UpgradeSign::Minus;

// Levels are matched to rows by index. The two rows of a damage upgrade stay adjacent so that
// ReadLevels, which compares a key only with the one before it, reads that level once.
constexpr UpgradeRow kGunRows[] = {
    {KeySave::GunRange, S::Range, &T::Range, Plus},
    {KeySave::GunDamage, S::DamageMax, &T::Damage, Plus},
    {KeySave::GunDamage, S::DamageMin, &T::Damage, Plus},
    {KeySave::GunCrit, S::Crit, &T::Crit, Plus},
    {KeySave::GunStun, S::StunChance, &T::Damage, Plus},
    {KeySave::GunPshield, S::Pshield, &T::Pshield, Plus},
};
// Minus marks the stats where a smaller value is the improvement, here the slow multiplier and the
// cooldown.
constexpr UpgradeRow kSlowRows[] = {
    {KeySave::SlowRange, S::Range, &T::SlowRange, Plus},
    {KeySave::SlowPower, S::SlowPower, &T::SlowPower, Minus},
    {KeySave::SlowTime, S::SlowTime, &T::Whole, Plus},
    {KeySave::SlowCooldown, S::Cooldown, &T::Cooldown, Minus},
};
constexpr UpgradeRow kMissileRows[] = {
    {KeySave::MissileRange, S::Range, &T::Range, Plus},
    {KeySave::MissileDamage, S::DamageMax, &T::Damage, Plus},
    {KeySave::MissileDamage, S::DamageMin, &T::Damage, Plus},
    {KeySave::MissileCrit, S::Crit, &T::Crit, Plus},
    {KeySave::MissileCooldown, S::Cooldown, &T::Cooldown, Minus},
    {KeySave::MissileAoe, S::Aoe, &T::Whole, Plus},
};
constexpr UpgradeRow kLaserRows[] = {
    {KeySave::LaserRange, S::Range, &T::Range, Plus},
    {KeySave::LaserCooldown, S::Cooldown, &T::Cooldown, Minus},
    {KeySave::LaserDamage, S::DamageMax, &T::Damage, Plus},
    {KeySave::LaserDamage, S::DamageMin, &T::Damage, Plus},
    {KeySave::LaserCrit, S::Crit, &T::Crit, Plus},
    {KeySave::LaserBshield, S::Bshield, &T::Crit, Plus},
    {KeySave::LaserPshield, S::Pshield, &T::Pshield, Plus},
};
// The power-buff tower has only range and its damage buff.
constexpr UpgradeRow kPowerRows[] = {
    {KeySave::PowerRange, S::Range, &T::Range, Plus},
    {KeySave::PowerDamage, S::DamageBuff, &T::Whole, Plus},
};
// The ice tower has no range upgrade.
constexpr UpgradeRow kIceRows[] = {
    {KeySave::IceCooldown, S::Cooldown, &T::Cooldown, Minus},
    {KeySave::IceDamage, S::DamageMax, &T::Damage, Plus},
    {KeySave::IceDamage, S::DamageMin, &T::Damage, Plus},
    {KeySave::IceCrit, S::Crit, &T::Crit, Plus},
    {KeySave::IceSlowPower, S::SlowPower, &T::SlowPower, Minus},
    {KeySave::IceSlowTime, S::SlowTime, &T::Whole, Plus},
};
constexpr UpgradeRow kLightingRows[] = {
    {KeySave::LightingRange, S::Range, &T::Range, Plus},
    {KeySave::LightingCooldown, S::Cooldown, &T::Cooldown, Minus},
    {KeySave::LightingDamage, S::DamageMax, &T::Damage, Plus},
    {KeySave::LightingDamage, S::DamageMin, &T::Damage, Plus},
    {KeySave::LightingCrit, S::Crit, &T::Crit, Plus},
    {KeySave::LightingStunChance, S::StunChance, &T::Damage, Plus},
    {KeySave::LightingStunTime, S::StunTime, &T::Whole, Plus},
};

// The row count of the longest tables, laser and lighting. ReadLevels writes one level for each
// row into arrays of this size, so a table with an eighth row needs it raised.
constexpr std::size_t kMostRows = 7;

// The first template position past the ones every list of the group covers.
std::size_t CoveredPositions(UpgradeGroup group, const std::vector<engine::Ref<UnitTower>>& towers,
                             const BaseStatLists& base) {
  // The missile group has the value 2, so its end is (2 + 1) * 4 = 12 and its positions are 8 to
  // 11.
  const std::size_t groupEnd = static_cast<std::size_t>(static_cast<int>(group) + 1) * kTemplatesPerGroup;
  std::size_t end = std::min(groupEnd, towers.size());
  for (const UpgradeRow& row : UpgradeRows(group)) {
    const std::size_t held = base[row.stat].size();
    if (held >= end) continue;
    WarnOnce(std::string("save data: ") + BaseStatKey(row.stat) + " holds " + std::to_string(held) +
             " values, too few for the tower templates being upgraded; towers from position " +
             std::to_string(held) + " on keep their stats");
    // The shortest list limits every row of the group, not only its own stat. With laser positions
    // 12 to 15 and one list of 14 values, 12 and 13 are upgraded while 14 and 15 are left alone.
    end = held;
  }
  return end;
}

// A base of 2 with a bonus of 0.25 becomes 2.5 for Plus and 1.5 for Minus; a bonus of 0 gives the
// base back.
float Upgraded(float base, float bonus, UpgradeSign sign) {
  return sign == UpgradeSign::Plus ? base + base * bonus : base - base * bonus;
}

}  // namespace

std::span<const UpgradeRow> UpgradeRows(UpgradeGroup group) {
  switch (group) {
    case UpgradeGroup::Gun:
      return kGunRows;
    case UpgradeGroup::Slow:
      return kSlowRows;
    case UpgradeGroup::Missile:
      return kMissileRows;
    case UpgradeGroup::Laser:
      return kLaserRows;
    case UpgradeGroup::Power:
      return kPowerRows;
    case UpgradeGroup::Ice:
      return kIceRows;
    case UpgradeGroup::Lighting:
      return kLightingRows;
  }
  // A value outside the enum gets no rows, so nothing is written for it.
  return {};
}

void ApplyGroupUpgrades(UpgradeGroup group, std::vector<engine::Ref<UnitTower>>& towerDbList,
                        std::span<const float> levels, const BaseStatLists& base) {
  const std::span<const UpgradeRow> rows = UpgradeRows(group);
  const std::size_t first = static_cast<std::size_t>(group) * kTemplatesPerGroup;
  const std::size_t end = CoveredPositions(group, towerDbList, base);
  // When the database or a list ends at or before the group's first position, the loop does not
  // run at all.
  for (std::size_t p = first; p < end; ++p) {
    UnitTower* tower = towerDbList[p].Get();
    if (!tower || tower->stats.empty()) continue;
    UnitStat& stats = tower->stats[0];
    for (std::size_t r = 0; r < rows.size() && r < levels.size(); ++r) {
      const float value = base[rows[r].stat][p];
      // CoveredPositions has made p a valid index in each list used here, but the saved number
      // itself may be NaN or infinite. Only that stat is skipped; the template's other rows still
      // apply.
      if (!std::isfinite(value)) {
        WarnOnce(std::string("save data: ") + BaseStatKey(rows[r].stat) + " holds no number at position " +
                 std::to_string(p) + "; that tower keeps its stat");
        continue;
      }
      BaseStatField(stats, rows[r].stat) =
          Upgraded(value, UpgradeBonus(*rows[r].table, levels[r]), rows[r].sign);
    }
  }
}

// The group's levels, one per row; a damage upgrade's two rows share one key.
void ReadLevels(std::span<const UpgradeRow> rows, float* levels) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // For the gun, rows 1 and 2 share GunDamage, so row 2 copies the level instead of reading it
    // again.
    const bool sameKey = r > 0 && std::strcmp(rows[r].key, rows[r - 1].key) == 0;
    levels[r] = sameKey ? levels[r - 1] : UpgradeLevel(rows[r].key);
  }
}

void UpdateGroup(UpgradeGroup group, std::vector<engine::Ref<UnitTower>>& towerDbList) {
  platform::SaveStore& saves = platform::Platform::Get().Saves();
  const std::span<const UpgradeRow> rows = UpgradeRows(group);
  float levels[kMostRows] = {};
  ReadLevels(rows, levels);
  BaseStatLists base;
  std::bitset<kBaseStatCount> loaded;
  for (const UpgradeRow& row : rows) {
    const std::size_t stat = static_cast<std::size_t>(row.stat);
    // Lists the group has no row for stay empty, which does no harm because CoveredPositions and
    // ApplyGroupUpgrades look up only the rows' stats.
    if (!loaded[stat]) base.lists[stat] = saves.LoadFloats(BaseStatKey(row.stat));
    loaded[stat] = true;
  }
  ApplyGroupUpgrades(group, towerDbList, std::span<const float>(levels, rows.size()), base);
}

void GunUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList) {
  UpdateGroup(UpgradeGroup::Gun, towerDbList);
}
void SlowUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList) {
  UpdateGroup(UpgradeGroup::Slow, towerDbList);
}
void MissileUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList) {
  UpdateGroup(UpgradeGroup::Missile, towerDbList);
}
void LaserUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList) {
  UpdateGroup(UpgradeGroup::Laser, towerDbList);
}
void PowerUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList) {
  UpdateGroup(UpgradeGroup::Power, towerDbList);
}
void IceUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList) {
  UpdateGroup(UpgradeGroup::Ice, towerDbList);
}
void LightingUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList) {
  UpdateGroup(UpgradeGroup::Lighting, towerDbList);
}

void ApplyTowerUpgrades(std::vector<engine::Ref<UnitTower>>& towerDbList) {
  // The same as the seven updates in turn, with each base list read once rather than once a type.
  const BaseStatLists base = BaseStatLists::Load(platform::Platform::Get().Saves());
  for (int g = 0; g < kUpgradeGroupCount; ++g) {
    // The enum's values also fix the positions in the database, so reordering them would send
    // upgrades to another type's templates.
    const UpgradeGroup group = static_cast<UpgradeGroup>(g);
    const std::span<const UpgradeRow> rows = UpgradeRows(group);
    float levels[kMostRows] = {};
    ReadLevels(rows, levels);
    ApplyGroupUpgrades(group, towerDbList, std::span<const float>(levels, rows.size()), base);
  }
}

}  // namespace game
