#pragma once
// The game's one random source: our own PCG32, so a seed gives the same rolls on every toolchain and
// phone (the standard library's distributions differ between them).
//
// Every draw takes exactly one raw value r in [0, 1] (a 32-bit output divided by 2^32 - 1, so both
// 0 and 1 come up) and maps it:
//   Value()          = r                                    in [0, 1], both ends reachable
//   Range(float a, b) = a + r * (b - a)                     in [a, b], both ends reachable
//   Range(int a, b)   = a + min(floor(r * (b - a)), b - a - 1), or a when b <= a
//                                                           in [a, b): r = 1 gives b - 1
// Tests script the raw values (Script) and count draws (DrawCount); a static reset reseeds to 0
// and clears both.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// The PCG32 generator (64-bit state, 32-bit output, selectable stream); usable on its own.
class Pcg32 {
 public:
  static constexpr std::uint64_t kDefaultStream = 54;

  explicit Pcg32(std::uint64_t seed = 0, std::uint64_t stream = kDefaultStream) { Seed(seed, stream); }
  /// Restarts the sequence for a seed and stream.
  void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);
  /// The next 32-bit output.
  std::uint32_t Next();
  /// The next output as a double in [0, 1], both ends included.
  double NextUnit() { return Next() / 4294967295.0; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

/// The shared random source every game system draws from.
class Random {
 public:
  /// Restarts the seeded sequence (the script and the draw count are kept).
  static void Seed(std::uint64_t seed);
  /// A value in [0, 1], both ends reachable.
  static float Value();
  /// A value in [a, b], both ends reachable.
  static float Range(float a, float b);
  /// An integer in [a, b), or a when b <= a (which still takes its draw).
  static int Range(int a, int b);

  /// Makes the next draws return these raw values (each in [0, 1]) in order, after any still
  /// waiting from an earlier script; then the seeded sequence carries on where it was.
  static void Script(std::vector<double> values);
  /// Raw values scripted but not drawn yet.
  static std::size_t ScriptedLeft();
  /// How many raw values were drawn, scripted or seeded, since the last reset.
  static std::uint64_t DrawCount();
  static void ResetDrawCount();

  /// The raw value behind every draw; counts as one draw.
  static double RawNext();
};

}  // namespace engine
