#pragma once
// A fresh world per test, with content written inline: scenes as JSON text, and resources in a
// scratch assets folder that replaces the shipped one for the test's length.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/assets.h"
#include "engine/core/scene_fixture.h"

namespace game::test {

class GameFixture : public engine::SceneFixture {
 protected:
  void TearDown() override {
    if (!scratchRoot_.empty()) {
      engine::Assets::SetRoot(savedRoot_);
      std::error_code ec;
      std::filesystem::remove_all(scratchRoot_, ec);
    }
    SceneFixture::TearDown();
  }

  /// Switches to an empty scratch assets folder (databases and templates come from WriteResource).
  void UseScratchAssets() {
    if (!scratchRoot_.empty()) return;
    static int counter = 0;
    scratchRoot_ = ::testing::TempDir() + "garrison_game_assets_" + std::to_string(::getpid()) + "_" +
                   std::to_string(counter++);
    std::filesystem::create_directories(scratchRoot_ + "/resources");
    savedRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(scratchRoot_);
  }

  /// Writes a resource ("DB_GARN/TowerDB") into the scratch assets folder.
  void WriteResource(const std::string& path, const std::string& json) {
    UseScratchAssets();
    std::filesystem::path file = engine::Assets::ResourceFile(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

  /// A scene of the given root objects, loaded now.
  bool LoadObjects(const std::string& objectsJson) {
    return LoadScene("test scene", R"({"objects": )" + objectsJson + "}");
  }

 private:
  std::string scratchRoot_;
  std::string savedRoot_;
};

}  // namespace game::test
