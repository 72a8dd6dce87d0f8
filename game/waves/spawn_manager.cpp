/*
 * Runs a level's waves. OnStart prepares the wave list and the creep pools; the first wave then
 * comes from the auto-start countdown or a call to Spawn_, and later ones from a timer routine,
 * from the clearing of creeps or from further calls. All of them go through SpawnWaveFinite, which
 * starts one routine per sub-wave. A total and a per-wave counter rise as creeps come out and fall
 * in OnUnitCleared; a wave is cleared once it is fully spawned and its own counter is down to
 * zero. Routines keep a wave's ID across waits, not a pointer to it.
 */
#include "game/waves/spawn_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "game/abilities/ability_manager.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"
#include "game/core/perk_bonus.h"
#include "game/resources/resource_manager.h"
#include "game/waves/unit_creep.h"
#include "game/waves/wave_check.h"

namespace game {

namespace {
engine::Ref<SpawnManager> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

constexpr float kEnableSpawnDelay = 0.5f;  // from a wave's last creep out to the next-wave button
}  // namespace

GARRISON_REGISTER(SpawnManager) {
  r.Field("spawnMode", &SpawnManager::spawnMode);
  r.Field("spawnLimit", &SpawnManager::spawnLimit);
  r.Field("allowSkip", &SpawnManager::allowSkip);
  r.Field("autoStart", &SpawnManager::autoStart);
  r.Field("autoStartDelay", &SpawnManager::autoStartDelay);
  r.Field("procedurallyGenerateWave", &SpawnManager::procedurallyGenerateWave);
  r.Field("defaultPath", &SpawnManager::defaultPath);
  r.Field("currentWaveID", &SpawnManager::currentWaveID);
  r.Field("spawning", &SpawnManager::spawning);
  r.Field("activeUnitCount", &SpawnManager::activeUnitCount);
  r.Field("totalSpawnCount", &SpawnManager::totalSpawnCount);
  r.Field("waveClearedCount", &SpawnManager::waveClearedCount);
  r.Field("waveList", &SpawnManager::waveList);
  r.Field("waveGenerator", &SpawnManager::waveGenerator);
  r.Field("spawnCD", &SpawnManager::spawnCD);
  r.StaticOp("Spawn", &SpawnManager::Spawn);
  r.StaticOp("OnUnitDestroyed", &SpawnManager::OnUnitDestroyed);
  r.StaticOp("OnCreepReachDestination", &SpawnManager::OnCreepReachDestination);
  r.StaticOp("AddDestroyedSpawn", &SpawnManager::AddDestroyedSpawn);
  r.StaticOp("IsAllWaveCleared", &SpawnManager::IsAllWaveCleared);
  r.StaticOp("GetTotalWaveCount", &SpawnManager::GetTotalWaveCount);
  r.StaticOp("GetCurrentWaveID", &SpawnManager::GetCurrentWaveID);
  r.StaticOp("GetWaveClearedCount", &SpawnManager::GetWaveClearedCount);
  r.StaticOp("GetActiveUnitCount", &SpawnManager::GetActiveUnitCount);
  r.StaticOp("GetTimeToNextSpawn", &SpawnManager::GetTimeToNextSpawn);
  r.StaticOp("AutoStart", &SpawnManager::AutoStart);
  r.StaticOp("GetAutoStartDelay", &SpawnManager::GetAutoStartDelay);
  // Names that begin with an underscore and a capital are written with it at the end in C++.
  r.Op("_AddDestroyedSpawn", &SpawnManager::AddDestroyedSpawn_);
  r.Op("_Spawn", &SpawnManager::Spawn_);
}

SpawnManager* SpawnManager::Instance() { return instance.Get(); }

void SpawnManager::Spawn() {
  if (instance) instance->Spawn_();
}

void SpawnManager::OnUnitDestroyed(UnitCreep* creep) {
  if (instance && creep) instance->OnUnitCleared(creep);
}

void SpawnManager::OnCreepReachDestination(UnitCreep* creep) {
  // A creep marked destroyed leaves its wave through OnUnitDestroyed, so counting its arrival as
  // well would lower the counters twice.
  if (!instance || !creep || creep->destroyed) return;
  // A looping creep keeps walking after each lap; it leaves its wave when destroyed.
  if (creep->path && creep->path->loop) return;
  instance->OnUnitCleared(creep);
}

int SpawnManager::AddDestroyedSpawn(UnitCreep* unit) {
  if (!instance || !unit) return -1;
  return instance->AddDestroyedSpawn_(unit->waveID);
}

bool SpawnManager::IsAllWaveCleared() {
  if (!instance || instance->spawnLimit == SpawnLimit_::Infinite) return false;
  // An empty finite list gives 0 >= 0, so this is true there before anything has spawned.
  return instance->waveClearedCount >= instance->WaveCount();
}

int SpawnManager::GetTotalWaveCount() {
  if (!instance || instance->spawnLimit == SpawnLimit_::Infinite) return -1;
  return instance->WaveCount();
}

int SpawnManager::GetCurrentWaveID() { return instance ? instance->currentWaveID : 0; }

int SpawnManager::GetWaveClearedCount() { return instance ? instance->waveClearedCount : 0; }

int SpawnManager::GetActiveUnitCount() { return instance ? instance->activeUnitCount : 0; }

float SpawnManager::GetTimeToNextSpawn() {
  if (!instance || instance->spawnMode != SpawnMode_::Continous) return -1;
  // The last wave has no successor: with 5 waves the timer is reported up to index 3, and index 4
  // gives -1.
  if (instance->spawnLimit == SpawnLimit_::Finite && instance->currentWaveID >= instance->WaveCount() - 1)
    return -1;
  return instance->spawnCD;
}

bool SpawnManager::AutoStart() { return instance ? instance->autoStart : false; }

float SpawnManager::GetAutoStartDelay() { return instance ? instance->autoStartDelay : 0; }

void SpawnManager::OnCreate() {
  // The first spawner created becomes the level's instance; a later one does not replace it.
  if (!instance) instance = this;
}

void SpawnManager::OnStart() {
  if (started_) return;
  started_ = true;
  LevelStart();
}

void SpawnManager::LevelStart() {
  if (!defaultPath) {
    engine::Log::Warning("DefaultPath on SpawnManager not assigned, auto search for one");
    defaultPath = engine::Scene::Find<PathTD>();
  }
  if (spawnLimit == SpawnLimit_::Infinite || procedurallyGenerateWave) {
    waveGenerator.Init();
    // A generator still without paths after Init gets the default path, if there is one.
    if (defaultPath && waveGenerator.pathList.empty()) waveGenerator.pathList.push_back(defaultPath);
  }
  if (spawnLimit == SpawnLimit_::Finite && procedurallyGenerateWave) {
    for (int i = 0; i < WaveCount(); ++i) {
      std::optional<Wave> made = waveGenerator.Generate(i);
      // Where the generator makes nothing, the authored wave at that index stays in the list.
      if (made) waveList[static_cast<std::size_t>(i)] = std::move(*made);
    }
  }
  // An endless list holds just the waves started and not yet cleared. Authored waves left in it
  // would keep it from ever being empty, which is what Round mode waits for.
  if (spawnLimit == SpawnLimit_::Infinite) waveList.clear();
  if (spawnLimit == SpawnLimit_::Finite) {
    // FindWave uses the ID as an index into a finite list, so the two must agree. Generated waves
    // have replaced their entries by now and are numbered here as well.
    for (int i = 0; i < WaveCount(); ++i) waveList[static_cast<std::size_t>(i)].waveID = i;
  }
  // The list is settled by now, so the pools cover what it sends; for an endless level the
  // generator's settings are the one source of templates.
  PreparePools();
  if (autoStart) StartRoutine(AutoStartRoutine());

  // The callback holds a Ref instead of the bare pointer, so it can outlive the spawner and then
  // answers -1.
  engine::Ref<SpawnManager> self(this);
  WaveCheck::SpawnerStarted(waveList, waveGenerator.unitSettingList,
                            [self] { return self ? self->currentWaveID : -1; });
}

namespace {

// Follows the chain of released units. The done list prepares a template shared by several
// sub-waves once, and stops a creep type that releases itself, directly or through another, from
// recursing without end.
void PrepareCreep(const UnitCreep* creep, std::vector<const UnitCreep*>& done) {
  if (!creep || std::find(done.begin(), done.end(), creep) != done.end()) return;
  done.push_back(creep);
  ObjectPoolManager::Prepare(&creep->Object());
  creep->PrepareEffectPools();
  if (engine::SceneObject* eff = creep->destinationEffObj.Get()) ObjectPoolManager::Prepare(eff);
  PrepareCreep(creep->spawnUponDestroyed.Get(), done);
}

}  // namespace

// Every creep the waves (or the wave generator) can send, the units they release and their
// effects are named to the pool at the level's set-up: spawning a template no pool knows stays a
// warning for real misuse, not something every level does.
void SpawnManager::PreparePools() {
  std::vector<const UnitCreep*> done;
  auto prefill = [&](engine::SceneObject* unit) {
    if (unit) PrepareCreep(unit->Get<UnitCreep>(), done);
  };
  for (const Wave& wave : waveList)
    for (const SubWave& subWave : wave.subWaveList) prefill(subWave.unit.Get());
  for (const ProceduralUnitSetting& setting : waveGenerator.unitSettingList) prefill(setting.unit.Get());
}

engine::Routine SpawnManager::AutoStartRoutine() {
  while (autoStartDelay > 0 && currentWaveID < 0) {
    co_await engine::NextFrame();
    // The player may have started the first wave during the wait. Leaving before the write below
    // keeps the countdown from overwriting the wave timer in spawnCD.
    if (currentWaveID >= 0) co_return;
    autoStartDelay -= static_cast<float>(engine::Time::DeltaTime());
    spawnCD = autoStartDelay;
  }
  // A delay of 0 or less skips the loop, and the first wave starts at once.
  if (currentWaveID < 0) Spawn_();
}

void SpawnManager::Spawn_() {
  if (GameControl::IsGameOver()) return;
  // The first call picks what drives the level: continuous mode gets a routine with its own timer,
  // while the other modes start one wave and go on from clears or further calls.
  if (!IsSpawningStarted()) {
    if (spawnMode == SpawnMode_::Continous) {
      StartRoutine(ContinuousRoutine());
    } else {
      SpawnWaveFinite();
    }
    GameControl::StartGame();
    return;
  }
  if (spawnMode == SpawnMode_::Continous || spawnMode == SpawnMode_::WaveCleared) {
    // ContinuousRoutine counts down this same spawnCD, so an early wave restarts the timer with
    // its own duration. Without the write, the following wave would come when the old time ran
    // out.
    if (allowSkip) spawnCD = SpawnWaveFinite();
    return;
  }
  // Round: the next wave only once every started wave is cleared.
  bool ready = false;
  // A finite list keeps its cleared waves, so the current one carries the flag. An endless list
  // erases them, so an empty list means that each started wave is cleared.
  if (spawnLimit == SpawnLimit_::Finite) {
    Wave* current = FindWave(currentWaveID);
    ready = current && current->cleared;
  } else {
    ready = waveList.empty();
  }
  if (ready) spawnCD = SpawnWaveFinite();
}

engine::Routine SpawnManager::ContinuousRoutine() {
  while (true) {
    if (GameControl::IsGameOver()) co_return;
    spawnCD = SpawnWaveFinite();
    // The call after the last wave moves the ID past the end, and that ends the routine: with 3
    // waves, IDs 0 to 2 spawn and the next call leaves 3.
    if (spawnLimit == SpawnLimit_::Finite && currentWaveID >= WaveCount()) co_return;
    // At least one frame between tries: a due wave waits here while the previous one spawns.
    do {
      co_await engine::NextFrame();
      spawnCD -= static_cast<float>(engine::Time::DeltaTime());
    } while (spawnCD > 0);
  }
}

float SpawnManager::SpawnWaveFinite() {
  // The flag is taken below before the ID moves on and given back by SubWaveFinished when the last
  // sub-wave is out, so a second wave cannot start while one is still coming out.
  if (spawning) return 0;
  // Past the end of a finite list there is nothing to count up to.
  if (spawnLimit == SpawnLimit_::Finite && currentWaveID >= WaveCount()) return 0;
  spawning = true;
  currentWaveID += 1;
  if (spawnLimit == SpawnLimit_::Finite && currentWaveID >= WaveCount()) return 0;

  if (spawnLimit == SpawnLimit_::Infinite) {
    std::optional<Wave> made = waveGenerator.Generate(currentWaveID);
    if (!made) {
      // The flag must be given back here, or no later call could start a wave. The ID stays used,
      // so the next try asks for the following wave.
      spawning = false;
      return 0;
    }
    made->waveID = currentWaveID;
    waveList.push_back(std::move(*made));
  }
  // ID and duration are copied because SubWaveFinished below may clear this wave and start the
  // next, which changes currentWaveID and, in an endless list, erases the wave.
  const int waveID = currentWaveID;
  // This event counts from 1, so ID 0 is announced as wave 1; OnWaveCleared gets the ID itself.
  GARN::OnNewWave(waveID + 1);
  Wave* wave = FindWave(waveID);
  const float duration = wave->duration;
  if (spawnMode == SpawnMode_::Continous && AnotherWaveCanFollow()) GARN::OnSpawnTimer(duration);

  const std::size_t subWaveCount = wave->subWaveList.size();
  if (subWaveCount == 0) {
    // Nothing to send: the wave is out (and cleared) at once.
    wave->subWaveSpawnedCount = -1;
    // The call raises the count from -1 to 0, which equals the size of the empty list, so the wave
    // passes as fully spawned.
    SubWaveFinished(waveID);
  }
  for (std::size_t i = 0; i < subWaveCount; ++i) StartRoutine(SpawnSubWave(waveID, i));
  return duration;
}

bool SpawnManager::AnotherWaveCanFollow() const {
  return spawnLimit == SpawnLimit_::Infinite || currentWaveID < WaveCount() - 1;
}

// A finite list is indexed by ID. An endless one loses its cleared waves, so ID and position drift
// apart and it is searched: once waves 0 and 1 are erased, wave 2 sits at index 0. The pointer
// holds until the list next changes.
Wave* SpawnManager::FindWave(int waveID) {
  if (spawnLimit == SpawnLimit_::Finite) {
    if (waveID < 0 || waveID >= WaveCount()) return nullptr;
    return &waveList[static_cast<std::size_t>(waveID)];
  }
  auto it =
      std::find_if(waveList.begin(), waveList.end(), [waveID](const Wave& w) { return w.waveID == waveID; });
  return it == waveList.end() ? nullptr : &*it;
}

engine::Routine SpawnManager::SpawnSubWave(int waveID, std::size_t subWaveIndex) {
  // Looks the sub-wave up afresh, because the endless list can grow or shrink during an await and
  // leave an earlier pointer dangling.
  auto sub = [&]() -> SubWave* {
    Wave* wave = FindWave(waveID);
    return wave && subWaveIndex < wave->subWaveList.size() ? &wave->subWaveList[subWaveIndex] : nullptr;
  };
  bool spawnedAll = false;
  if (!sub()->unit) {
    engine::Log::Warning("SpawnManager: a sub-wave of wave " + std::to_string(waveID) +
                         " has no creep template");
    spawnedAll = SubWaveFinished(waveID);
  } else {
    if (sub()->delay > 0) co_await engine::Seconds(sub()->delay);
    const int count = sub() ? sub()->count : 0;
    for (int k = 0; k < count; ++k) {
      SubWave* subWave = sub();
      if (!subWave) break;
      if (!subWave->unit) {
        engine::Log::Warning("SpawnManager: the creep template of a sub-wave of wave " +
                             std::to_string(waveID) + " is gone");
        // Leaving the loop still leads to SubWaveFinished, so a bad template does not hold the
        // wave open.
        break;
      }
      PathTD* path = subWave->path ? subWave->path.Get() : defaultPath.Get();
      if (!subWave->unitC) subWave->unitC = subWave->unit->Get<UnitCreep>();
      engine::Vec3 pos = path ? path->GetSpawnPoint() : engine::Vec3{};
      engine::Quat rot = path ? path->GetSpawnDirection() : engine::Quat{};
      engine::SceneObject* obj = ObjectPoolManager::Spawn(subWave->unit.Get(), pos, rot, 0);
      UnitCreep* creep = obj ? obj->Get<UnitCreep>() : nullptr;
      if (!creep) {
        engine::Log::Warning("SpawnManager: the template of a sub-wave of wave " + std::to_string(waveID) +
                             " is not a creep");
        break;
      }
      // A pooled creep may carry the stats of an earlier life, so they are written anew for each
      // spawn: an override of 120 is used, while 0 or -1 falls back to the template's value.
      if (UnitCreep* from = subWave->unitC.Get()) {
        creep->defaultHP = subWave->overrideHP > 0 ? subWave->overrideHP : from->defaultHP;
        creep->defaultShield = subWave->overrideShield > 0 ? subWave->overrideShield : from->defaultShield;
        creep->moveSpeed = subWave->overrideMoveSpd > 0 ? subWave->overrideMoveSpd : from->moveSpeed;
      }
      // The creep's set-up may look back at the counters; raise them after it.
      creep->Init(path, totalSpawnCount, waveID);
      activeUnitCount += 1;
      totalSpawnCount += 1;
      if (Wave* wave = FindWave(waveID)) wave->activeUnitCount += 1;
      // No pause follows the last creep, so 3 creeps 2 seconds apart take 4 seconds, as
      // SubWave::SpawnDuration reckons.
      if (k < count - 1) co_await engine::Seconds(subWave->interval);
    }
    spawnedAll = SubWaveFinished(waveID);
  }
  // Just the routine that completed the wave goes on, so the next-wave button is offered once per
  // wave and not once per sub-wave.
  if (!spawnedAll) co_return;
  co_await engine::Seconds(kEnableSpawnDelay);
  const bool offerNext = spawnMode == SpawnMode_::Continous || spawnMode == SpawnMode_::WaveCleared;
  // Read after the delay, since another wave may have started meanwhile. With 5 waves, ID 3 still
  // has a successor and ID 4 has none.
  const bool anotherWave = spawnLimit == SpawnLimit_::Infinite || currentWaveID <= WaveCount() - 2;
  if (anotherWave && offerNext && allowSkip) GARN::OnEnableSpawn();
}

bool SpawnManager::SubWaveFinished(int waveID) {
  Wave* wave = FindWave(waveID);
  if (!wave) return false;
  wave->subWaveSpawnedCount += 1;
  // With 3 sub-waves the first two calls stop here and the third one completes the wave.
  if (wave->subWaveSpawnedCount != static_cast<int>(wave->subWaveList.size())) return false;
  wave->spawned = true;
  // Given back before the calls below, because StartNextWhenIdle starts nothing while the flag is
  // set.
  spawning = false;
  // Every creep of the wave left before the last one was out, or none came: cleared now.
  if (wave->activeUnitCount <= 0 && !GameControl::IsGameOver()) {
    // This may erase the wave from an endless list, so the pointer must not be used afterwards.
    ClearWave(*wave);
    StartNextWhenIdle();
  }
  return true;
}

void SpawnManager::OnUnitCleared(UnitCreep* creep) {
  if (creep) OnUnitCleared(creep->waveID);
}

void SpawnManager::OnUnitCleared(int waveID) {
  // Once the game is over the counters stand still, so late deaths neither clear nor pay for a
  // wave.
  if (GameControl::IsGameOver()) return;
  activeUnitCount -= 1;
  Wave* wave = FindWave(waveID);
  if (!wave) {
    engine::Log::Error("error!");
    return;
  }
  wave->activeUnitCount -= 1;
  // The count can touch zero between two creeps of a wave still coming out, so spawned is required
  // too; SubWaveFinished makes up for a clear held back here.
  if (wave->activeUnitCount == 0 && wave->spawned) ClearWave(*wave);
  StartNextWhenIdle();
}

void SpawnManager::ClearWave(Wave& wave) {
  if (wave.cleared) return;  // a wave is paid once
  wave.cleared = true;
  // Raised before the test at the end, so the last wave counts itself: with 3 waves the third
  // clear gives 3 >= 3 and the win.
  waveClearedCount += 1;
  // Copied first, because the erase below destroys the wave behind the reference in an endless
  // list; nothing after it may touch the wave. The wave must be an element of waveList, as it is
  // found by its address.
  const int waveID = wave.waveID;
  const std::vector<int> rewards = wave.rscGainList;
  const int life = wave.lifeGain;
  const int energy = wave.energyGain;
  if (spawnLimit == SpawnLimit_::Infinite) {
    waveList.erase(
        std::find_if(waveList.begin(), waveList.end(), [&](const Wave& w) { return &w == &wave; }));
  }
  GARN::OnWaveCleared(waveID);
  ResourceManager::GainResource(rewards, PerkBonus::GetRscWaveCleared(), true);
  GameControl::GainLife(life + PerkBonus::GetLifeWaveClearedModifier());
  AbilityManager::GainEnergy(energy + static_cast<int>(PerkBonus::GetEnergyWaveClearedModifier()));
  if (IsAllWaveCleared()) {
    GameControl::GameOver(true);
  } else if (spawnMode == SpawnMode_::Round) {
    // Round mode offers the next wave on clearing; the other modes do so from SpawnSubWave, when
    // allowSkip is set.
    GARN::OnEnableSpawn();
  }
}

void SpawnManager::StartNextWhenIdle() {
  if (spawnMode != SpawnMode_::WaveCleared || GameControl::IsGameOver()) return;
  // The total covers all waves, so after an early call the next wave waits until the creeps of
  // both waves are gone.
  if (!IsAllWaveCleared() && activeUnitCount == 0 && !spawning) SpawnWaveFinite();
}

int SpawnManager::AddDestroyedSpawn_(int waveID) {
  activeUnitCount += 1;
  // A finite list keeps its waves, so a failed lookup is an error there; an endless list may
  // already have erased the wave.
  if (Wave* wave = FindWave(waveID)) {
    wave->activeUnitCount += 1;
  } else if (spawnLimit == SpawnLimit_::Finite) {
    engine::Log::Error("error!");
  }
  totalSpawnCount += 1;
  return totalSpawnCount;
}

}  // namespace game
