#pragma once
// Timings of a run for --stats: each frame is timed around World::Tick, each fixed step by a
// world system that marks the end of every fixed step (so a step's time also holds the systems'
// frame-start work for the first step of a frame).

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/runner/run_hooks.h"
#include "engine/core/world.h"

namespace garrison {

/// Mean, median, 99th percentile and maximum of a set of durations, in milliseconds.
struct TimingSummary {
  std::size_t count = 0;
  double meanMs = 0;
  double medianMs = 0;
  double p99Ms = 0;
  double maxMs = 0;
};

/// Durations in seconds; the percentiles are nearest ranks.
TimingSummary Summarise(std::vector<double> seconds);

/// "first 74.1 ms, then mean ..., median ..., p99 ..., max ... over N": the first frame (the
/// scene's start hooks, caches filling) is reported on its own, so one slow start does not pass
/// for a typical frame nor hide behind the mean.
std::string DescribeFrames(const std::vector<double>& seconds, int decimals);

/// Marks fixed-step boundaries from inside the frame.
class FixedStepTimer : public engine::WorldSystem {
 public:
  void BeginFrame() override { mark_ = Clock::now(); }
  void AfterFixedStep() override {
    auto now = Clock::now();
    durations.push_back(std::chrono::duration<double>(now - mark_).count());
    mark_ = now;
  }
  std::vector<double> durations;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point mark_ = Clock::now();
};

/// Collects frame times around World::Tick.
class FrameStats {
 public:
  explicit FrameStats(engine::World& world);
  /// Runs one frame and times it.
  void Tick(double frameTime);
  /// The --stats report, one "key: value" per line.
  /// The engine's figures, then each counter.
  std::string Report(const std::vector<StatCounter>& counters = {}) const;

 private:
  engine::World& world_;
  FixedStepTimer& fixed_;
  std::vector<double> frames_;
};

}  // namespace garrison
