/*
 * Gives walkers the points of one waypoint, whether these are stored in posList or belong to a
 * platform's crossing. Platform sections look the route up through PlatformRoute at each call, so
 * a re-route shows at once without updating the section.
 */
#include "game/grid/wp_section.h"

#include "game/grid/platform_td.h"

namespace game {

GARRISON_REGISTER_RECORD(WPSection) {
  r.Field("waypointT", &WPSection::waypointT);
  r.Field("posList", &WPSection::posList);
  r.Field("isPlatform", &WPSection::isPlatform);
  r.Field("platform", &WPSection::platform);
  r.Field("pathIDOnPlatform", &WPSection::pathIDOnPlatform);
}

// Null for a plain section, a platform that is gone or an unknown crossing index. The list belongs
// to the platform, so use it at once and do not keep it.
const std::vector<engine::Vec3>* WPSection::PlatformRoute() const {
  if (!isPlatform) return nullptr;
  PlatformTD* p = platform.Get();
  return p ? p->GetSubPathPath(pathIDOnPlatform) : nullptr;
}

std::vector<engine::Vec3> WPSection::GetPosList() const {
  if (!isPlatform) return posList;
  if (const engine::SceneObject* wp = waypointT.Get()) return {wp->GetTransform().Position()};
  return {};
}

void WPSection::GetPoints(std::vector<engine::Vec3>& out) const {
  if (isPlatform) {
    const std::vector<engine::Vec3>* route = PlatformRoute();
    if (route)
      out.assign(route->begin(), route->end());
    else
      out.clear();
    return;
  }
  out.assign(posList.begin(), posList.end());
}

engine::Vec3 WPSection::GetStartPos() const {
  const std::vector<engine::Vec3>* list = PlatformRoute();
  if (!list) list = &posList;
  // An existing but empty route gives the origin; posList is the fallback only when there is no
  // route list at all.
  return list->empty() ? engine::Vec3{0, 0, 0} : list->front();
}

engine::Vec3 WPSection::GetEndPos() const {
  const std::vector<engine::Vec3>* list = PlatformRoute();
  if (!list) list = &posList;
  return list->empty() ? engine::Vec3{0, 0, 0} : list->back();
}

}  // namespace game
