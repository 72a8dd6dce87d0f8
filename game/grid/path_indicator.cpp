/*
 * Moves an emitter along a path's sections and drops particles behind it on a timer. OnStart
 * launches Run, which resets to the spawn point, waits out the delay, then sets moving and starts
 * the emission loop. From then on OnFrame walks the points of subPath, and NextSection loads the
 * following section or resets at the end. A route change event swaps subPath in the middle of a
 * walk, so the point index is fitted to the new list.
 */
#include "game/grid/path_indicator.h"

#include "engine/core/clock.h"
#include "engine/math/rotation.h"
#include "engine/math/vector_math.h"
#include "game/grid/path_td.h"
#include "game/grid/sub_path.h"

namespace game {

GARRISON_REGISTER(PathIndicator) {
  r.Field("path", &PathIndicator::path);
  r.Field("pSystem", &PathIndicator::pSystem);
  r.Field("indicatorT", &PathIndicator::indicatorT);
  r.Field("delayBeforeStart", &PathIndicator::delayBeforeStart);
  r.Field("speed", &PathIndicator::speed);
  r.Field("updateRate", &PathIndicator::updateRate);
  r.Field("subPath", &PathIndicator::subPath);
  r.Field("waypointID", &PathIndicator::waypointID);
  r.Field("subWaypointID", &PathIndicator::subWaypointID);
  r.Field("moving", &PathIndicator::moving);
  r.Op("Reset", &PathIndicator::Reset);
}

// Movement and emission both go through here, so they use the same transform whether or not
// indicatorT is set.
engine::Transform& PathIndicator::Mover() {
  engine::SceneObject* mover = indicatorT.Get();
  return mover ? mover->GetTransform() : GetTransform();
}

void PathIndicator::OnActivate() { SubPath::onPathChangedE.Subscribe<&PathIndicator::OnPathChanged>(this); }

void PathIndicator::OnDeactivate() {
  SubPath::onPathChangedE.Unsubscribe<&PathIndicator::OnPathChanged>(this);
}

void PathIndicator::OnStart() {
  // Particles come one at a time from the run, never from the emitter's own rate.
  if (engine::ParticleEmitter* emitter = pSystem.Get()) emitter->emissionRate = 0;
  StartRoutine(Run());
}

engine::Routine PathIndicator::Run() {
  Reset(true);
  co_await engine::Seconds(delayBeforeStart);
  moving = true;
  StartRoutine(EmitRoutine());
}

engine::Routine PathIndicator::EmitRoutine() {
  while (true) {
    Emit();
    co_await engine::Seconds(updateRate);
  }
}

void PathIndicator::Emit() {
  if (engine::ParticleEmitter* emitter = pSystem.Get()) emitter->EmitOne(Mover().EulerAngles().y);
}

void PathIndicator::Reset(bool full) {
  PathTD* p = path.Get();
  if (!p) return;
  // A lap on a looping path keeps the mover where it is, so it walks on from the end to the loop
  // point. Otherwise it jumps to the spawn point and heads for section 1, as section 0 is where it
  // stands.
  const bool lap = p->loop && !full;
  waypointID = lap ? p->GetLoopPoint() : 1;
  subWaypointID = 0;
  p->GetWPSectionPath(waypointID, subPath);
  if (!lap) Mover().SetPosition(p->GetSpawnPoint());
}

void PathIndicator::NextSection() {
  PathTD* p = path.Get();
  if (!p) return;
  ++waypointID;
  subWaypointID = 0;
  if (p->ReachEndOfPath(waypointID)) {
    Reset(false);
    return;
  }
  p->GetWPSectionPath(waypointID, subPath);
}

void PathIndicator::OnFrame() {
  if (!moving || !path) return;
  // An empty section (no route yet) counts as walked.
  if (subWaypointID >= static_cast<int>(subPath.size())) {
    NextSection();
    return;
  }
  engine::Transform& t = Mover();
  const engine::Vec3 target = subPath[subWaypointID];
  const engine::Vec3 at = t.Position();
  const engine::Vec3 heading = target - at;
  // A near-zero heading has no direction to look along, so the old rotation is kept.
  if (engine::Length(heading) > 1e-5f) t.SetRotation(engine::LookRotation(heading));
  // MoveTowards stops at the target, so a long frame cannot overshoot it; at most one point is
  // reached per frame.
  t.SetPosition(engine::MoveTowards(at, target, speed * static_cast<float>(engine::Time::DeltaTime())));
  if (engine::Distance(t.Position(), target) < kReachDistance) {
    ++subWaypointID;
    if (subWaypointID >= static_cast<int>(subPath.size())) NextSection();
  }
}

void PathIndicator::OnPathChanged(SubPath* sub) {
  PathTD* p = path.Get();
  // Only the section being walked needs replacing; later sections are fetched from the path when
  // NextSection reaches them.
  if (!p || !sub || sub->parentPath.Get() != p || sub->wpIDPlatform != waypointID) return;
  subPath = sub->path;
  // Keeps the index inside the new route: index 7 with a new route of 5 points becomes 4. An empty
  // route gives -1, raised to 0 below, and OnFrame then moves on to the next section.
  subWaypointID = std::min(subWaypointID, static_cast<int>(subPath.size()) - 1);
  if (subWaypointID < 0) subWaypointID = 0;
}

}  // namespace game
