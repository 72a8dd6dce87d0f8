#include "app/runner/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "app/runner/run_hooks.h"

namespace garrison {

TimingSummary Summarise(std::vector<double> seconds) {
  TimingSummary s;
  s.count = seconds.size();
  if (seconds.empty()) return s;
  std::sort(seconds.begin(), seconds.end());
  s.meanMs = std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size()) * 1e3;
  auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(seconds.size())));
  s.p99Ms = seconds[std::max<std::size_t>(rank, 1) - 1] * 1e3;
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
std::string Line(const char* label, const TimingSummary& s) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%s: mean %.4f ms, p99 %.4f ms, max %.4f ms\n", label, s.meanMs,
                s.p99Ms, s.maxMs);
  return buffer;
}
}  // namespace

std::string FrameStats::Report(const std::vector<StatCounter>& counters) const {
  const engine::Clock& clock = world_.GetClock();
  std::string out;
  out += "frames: " + std::to_string(clock.frame) + "\n";
  out += "fixed steps: " + std::to_string(clock.fixedSteps) + "\n";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "game time: %.3f s\n", clock.gameTime);
  out += buffer;
  out += Line("frame time", Summarise(frames_));
  out += Line("fixed-step time", Summarise(fixed_.durations));
  out += "objects: " + std::to_string(world_.ObjectCount()) + "\n";
  for (const StatCounter& counter : counters) {
    out += counter.name + ": " + std::to_string(counter.count ? counter.count() : 0) + "\n";
  }
  return out;
}

}  // namespace garrison
