#pragma once
// Runs scenario steps against a small scene written to a temporary folder, through the real
// scenario runner: the way testers reach game code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "engine/core/reflection.h"

namespace game::test {

class InlineScenario : public ::testing::Test {
 protected:
  /// Writes the scene every step list of the test runs against.
  void WriteScene(const std::string& sceneJson) {
    dir_ = ::testing::TempDir() + "garrison_inline_scenario_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ + "/level.json") << sceneJson;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// Runs the steps (a JSON list); every failed step is a test failure.
  void Run(const std::string& steps) {
    engine::Json scenario =
        engine::Json::parse(R"({"name": "inline", "sceneFile": "level.json", "steps": )" + steps + "}");
    garrison::ScenarioOutcome outcome = garrison::RunScenario(scenario, dir_, "inline");
    for (const std::string& failure : outcome.failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(outcome.passed);
  }

 private:
  std::string dir_;
};

}  // namespace game::test
