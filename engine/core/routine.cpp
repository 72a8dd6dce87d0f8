/*
 * Runs timed coroutines: it pools their frames, parks them in wait lists and resumes them in the
 * right phase of the frame. A co_await reaches an awaiter's await_suspend, which hands the
 * routine's state to Wait or WaitFor. ResumeFrame, ResumeFixedStep or ResumeEndOfFrame later takes
 * the timers out and passes them to Resume, which runs one step and then leaves the routine
 * suspended or ends it through Finish or Destroy. Timers hold an id and generation instead of a
 * pointer, so a timer whose routine has ended finds nothing and is skipped.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Coroutine frames in 64-byte size classes, kept on free lists once used.
class FramePool {
 public:
  static constexpr std::size_t kGrain = 64;
  static constexpr std::size_t kClasses = 32;  // pooled up to 2 KiB

  void* Allocate(std::size_t size) {
    // Rounds up to whole classes: 100 bytes gives (100 + 63) / 64 = 2, a 128-byte block. Class 31
    // is the last one pooled, so 1985 bytes or more go to the global heap.
    std::size_t cls = (size + kGrain - 1) / kGrain;
    if (cls >= kClasses) return ::operator new(size);
    if (FreeBlock* block = free_[cls]) {
      free_[cls] = block->next;
      return block;
    }
    return ::operator new(cls* kGrain);
  }

  void Release(void* pointer, std::size_t size) {
    std::size_t cls = (size + kGrain - 1) / kGrain;
    if (cls >= kClasses) {
      ::operator delete(pointer);
      return;
    }
    auto* block = static_cast<FreeBlock*>(pointer);
    // The link is stored in the freed block itself. No header records the class, so the size given
    // here must round to the same class as at allocation.
    block->next = free_[cls];
    free_[cls] = block;
  }

  ~FramePool() {
    for (FreeBlock*& head : free_) {
      while (head) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  std::array<FreeBlock*, kClasses> free_{};
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

RoutineScheduler& Scheduler() { return World::Current().Routines(); }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }
void Routine::promise_type::operator delete(void* pointer, std::size_t size) noexcept {
  Pool().Release(pointer, size);
}

void Routine::promise_type::unhandled_exception() noexcept {
  Log::Error("a routine ended with an exception");
  std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::Running() const {
  // The world check must come before Scheduler(), which goes through the current world.
  return id_ != 0 && World::HasCurrent() && Scheduler().Find(id_, generation_) != nullptr;
}

void RoutineHandle::Stop() const {
  if (!World::HasCurrent()) return;
  if (RoutineState* state = Scheduler().Find(id_, generation_)) Scheduler().Stop(*state);
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> waiter) const {
  Scheduler().WaitFor(waiter.promise().state, *this);
}

void Seconds::await_suspend(Routine::CoHandle h) const {
  Scheduler().Wait(h.promise().state, WaitKind::GameTime, seconds);
}
void RealSeconds::await_suspend(Routine::CoHandle h) const {
  Scheduler().Wait(h.promise().state, WaitKind::RealTime, seconds);
}
void NextFrame::await_suspend(Routine::CoHandle h) const {
  Scheduler().Wait(h.promise().state, WaitKind::GameTime, 0);
}
void NextFixedStep::await_suspend(Routine::CoHandle h) const {
  Scheduler().Wait(h.promise().state, WaitKind::FixedStep, 0);
}
void EndOfFrame::await_suspend(Routine::CoHandle h) const {
  Scheduler().Wait(h.promise().state, WaitKind::EndOfFrame, 0);
}

// --- scheduler ---

RoutineScheduler::~RoutineScheduler() {
  for (Slot& slot : slots_) {
    // Start took the frame out of its Routine, so the slot is what leads to it now. Slot 0 and
    // free slots hold null.
    if (slot.state) slot.state->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::CoHandle h = routine.Release();
  if (!h) return {};
  if (!owner.IsActive() && !owner.Object().ActiveInHierarchy()) {
    Log::Warning("Routine not started: " + owner.Object().Name() + " is inactive");
    h.destroy();
    return {};
  }
  RoutineState& state = h.promise().state;
  std::uint32_t id;
  if (!freeSlots_.empty()) {
    id = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    id = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[id].state = &state;
  state.id = id;
  state.generation = slots_[id].generation;
  state.owner = &owner;
  state.handle = h;
  owner.routines_.push_back(&state);
  ++live_;
  // Built before the first step, because a routine that finishes in that step has its frame freed,
  // and `state` with it.
  RoutineHandle handle(id, state.generation);
  Resume(id, state.generation);
  return handle;
}

RoutineState* RoutineScheduler::Find(std::uint32_t id, std::uint32_t generation) const {
  // Id 0 is reserved for the empty handle. The generation tells a reused slot from its earlier
  // routine: a handle (3, 1) no longer matches once slot 3 is at generation 2.
  if (id == 0 || id >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id];
  return slot.generation == generation ? slot.state : nullptr;
}

void RoutineScheduler::Stop(RoutineState& state) {
  // A coroutine may be destroyed only while suspended, so a running one is just flagged and Resume
  // destroys it after the step returns.
  if (state.running) {
    state.stopped = true;  // ends when the current step reaches its next wait
    return;
  }
  Destroy(state);
}

void RoutineScheduler::StopAll(Component& owner) {
  if (owner.routines_.empty()) return;
  // Stop may remove entries from the owner's list, so walk a copy: a kept list, unless a stop
  // inside this one (a routine's locals going away) needs one of its own.
  std::vector<RoutineState*> nested;
  std::vector<RoutineState*>& routines = stopping_ ? nested : stopBatch_;
  const bool outer = !stopping_;
  stopping_ = true;
  routines.assign(owner.routines_.begin(), owner.routines_.end());
  for (RoutineState* state : routines) Stop(*state);
  // A nested call leaves the flag and the shared list alone, since the outer loop is still walking
  // that list.
  if (outer) {
    stopping_ = false;
    stopBatch_.clear();
  }
}

void RoutineScheduler::Wait(RoutineState& state, WaitKind kind, double delay) {
  // Registers nothing for a stopped routine; it suspends, and Resume then destroys it.
  if (state.stopped) return;
  Timer timer{0, sequence_++, state.id, state.generation, clock_.frame};
  switch (kind) {
    case WaitKind::GameTime:
      // A negative delay counts as 0. At game time 10.0, a wait of 0.5 gets deadline 10.5. The
      // timer goes to the incoming list, not the heap, so that ResumeFrame can hold it back until
      // a later frame.
      timer.deadline = clock_.gameTime + std::max(delay, 0.0);
      gameIncoming_.push_back(timer);
      break;
    case WaitKind::RealTime:
      timer.deadline = clock_.realTime + std::max(delay, 0.0);
      realIncoming_.push_back(timer);
      break;
    case WaitKind::FixedStep:
      fixedWaits_.push_back(timer);
      break;
    case WaitKind::EndOfFrame:
      endOfFrameWaits_.push_back(timer);
      break;
    case WaitKind::None:
    case WaitKind::Routine:
      break;
  }
}

void RoutineScheduler::WaitFor(RoutineState& state, RoutineHandle other) {
  if (state.stopped) return;
  if (RoutineState* target = Find(other.Id(), other.Generation())) {
    target->waiters.push_back(state.id);
  }
}

void RoutineScheduler::Resume(std::uint32_t id, std::uint32_t generation) {
  RoutineState* state = Find(id, generation);
  if (!state || state->running) return;
  if (state->stopped) {
    Destroy(*state);
    return;
  }
  // While this is set, Stop only flags the routine, so `state` stays valid across the step even if
  // the routine stops itself.
  state->running = true;
  state->handle.resume();
  state->running = false;
  // The final suspend keeps a finished frame alive, which makes done() legal here and leaves the
  // freeing to Destroy.
  if (state->handle.done()) {
    Finish(*state);
  } else if (state->stopped) {
    Destroy(*state);
  }
}

void RoutineScheduler::Finish(RoutineState& state) {
  // The list lives in the frame that Destroy frees, so it is moved out first.
  std::vector<std::uint32_t> waiters = std::move(state.waiters);
  Destroy(state);
  for (std::uint32_t waiter : waiters) {
    if (waiter < slots_.size() && slots_[waiter].state) Resume(waiter, slots_[waiter].generation);
  }
}

void RoutineScheduler::Destroy(RoutineState& state) {
  std::uint32_t id = state.id;
  Component* owner = state.owner;
  auto& list = owner->routines_;
  list.erase(std::remove(list.begin(), list.end(), &state), list.end());
  // Copied out because `state` is part of the frame. The slot is cleared and its generation raised
  // before the frame goes, so destructors of the routine's locals that call back into the
  // scheduler no longer find it.
  Routine::CoHandle h = state.handle;
  slots_[id].state = nullptr;
  ++slots_[id].generation;
  freeSlots_.push_back(id);
  --live_;
  h.destroy();
}

namespace {
bool Later(const auto& a, const auto& b) {
  // The standard heap functions keep the largest element in front, so ordering by "later" puts the
  // earliest deadline there. With equal deadlines, sequence 3 comes out before sequence 7.
  return a.deadline != b.deadline ? a.deadline > b.deadline : a.sequence > b.sequence;
}
}  // namespace

void RoutineScheduler::ResumeTimers(std::vector<Timer>& heap, double now) {
  // Everything due is taken out first, so a routine resumed here never runs twice this frame.
  resumeBatch_.clear();
  // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to just
  // under 1.0, yet a deadline of 1.0 is still met.
  while (!heap.empty() && heap.front().deadline <= now + 1e-9) {
    std::pop_heap(heap.begin(), heap.end(), [](const Timer& a, const Timer& b) { return Later(a, b); });
    resumeBatch_.push_back(heap.back());
    heap.pop_back();
  }
  for (std::size_t i = 0; i < resumeBatch_.size(); ++i)
    Resume(resumeBatch_[i].id, resumeBatch_[i].generation);
  resumeBatch_.clear();
}

void RoutineScheduler::ResumeFrame() {
  // Waits begun before this frame become eligible now; those begun during it wait for the next.
  auto admit = [this](std::vector<Timer>& heap, std::vector<Timer>& incoming) {
    std::size_t kept = 0;
    for (const Timer& t : incoming) {
      // In frame 42, a wait begun in frame 41 moves to the heap and one begun in 42 stays. Those
      // that stay are packed to the front in their old order.
      if (t.frameBegun < clock_.frame) {
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end(), [](const Timer& a, const Timer& b) { return Later(a, b); });
      } else {
        incoming[kept++] = t;
      }
    }
    incoming.resize(kept);
  };
  admit(gameHeap_, gameIncoming_);
  admit(realHeap_, realIncoming_);
  // Both lists are admitted before any routine resumes, so a real-time wait begun by a game-time
  // routine here cannot come due in this same pass.
  ResumeTimers(gameHeap_, clock_.gameTime);
  ResumeTimers(realHeap_, clock_.realTime);
}

void RoutineScheduler::ResumeList(std::vector<Timer>& list) {
  if (list.empty()) return;
  // Waits begun while resuming land in `list` again and wait for the next step (or frame end).
  std::swap(list, listBatch_);
  for (std::size_t i = 0; i < listBatch_.size(); ++i) Resume(listBatch_[i].id, listBatch_[i].generation);
  listBatch_.clear();
}

void RoutineScheduler::ResumeFixedStep() { ResumeList(fixedWaits_); }
void RoutineScheduler::ResumeEndOfFrame() { ResumeList(endOfFrameWaits_); }

}  // namespace engine
