#pragma once
// Keeps the suspended routines of a world and resumes them at their phase of the frame.

#include <cstdint>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/routine.h"

namespace engine {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineState& state);
  /// Stops every routine of a component (its object was deactivated or destroyed).
  void StopAll(Component& owner);

  void Wait(RoutineState& state, WaitKind kind, double delay);
  void WaitFor(RoutineState& state, RoutineHandle other);

  /// Next-frame and game-time waits due now, then real-time waits due now.
  void ResumeFrame();
  void ResumeFixedStep();
  void ResumeEndOfFrame();

  RoutineState* Find(std::uint32_t id, std::uint32_t generation) const;
  std::size_t LiveCount() const { return live_; }

 private:
  struct Timer {
    double deadline;
    std::uint64_t sequence;
    std::uint32_t id;
    std::uint32_t generation;
    std::int64_t frameBegun;
  };
  struct Slot {
    RoutineState* state = nullptr;
    std::uint32_t generation = 1;
  };

  void Resume(std::uint32_t id, std::uint32_t generation);
  void Finish(RoutineState& state);
  void Destroy(RoutineState& state);
  void ResumeTimers(std::vector<Timer>& heap, double now);
  void ResumeList(std::vector<Timer>& list);

  const Clock& clock_;
  std::vector<Slot> slots_ = std::vector<Slot>(1);
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Timer> gameHeap_, realHeap_;
  std::vector<Timer> gameIncoming_, realIncoming_;  // waits begun while resuming; due next frame
  std::vector<Timer> fixedWaits_, endOfFrameWaits_;
  std::vector<Timer> resumeBatch_, listBatch_;
  std::vector<RoutineState*> stopBatch_;  // StopAll's copy of an owner's routines, kept warm
  bool stopping_ = false;
  std::uint64_t sequence_ = 0;
  std::size_t live_ = 0;
};

}  // namespace engine
