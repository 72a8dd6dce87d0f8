#pragma once
// Every name the player's progress is stored under, and the numbers the upgrade shop is built on.
// Nothing else in the game spells a save key, a tag key or an upgrade key: it names one of these.

namespace game {

/// The save keys, base-stat tag keys, upgrade keys, upgrade maxima and shop price steps.
struct KeySave {
  // Typed saves (booleans, integers, date-times).
  static constexpr const char* KeyUnlockLaser = "TowerLaserUnlock";
  static constexpr const char* KeyUnlockPower = "TowerPowerUnlock";
  static constexpr const char* KeyUnlockIce = "TowerIceUnlock";
  static constexpr const char* KeyUnlockLighting = "TowerLightingUnlock";
  /// Completed real-money pack purchases; while it is absent the game has never run.
  static constexpr const char* KeyPurchaseNum = "PurchaseNumber";
  static constexpr const char* KeyTutorial = "Turorial";
  static constexpr const char* KeyAds = "Ads";
  static constexpr const char* KeyRate = "Rate";
  static constexpr const char* KeySound = "Sound";
  static constexpr const char* KeyPopup = "KeyPopup";
  static constexpr const char* KeyBestEndless = "KeyBestEndless";
  static constexpr const char* KeyFirstPlay = "KeyFirstPlay";
  static constexpr const char* KeyLastDay = "KeyLastDay";
  static constexpr const char* KeyHack = "KeyHack";
  static constexpr const char* KeyVipLv = "KeyVipLv";
  static constexpr const char* KeyVipPoint = "KeyVipPoint";
  static constexpr const char* KeyFirstVipDay = "KeyFirstVipDay";
  static constexpr const char* KeyLastVipDay = "KeyLastVipDay";

  // The tower templates' stats before any upgrade, one value per template in database order.
  static constexpr const char* SaveRange = "myFile.txt?tag=AllRange";
  static constexpr const char* SaveDamageMin = "myFile.txt?tag=AllDamageMin";
  static constexpr const char* SaveDamageMax = "myFile.txt?tag=AllDamageMax";
  static constexpr const char* SaveCrit = "myFile.txt?tag=AllCrit";
  static constexpr const char* SaveStunChance = "myFile.txt?tag=AllStunChance";
  static constexpr const char* SaveStuntime = "myFile.txt?tag=AllStunTime";
  static constexpr const char* SaveCooldown = "myFile.txt?tag=AllCooldown";
  static constexpr const char* SaveSlowPower = "myFile.txt?tag=AllSlowPower";
  static constexpr const char* SaveSlowTime = "myFile.txt?tag=AllSlowTime";
  static constexpr const char* SaveBshield = "myFile.txt?tag=AllBshield";
  static constexpr const char* SavePshield = "myFile.txt?tag=AllPshield";
  static constexpr const char* SaveAoe = "myFile.txt?tag=AllAoe";
  static constexpr const char* SaveBuffDamage = "myFile.txt?tag=AllDamageBuff";

  // Upgrade keys: the shop's product ids, and the player-data keys that count how often each was
  // bought (the upgrade level, 0 to 10).
  static constexpr const char* GunRange = "gun_range1";
  static constexpr const char* GunDamage = "gun_damage1";
  static constexpr const char* GunCrit = "gun_crit1";
  static constexpr const char* GunStun = "gun_stun1";
  static constexpr const char* GunPshield = "gun_pshield1";
  static constexpr const char* SlowRange = "slow_range1";
  static constexpr const char* SlowPower = "slow_damage1";
  static constexpr const char* SlowTime = "slow_time1";
  static constexpr const char* SlowCooldown = "slow_cooldown1";
  static constexpr const char* MissileRange = "missile_range1";
  static constexpr const char* MissileCooldown = "missile_cooldown1";
  static constexpr const char* MissileDamage = "missile_damage1";
  static constexpr const char* MissileCrit = "missile_crit1";
  static constexpr const char* MissileAoe = "missile_aoe1";
  static constexpr const char* LaserRange = "laser_range1";
  static constexpr const char* LaserCooldown = "laser_cooldown1";
  static constexpr const char* LaserDamage = "laser_damage1";
  static constexpr const char* LaserCrit = "laser_crit1";
  static constexpr const char* LaserBshield = "laser_bshield1";
  static constexpr const char* LaserPshield = "laser_pshield1";
  static constexpr const char* PowerRange = "power_range1";
  static constexpr const char* PowerDamage = "power_damage1";
  static constexpr const char* IceCooldown = "ice_cooldown1";
  static constexpr const char* IceDamage = "ice_damage1";
  static constexpr const char* IceSlowPower = "ice_slow_mul1";
  static constexpr const char* IceSlowTime = "ice_slow_time1";
  static constexpr const char* IceCrit = "ice_crit";  // the one key without a trailing 1
  static constexpr const char* LightingRange = "lighting_range1";
  static constexpr const char* LightingCooldown = "lighting_cooldown1";
  static constexpr const char* LightingDamage = "lighting_damage1";
  static constexpr const char* LightingStunTime = "lighting_stime1";
  static constexpr const char* LightingStunChance = "lighting_schance1";
  static constexpr const char* LightingCrit = "lighting_crit1";
  static constexpr const char* BuffDamage = "buff_damage1";
  static constexpr const char* BuffCooldown = "buff_cooldown1";
  static constexpr const char* BuffTime = "buff_time1";
  static constexpr const char* AtomDamage = "atom_damage1";
  static constexpr const char* AtomCooldown = "atom_cooldown1";
  static constexpr const char* AtomStunChance = "atom_stime1";

  // What the tenth upgrade level adds, as a fraction of the stat (the scale of each stat's curve).
  static constexpr float MaxRange = 0.7f;
  static constexpr float MaxDamage = 9.0f;
  static constexpr float MaxCrit = 10.0f;
  static constexpr float MaxMiniStun = 9.0f;
  static constexpr float MaxCooldown = 0.5f;
  static constexpr float MaxSlowPower = 0.6f;
  static constexpr float MaxSlowTime = 1.0f;
  static constexpr float MaxBshield = 10.0f;
  static constexpr float MaxPshield = 4.0f;
  static constexpr float MaxAoe = 1.0f;
  static constexpr float MaxStunTime = 1.0f;
  static constexpr float MaxStunChance = 9.0f;
  static constexpr float MaxBuffDamage = 1.0f;
  static constexpr float MaxAbilityBuffDamage = 2.0f;
  static constexpr float MaxAbilityBuffCooldown = 0.7f;
  static constexpr float MaxAbilityBuffTime = 3.0f;
  static constexpr float MaxAbilityAtomDamage = 50.0f;
  static constexpr float MaxAbilityAtomCoolown = 0.7f;
  static constexpr float MaxAbilityAtomStunChance = 9.0f;

  // The steps by which an upgrade's price grows with each level bought.
  static constexpr int Heso1 = 55;
  static constexpr int Heso2 = 85;
  static constexpr int Heso3 = 190;
  static constexpr int Heso4 = 295;
};

}  // namespace game
