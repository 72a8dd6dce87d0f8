/*
 * Runs route searches one at a time and hands each result to a callback. GetPath starts a request
 * at once or queues it while another runs, and OnFrame takes the next from the front when idle.
 * The routine works in search_ and pauses between frames, so that state belongs to one request
 * until searching is cleared. ForceSearch bypasses the queue and uses its own state. Both ways end
 * in the same optional smoothing.
 */
#include "game/grid/path_finder.h"

#include <limits>

#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "engine/math/vector_math.h"

namespace game {

namespace {
engine::Ref<PathFinder> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(PathFinder) {
  r.Field("searching", &PathFinder::searching);
  r.Field("pathSmoothing", &PathFinder::pathSmoothing);
  r.Field("ScanNodeLimitPerFrame", &PathFinder::ScanNodeLimitPerFrame);
  r.Op("Init", &PathFinder::Init);
  r.StaticOp("IsPathSmoothingOn", &PathFinder::IsPathSmoothingOn);
  r.StaticOp("SmoothPath", &PathFinder::SmoothPath);
}

PathFinder* PathFinder::Existing() { return instance.Get(); }

PathFinder* PathFinder::Instance() {
  if (!instance) engine::SceneObject::Create("PathFinder")->Add<PathFinder>();
  return instance.Get();
}

void PathFinder::OnCreate() { Init(); }

// The first one to register stays the instance; a later call, on this or another path finder,
// changes nothing.
void PathFinder::Init() {
  if (!instance) instance = this;
}

void PathFinder::OnFrame() {
  if (searching || searchQueueList.empty()) return;
  SearchQueue next = std::move(searchQueueList.front());
  // The request leaves the queue before it starts. If its owner is gone, StartSearch drops it and
  // the next one waits for the following frame.
  searchQueueList.erase(searchQueueList.begin());
  StartSearch(std::move(next));
}

void PathFinder::OnDeactivate() {
  // The running search stopped with this object; later requests must not wait for it.
  searching = false;
}

void PathFinder::GetPath(const NodeTD* startN, const NodeTD* endN, const NodeGraph* graph,
                         SetPathCallbackTD callBackFunc, engine::Component* owner) {
  if (!startN || !endN || !graph) return;  // no node to search from: the old route stays
  PathFinder* self = Instance();
  if (!self) return;
  // hasOwner records whether an owner was given, because an empty reference alone could mean
  // either no owner or one that has since gone.
  SearchQueue request{startN->ID, endN->ID, graph, std::move(callBackFunc), owner, owner != nullptr};
  if (self->searching) {
    self->searchQueueList.push_back(std::move(request));
    return;
  }
  self->StartSearch(std::move(request));
}

void PathFinder::StartSearch(SearchQueue request) {
  if (OwnerGone(request)) return;
  StartRoutine(SearchRoutine(std::move(request)));
}

bool PathFinder::OwnerGone(const SearchQueue& request) { return request.hasOwner && !request.owner; }

engine::Routine PathFinder::SearchRoutine(SearchQueue request) {
  searching = true;
  search_.Begin(*request.graph, request.startNode, request.endNode);
  while (search_.Run(ScanNodeLimitPerFrame) == PathSearch::Status::Running) {
    co_await engine::NextFrame();
    // The owner holds the graph, so this check must come before the next Run reads it. The nodes
    // closed so far still count towards the total.
    if (OwnerGone(request)) {
      totalClosed_ += search_.ClosedCount();
      searching = false;
      co_return;
    }
  }
  totalClosed_ += search_.ClosedCount();
  std::vector<engine::Vec3> route;
  search_.BuildRoute(route);
  route = SmoothPath(std::move(route));
  if (request.callBackFunc) request.callBackFunc(route);
  // Cleared only after the callback, so a GetPath call made inside it is queued instead of
  // starting a second search within this one.
  searching = false;
}

std::vector<engine::Vec3> PathFinder::ForceSearch(const NodeTD* startN, const NodeTD* endN,
                                                  const NodeTD* blockN, const NodeGraph& graph) {
  std::vector<engine::Vec3> route;
  ForceSearch(startN, endN, blockN, graph, route);
  return route;
}

void PathFinder::ForceSearch(const NodeTD* startN, const NodeTD* endN, const NodeTD* blockN,
                             const NodeGraph& graph, std::vector<engine::Vec3>& route) {
  route.clear();
  if (!startN || !endN) return;
  // Without an instance the check still works, in a state of its own for the call.
  PathFinder* self = Existing();
  PathSearch local;
  PathSearch& search = self ? self->forceSearch_ : local;
  // Passing -1 blocks nothing, since node indices start at 0.
  search.Begin(graph, startN->ID, endN->ID, blockN ? blockN->ID : -1);
  search.Run();
  if (self) self->totalClosed_ += search.ClosedCount();
  search.BuildRoute(route);
  if (IsPathSmoothingOn()) MeanSmoothPath(route);
}

NodeTD* PathFinder::GetNearestNode(engine::Vec3 point, NodeGraph& graph, int searchMode) {
  NodeTD* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (NodeTD& node : graph) {
    if (searchMode == 1 && !node.walkable) continue;
    if (searchMode == 2 && node.walkable) continue;
    const float d = engine::Distance(point, node.pos);
    if (d < bestDistance) {
      bestDistance = d;
      best = &node;
    }
  }
  return best;
}

bool PathFinder::IsPathSmoothingOn() {
  PathFinder* self = Existing();
  return !self || self->pathSmoothing == PathSmoothing::On;
}

std::vector<engine::Vec3> PathFinder::SmoothPath(std::vector<engine::Vec3> p) {
  if (IsPathSmoothingOn()) MeanSmoothPath(p);
  return p;
}

void PathFinder::MeanSmoothPath(std::vector<engine::Vec3>& p) {
  if (p.size() < 3) return;
  // Works front to back in place, so p[i - 1] is already smoothed for every point after the first
  // inner one. Along one axis, 0, 3, 3, 4 becomes 0, 2, 3, 4: first (0 + 3 + 3) / 3 = 2, then (2 +
  // 3 + 4) / 3 = 3.
  for (std::size_t i = 1; i + 1 < p.size(); ++i) p[i] = (p[i - 1] + p[i] + p[i + 1]) / 3.0f;
}

}  // namespace game
