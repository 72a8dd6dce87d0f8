#pragma once
// Route searches across platform grids. One search runs at a time as a routine on the path
// finder, closing at most ScanNodeLimitPerFrame + 1 nodes before it waits for the next frame;
// requests made meanwhile wait in order and start one per frame. A blocking check (ForceSearch)
// runs to the end inside the call, in its own working state, so it never disturbs a search that
// is paused between frames.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "game/grid/node_td.h"
#include "game/grid/path_search.h"

namespace game {

/// Receives a found route (empty when there is none).
using SetPathCallbackTD = std::function<void(const std::vector<engine::Vec3>& wp)>;

/// Whether found routes are smoothed.
enum class PathSmoothing { Off, On };
GARRISON_ENUM(PathSmoothing, Off, On)

/// A search waiting for its turn.
struct SearchQueue {
  int startNode = -1;
  int endNode = -1;
  const NodeGraph* graph = nullptr;
  SetPathCallbackTD callBackFunc;
  // The holder of the graph: when it is gone the search is dropped and nobody is called.
  engine::Ref<engine::Component> owner;
  bool hasOwner = false;
};

/// The scene's route searcher (made on first use when the scene has none).
class PathFinder : public engine::Component {
  GARRISON_CLASS(PathFinder, engine::Component)
 public:
  bool searching = false;
  PathSmoothing pathSmoothing = PathSmoothing::On;
  int ScanNodeLimitPerFrame = 1000;
  std::vector<SearchQueue> searchQueueList;

  /// The instance, made on a new object "PathFinder" when there is none.
  static PathFinder* Instance();
  /// The instance if one exists, without making one.
  static PathFinder* Existing();

  /// Searches from startN to endN over graph and hands the route to callBackFunc, possibly
  /// before this returns. `owner` (optional) holds the graph: its loss drops the search.
  static void GetPath(const NodeTD* startN, const NodeTD* endN, const NodeGraph* graph,
                      SetPathCallbackTD callBackFunc, engine::Component* owner = nullptr);
  /// The route from startN to endN with blockN treated as unwalkable, found now; empty when
  /// there is none. The grid itself is left untouched.
  static std::vector<engine::Vec3> ForceSearch(const NodeTD* startN, const NodeTD* endN, const NodeTD* blockN,
                                               const NodeGraph& graph);
  /// The same into the caller's list, whose storage is reused.
  static void ForceSearch(const NodeTD* startN, const NodeTD* endN, const NodeTD* blockN,
                          const NodeGraph& graph, std::vector<engine::Vec3>& route);
  /// The node nearest to point among all (searchMode 0), walkable (1) or unwalkable (2) nodes;
  /// the first in the grid on a tie; null when none qualifies.
  static NodeTD* GetNearestNode(engine::Vec3 point, NodeGraph& graph, int searchMode = 1);
  /// The route after mean smoothing when smoothing is on.
  static std::vector<engine::Vec3> SmoothPath(std::vector<engine::Vec3> p);
  static bool IsPathSmoothingOn();
  /// Each inner point becomes the mean of itself and its neighbours, the previous one already
  /// smoothed; the ends stay. In place.
  static void MeanSmoothPath(std::vector<engine::Vec3>& p);
  /// Nodes closed by the searches of this path finder (for benches and diagnostics).
  long long TotalClosed() const { return totalClosed_; }

  /// Registers this one as the instance unless one exists (the level's set-up calls it before
  /// the paths, so the scene's own is found rather than a new one made).
  void Init();

  void OnCreate() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  void StartSearch(SearchQueue request);
  engine::Routine SearchRoutine(SearchQueue request);
  static bool OwnerGone(const SearchQueue& request);

  PathSearch search_;
  PathSearch forceSearch_;
  long long totalClosed_ = 0;
};

}  // namespace game
