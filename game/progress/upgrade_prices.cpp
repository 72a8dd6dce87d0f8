/*
 * Prices an upgrade's next level from a fixed table: CheckHeso finds the key's step and base, and
 * UpgradePrice adds one increment for each level already bought.
 */
#include "game/progress/upgrade_prices.h"

#include <algorithm>

#include "game/progress/key_save.h"

namespace game {

namespace {

struct PriceRow {
  const char* key;
  HesoEntry entry;
};

constexpr int H1 = KeySave::Heso1;
constexpr int H2 = KeySave::Heso2;
constexpr int H3 = KeySave::Heso3;
constexpr int H4 = KeySave::Heso4;

// Each entry is {step, base}, so {H1, 90} means a step of H1 and a base of 90. Keys have to be
// unique, since the search stops at the first match.
constexpr PriceRow kPrices[] = {
    {KeySave::GunRange, {H1, 90}},          {KeySave::GunDamage, {H2, 125}},
    {KeySave::GunCrit, {H1, 85}},           {KeySave::GunStun, {H2, 110}},
    {KeySave::GunPshield, {H1, 95}},        {KeySave::SlowRange, {H1, 110}},
    {KeySave::SlowPower, {H2, 160}},        {KeySave::SlowTime, {H2, 120}},
    {KeySave::SlowCooldown, {H1, 110}},     {KeySave::MissileRange, {H1, 130}},
    {KeySave::MissileCooldown, {H3, 175}},  {KeySave::MissileDamage, {H3, 125}},
    {KeySave::MissileCrit, {H1, 185}},      {KeySave::MissileAoe, {H2, 145}},
    {KeySave::LaserRange, {H2, 170}},       {KeySave::LaserCooldown, {H3, 185}},
    {KeySave::LaserDamage, {H3, 210}},      {KeySave::LaserCrit, {H2, 135}},
    {KeySave::LaserBshield, {H3, 230}},     {KeySave::LaserPshield, {H2, 165}},
    {KeySave::PowerRange, {H4, 390}},       {KeySave::PowerDamage, {H4, 470}},
    {KeySave::IceCooldown, {H4, 350}},      {KeySave::IceDamage, {H4, 410}},
    {KeySave::IceSlowPower, {H3, 380}},     {KeySave::IceSlowTime, {H3, 290}},
    {KeySave::IceCrit, {H3, 330}},          {KeySave::LightingRange, {H2, 350}},
    {KeySave::LightingCooldown, {H4, 380}}, {KeySave::LightingDamage, {H4, 470}},
    {KeySave::LightingStunTime, {H4, 320}}, {KeySave::LightingStunChance, {H4, 390}},
    {KeySave::LightingCrit, {H3, 320}},     {KeySave::BuffDamage, {H2, 220}},
    {KeySave::BuffCooldown, {H3, 310}},     {KeySave::BuffTime, {H3, 150}},
    {KeySave::AtomDamage, {H2, 250}},       {KeySave::AtomCooldown, {H3, 160}},
    {KeySave::AtomStunChance, {H2, 210}},
};

}  // namespace

GARRISON_REGISTER_RECORD(HesoEntry) {
  r.Field("step", &HesoEntry::step);
  r.Field("base", &HesoEntry::base);
}

HesoEntry CheckHeso(std::string_view key) {
  for (const PriceRow& row : kPrices)
    if (key == row.key) return row.entry;
  // An unknown key yields zeros, which makes UpgradePrice return 0 for it at any level.
  return {};
}

int UpgradePrice(std::string_view key, int level) {
  const HesoEntry entry = CheckHeso(key);
  int price = entry.base;
  // The quarter is an integer division, 22 for a base of 90. GunRange costs 90 at level 0, 90 + 22
  // + H1 at level 1, and 90 + 7 * 22 + (21 + 2 * 7) * H1 = 244 + 35 * H1 at level 7, the first
  // with a doubled step.
  for (int i = 1; i <= std::clamp(level, 0, 10); ++i)
    price += entry.base / 4 + (i <= 6 ? 1 : 2) * i * entry.step;
  return price;
}

}  // namespace game
