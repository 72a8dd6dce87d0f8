/*
 * Keeps the route of one crossing and replaces it when the platform's nodes change. Init finds the
 * end nodes and starts a search, whose result comes back through a callback into SetPath.
 * SwitchToSubPath takes the detour stored by the blocking check instead and falls back to a search
 * when there is none. Both ways end in SetPath, which rejects empty routes and raises the shared
 * onPathChangedE event.
 */
#include "game/grid/sub_path.h"

#include "engine/core/event_trace.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/math/vector_math.h"
#include "game/grid/path_finder.h"
#include "game/grid/path_td.h"
#include "game/grid/platform_td.h"

namespace game {

PathChangedEvent SubPath::onPathChangedE;

namespace {
const engine::StaticReset resetEvent([] { SubPath::onPathChangedE.Clear(); });
constexpr float kInPathReach = 0.85f;
}  // namespace

GARRISON_REGISTER_RECORD(SubPath) {
  r.Field("parentPath", &SubPath::parentPath);
  r.Field("parentPlatform", &SubPath::parentPlatform);
  r.Field("wpIDPlatform", &SubPath::wpIDPlatform);
  r.Field("connectStart", &SubPath::connectStart);
  r.Field("connectEnd", &SubPath::connectEnd);
  r.Field("startN", &SubPath::startN);
  r.Field("endN", &SubPath::endN);
  r.Field("path", &SubPath::path);
  r.Field("altPath", &SubPath::altPath);
}

NodeTD* SubPath::StartNode() const {
  PlatformTD* platform = parentPlatform.Get();
  return platform ? platform->GetNode(startN) : nullptr;
}

NodeTD* SubPath::EndNode() const {
  PlatformTD* platform = parentPlatform.Get();
  return platform ? platform->GetNode(endN) : nullptr;
}

void SubPath::Init(PlatformTD* platform) {
  parentPlatform = platform;
  if (!platform || !connectStart || !connectEnd) return;
  const engine::Vec3 a = connectStart->GetTransform().Position();
  const engine::Vec3 b = connectEnd->GetTransform().Position();
  NodeTD* s = platform->GetNearestNode(a);
  NodeTD* e = platform->GetNearestNode(b);
  startN = s ? s->ID : -1;
  endN = e ? e->ID : -1;
  // The midpoint stands in until a route arrives, and stays if the search finds none, so walkers
  // have a point to go to: ends at x 0 and 6 give x 3.
  path = {(a + b) * 0.5f};
  SearchNewPath(platform->GetNodeGraph());
}

void SubPath::SearchNewPath(const NodeGraph& nodeGraph) {
  PlatformTD* platform = parentPlatform.Get();
  if (!platform) return;
  const int id = pathIDOnPlatform;
  // The callback looks the crossing up again by platform and index, because a pointer to this
  // SubPath would dangle once the platform's list reallocates.
  engine::Ref<PlatformTD> holder = platform;
  PathFinder::GetPath(
      StartNode(), EndNode(), &nodeGraph,
      [holder, id](const std::vector<engine::Vec3>& route) {
        if (PlatformTD* p = holder.Get()) {
          if (SubPath* sub = p->GetSubPath(id)) sub->SetPath(route);
        }
      },
      platform);
}

void SubPath::SetPath(const std::vector<engine::Vec3>& wpList) {
  if (wpList.empty()) {
    // No route now: creeps keep the one they have rather than stop on the platform.
    PlatformTD* platform = parentPlatform.Get();
    engine::Log::Warning("no route across platform " +
                         (platform ? platform->Object().Name() : std::string("?")) +
                         ", keeping the last one");
    return;
  }
  path = wpList;
  if (engine::EventTrace::Observed()) {
    PlatformTD* platform = parentPlatform.Get();
    engine::EventTrace::Raise(
        "onPathChangedE",
        engine::Json::array(
            {engine::EventTrace::ObjectArg(platform ? &platform->Object() : nullptr), pathIDOnPlatform}));
  }
  // Raised after path is assigned, so listeners that read the sub-path see the new route.
  onPathChangedE.Raise(this);
}

void SubPath::SwitchToSubPath() {
  // Moving the detour out makes it usable once. The clear matters because a moved-from vector is
  // not guaranteed to be empty.
  std::vector<engine::Vec3> detour = std::move(altPath);
  altPath.clear();
  if (detour.empty()) {
    // The check found no detour for this crossing (its route did not pass the node then).
    if (PlatformTD* platform = parentPlatform.Get()) SearchNewPath(platform->GetNodeGraph());
    return;
  }
  SetPath(PathFinder::SmoothPath(std::move(detour)));
}

bool SubPath::IsNodeInPath(const NodeTD& node) const {
  PlatformTD* platform = parentPlatform.Get();
  // Measured to the route's points. With 1.5 tiles the reach is 1.275, so a point on the centre of
  // the next tile, 1.5 away, does not count.
  const float reach = kInPathReach * (platform ? platform->GetGridSize() : 1.5f);
  for (const engine::Vec3& p : path) {
    if (engine::Distance(p, node.pos) < reach) return true;
  }
  return false;
}

}  // namespace game
