/*
 * Provides the seeded PCG32 generator and the shared random source built on it. Every Random draw
 * goes through RawNext, which uses up scripted values first and then the generator, and counts
 * both. Scripted draws do not advance the generator, so the seeded sequence resumes where it
 * stopped.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/static_reset.h"

namespace engine {

void Pcg32::Seed(std::uint64_t seed, std::uint64_t stream) {
  state_ = 0;
  // The increment must be odd for the state to run through all 2^64 values; stream 54 gives 109.
  increment_ = (stream << 1u) | 1u;
  // From state 0 this step sets the state to the increment; the seed is then added and mixed in by
  // the second step.
  Next();
  state_ += seed;
  Next();
}

std::uint32_t Pcg32::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // Rotates right by the top five bits of the old state. The mask covers rotation 0, where a shift
  // by 32 would be undefined.
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

namespace {

struct RandomState {
  Pcg32 generator;
  std::vector<double> script;
  std::size_t scriptNext = 0;
  std::uint64_t draws = 0;
};

RandomState& State() {
  static RandomState state;
  return state;
}

const StaticReset kReset([] {
  RandomState& s = State();
  s.generator.Seed(0);
  s.script.clear();
  s.scriptNext = 0;
  s.draws = 0;
});

}  // namespace

void Random::Seed(std::uint64_t seed) { State().generator.Seed(seed); }

double Random::RawNext() {
  RandomState& s = State();
  ++s.draws;
  if (s.scriptNext < s.script.size()) {
    const double r = s.script[s.scriptNext++];
    // Emptying a used-up script keeps ScriptedLeft at 0 and stops the vector from growing.
    if (s.scriptNext == s.script.size()) {
      s.script.clear();
      s.scriptNext = 0;
    }
    return r;
  }
  return s.generator.NextUnit();
}

float Random::Value() { return static_cast<float>(RawNext()); }

float Random::Range(float a, float b) {
  // In double, so r = 1 lands exactly on b and r = 0 exactly on a.
  return static_cast<float>(a + RawNext() * (static_cast<double>(b) - a));
}

int Random::Range(int a, int b) {
  // Drawn before the range is checked, so an empty range uses up a value too and later rolls don't
  // shift.
  const double r = RawNext();
  if (b <= a) return a;
  // Widened first, because b - a can overflow an int.
  const long long span = static_cast<long long>(b) - a;
  const auto step = static_cast<long long>(r * static_cast<double>(span));  // r >= 0: truncation is floor
  // For Range(2, 5) the span is 3: r = 0.5 gives step 1 and returns 3, while r = 1 gives step 3,
  // held to 2, and returns 4.
  return static_cast<int>(a + std::min(step, span - 1));
}

void Random::Script(std::vector<double> values) {
  for ([[maybe_unused]] double v : values)
    assert(v >= 0.0 && v <= 1.0 && "scripted raw values lie in [0, 1]");
  RandomState& s = State();
  // Values still waiting from an earlier script stay first.
  s.script.erase(s.script.begin(), s.script.begin() + static_cast<std::ptrdiff_t>(s.scriptNext));
  s.scriptNext = 0;
  s.script.insert(s.script.end(), values.begin(), values.end());
}

std::size_t Random::ScriptedLeft() { return State().script.size() - State().scriptNext; }

std::uint64_t Random::DrawCount() { return State().draws; }
void Random::ResetDrawCount() { State().draws = 0; }

}  // namespace engine
