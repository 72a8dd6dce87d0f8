#pragma once
// Results of the platform packages wait here until the frame loop pumps them, so every callback
// and event reaches game code on the game thread, during a frame, and never inside the call that
// asked for it. A store or ad SDK may post from its own thread.

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

/// Callbacks posted now, run at the next pump.
class CallbackQueue {
 public:
  /// Queues `callback` for the next Run.
  void Post(std::function<void()> callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(callback));
  }

  /// Runs what was queued before this call; callbacks posted meanwhile wait for the next Run.
  void Run() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      running_.swap(pending_);
    }
    for (auto& callback : running_) callback();
    running_.clear();
  }

  /// Number of callbacks waiting.
  size_t Pending() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
  }

  /// Drops everything waiting.
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

}  // namespace platform
