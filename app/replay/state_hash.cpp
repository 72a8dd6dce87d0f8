/*
 * Folds the running level's state into one 64-bit number and writes such numbers as text.
 * LevelStateHash feeds the raw bytes of each value to one Fnv1a, so the order of the calls and the
 * width of each type are part of the result: change either, or add a value, and the hashes in
 * existing replays no longer match.
 */
#include "app/replay/state_hash.h"

#include <cstdio>

#include "engine/core/world.h"
#include "game/abilities/ability_manager.h"
#include "game/combat/unit.h"
#include "game/core/game_control.h"
#include "game/resources/resource_manager.h"
#include "game/waves/spawn_manager.h"

namespace garrison {

void Fnv1a::Add(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    value_ ^= bytes[i];
    value_ *= 0x100000001b3ull;
  }
}

std::string HashText(std::uint64_t hash) {
  char text[17];
  // Zero-padded because the replay reader demands exactly 16 digits: 255 becomes 00000000000000ff.
  // The 17th character is the closing zero.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::uint64_t LevelStateHash() {
  if (!game::GameControl::Instance()) return 0;
  Fnv1a h;
  h.AddValue(game::GameControl::GetPlayerLife());
  for (const game::Rsc& rsc : game::ResourceManager::GetResourceList()) h.AddValue(rsc.value);
  // A manager that is absent adds no bytes.
  if (game::AbilityManager* abilities = game::AbilityManager::Instance()) h.AddValue(abilities->energy);
  if (game::SpawnManager* spawner = game::SpawnManager::Instance()) {
    h.AddValue(spawner->currentWaveID);
    h.AddValue(spawner->waveClearedCount);
    h.AddValue(spawner->activeUnitCount);
    h.AddValue(spawner->totalSpawnCount);
    h.AddValue(spawner->spawning);
    h.AddValue(spawner->spawnCD);
  }
  // Units in scene order, which the same run always gives; parked pool copies are inactive and
  // not found.
  for (game::Unit* unit : engine::Scene::FindAll<game::Unit>()) {
    if (unit->destroyed) continue;
    const engine::Vec3 at = unit->GetTransform().Position();
    h.AddValue(at.x);
    h.AddValue(at.y);
    h.AddValue(at.z);
    h.AddValue(unit->HP);
    h.AddValue(unit->shield);
  }
  return h.Value();
}

}  // namespace garrison
