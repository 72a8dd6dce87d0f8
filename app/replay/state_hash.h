#pragma once
// One number for the state of the running level: life, resources, energy, the spawner's wave
// state and every unit's place, hit points and shield. Two runs that agree on it at every wave
// start played the same game; replays and determinism tests compare it.

#include <cstdint>
#include <string>

namespace garrison {

/// The running level's state hash; 0 when no level is running.
std::uint64_t LevelStateHash();

/// A hash as replay files write it: 16 hex digits.
std::string HashText(std::uint64_t hash);

/// FNV-1a, the hash under both: bytes folded into a running value.
class Fnv1a {
 public:
  void Add(const void* data, std::size_t size);
  template <class T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace garrison
