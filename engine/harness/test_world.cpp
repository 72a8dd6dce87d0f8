/*
 * Sets up and tears down an isolated world and steps its clock by hand.
 */
#include "engine/harness/test_world.h"

#include "engine/core/static_reset.h"

namespace engine {

TestWorld::TestWorld() {
  StaticReset::ResetAll();
  world_ = std::make_unique<World>();
  Assets::InstallSceneSource(*world_);
}

TestWorld::~TestWorld() {
  // The world goes first, so whatever its teardown touches is reset too.
  world_.reset();
  StaticReset::ResetAll();
}

bool TestWorld::Load(const std::string& sceneName) { return SceneManager::LoadNow(sceneName); }

void TestWorld::Frames(int count, double frameTime) {
  for (int i = 0; i < count; ++i) world_->Tick(frameTime);
}

void TestWorld::RealSeconds(double seconds, double frameTime) {
  // The small margin keeps rounding in the summed clock from adding an extra frame.
  double end = world_->GetClock().realTime + seconds - 1e-9;
  while (world_->GetClock().realTime < end) world_->Tick(frameTime);
}

}  // namespace engine
