/*
 * Builds complete waves at random from settings that change with the wave number. Init must run
 * first, as it matches the reward settings to the resource types and drops empty paths. Generate
 * then picks creep types and makes the sub-waves without creeps, gives them paths, shares out the
 * units, and only then works out the duration, which depends on those earlier steps. It returns no
 * wave when there is no path or no creep setting, and the helpers rely on that check.
 */
#include "game/waves/wave_generator.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector_math.h"
#include "game/resources/resource_manager.h"

namespace game {

void WaveGenerator::Init() { Init(ResourceManager::GetResourceCount()); }

// A list longer than the resource count is cut, and a negative count is taken as 0 because the
// cast would turn it into a huge size.
void WaveGenerator::Init(int resourceCount) {
  // A padded setting starts at 0 with its minimum above its maximum: 1 or 0 at the first wave,
  // 0 from the second on.
  rscSettingList.resize(static_cast<std::size_t>(std::max(resourceCount, 0)), ProceduralVariable(0, 0));
  // With null entries gone, an empty list is the only case Generate has to refuse, and AssignPaths
  // cannot draw a missing path.
  std::erase_if(pathList, [](const engine::Ref<PathTD>& path) { return !path; });
}

std::optional<Wave> WaveGenerator::Generate(int waveID) const {
  if (pathList.empty()) {
    engine::Log::Warning("no path at all");
    return std::nullopt;
  }
  if (unitSettingList.empty()) {
    engine::Log::Warning("no unit setting at all");
    return std::nullopt;
  }
  // Settings are read by a number that starts at 1, while waveID starts at 0.
  const int wave = waveID + 1;
  Wave result;
  result.waveID = waveID;

  int subWaves = std::max(1, engine::TruncateToInt(subWaveCount.GetValueAtWave(wave)));
  const int unitTotal = engine::TruncateToInt(unitCount.GetValueAtWave(wave));
  // With no more sub-waves than units, each can get a creep: 8 wanted with 5 units gives 5. A
  // positive total also leaves at least one sub-wave, which the loop in DistributeUnits needs in
  // order to end.
  subWaves = std::min(unitTotal, subWaves);

  const std::vector<ProceduralUnitSetting> available = EligibleUnits(wave);
  // A new Wave already holds one default sub-wave, which would otherwise go out beside the
  // generated ones.
  result.subWaveList.clear();
  if (similarSubWave) {
    // One draw of creep type and figures serves the whole wave; paths are drawn later, so the
    // copies can still walk different ones.
    result.subWaveList.push_back(GenerateSubWave(wave, 0, available));
    for (int i = 1; i < subWaves; ++i) result.subWaveList.push_back(result.subWaveList.front().Clone());
  } else {
    for (int i = 0; i < subWaves; ++i) result.subWaveList.push_back(GenerateSubWave(wave, i, available));
  }

  AssignPaths(result);
  DistributeUnits(result, unitTotal);

  // Needs the final unit counts. A spawn time of 12 seconds, a spacing of 8 and a travel allowance
  // of 20 taken at 0.5 give 12 + 8 + 10 = 30 seconds.
  result.duration =
      result.CalculateSpawnDuration() + engine::Random::Range(waveSpacingTimeMin, waveSpacingTimeMax);
  result.duration += TravelAllowance(result) * engine::Random::Range(0.5f, 0.8f);

  for (const ProceduralVariable& reward : rscSettingList)
    result.rscGainList.push_back(engine::TruncateToInt(reward.GetValueAtWave(wave)));
  return result;
}

SubWave WaveGenerator::GenerateSubWave(int wave, int subWaveID,
                                       const std::vector<ProceduralUnitSetting>& availableUnitList) const {
  assert(!availableUnitList.empty() && "Generate checks for creep types before it makes sub-waves");
  SubWave subWave;
  const int pick = engine::Random::Range(0, static_cast<int>(availableUnitList.size()));
  const ProceduralUnitSetting& setting = availableUnitList[static_cast<std::size_t>(pick)];
  subWave.unit = setting.unit;
  // DistributeUnits reads 0 as "no first creep yet", so the count has to start there.
  subWave.count = 0;
  subWave.overrideHP = setting.HP.GetValueAtWave(wave);
  subWave.overrideShield = setting.shield.GetValueAtWave(wave);
  subWave.overrideMoveSpd = setting.speed.GetValueAtWave(wave);
  // A setting whose interval shrinks over the waves stops at this floor: 0.1 becomes 0.25.
  subWave.interval = std::max(setting.interval.GetValueAtWave(wave), 0.25f);
  // The first sub-wave starts with the wave, sub-wave i between i and 3 i seconds after it.
  subWave.delay = engine::Random::Range(1.0f, 3.0f) * static_cast<float>(subWaveID);
  return subWave;
}

// The result is never empty as long as unitSettingList has an entry. When no enabled setting has
// reached its minWave, the one with the lowest minWave steps in, so minimums of 4 and 6 give the
// first at wave 2. If all are disabled, the first entry is used regardless.
std::vector<ProceduralUnitSetting> WaveGenerator::EligibleUnits(int wave) const {
  std::vector<ProceduralUnitSetting> eligible;
  const ProceduralUnitSetting* earliest = nullptr;
  for (const ProceduralUnitSetting& setting : unitSettingList) {
    if (!setting.enabled) continue;
    if (setting.minWave <= wave) eligible.push_back(setting);
    if (!earliest || setting.minWave < earliest->minWave) earliest = &setting;
  }
  if (eligible.empty()) eligible.push_back(earliest ? *earliest : unitSettingList.front());
  return eligible;
}

// Needs at least one path, for both the draw and the remainder. With utiliseAllPath, 3 paths and 0
// already handed out, a second draw of 0 moves on to 1.
void WaveGenerator::AssignPaths(Wave& wave) const {
  const int pathCount = static_cast<int>(pathList.size());
  std::vector<int> handedOut;
  for (SubWave& subWave : wave.subWaveList) {
    int pick = engine::Random::Range(0, pathCount);
    const bool taken = std::find(handedOut.begin(), handedOut.end(), pick) != handedOut.end();
    // One step along only, so a path can still come up twice while others are unused.
    if (utiliseAllPath && static_cast<int>(handedOut.size()) < pathCount && taken)
      pick = (pick + 1) % pathCount;
    subWave.path = pathList[static_cast<std::size_t>(pick)];
    // Holds each index once, so its size tells how many different paths are in use; when it
    // reaches pathCount, draws are no longer shifted.
    if (std::find(handedOut.begin(), handedOut.end(), pick) == handedOut.end()) handedOut.push_back(pick);
  }
}

void WaveGenerator::DistributeUnits(Wave& wave, int unitTotal) const {
  if (similarSubWave) {
    // Equal groups; the remainder of the division is not spawned.
    const int each = unitTotal / static_cast<int>(wave.subWaveList.size());
    for (SubWave& subWave : wave.subWaveList) subWave.count = each;
    return;
  }
  // With 3 sub-waves and 7 units, the first pass gives 1 each and leaves 4; draws of 2, 0 and 2
  // then end at 3, 1 and 3.
  int remaining = unitTotal;
  while (remaining >= 1) {
    // A whole pass each time: every sub-wave gets its first creep in the first pass, and a
    // sub-wave after the last unit still takes its draw.
    for (SubWave& subWave : wave.subWaveList) {
      if (subWave.count == 0) {
        subWave.count = 1;
        remaining -= 1;
      } else {
        // Draws 0, 1 or 2, capped by what is left so the total is never exceeded. A pass of zeros
        // simply leads to another pass.
        const int extra = std::min(engine::Random::Range(0, 3), remaining);
        subWave.count += extra;
        remaining -= extra;
      }
    }
  }
}

// The slowest trip counts: distances of 30 at speeds 3 and 1.5 take 10 and 20 seconds, giving 20.
// A sub-wave without a path adds nothing.
float WaveGenerator::TravelAllowance(const Wave& wave) const {
  float longest = 0;
  for (const SubWave& subWave : wave.subWaveList) {
    // A creep that does not move gives no allowance instead of an endless one.
    if (subWave.overrideMoveSpd <= 0) continue;
    const float distance = subWave.path ? subWave.path->GetPathDistance(1) : 0.0f;
    longest = std::max(longest, distance / subWave.overrideMoveSpd);
  }
  return longest;
}

GARRISON_REGISTER_RECORD(WaveGenerator) {
  r.Field("similarSubWave", &WaveGenerator::similarSubWave);
  r.Field("waveSpacingTimeMin", &WaveGenerator::waveSpacingTimeMin);
  r.Field("waveSpacingTimeMax", &WaveGenerator::waveSpacingTimeMax);
  r.Field("subWaveCount", &WaveGenerator::subWaveCount);
  r.Field("unitCount", &WaveGenerator::unitCount);
  r.Field("pathList", &WaveGenerator::pathList);
  r.Field("utiliseAllPath", &WaveGenerator::utiliseAllPath);
  r.Field("rscSettingList", &WaveGenerator::rscSettingList);
  r.Field("unitSettingList", &WaveGenerator::unitSettingList);
}

}  // namespace game
