/*
 * Keeps the level's resource amounts in one manager component that the static operations reach
 * through a shared reference. Init loads the database records, overwrites their values from the
 * carried or the starting list, and snapshots the result for a restart. Gains and spends meet in
 * GainResource_, which applies bonuses, flips the sign for a spend, clamps and raises the event.
 * Regeneration is a routine that saves up fractions per resource and pays whole units through the
 * same path. The carried list has to be written by OnGameOver or OnRestartLevel before the next
 * Init reads it.
 */
#include "game/resources/resource_manager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/core/databases.h"
#include "game/core/garn.h"
#include "game/core/perk_bonus.h"
#include "game/core/scene_lookup.h"

namespace game {

namespace {

// Filled by whichever runs first, Init or OnCreate. Both test it beforehand, so the earliest
// manager stays.
engine::Ref<ResourceManager> instance;
// Both lists outlive scene changes: only a fresh world (a test, a scenario) clears them.
std::vector<int> lastLevelValueList;
std::vector<int> initialValueList;
const engine::StaticReset resetState([] {
  instance.Reset();
  lastLevelValueList.clear();
  initialValueList.clear();
});

// Lies outside the valid answers: -1 means enough and 0 upwards is an index. A caller that
// compares with -1 therefore treats a mismatch as not payable.
constexpr int kListMismatch = -99;
const char* const kMismatch = "error, resource number doesnt match!";

// Rates are authored as decimals (0.4, 0.7) and summed in floats: a sum a hair below a whole
// number still pays that number on the tick it reaches it.
constexpr double kWholeSlack = 1e-5;

// Lets rate and bonus lists be shorter than the resource list: a missing entry adds nothing.
float EntryOr0(const std::vector<float>& list, std::size_t i) { return i < list.size() ? list[i] : 0.0f; }

}  // namespace

GARRISON_REGISTER(ResourceManager) {
  r.Field("carryFromLastScene", &ResourceManager::carryFromLastScene);
  r.Field("enableRscGen", &ResourceManager::enableRscGen);
  r.Field("rscGenRateList", &ResourceManager::rscGenRateList);
  r.Field("startingValueList", &ResourceManager::startingValueList);
  r.Field("rscList", &ResourceManager::rscList);
  r.Field("rscGenAccumulator", &ResourceManager::rscGenAccumulator);
  r.StaticOp("Init", &ResourceManager::Init);
  r.StaticOp("GetResourceCount", &ResourceManager::GetResourceCount);
  // Scenarios read a copy; code holds the live list.
  r.StaticOp(
      "GetResourceList", +[]() -> std::vector<Rsc> { return ResourceManager::GetResourceList(); });
  r.StaticOp("HasSufficientResource", &ResourceManager::HasSufficientResource);
  r.StaticOp("SpendResource", &ResourceManager::SpendResource);
  // A function pointer does not carry default arguments, so the one- and two-list calls need
  // wrappers of their own.
  r.StaticOp(
      "GainResource", +[](const std::vector<int>& rscL) { ResourceManager::GainResource(rscL); });
  r.StaticOp(
      "GainResource", +[](const std::vector<int>& rscL, const std::vector<float>& mulL) {
        ResourceManager::GainResource(rscL, mulL);
      });
  r.StaticOp("GainResource", &ResourceManager::GainResource);
  r.StaticOp("_GainResource", &ResourceManager::GainResource_);
  r.StaticOp("SetResourceValue", &ResourceManager::SetResourceValue);
  r.StaticOp("OnGameOver", &ResourceManager::OnGameOver);
  r.StaticOp("OnRestartLevel", &ResourceManager::OnRestartLevel);
  r.StaticOp("NewSceneNotification", &ResourceManager::NewSceneNotification);
  r.StaticOp("ResetCummulatedResource", &ResourceManager::ResetCummulatedResource);
  r.StaticOp("GetLastLevelValueList", &ResourceManager::GetLastLevelValueList);
  r.StaticOp("GetInitialValueList", &ResourceManager::GetInitialValueList);
}

ResourceManager* ResourceManager::Instance() { return instance.Get(); }

void ResourceManager::Init() {
  // Run from the controller's creation, possibly before this manager's own.
  if (!instance) instance = FindInLoadingScene<ResourceManager>();
  // Another Init sets the same manager up again: the records are reloaded and amounts earned since
  // are replaced.
  if (instance) instance->SetUp();
}

void ResourceManager::SetUp() {
  rscList = ResourceDB::LoadClone();
  // The two sources do not mix: with carrying on and nothing carried yet, the database values
  // stand and startingValueList is not consulted.
  if (carryFromLastScene) {
    for (std::size_t i = 0; i < lastLevelValueList.size() && i < rscList.size(); ++i)
      rscList[i].value = lastLevelValueList[i];
  } else {
    for (std::size_t i = 0; i < startingValueList.size() && i < rscList.size(); ++i)
      rscList[i].value = startingValueList[i];
  }
  // Taken once the values are settled and before regeneration can pay, so it holds exactly what
  // the level opened with.
  initialValueList.clear();
  for (const Rsc& rsc : rscList) initialValueList.push_back(rsc.value);
  if (enableRscGen) StartRegen();
}

int ResourceManager::GetResourceCount() {
  ResourceManager* m = Instance();
  return m ? static_cast<int>(m->rscList.size()) : 0;
}

std::vector<Rsc>& ResourceManager::GetResourceList() {
  if (ResourceManager* m = Instance()) return m->rscList;
  static std::vector<Rsc> none;
  none.clear();  // a caller may have written into it
  return none;
}

int ResourceManager::HasSufficientResource(const std::vector<int>& rscL) {
  const std::vector<Rsc>& list = GetResourceList();
  if (rscL.size() != list.size()) {
    engine::Log::Info(std::string(kMismatch) + "    " + std::to_string(rscL.size()) + "     " +
                      std::to_string(list.size()));
    return kListMismatch;
  }
  // An equal amount is enough. Holding 50 and 3 against a cost of 40 and 5 answers 1, the index of
  // the second entry.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].value < rscL[i]) return static_cast<int>(i);
  }
  return -1;
}

