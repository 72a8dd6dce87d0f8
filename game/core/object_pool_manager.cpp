/*
 * Hands out copies of templates and takes them back for reuse. The static operations work through
 * the single manager held in instance, whose members pick a pool by template and let Pool move the
 * copy between its inactive and active lists. New fills a pool at once, Prepare puts the copies
 * off until the first spawn, and Spawn makes a pool for a template it does not know. A spawn
 * through the manager raises the object's count in spawns_, which is how a delayed unspawn tells
 * its own spawn from a later one.
 */
#include "game/core/object_pool_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"

namespace game {

using engine::Ref;
using engine::SceneObject;

namespace {

// Reads as null once the manager's object is gone, so the next scene's manager takes over.
Ref<ObjectPoolManager> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

SceneObject* ParkingParent() {
  ObjectPoolManager* manager = ObjectPoolManager::Instance();
  return manager ? &manager->Object() : nullptr;
}

// Deactivates before reparenting, so the object is already inactive when it moves under the
// manager. Without a manager it gets no parent.
void Park(SceneObject& obj) {
  obj.SetActive(false);
  obj.SetParent(ParkingParent());
}

// A live object's handle is its own: comparing handles finds the same entries as comparing the
// objects the references resolve to, without resolving every entry.
auto SameObject(const SceneObject* obj) {
  return [h = obj->GetHandle()](const Ref<SceneObject>& r) { return r.GetHandle() == h; };
}

bool Holds(const std::vector<Ref<SceneObject>>& list, const SceneObject* obj) {
  return std::any_of(list.begin(), list.end(), SameObject(obj));
}

}  // namespace

// Pool.

void Pool::MatchObjectCount(std::vector<Pool>& pools, std::size_t id, int count) {
  // Zeroed before any copy is made: a copy's hooks may spawn from this same pool, and Spawn would
  // otherwise start the fill again. The count came in by value, so it is not lost.
  pools[id].prepared = 0;
  if (pools[id].cap < count) return;
  // Parked and handed-out copies both count: with 3 parked and 4 out, a count of 10 makes 3 more.
  // The prefab is tested each round because a hook could destroy the template.
  while (pools[id].prefab && pools[id].GetTotalObjectCount() < count) {
    // The copy runs its creation and activation like any object; parking it then deactivates
    // it, so every pooled object has seen one activation and one deactivation.
    SceneObject* copy = engine::Scene::Copy(*pools[id].prefab);
    Park(*copy);
    pools[id].inactiveList.push_back(copy);
  }
}

SceneObject* Pool::Spawn(std::vector<Pool>& pools, std::size_t id, engine::Vec3 pos, engine::Quat rot) {
  if (pools[id].prepared > 0) MatchObjectCount(pools, id, pools[id].prepared);
  // A parked copy destroyed by someone else is skipped.
  auto& parked = pools[id].inactiveList;
  while (!parked.empty() && !parked.front()) parked.erase(parked.begin());
  SceneObject* obj = nullptr;
  if (!parked.empty()) {
    obj = parked.front().Get();
    parked.erase(parked.begin());
    // Listed as out before activation, so a hook that unspawns the object finds it in activeList.
    // It is also placed first, so activation hooks see the final position.
    pools[id].activeList.push_back(obj);
    obj->SetParent(nullptr);
    obj->GetTransform().SetPositionAndRotation(pos, rot);
    obj->SetActive(true);
    return obj;
  }
  if (!pools[id].prefab) return nullptr;  // the template itself is gone
  // No parked copy is left, so the pool grows by one; cap is not consulted here.
  obj = engine::Scene::Copy(*pools[id].prefab, pos, rot);
  pools[id].activeList.push_back(obj);
  // A copy keeps the template's active flag; an object handed out is always active.
  if (!obj->ActiveSelf()) obj->SetActive(true);
  return obj;
}

bool Pool::Unspawn(SceneObject* obj) {
  auto out = std::find_if(activeList.begin(), activeList.end(), SameObject(obj));
  if (out != activeList.end()) {
    Park(*obj);
    activeList.erase(out);
    inactiveList.push_back(obj);
    return true;
  }
  // An object already parked still gives true, so a second unspawn changes nothing and the manager
  // does not destroy it as unknown.
  return Holds(inactiveList, obj);
}

void Pool::Clear() {
  // Entries whose object was destroyed elsewhere read as null and are skipped.
  for (const Ref<SceneObject>& obj : inactiveList) {
    if (obj) SceneObject::Destroy(obj.Get());
  }
  for (const Ref<SceneObject>& obj : activeList) {
    if (obj) SceneObject::Destroy(obj.Get());
  }
}

// Manager: static front.

ObjectPoolManager* ObjectPoolManager::Instance() { return instance.Get(); }

void ObjectPoolManager::Init() {
  if (instance) return;
  SceneObject* holder = SceneObject::Create("ObjectPoolManager");
  instance = holder->Add<ObjectPoolManager>();
}

int ObjectPoolManager::New(SceneObject* obj, int count) {
  Init();
  return instance->New_(obj, count);
}

int ObjectPoolManager::Prepare(SceneObject* obj, int count) {
  if (!obj) return -1;
  Init();
  ObjectPoolManager& self = *instance;
  int id = self.GetPoolID(obj);
  if (id >= 0) return id;  // known already: its copies are made or on their way
  Pool pool;
  pool.prefab = obj;
  pool.prepared = count;
  self.poolList.push_back(std::move(pool));
  return static_cast<int>(self.poolList.size()) - 1;
}

SceneObject* ObjectPoolManager::Spawn(SceneObject* obj, engine::Vec3 pos, engine::Quat rot,
                                      float activeDuration) {
  Init();
  return instance->Spawn_(obj, pos, rot, activeDuration);
}

SceneObject* ObjectPoolManager::Spawn(SceneObject* obj, float activeDuration) {
  return Spawn(obj, engine::Vec3(0), engine::kIdentity, activeDuration);
}

void ObjectPoolManager::Unspawn(SceneObject* obj) {
  if (!obj) return;
  if (instance) {
    instance->Unspawn_(obj);
  } else {
    SceneObject::Destroy(obj);  // no pool can know it
  }
}

void ObjectPoolManager::Unspawn(SceneObject* obj, float delay) {
  if (!obj) return;
  // The delay runs as a routine of the manager, so one must exist even if nothing has been pooled
  // yet.
  Init();
  instance->UnspawnLater(obj, delay);
}

void ObjectPoolManager::ClearAll() {
  if (!instance) return;
  // The copies are destroyed while the pools still list them. Afterwards old pool IDs mean
  // nothing, and the next pool made gets ID 0.
  for (Pool& pool : instance->poolList) pool.Clear();
  instance->poolList = {};
  instance->spawns_.clear();
}

engine::Transform* ObjectPoolManager::GetOPMTransform() {
  return instance ? &instance->GetTransform() : nullptr;
}

// Manager: the work.

void ObjectPoolManager::OnCreate() {
  // A manager that comes with the scene registers itself here; a second one leaves the first in
  // charge.
  if (instance) return;
  instance = this;
}

int ObjectPoolManager::GetPoolID(SceneObject* obj) const {
  for (std::size_t i = 0; i < poolList.size(); ++i) {
    if (poolList[i].prefab.Get() == obj) return static_cast<int>(i);
  }
  return -1;
}

int ObjectPoolManager::New_(SceneObject* obj, int count) {
  int id = GetPoolID(obj);
  if (id < 0) {
    Pool pool;
    pool.prefab = obj;
    poolList.push_back(std::move(pool));
    id = static_cast<int>(poolList.size()) - 1;
  }
  // Runs for a known pool too, so a repeated New tops the pool up to count instead of adding count
  // more.
  Pool::MatchObjectCount(poolList, static_cast<std::size_t>(id), count);
  return id;
}

SceneObject* ObjectPoolManager::Spawn_(SceneObject* obj, engine::Vec3 pos, engine::Quat rot,
                                       float activeDuration) {
  if (!obj) {
    engine::Log::Info("NullReferenceException: obj unspecified");
    return nullptr;
  }
  int id = GetPoolID(obj);
  if (id < 0) {
    engine::Log::Warning("ObjectPoolManager: trying to spawn uninitiated object (" + obj->Name() +
                         "), creating new pool");
    // Makes two copies; one goes out just below and the other stays parked for the next spawn.
    id = New_(obj, kFirstSpawnCopies);
  }
  SceneObject* spawned = Pool::Spawn(poolList, static_cast<std::size_t>(id), pos, rot);
  if (!spawned) return nullptr;
  SpawnRecord& record = Record(spawned);
  // Raised before UnspawnLater reads it, so the timer carries this spawn's number.
  ++record.count;
  record.pool = id;
  // A duration of zero or less leaves the object out until someone unspawns it.
  if (activeDuration > 0) UnspawnLater(spawned, activeDuration);
  return spawned;
}

void ObjectPoolManager::Unspawn_(SceneObject* obj) {
  // An object belongs to one pool only: the one that last handed it out is asked first.
  auto known = spawns_.find(Key(obj));
  // A pool of -1 marks a record made without a spawn. Such an object, or one its remembered pool
  // does not hold, goes to the full search below.
  if (known != spawns_.end() && known->second.pool >= 0 &&
      static_cast<std::size_t>(known->second.pool) < poolList.size() &&
      poolList[static_cast<std::size_t>(known->second.pool)].Unspawn(obj)) {
    return;
  }
  for (Pool& pool : poolList) {
    if (pool.Unspawn(obj)) return;
  }
  SceneObject::Destroy(obj);
}

std::uint64_t ObjectPoolManager::Key(const SceneObject* obj) {
  engine::Handle h = obj->GetHandle();
  // Index in the high 32 bits, generation in the low: index 3 with generation 2 gives 0x300000002.
  // A reused index with a new generation thus gets its own record.
  return (std::uint64_t{h.index} << 32) | h.generation;
}

// An unknown object gets a new record with count 0 and pool -1, so a delayed unspawn also works on
// an object the manager did not hand out.
ObjectPoolManager::SpawnRecord& ObjectPoolManager::Record(SceneObject* obj) { return spawns_[Key(obj)]; }

void ObjectPoolManager::UnspawnLater(SceneObject* obj, float delay) {
  StartRoutine(UnspawnAfter(obj, Record(obj).count, delay));
}

engine::Routine ObjectPoolManager::UnspawnAfter(Ref<SceneObject> obj, std::uint32_t spawn, float delay) {
  co_await engine::Seconds(delay);
  // Say spawn 1 has a 2 second timer, but the object is parked after 1 second and handed out again
  // as spawn 2: the timer finds 2, not 1, and does nothing. An object destroyed meanwhile reads as
  // null.
  if (obj && Record(obj.Get()).count == spawn) Unspawn_(obj.Get());
}

GARRISON_REGISTER_RECORD(Pool) {
  r.Field("prefab", &Pool::prefab);
  r.Field("inactiveList", &Pool::inactiveList);
  r.Field("activeList", &Pool::activeList);
  r.Field("cap", &Pool::cap);
}

GARRISON_REGISTER(ObjectPoolManager) {
  r.Field("poolList", &ObjectPoolManager::poolList);
  r.StaticOp("Init", &ObjectPoolManager::Init);
  r.StaticOp("New", &ObjectPoolManager::New);
  // The casts choose between the overloads, since the bare name would be ambiguous.
  r.StaticOp("Spawn", static_cast<SceneObject* (*)(SceneObject*, engine::Vec3, engine::Quat, float)>(
                          &ObjectPoolManager::Spawn));
  r.StaticOp("Spawn", static_cast<SceneObject* (*)(SceneObject*, float)>(&ObjectPoolManager::Spawn));
  r.StaticOp("Unspawn", static_cast<void (*)(SceneObject*)>(&ObjectPoolManager::Unspawn));
  r.StaticOp("Unspawn", static_cast<void (*)(SceneObject*, float)>(&ObjectPoolManager::Unspawn));
  r.StaticOp("ClearAll", &ObjectPoolManager::ClearAll);
  r.Op("GetPoolID", &ObjectPoolManager::GetPoolID);
}

}  // namespace game
