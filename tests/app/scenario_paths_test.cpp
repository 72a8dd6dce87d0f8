#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario/scenario_runner.h"

namespace garrison {

namespace {

// Runs steps against a scene (by default the paths scene: inactive shelves, a parked copy, twins, a
// scaled rig); returns the output, free of FAIL lines when every step passed.
std::string RunOn(const std::string& steps,
                  const std::string& scene = R"("sceneFile": "../app/data/paths_scene.json")") {
  std::ostringstream out;
  RunScenarioText(R"({"name": "t", )" + scene + R"(, "steps": [)" + steps + "]}",
                  GARRISON_SOURCE_ASSETS "/../tests/scenarios", out);
  return out.str();
}

}  // namespace

TEST(ScenarioPaths, ActiveObjectsComeFirstThenInactiveOnesInHierarchyOrder) {
  struct Case {
    const char* path;
    double interval;  // each object's ticker has its own
  };
  const Case cases[] = {
      {"Twin", 4},                   // the active one of two of that name, though the inactive comes first
      {"Twin[0]", 3},                // an index still names exactly that sibling
      {"Ghost", 2},                  // parked under another object, as a pool keeps its copies
      {"Shelf/Box", 1},              // inside an inactive object
      {"Box", 1},       {"Arm", 5},  // an active object whose path ends with the name beats an inactive root
      {"Rig/Arm", 5},
  };
  for (const Case& c : cases) {
    std::string out = RunOn(std::string(R"({"expect": ")") + c.path +
                            "#DemoTicker.interval\", \"equals\": " + std::to_string(c.interval) + "}");
    EXPECT_EQ(out, "1 passed, 0 failed\n") << c.path;
  }
  EXPECT_NE(RunOn(R"({"expect": "Rig/Nobody#DemoTicker.interval", "equals": 1})")
                .find("step 1 (expect): no object at 'Rig/Nobody'"),
            std::string::npos);
}

TEST(ScenarioPaths, TransformsReadAndWriteLocalAndWorldValues) {
  // Rig stands at (1, 2, 3) scaled 2; its Arm sits one unit along its x axis.
  std::string out = RunOn(R"(
    {"expect": "Rig/Arm#Transform.position", "near": [3, 2, 3]},
    {"expect": "Rig/Arm#Transform.localPosition", "near": [1, 0, 0]},
    {"expect": "Rig/Arm#Transform.scale", "near": [2, 2, 2]},
    {"set": "Rig/Arm#Transform.position", "value": [5, 2, 3]},
    {"expect": "Rig/Arm#Transform.localPosition", "near": [2, 0, 0]},
    {"set": "Rig/Arm#Transform.scale", "value": [4, 4, 4]},
    {"expect": "Rig/Arm#Transform.localScale", "near": [2, 2, 2]},
    {"set": "Rig#Transform.rotation", "value": [0, 90, 0]},
    {"expect": "Rig/Arm#Transform.rotation", "near": [0, 90, 0]},
    {"expect": "Rig/Arm#Transform.localRotation", "near": [0, 0, 0]},
    {"set": "Rig/Arm#Transform.localPosition", "value": [0, 1, 0]},
    {"expect": "Rig/Arm#Transform.position", "near": [1, 4, 3]},
    {"expect": "Rig#Transform.size", "equals": 1})");
  EXPECT_EQ(out,
            "FAIL t: step 13 (expect): a transform has no 'size' (position, localPosition, rotation, "
            "localRotation, scale, localScale)\n0 passed, 1 failed\n");
}

TEST(ScenarioPaths, AComponentsEnabledFlagStopsAndRestartsIt) {
  std::string out = RunOn(R"(
    {"set": "Spinner#DemoSpinner.enabled", "value": false},
    {"set": "Spinner#DemoSpinner.fixedSteps", "value": 0},
    {"wait": {"frames": 10}},
    {"expect": "Spinner#DemoSpinner.fixedSteps", "equals": 0},
    {"expect": "Spinner#DemoSpinner.enabled", "equals": false},
    {"set": "Spinner#DemoSpinner.enabled", "value": true},
    {"wait": {"frames": 10}},
    {"expect": "Spinner#DemoSpinner.fixedSteps", "atLeast": 5})");
  EXPECT_EQ(out, "1 passed, 0 failed\n");
}

TEST(ScenarioPaths, ReferencesNameTheirComponentEitherWay) {
  std::string out = RunOn(R"(
    {"call": "DemoMover.SpeedOf", "args": [{"ref": "Mover A#DemoMover"}], "expectResult": {"equals": 90}},
    {"call": "DemoMover.SpeedOf", "args": [{"ref": "Mover B", "component": "DemoMover"}],
     "expectResult": {"equals": -45}},
    {"call": "DemoMover.SpeedOf", "args": [{"ref": "Ticker#DemoMover"}]},
    {"call": "Application.QuitRequested", "expectResult": {"equals": false}})",
                          R"("scene": "Demo")");
  EXPECT_EQ(out,
            "FAIL t: step 3 (call): /steps/2/args/0: object 'Ticker' has no DemoMover\n0 passed, 1 failed\n");
}

}  // namespace garrison
