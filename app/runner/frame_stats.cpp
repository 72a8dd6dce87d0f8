/*
 * Turns wall-clock samples into the text of the --stats report. FrameStats::Tick stores one
 * duration per frame, while the FixedStepTimer fetched from the world gathers the fixed-step
 * durations during that same World::Tick call. Report then reduces both sets through Summarise and
 * adds the clock's totals, the object count and the caller's counters. Samples stay in seconds
 * until they are summarised or printed.
 */
#include "app/runner/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "app/runner/run_hooks.h"

namespace garrison {

// Takes its own copy, so sorting here leaves the caller's samples in the order they were recorded,
// which DescribeFrames relies on to find the first frame.
TimingSummary Summarise(std::vector<double> seconds) {
  TimingSummary s;
  s.count = seconds.size();
  if (seconds.empty()) return s;
  std::sort(seconds.begin(), seconds.end());
  s.meanMs = std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size()) * 1e3;
  // The rank counts from 1: with 10 samples, 0.5 gives rank 5 (index 4) and 0.99 gives ceil(9.9) =
  // 10, the largest sample. The lower bound of 1 keeps the subtraction from wrapping around.
  auto rank = [&](double fraction) {
    auto r = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(seconds.size())));
    return seconds[std::max<std::size_t>(r, 1) - 1] * 1e3;
  };
  s.medianMs = rank(0.5);
  s.p99Ms = rank(0.99);
  s.maxMs = seconds.back() * 1e3;
  return s;
}

FrameStats::FrameStats(engine::World& world) : world_(world), fixed_(world.System<FixedStepTimer>()) {}

void FrameStats::Tick(double frameTime) {
  auto start = std::chrono::steady_clock::now();
  world_.Tick(frameTime);
  frames_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

namespace {

std::string Describe(const TimingSummary& s, int decimals) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "mean %.*f ms, median %.*f ms, p99 %.*f ms, max %.*f ms", decimals,
                s.meanMs, decimals, s.medianMs, decimals, s.p99Ms, decimals, s.maxMs);
  return buffer;
}

}  // namespace

std::string DescribeFrames(const std::vector<double>& seconds, int decimals) {
  if (seconds.empty()) return "no frames";
  char first[64];
  std::snprintf(first, sizeof first, "first %.*f ms", decimals, seconds.front() * 1e3);
  if (seconds.size() == 1) return first;
  const TimingSummary rest = Summarise({seconds.begin() + 1, seconds.end()});
  return std::string(first) + ", then " + Describe(rest, decimals) + " over " + std::to_string(rest.count);
}

std::string FrameStats::Report(const std::vector<StatCounter>& counters) const {
  const engine::Clock& clock = world_.GetClock();
  std::string out;
  out += "frames: " + std::to_string(clock.frame) + "\n";
  out += "fixed steps: " + std::to_string(clock.fixedSteps) + "\n";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "game time: %.3f s\n", clock.gameTime);
  out += buffer;
  out += "frame time: " + DescribeFrames(frames_, 4) + "\n";
  out += "fixed-step time: " + Describe(Summarise(fixed_.durations), 4) + "\n";
  out += "objects: " + std::to_string(world_.ObjectCount()) + "\n";
  for (const StatCounter& counter : counters) {
    // Calling an empty std::function throws, so a counter without one prints 0.
    out += counter.name + ": " + std::to_string(counter.count ? counter.count() : 0) + "\n";
  }
  return out;
}

}  // namespace garrison
