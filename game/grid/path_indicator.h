#pragma once
// A trail that runs along a path to show the player where creeps will walk: after a delay it
// moves from the spawn point through every section to the destination, then starts again,
// leaving a particle behind every updateRate seconds. It follows a platform's new route as soon
// as the route changes.

#include <vector>

#include "engine/core/component.h"
#include "engine/display/particle_emitter.h"

namespace game {

class PathTD;
struct SubPath;

/// Runs a particle trail along one path.
class PathIndicator : public engine::Component {
  GARRISON_CLASS(PathIndicator, engine::Component)
 public:
  static constexpr float kReachDistance = 0.1f;

  engine::Ref<PathTD> path;
  engine::Ref<engine::ParticleEmitter> pSystem;
  engine::Ref<engine::SceneObject> indicatorT;  // the moving emitter; this object when unset
  float delayBeforeStart = 2;
  float speed = 5;
  float updateRate = 0.1f;
  std::vector<engine::Vec3> subPath;
  int waypointID = 1;
  int subWaypointID = 0;
  bool moving = false;

  /// Back to the first section (full) or, on a looping path, to its loop point.
  void Reset(bool full);

  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine Run();
  engine::Routine EmitRoutine();
  void Emit();
  void NextSection();
  void OnPathChanged(SubPath* sub);
  engine::Transform& Mover();
};

}  // namespace game
