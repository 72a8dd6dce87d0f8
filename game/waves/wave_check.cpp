/*
 * Fits a level's authored waves to its difficulty, working directly on lists that belong to the
 * spawner. The hand-over passes through a static entry to the published component, which keeps a
 * pointer to the waves and lets the level's name decide whether they are scaled. In the endless
 * level nothing changes at the start: EndlessCheckStart has to record the creep settings before
 * EndLessDamage can derive new figures from them. The pointers are borrowed, so the spawner's
 * lists must outlive their use here.
 */
#include "game/waves/wave_check.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/math/text_format.h"
#include "engine/math/vector_math.h"
#include "platform/platform.h"

namespace game {

namespace {

// Holds the component that was created or started last; SpawnerStarted does nothing while it is
// unset.
engine::Ref<WaveCheck> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

const std::string& CurrentLevelName() { return platform::Platform::Get().Levels().CurrentLevelName(); }

std::string NameOf(const engine::SceneObject* object) { return object ? object->Name() : std::string(); }

}  // namespace

WaveCheck* WaveCheck::Instance() { return instance.Get(); }

void WaveCheck::SpawnerStarted(std::vector<Wave>& waveList,
                               std::vector<ProceduralUnitSetting>& unitSettingList,
                               std::function<int()> currentWaveID) {
  if (instance) instance->LevelStart(waveList, unitSettingList, std::move(currentWaveID));
}

// Published at creation, so the spawner finds it at its start whichever of the two starts first.
void WaveCheck::OnCreate() { instance = this; }

void WaveCheck::LevelStart(std::vector<Wave>& waveList, std::vector<ProceduralUnitSetting>& unitSettingList,
                           std::function<int()> currentWaveID) {
  // The waves belong to the scene and are scaled once; a second call would compound the growth.
  if (levelStarted_) return;
  // Set before the level's name is looked at, so the endless level and levels without a number use
  // up the one call too.
  levelStarted_ = true;
  instance = this;
  // Kept before the endless branch returns, because EndLessDamage reads the first wave through it.
  ListWave = &waveList;
  currentWaveID_ = std::move(currentWaveID);
  const std::string& levelName = CurrentLevelName();
  if (levelName == kEndlessLevelName) {
    UnitSetting_ = &unitSettingList;
    return;
  }
  // A try-out level has no number to scale by: its waves play as authored.
  if (!engine::LastThreeDigitsNumber(levelName)) return;
  // The test above asks whether a number is present, not what it is, so a level numbered 0 is
  // scaled as well.
  UpdateDamage();
}

// Multiplies the values as they stand, so each further call scales them again; levelStarted_
// guards only LevelStart.
void WaveCheck::UpdateDamage() {
  if (!ListWave) return;
  const int waveCount = WaveCount();
  for (int w = 0; w < waveCount; ++w) {
    Wave& wave = (*ListWave)[static_cast<std::size_t>(w)];
    ListSubWave = &wave.subWaveList;
    // Replaces whatever the component was set to, and the field keeps 2 afterwards. A first reward
    // of 15 becomes 30, while the other resource types stay unchanged.
    heSoRsc = 2;
    if (!wave.rscGainList.empty()) {
      wave.rscGainList[0] = engine::RoundToInt(heSoRsc * static_cast<float>(wave.rscGainList[0]));
    }
    for (SubWave& subWave : *ListSubWave) {
      subWave.overrideMoveSpd = HesoSpeed * subWave.overrideMoveSpd;
      // An unset override (-1) only becomes more negative, so the template's value still applies.
      subWave.overrideHP = engine::Round(GetNewHp(subWave.overrideHP, w));
      // A shield override of 0 or below is passed over and keeps its value.
      if (subWave.overrideShield > 0)
        subWave.overrideShield = engine::Round(GetNewShield(subWave.overrideShield, w));
    }
  }
}

// Adds k times the wave's share of the level, and okwave + 1 lets even the first wave grow. With
// HesoDamage 1, level 20 and 10 waves, k is 1.2: 100 hit points become 112 in the first wave and
// 220 in the last.
float WaveCheck::GetNewHp(float OldHp, int okwave) {
  const float levelNumber = static_cast<float>(LevelNumber());
  const float k = HesoDamage + HesoDamage * (levelNumber * 0.01f);
  engine::Log::Info(engine::FormatShortest(k) + " -- " + engine::FormatShortest(HesoDamage));
  const int waveCount = WaveCount();
  if (waveCount == 0) return OldHp;  // no waves to spread the growth over
  return k / static_cast<float>(waveCount) * static_cast<float>(okwave + 1) * OldHp + OldHp;
}

// Counts from okwave itself, and the level number plays no part. With HesoGiap 1 and 10 waves, a
// shield of 50 stays 50 at index 0 and becomes 95 at index 9.
float WaveCheck::GetNewShield(float OldShield, int okwave) const {
  const int waveCount = WaveCount();
  if (waveCount == 0) return OldShield;
  return HesoGiap / static_cast<float>(waveCount) * static_cast<float>(okwave) * OldShield + OldShield;
}

// Empties the lists first, so a repeated call records afresh instead of appending and the five
// lists keep matching indices.
void WaveCheck::EndlessCheckStart() {
  MainHpUp.clear();
  MainHpMin.clear();
  MainShieldUp.clear();
  MainShieldMin.clear();
  MainSpeed.clear();
  if (UnitSetting_) {
    for (const ProceduralUnitSetting& setting : *UnitSetting_) {
      MainHpUp.push_back(setting.HP.incMultiplier);
      MainHpMin.push_back(setting.HP.minValue);
      MainShieldUp.push_back(setting.shield.incMultiplier);
      MainShieldMin.push_back(setting.shield.minValue);
      MainSpeed.push_back(setting.speed.minValue);
    }
  }
  for (float hpUp : MainHpUp) engine::Log::Info(engine::FormatShortest(hpUp));
  endlessRecorded_ = true;
}

void WaveCheck::EndLessDamage() {
  if (!endlessRecorded_) return;
  // Calling an empty std::function would throw, so index 0 stands in when no reader was handed
  // over.
  const int currentWave = currentWaveID_ ? currentWaveID_() : 0;
  if (UnitSetting_) {
    // Settings added since the recording have no increment of their own and are left alone.
    const std::size_t count = std::min(UnitSetting_->size(), MainHpUp.size());
    // Starts from the recorded increment, not the last devMultiplier, so repeated calls in one
    // wave do not add up: 0.5 recorded gives 4.5 at wave index 4.
    for (std::size_t i = 0; i < count; ++i) {
      (*UnitSetting_)[i].HP.devMultiplier = MainHpUp[i] + static_cast<float>(currentWave);
    }
  }
  if (!ListWave || ListWave->empty()) return;
  for (const SubWave& subWave : ListWave->front().subWaveList) {
    const engine::Component* path = subWave.path.Get();
    engine::Log::Info(NameOf(subWave.unit.Get()) + " - " + engine::FormatShortest(subWave.overrideHP) +
                      "Path" + (path ? path->Name() : std::string()));
  }
}

// A name without a number counts as 0, which makes k in GetNewHp equal to HesoDamage.
int WaveCheck::LevelNumber() { return engine::LastThreeDigitsNumber(CurrentLevelName()).value_or(0); }

GARRISON_REGISTER(WaveCheck) {
  r.Field("HesoDamage", &WaveCheck::HesoDamage);
  r.Field("HesoGiap", &WaveCheck::HesoGiap);
  r.Field("HesoSpeed", &WaveCheck::HesoSpeed);
  r.Field("heSoRsc", &WaveCheck::heSoRsc);
  r.Field("MainHpUp", &WaveCheck::MainHpUp);
  r.Field("MainHpMin", &WaveCheck::MainHpMin);
  r.Field("MainShieldUp", &WaveCheck::MainShieldUp);
  r.Field("MainShieldMin", &WaveCheck::MainShieldMin);
  r.Field("MainSpeed", &WaveCheck::MainSpeed);
  r.Op("UpdateDamage", &WaveCheck::UpdateDamage);
  r.Op("GetNewHp", &WaveCheck::GetNewHp);
  r.Op("GetNewShield", &WaveCheck::GetNewShield);
  r.Op("EndlessCheckStart", &WaveCheck::EndlessCheckStart);
  r.Op("EndLessDamage", &WaveCheck::EndLessDamage);
  r.StaticOp("LevelNumber", &WaveCheck::LevelNumber);
  r.StaticOp("Instance", &WaveCheck::Instance);
}

}  // namespace game
