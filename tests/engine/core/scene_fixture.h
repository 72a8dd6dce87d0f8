#pragma once
// A fresh world per test with scenes written inline as JSON.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/probe.h"
#include "engine/harness/test_world.h"

namespace engine {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { testing_probe::Journal().clear(); }
  void TearDown() override {
    for (auto& f : files_) std::remove(f.c_str());
  }

  /// Writes the scene to a temporary file and loads it now.
  bool LoadScene(const std::string& name, const std::string& json) {
    std::string file = WriteTemp(name, json);
    Assets::MapSceneFile(name, file);
    return world.Load(name);
  }

  std::string WriteTemp(const std::string& name, const std::string& json) {
    // The process id keeps test runs side by side (a default and a sanitizer build) apart.
    std::string file = ::testing::TempDir() + "garrison_" + std::to_string(getpid()) + "_" +
                       std::to_string(counter_++) + "_" + name + ".json";
    std::ofstream(file) << json;
    files_.push_back(file);
    return file;
  }

  std::vector<std::string>& journal() { return testing_probe::Journal(); }

  LogCapture log;
  TestWorld world;

 private:
  std::vector<std::string> files_;
  int counter_ = 0;
};

}  // namespace engine
