#pragma once
// Timed routines: C++20 coroutines started on a component.
//
//   Routine LifeRegenRoutine() {
//     while (true) {
//       co_await Seconds(1);   // game time: never resumes at time scale 0
//       ...
//     }
//   }
//   StartRoutine(LifeRegenRoutine());
//
// The first step runs inside StartRoutine, up to the first wait. A wait resumes in the first
// frame whose clock reaches its deadline, at most once per frame; a wait of 0 or less resumes
// next frame, also at time scale 0. Routines due in the same frame resume by deadline, ties in
// the order they began waiting: game-time and next-frame waits first, then real-time waits.
// Awaiting another routine resumes at once if it has already finished, else right after it
// finishes. A routine stops for good when its owner is deactivated or destroyed; when it does so
// to itself, its current step runs to the next wait and it is never resumed.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
struct RoutineState;

/// The return type of a routine function.
class Routine {
 public:
  struct promise_type;
  using CoHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(CoHandle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  CoHandle Release() {
    CoHandle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  CoHandle handle_;
};

/// Names a started routine; "done" once it finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::uint32_t id, std::uint32_t generation) : id_(id), generation_(generation) {}
  bool Running() const;
  std::uint32_t Id() const { return id_; }
  std::uint32_t Generation() const { return generation_; }
  /// Stops it now (a running step finishes first).
  void Stop() const;

  // Awaitable: `co_await handle` waits for that routine to finish.
  bool await_ready() const noexcept { return !Running(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> waiter) const;
  void await_resume() const noexcept {}

 private:
  std::uint32_t id_ = 0;
  std::uint32_t generation_ = 0;
};

/// Where a suspended routine waits.
enum class WaitKind : std::uint8_t { None, GameTime, RealTime, FixedStep, EndOfFrame, Routine };

/// Book-keeping of one live routine (lives in the coroutine's promise).
struct RoutineState {
  std::uint32_t id = 0;
  std::uint32_t generation = 0;
  Component* owner = nullptr;
  Routine::CoHandle handle;
  bool running = false;
  bool stopped = false;
  bool done = false;
  std::vector<std::uint32_t> waiters;  // routine ids waiting for this one
};

struct Routine::promise_type {
  RoutineState state;

  Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  // Frames come from a pooled allocator: starting a routine allocates nothing once warm.
  static void* operator new(std::size_t size);
  static void operator delete(void* pointer, std::size_t size) noexcept;
};

/// Waits for this many seconds of game (scaled) time.
struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

/// Waits for this many seconds of real (unscaled) time.
struct RealSeconds {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

/// Waits for the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

/// Waits for the next fixed step (none run at time scale 0); inside, time reads the fixed clock.
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

/// Waits until this frame's late hooks have run.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
