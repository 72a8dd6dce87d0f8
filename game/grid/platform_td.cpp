/*
 * Fits a platform to the build grid and keeps the routes across it in step with the towers on it.
 * Crossings must be registered through AddSubPath before Init, because Init lays nodes and starts
 * searches only when walkable is set. CheckForBlock stores detours together with the ID of the
 * node it checked. BuildTower closes a node and takes those detours if the IDs match, otherwise
 * the affected crossings search anew; UnbuildTower opens the node again.
 */
#include "game/grid/platform_td.h"

#include <algorithm>

#include "engine/display/model.h"
#include "engine/math/rotation.h"
#include "engine/math/vector_math.h"
#include "game/core/garn.h"
#include "game/grid/node_generator.h"
#include "game/grid/path_finder.h"
#include "game/grid/path_td.h"

namespace game {

GARRISON_REGISTER(PlatformTD) {
  r.Field("size", &PlatformTD::size);
  r.Field("unavailableTowerIDList", &PlatformTD::unavailableTowerIDList);
  r.Field("availableTowerIDList", &PlatformTD::availableTowerIDList);
  r.Field("subPathList", &PlatformTD::subPathList);
  r.Field("walkable", &PlatformTD::walkable);
  r.Field("nextBuildNode", &PlatformTD::nextBuildNode);
  r.Field("nodeGraph", &PlatformTD::nodeGraph);
  r.Field("GizmoShowNodes", &PlatformTD::GizmoShowNodes);
  r.Op("Format", &PlatformTD::Format);
  r.Op("SetWalkable", &PlatformTD::SetWalkable);
  r.Op("IsWalkable", &PlatformTD::IsWalkable);
  r.Op("GetGridSize", &PlatformTD::GetGridSize);
  r.Op("GetSubPathCount", &PlatformTD::GetSubPathCount);
  r.Op("CheckForBlock", &PlatformTD::CheckForBlock);
  r.Op("BuildTower", &PlatformTD::BuildTower);
  r.Op("UnbuildTower", &PlatformTD::UnbuildTower);
  r.Op("GenerateNode", &PlatformTD::GenerateNode);
}

// Format comes first so that the nodes are laid on the final tiles, and GenerateNode comes before
// SubPath::Init, which picks its entry and exit among those nodes.
void PlatformTD::Init(float gridSize, bool autoAdjustTextureToGrid, const std::vector<int>& towerPrefabIDs) {
  gridSize_ = gridSize;
  Object().SetLayer(GARN::GetLayerPlatform());
  Format(gridSize, autoAdjustTextureToGrid);
  VerifyTowers(towerPrefabIDs);
  if (!walkable) return;
  GenerateNode();
  for (SubPath& sub : subPathList) sub.Init(this);
}

void PlatformTD::Format(float gridSize, bool autoAdjustTextureToGrid) {
  gridSize_ = gridSize;
  engine::Transform& t = GetTransform();
  t.SetRotation(engine::Euler(0, t.EulerAngles().y, 0));
  const engine::Vec3 world = t.LossyScale();
  // At least one tile per side, so a tiny platform is not scaled to zero. With gridSize 1.5, a
  // width of 10 gives 6.67, rounded to 7 tiles and a scale of 10.5; a width of 0.5 rounds to 0 and
  // is raised to 1.
  const int tilesX = std::max(1, engine::RoundToInt(world.x / gridSize));
  const int tilesZ = std::max(1, engine::RoundToInt(world.z / gridSize));
  t.SetLocalScale({tilesX * gridSize, 1, tilesZ * gridSize});
  size = {static_cast<float>(tilesX), static_cast<float>(tilesZ)};
  if (!autoAdjustTextureToGrid) return;
  // One texture repeat per tile.
  if (engine::Model* model = Get<engine::Model>()) {
    const engine::Vec3 scaled = t.LossyScale();
    engine::Material& material = model->GetMaterial(0);
    material.SetTextureOffset("_MainTex", {0.5f, 0.5f});
    material.SetTextureScale("_MainTex", {scaled.x / gridSize, scaled.z / gridSize});
  }
}

void PlatformTD::VerifyTowers(const std::vector<int>& towerPrefabIDs) {
  availableTowerIDList.clear();
  for (int id : towerPrefabIDs) {
    if (std::find(unavailableTowerIDList.begin(), unavailableTowerIDList.end(), id) ==
        unavailableTowerIDList.end())
      availableTowerIDList.push_back(id);
  }
}

int PlatformTD::AddSubPath(PathTD* pathInstance, int wpID, engine::SceneObject* startP,
                           engine::SceneObject* endP) {
  walkable = true;
  SubPath sub;
  sub.parentPath = pathInstance;
  sub.wpIDPlatform = wpID;
  sub.connectStart = startP;
  sub.connectEnd = endP;
  // The size before the push is the new entry's index, 0 for the first crossing. Search results
  // find their crossing by this index, so entries must keep their places in the list.
  sub.pathIDOnPlatform = static_cast<int>(subPathList.size());
  subPathList.push_back(std::move(sub));
  return static_cast<int>(subPathList.size()) - 1;
}

// The pointer leads into subPathList and goes stale when AddSubPath grows the list, so fetch it
// again rather than store it.
const std::vector<engine::Vec3>* PlatformTD::GetSubPathPath(int ID) const {
  if (ID < 0 || ID >= static_cast<int>(subPathList.size())) return nullptr;
  return &subPathList[ID].path;
}

SubPath* PlatformTD::GetSubPath(int ID) {
  if (ID < 0 || ID >= static_cast<int>(subPathList.size())) return nullptr;
  return &subPathList[ID];
}

NodeTD* PlatformTD::GetNode(int ID) {
  if (ID < 0 || ID >= static_cast<int>(nodeGraph.size())) return nullptr;
  return &nodeGraph[ID];
}

NodeTD* PlatformTD::GetNearestNode(engine::Vec3 point) {
  return PathFinder::GetNearestNode(point, nodeGraph, 1);
}

// Replaces the whole graph, so node pointers taken before are no longer valid; crossings hold node
// IDs instead.
void PlatformTD::GenerateNode(float heightOffset) {
  nodeGraph = NodeGenerator::GenerateNode(this, heightOffset);
}

bool PlatformTD::CheckForBlock(engine::Vec3 pos) {
  NodeTD* node = GetNearestNode(pos);
  if (!node) return false;
  const float half = gridSize_ * 0.5f;
  // Detours are kept only once every crossing has one, so a refused tile leaves all as it was.
  detours_.resize(subPathList.size());
  // The flags are needed because detours_ keeps lists from earlier checks: without them the swap
  // below could hand an old list to a crossing that needed no detour this time.
  hasDetour_.assign(subPathList.size(), 0);
  for (std::size_t i = 0; i < subPathList.size(); ++i) {
    SubPath& sub = subPathList[i];
    NodeTD* s = sub.StartNode();
    NodeTD* e = sub.EndNode();
    // The entry and exit must stay open: with 1.5 tiles, anything closer than 0.75 to either is
    // refused.
    if (s && engine::Distance(pos, s->pos) < half) return true;
    if (e && engine::Distance(pos, e->pos) < half) return true;
    if (!sub.IsNodeInPath(*node)) continue;
    PathFinder::ForceSearch(s, e, node, nodeGraph, detours_[i]);
    if (detours_[i].empty()) return true;
    hasDetour_[i] = 1;
  }
  for (std::size_t i = 0; i < subPathList.size(); ++i) {
    if (hasDetour_[i]) subPathList[i].altPath.swap(detours_[i]);
  }
  nextBuildNode = node->ID;
  return false;
}

int PlatformTD::BuildTower(engine::Vec3 pos, bool isMine) {
  if (!walkable || isMine) return -1;  // mines sit on the path without closing it
  NodeTD* node = GetNearestNode(pos);
  if (!node) return -1;
  node->walkable = false;
  // A match means the stored detours were computed for this very node. The ID is then cleared, so
  // a later build cannot reuse them.
  const bool checked = node->ID == nextBuildNode;
  nextBuildNode = -1;
  ReRouteThrough(*node, checked);
  return node->ID;
}

void PlatformTD::ReRouteThrough(const NodeTD& node, bool useDetours) {
  for (SubPath& sub : subPathList) {
    if (!sub.IsNodeInPath(node)) continue;
    if (useDetours) {
      sub.SwitchToSubPath();
    } else {
      sub.SearchNewPath(nodeGraph);
    }
  }
}

void PlatformTD::UnbuildTower(int nodeID) {
  NodeTD* node = GetNode(nodeID);
  if (!node) return;
  node->walkable = true;
  // Every crossing searches, not just those nearby, since the opened node may shorten a route that
  // runs elsewhere.
  for (SubPath& sub : subPathList) sub.SearchNewPath(nodeGraph);
}

}  // namespace game
