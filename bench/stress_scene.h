#pragma once
// The stress scene: creeps walking a serpentine path over 256 x 256 (looping, so none leave but
// the killed), 500 turret towers scanning every 0.1 s and firing projectiles from the pool (about
// 2,000 in flight), attacks resolved on arrival, killed creeps parked and replaced from the pool
// somewhere along the path. The Google benchmark and the standalone run (the same program
// natively and as WebAssembly) both step it.
//
//   StressScene scene(2000);
//   if (!scene.Loaded()) ...;
//   for (int i = 0; i < 400; ++i) scene.Step();
//   scene.Checksum();  // the same for two runs of the same build

#include <cstdint>
#include <memory>

class StressScene {
 public:
  explicit StressScene(int creeps);
  ~StressScene();
  StressScene(const StressScene&) = delete;
  StressScene& operator=(const StressScene&) = delete;

  bool Loaded() const { return loaded_; }
  /// One frame of one fixed step; the killed come back from the pool along the path.
  void Step();
  /// Starts counting kills afresh.
  void ResetKills();
  long long Kills() const;
  /// Shots in flight and creeps in play now.
  int ShotsInFlight() const;
  int Creeps() const;
  /// A hash of every creep's place, health and identity.
  std::uint64_t Checksum() const;

 private:
  struct World;
  std::unique_ptr<World> world_;
  bool loaded_ = false;
};
