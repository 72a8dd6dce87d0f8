#pragma once
// A fresh world for a test or a scenario: static state reset, scenes loading from the assets
// folder, and a virtual clock stepped one frame at a time.

#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/world.h"

namespace engine {

class TestWorld {
 public:
  /// Resets every registered static state first, so nothing leaks between runs.
  TestWorld();
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  World& Get() { return *world_; }
  /// Loads a scene now; false (error logged) when it cannot be built.
  bool Load(const std::string& sceneName);
  /// Runs frames of frameTime seconds each.
  void Frames(int count, double frameTime = kDefaultFrameTime);
  /// Runs frames until this much real time has passed.
  void RealSeconds(double seconds, double frameTime = kDefaultFrameTime);

  static constexpr double kDefaultFrameTime = 0.01;

 private:
  std::unique_ptr<World> world_;
};

}  // namespace engine
