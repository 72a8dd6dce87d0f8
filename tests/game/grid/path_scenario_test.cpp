/*
 * Runs a JSON scenario through garrison::RunScenarioText, so path, platform and build code are
 * reached by registered names instead of direct calls. Each step builds on the state the earlier
 * ones left: set-up, block check, build, then the event and the new distance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scenario/scenario_runner.h"
#include "game/build/platform_scene.h"

namespace game::testing {
namespace {

// A designer's scenario: set the level up through the registered operations, check a tile,
// build on it and watch the crossing re-route.
TEST(PathScenario, SetUpCheckAndBuildThroughRegisteredOperations) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "garrison_path_scenario";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the scene file is complete before
  // the runner opens it.
  std::ofstream(dir / "Crossing.json") << PlatformScene(
      5, 3, R"(, {"name": "Finder", "components": [{"class": "PathFinder", "pathSmoothing": "Off"}]})");
  // Point (0, 0, 0) is column 2, row 1 of the 5 by 3 grid, hence node 1 * 5 + 2 = 7. The final
  // distance of 11 is 2.5 to the entry, six steps around the tower and 2.5 from the exit.
  const std::string scenario = R"({"name": "crossing", "sceneFile": "Crossing.json", "steps": [
    {"call": "PathTD.Init", "on": "Path#PathTD"},
    {"call": "BuildManager.Init"},
    {"expect": "Platform#PlatformTD.walkable", "equals": true},
    {"expect": "Platform#PlatformTD.size", "equals": [5, 3]},
    {"expect": "Platform#PlatformTD.subPathList[0].path", "equals": [[-2, 0, 0], [-1, 0, 0], [0, 0, 0], [1, 0, 0], [2, 0, 0]]},
    {"call": "PlatformTD.CheckForBlock", "on": "Platform#PlatformTD", "args": [[0, 0, 0]], "expectResult": {"equals": false}},
    {"expect": "Platform#PlatformTD.nextBuildNode", "equals": 7},
    {"call": "PlatformTD.BuildTower", "on": "Platform#PlatformTD", "args": [[0, 0, 0], false], "expectResult": {"equals": 7}},
    {"expectEvent": "onPathChangedE", "args": ["Platform", 0]},
    {"expect": "Platform#PlatformTD.nodeGraph[7].walkable", "equals": false},
    {"call": "PathTD.GetPathDistance", "on": "Path#PathTD", "args": [1], "expectResult": {"near": 11, "tolerance": 1e-4}}
  ]})";
  std::ostringstream out;
  const int code = garrison::RunScenarioText(scenario, dir.string(), out);
  EXPECT_EQ(code, 0) << out.str();
  EXPECT_EQ(out.str(), "1 passed, 0 failed\n");
}

}  // namespace
}  // namespace game::testing
