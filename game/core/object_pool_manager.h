#pragma once
// Reuses short-lived objects (shots, hit effects, creeps) instead of creating and destroying them.
// One pool per template; the scene's single manager owns the pools, and parked copies are its
// children, so they live and die with it.
//
//   ObjectPoolManager::New(shotTemplate, 10);                 // ten parked copies
//   ObjectPoolManager::Prepare(creepTemplate, 2);             // two copies at its first spawn
//   SceneObject* shot = ObjectPoolManager::Spawn(shotTemplate, pos, rot, 2);  // parked again in 2 s
//   ObjectPoolManager::Unspawn(shot);                          // parked now
//
// A delayed unspawn belongs to one spawn of its object: if the object is parked and handed out
// again before the delay ends, the old timer leaves the new spawn alone.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"

namespace game {

/// One template and its copies.
struct Pool {
  GARRISON_RECORD(Pool)
  engine::Ref<engine::SceneObject> prefab;
  std::vector<engine::Ref<engine::SceneObject>> inactiveList;  // parked copies
  std::vector<engine::Ref<engine::SceneObject>> activeList;    // copies handed out
  int cap = 1000;    // the most copies MatchObjectCount fills the pool to
  int prepared = 0;  // copies to make when the pool first hands one out (see Prepare)

  // These two take the pool by its list and position: copies run hooks that may add pools, and
  // the list may move meanwhile, so the pool is looked up again after every hook.
  /// Parks new copies until pools[id] holds count of them; nothing when count is above cap.
  static void MatchObjectCount(std::vector<Pool>& pools, std::size_t id, int count);
  /// The first parked copy (or a new one) of pools[id] placed at pos/rot and activated.
  static engine::SceneObject* Spawn(std::vector<Pool>& pools, std::size_t id, engine::Vec3 pos,
                                    engine::Quat rot);
  /// Parks obj if it is out; true when obj belongs to this pool.
  bool Unspawn(engine::SceneObject* obj);
  /// Destroys every present copy; the lists are left as they are.
  void Clear();
  int GetTotalObjectCount() const { return static_cast<int>(inactiveList.size() + activeList.size()); }
  friend bool operator==(const Pool&, const Pool&) = default;
};

/// The scene-wide manager of pools, reached through its static operations.
class ObjectPoolManager : public engine::Component {
  GARRISON_CLASS(ObjectPoolManager, engine::Component)
 public:
  std::vector<Pool> poolList;  // a pool's position is its pool ID

  /// The copies a pool makes when it first hands one out and nobody said how many.
  static constexpr int kFirstSpawnCopies = 2;

  /// The manager of the scene, or null.
  static ObjectPoolManager* Instance();

  /// Makes a manager on an empty "ObjectPoolManager" object when there is none.
  static void Init();
  /// The pool ID for obj, made (with count parked copies) if needed.
  static int New(engine::SceneObject* obj, int count);
  /// A level's set-up names what it will spawn: a pool for obj whose count copies are made when
  /// it first hands one out, just as a first spawn of an unknown template makes them, but without
  /// the warning. (Copies made at set-up instead would take their physics numbers earlier, which
  /// reorders the creeps a tower's scan finds, and so changes how a level plays.)
  static int Prepare(engine::SceneObject* obj, int count = kFirstSpawnCopies);
  /// A copy of obj out at pos/rot; with activeDuration > 0 it is parked again that many seconds
  /// later. Null for a missing obj.
  static engine::SceneObject* Spawn(engine::SceneObject* obj, engine::Vec3 pos, engine::Quat rot,
                                    float activeDuration);
  /// As above at the world origin, unrotated.
  static engine::SceneObject* Spawn(engine::SceneObject* obj, float activeDuration);
  /// Parks obj now; an object no pool knows is destroyed.
  static void Unspawn(engine::SceneObject* obj);
  /// Parks obj after delay seconds of game time, unless it was handed out again meanwhile.
  static void Unspawn(engine::SceneObject* obj, float delay);
  /// Destroys every pooled copy and forgets the pools.
  static void ClearAll();
  /// The manager's transform, parent of the parked copies; null without a manager.
  static engine::Transform* GetOPMTransform();

  void OnCreate() override;

  /// The index of the first pool of obj, or -1.
  int GetPoolID(engine::SceneObject* obj) const;
  int New_(engine::SceneObject* obj, int count);
  engine::SceneObject* Spawn_(engine::SceneObject* obj, engine::Vec3 pos, engine::Quat rot,
                              float activeDuration);
  void Unspawn_(engine::SceneObject* obj);

 private:
  engine::Routine UnspawnAfter(engine::Ref<engine::SceneObject> obj, std::uint32_t spawn, float delay);
  void UnspawnLater(engine::SceneObject* obj, float delay);

  // Per object handed out: how many times it was (a delayed unspawn acts only on its own spawn)
  // and the pool that did it (so parking it does not search every pool).
  struct SpawnRecord {
    std::uint32_t count = 0;
    int pool = -1;
  };
  static std::uint64_t Key(const engine::SceneObject* obj);
  SpawnRecord& Record(engine::SceneObject* obj);
  std::unordered_map<std::uint64_t, SpawnRecord> spawns_;
};

}  // namespace game
