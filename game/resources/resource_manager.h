#pragma once
// The player's resources during a level (gold, crystal...). Every cost and reward in the level is
// a list of whole numbers with one entry per resource type, in the order of the resource
// database. Gains take the perk bonuses, values never drop below 0, and every gain or spend is
// announced on the hub's resource event. The values of a won level can be carried into the next
// scene, and a restarted level carries the values it started with.
//
//   if (ResourceManager::HasSufficientResource(cost) == -1) ResourceManager::SpendResource(cost);
//   ResourceManager::GainResource(reward, PerkBonus::GetRscCreepKilled());   // with perk bonus
//
// A list whose length differs from the number of resource types is ignored by gains and spends;
// HasSufficientResource answers -99 and logs "error, resource number doesnt match!    " + the
// list's length + "     " + the number of resource types (the caller's list first).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/garn_item.h"

namespace game {

/// The single resource manager of a level; reached through its static operations.
class ResourceManager : public engine::Component {
  GARRISON_CLASS(ResourceManager, engine::Component)
 public:
  bool carryFromLastScene = false;        // start with the values the last won level ended with
  bool enableRscGen = false;              // regenerate every second of game time
  std::vector<float> rscGenRateList;      // per second, per resource; missing entries are 0
  std::vector<int> startingValueList;     // starting values; resources past its end keep the database's
  std::vector<Rsc> rscList;               // the live records; `value` is the amount held
  std::vector<double> rscGenAccumulator;  // regeneration not yet paid out (below 1 after each tick)

  /// The manager of the running level, or null.
  static ResourceManager* Instance();
  /// Set-up: the records from the database, the starting values, regeneration. Run by the level
  /// controller when the level is created, possibly before this manager's own creation.
  static void Init();

  /// How many resource types the level has; 0 without a manager.
  static int GetResourceCount();
  /// The live records (not a copy); an empty list without a manager.
  static std::vector<Rsc>& GetResourceList();
  /// -1 when every amount covers its entry, else the index of the first one short; -99 (and a log
  /// line) when the list's length is not the number of resource types.
  static int HasSufficientResource(const std::vector<int>& rscL);
  /// Takes the amounts away (no bonus); an amount never drops below 0.
  static void SpendResource(const std::vector<int>& rscL);
  /// Adds the amounts; with useMul each entry grows by the perk gain bonus plus mulL's entry
  /// (mulL only counts where the perks have an entry: no perk manager, no bonus at all).
  static void GainResource(const std::vector<int>& rscL, const std::vector<float>& mulL = {},
                           bool useMul = true);
  /// The shared gain (sign +1) and spend (sign -1). Works on its own copy: the caller's list, often
  /// a stored cost, is never changed. Raises the resource event with the changes as applied,
  /// before the clamp at 0.
  static void GainResource_(std::vector<int> rscL, const std::vector<float>& mulL, bool useMul, int sign);
  /// Sets every amount (negatives become 0) without an event; a list of the wrong length is
  /// logged and changes nothing.
  static void SetResourceValue(const std::vector<int>& rscL);

  /// The level ended; a win remembers the amounts for the next scene.
  static void OnGameOver(bool won);
  /// The level is about to be reloaded: it will carry the amounts it started with.
  static void OnRestartLevel();
  /// Kept for callers that announce a scene change; nothing to do.
  static void NewSceneNotification();
  /// Kept for callers that clear accumulated totals; nothing to do.
  static void ResetCummulatedResource();

  /// The amounts remembered for the next scene (they live for the whole run).
  static std::vector<int> GetLastLevelValueList();
  /// The amounts the current level started with.
  static std::vector<int> GetInitialValueList();

  void OnCreate() override;
  void OnActivate() override;

 private:
  void SetUp();
  void StartRegen();
  engine::Routine RegenRoutine();
  void RegenTick();

  bool regenPending_ = false;  // regeneration asked for before this manager was active
  engine::RoutineHandle regen_;
};

}  // namespace game
