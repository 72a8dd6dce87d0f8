#pragma once
// A small level: a path from "Start" across a walkable platform to "End", and a build manager.

#include <string>

#include "engine/core/scene_fixture.h"
#include "engine/display/camera.h"
#include "game/build/build_manager.h"
#include "game/grid/path_finder.h"
#include "game/grid/path_td.h"
#include "game/grid/platform_td.h"

namespace game::testing {

/// A main camera 20 units above the origin looking straight down, for pointer checks.
inline constexpr const char* kTopCamera =
    R"(, {"name": "Camera", "position": [0, 20, 0], "rotation": [90, 0, 0],
          "components": [{"class": "Camera", "main": true}]})";

/// The scene with a platform of `columns` x `rows` tiles of 1, its top at y = 0 around the
/// origin; the path enters at -x and leaves at +x along z = 0. Three buildable types: a turret
/// (prefab 0, 30 gold), a wall the platform excludes (prefab 1, 10) and a mine (prefab 2, 10).
inline std::string PlatformScene(int columns, int rows, const std::string& extra = "") {
  const std::string sx = std::to_string(columns);
  const std::string sz = std::to_string(rows);
  const std::string endX = std::to_string(columns / 2.0 + 2);
  return R"({"objects": [
    {"name": "Build", "components": [{"class": "BuildManager", "gridSize": 1,
      "towerList": [{"ref": "Types/Turret"}, {"ref": "Types/Wall"}, {"ref": "Types/Mine"}]}]},
    {"name": "Types", "active": false, "children": [
      {"name": "Turret", "position": [0, -100, 0], "components": [{"class": "SphereCollider"},
        {"class": "UnitTower", "prefabID": 0, "type": "Turret", "stats": [{"cost": [30]}]}]},
      {"name": "Wall", "position": [0, -110, 0], "components": [{"class": "SphereCollider"},
        {"class": "UnitTower", "prefabID": 1, "type": "Block", "stats": [{"cost": [10]}]}]},
      {"name": "Mine", "position": [0, -120, 0], "components": [{"class": "SphereCollider"},
        {"class": "UnitTower", "prefabID": 2, "type": "Mine", "stats": [{"cost": [10]}]}]}]},
    {"name": "Start", "position": [-)" +
         endX + R"(, 0, 0]},
    {"name": "Platform", "layer": 27, "position": [0, -0.5, 0], "scale": [)" +
         sx + ", 1, " + sz + R"(],
     "components": [{"class": "BoxCollider"}, {"class": "PlatformTD", "unavailableTowerIDList": [1]}]},
    {"name": "End", "position": [)" +
         endX + R"(, 0, 0]},
    {"name": "Path", "components": [{"class": "PathTD", "createPathLine": false,
      "wpList": [{"ref": "Start"}, {"ref": "Platform"}, {"ref": "End"}]}]})" +
         extra + R"(
  ]})";
}

class PlatformFixture : public engine::SceneFixture {
 protected:
  /// Loads the scene and sets it up as the game controller does: paths, then the build manager.
  void Level(int columns, int rows, const std::string& extra = "") {
    ASSERT_TRUE(LoadScene("level", PlatformScene(columns, rows, extra)));
    path = engine::Scene::Find<PathTD>();
    platform = engine::Scene::Find<PlatformTD>();
    PathFinder::Instance()->pathSmoothing = PathSmoothing::Off;
    path->Init();
    BuildManager::Init();
  }
  /// The screen pixel over a world point, as the main camera sees it.
  static engine::Vec2 ScreenAt(engine::Vec3 world) {
    const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  SubPath& Crossing() { return platform->subPathList.at(0); }
  /// The centre of tile (column, row) of the platform.
  engine::Vec3 Tile(int column, int row) const {
    return {column - platform->size.x / 2 + 0.5f, 0, row - platform->size.y / 2 + 0.5f};
  }

  PathTD* path = nullptr;
  PlatformTD* platform = nullptr;
};

}  // namespace game::testing
