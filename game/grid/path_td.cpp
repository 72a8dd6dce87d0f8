/*
 * Turns a list of waypoint objects into sections that walkers query by index. Init builds one
 * section per waypoint, in the same order: a platform with a sub-path, a chain of points, or a
 * single point. It must run before sections are read; until then the spawn point and distance come
 * straight from the waypoints. Point lists are fetched from the sections on each request, so
 * lengths are computed anew and not stored.
 */
#include "game/grid/path_td.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/vector_math.h"
#include "game/core/garn.h"
#include "game/grid/path_line.h"
#include "game/grid/platform_td.h"
#include "game/grid/wp_sub_path.h"

namespace game {

GARRISON_REGISTER(PathTD) {
  r.Field("isLinearPath", &PathTD::isLinearPath);
  r.Field("wpList", &PathTD::wpList);
  r.Field("wpSectionList", &PathTD::wpSectionList);
  r.Field("createPathLine", &PathTD::createPathLine);
  r.Field("dynamicOffset", &PathTD::dynamicOffset);
  r.Field("loop", &PathTD::loop);
  r.Field("loopPoint", &PathTD::loopPoint);
  r.Field("showGizmo", &PathTD::showGizmo);
  r.Field("gizmoColor", &PathTD::gizmoColor);
  r.Op("Init", &PathTD::Init);
  r.Op("GetWPSectionPath",
       static_cast<std::vector<engine::Vec3> (PathTD::*)(int) const>(&PathTD::GetWPSectionPath));
  r.Op("GetPathWPCount", &PathTD::GetPathWPCount);
  r.Op("GetSpawnPoint", &PathTD::GetSpawnPoint);
  r.Op("ReachEndOfPath", &PathTD::ReachEndOfPath);
  r.Op("GetLoopPoint", &PathTD::GetLoopPoint);
  r.Op("IsLinearPath", &PathTD::IsLinearPath);
  r.Op("GetPathDistance", &PathTD::GetPathDistance);
  r.Op("CreatePathLine", &PathTD::CreatePathLine);
}

void PathTD::Init() {
  // A second run would call AddSubPath again for every platform on the path.
  if (initialised_) return;
  initialised_ = true;
  wpSectionList.clear();
  // Lost waypoints are removed before counting, so the neighbours read below exist and section
  // indices match wpList.
  std::erase_if(wpList, [](const engine::Ref<engine::SceneObject>& wp) { return !wp; });
  const int count = static_cast<int>(wpList.size());
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* wp = wpList[i].Get();
    WPSection section;
    section.waypointT = wp;
    PlatformTD* platform = wp->Layer() == GARN::GetLayerPlatform() ? wp->Get<PlatformTD>() : nullptr;
    // A platform section needs a waypoint on both sides, for the way in and the way out. With five
    // waypoints, only indices 1 to 3 can be walked as platforms.
    if (platform && (i == 0 || i == count - 1)) {
      engine::Log::Warning("path " + Object().Name() + ": platform " + wp->Name() +
                           " is the first or last waypoint; it is walked as a plain point");
      platform = nullptr;
    }
    if (platform) {
      section.isPlatform = true;
      section.platform = platform;
      section.pathIDOnPlatform = platform->AddSubPath(this, i, wpList[i - 1].Get(), wpList[i + 1].Get());
      isLinearPath = false;
    } else if (const WPSubPath* chain = wp->Get<WPSubPath>()) {
      section.posList = chain->posList;
    } else {
      section.posList = {wp->GetTransform().Position()};
    }
    wpSectionList.push_back(std::move(section));
  }
  // Keeps the loop target on the list: a loopPoint of 6 with 4 waypoints becomes 3.
  if (loop) loopPoint = std::min(loopPoint, count - 1);
}

void PathTD::OnStart() {
  // Skipped when Init has not run, since there would be no sections to draw, or when
  // CreatePathLine was already called.
  if (initialised_ && createPathLine && !lineDrawn_) CreatePathLine();
}

std::vector<engine::Vec3> PathTD::GetWPSectionPath(int ID) const {
  std::vector<engine::Vec3> out;
  GetWPSectionPath(ID, out);
  return out;
}

void PathTD::GetWPSectionPath(int ID, std::vector<engine::Vec3>& out) const {
  out.clear();
  // An index outside the list yields an empty result, so callers can ask without checking the
  // range first.
  if (ID < 0 || ID >= static_cast<int>(wpSectionList.size())) return;
  wpSectionList[ID].GetPoints(out);
}

engine::Vec3 PathTD::GetSpawnPoint() const {
  // Before Init there are no sections yet, so the first waypoint's own position stands in, or the
  // origin if there is none.
  if (wpSectionList.empty())
    return wpList.empty() || !wpList[0] ? engine::Vec3{0, 0, 0} : wpList[0]->GetTransform().Position();
  return wpSectionList[0].GetStartPos();
}

engine::Quat PathTD::GetSpawnDirection() const {
  if (wpList.empty() || !wpList[0]) return engine::kIdentity;
  return wpList[0]->GetTransform().Rotation();
}

float PathTD::GetPathDistance(int wpID) const {
  if (wpList.empty()) return 0;
  // Distance is measured from the end of the section before wpID, so the smallest usable value is
  // 1. For single points at 0, 3 and 7 on a line, wpID 1 gives 3 + 4 = 7 and wpID 2 gives 4.
  wpID = std::max(wpID, 1);
  if (!initialised_) {
    // Before set-up (a designer's tool): straight lines between the waypoints.
    float total = 0;
    for (std::size_t i = wpID; i < wpList.size(); ++i) {
      if (wpList[i - 1] && wpList[i])
        total +=
            engine::Distance(wpList[i - 1]->GetTransform().Position(), wpList[i]->GetTransform().Position());
    }
    return total;
  }
  // Guards the wpID - 1 index below. A wpID equal to the section count passes, and the loop then
  // adds nothing.
  if (wpID > static_cast<int>(wpSectionList.size())) return 0;
  float total = 0;
  engine::Vec3 at = wpSectionList[wpID - 1].GetEndPos();
  // Creeps ask on every spawn and lap: the points go through one kept list.
  static std::vector<engine::Vec3> points;
  for (std::size_t i = wpID; i < wpSectionList.size(); ++i) {
    wpSectionList[i].GetPoints(points);
    // An empty section leaves the last point in place, so the gap is measured straight to the next
    // section that has points.
    if (points.empty()) continue;
    total += engine::Distance(at, points.front());
    for (std::size_t k = 1; k < points.size(); ++k) total += engine::Distance(points[k - 1], points[k]);
    at = points.back();
  }
  return total;
}

void PathTD::CreatePathLine() {
  // Set here and not in OnStart, so a direct call made earlier also keeps OnStart from drawing a
  // second line.
  lineDrawn_ = true;
  PathLine::Draw(*this);
}

}  // namespace game