// Does not check the balance: spending 30 out of 20 leaves 0, so ask HasSufficientResource first.
void ResourceManager::SpendResource(const std::vector<int>& rscL) { GainResource_(rscL, {}, false, -1); }

void ResourceManager::GainResource(const std::vector<int>& rscL, const std::vector<float>& mulL,
                                   bool useMul) {
  GainResource_(rscL, mulL, useMul, 1);
}

void ResourceManager::GainResource_(std::vector<int> rscL, const std::vector<float>& mulL, bool useMul,
                                    int sign) {
  ResourceManager* m = Instance();
  // Leaves before any amount changes and before the event, so listeners hear nothing of a
  // mismatched list.
  if (!m || rscL.size() != m->rscList.size()) return;
  if (sign > 0 && useMul) {
    // The perks decide which entries take a bonus at all; mulL only adds to those.
    std::vector<float> bonus = PerkBonus::GetRscGain();
    for (std::size_t i = 0; i < bonus.size() && i < rscL.size(); ++i) {
      // The bonuses are added together, not compounded: 10 with a perk bonus of 0.5 and a mulL
      // entry of 0.25 gives 1.75 * 10 = 17.5, cut to 17.
      const float total = 1.0f + bonus[i] + EntryOr0(mulL, i);
      rscL[i] = static_cast<int>(total * static_cast<float>(rscL[i]));
    }
  }
  if (sign < 0) {
    for (int& entry : rscL) entry = -entry;
  }
  for (std::size_t i = 0; i < rscL.size(); ++i) {
    m->rscList[i].value = std::max(0, m->rscList[i].value + rscL[i]);
  }
  // Comes after the amounts are stored, so a listener that reads the live list finds the new
  // values.
  GARN::OnResource(rscL);
}

void ResourceManager::SetResourceValue(const std::vector<int>& rscL) {
  ResourceManager* m = Instance();
  // Without a manager the count is 0: an empty list passes and the loop has nothing to do.
  const std::size_t count = m ? m->rscList.size() : 0;
  if (rscL.size() != count) {
    engine::Log::Info(kMismatch);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) m->rscList[i].value = std::max(0, rscL[i]);
}

void ResourceManager::OnGameOver(bool won) {
  ResourceManager* m = Instance();
  // A loss returns before the list is cleared, so the amounts of the last win stay remembered.
  if (!won || !m) return;
  lastLevelValueList.clear();
  for (const Rsc& rsc : m->rscList) lastLevelValueList.push_back(rsc.value);
}

void ResourceManager::OnRestartLevel() { lastLevelValueList = initialValueList; }

void ResourceManager::NewSceneNotification() {}

void ResourceManager::ResetCummulatedResource() {}

std::vector<int> ResourceManager::GetLastLevelValueList() { return lastLevelValueList; }

std::vector<int> ResourceManager::GetInitialValueList() { return initialValueList; }

void ResourceManager::OnCreate() {
  if (!instance) instance = this;
}

void ResourceManager::OnActivate() {
  // Makes up for a start that StartRegen had to postpone.
  if (regenPending_) StartRegen();
}

void ResourceManager::StartRegen() {
  if (regen_.Running()) return;  // set up twice: still one payout a second
  if (!IsActive()) {
    // Set up by the controller before this manager came to life: start once it does.
    regenPending_ = true;
    return;
  }
  regenPending_ = false;
  regen_ = StartRoutine(RegenRoutine());
}

engine::Routine ResourceManager::RegenRoutine() {
  rscGenAccumulator.assign(rscList.size(), 0.0);
  while (true) {
    // Every second of game time, whether or not it paid anything: no time passes while paused.
    co_await engine::Seconds(1);
    RegenTick();
  }
}

void ResourceManager::RegenTick() {
  const std::vector<float> perkRegen = PerkBonus::GetRscRegen();
  // Keeps the fractions saved so far and gives records added since the last tick a 0.
  rscGenAccumulator.resize(rscList.size(), 0.0);
  std::vector<int> gain(rscList.size(), 0);
  bool paid = false;
  for (std::size_t i = 0; i < rscList.size(); ++i) {
    // A rate of 0.4 with no perk builds up 0.4, 0.8, 1.2: the third tick pays 1 and keeps 0.2 for
    // later.
    rscGenAccumulator[i] += static_cast<double>(EntryOr0(rscGenRateList, i)) + EntryOr0(perkRegen, i);
    const double whole = std::floor(rscGenAccumulator[i] + kWholeSlack);
    if (whole >= 1) {
      gain[i] = static_cast<int>(whole);
      // The slack may leave a remainder just under 0 (0.999995 pays 1 and leaves -0.000005), which
      // the next ticks make good, so nothing is paid twice.
      rscGenAccumulator[i] -= whole;
      paid = true;
    }
  }
  // Skipped while there are only fractions, so listeners get no event full of zeros. The perk gain
  // bonus applies to regenerated amounts too.
  if (paid) GainResource(gain, {}, true);
}

}  // namespace game
