#pragma once
// A scratch assets folder holding the one scene a bench loads; the assets root it replaced comes
// back, and the folder goes, when it goes out of scope.
//
//   BenchScene folder("garrison-creep-bench", "Serpentine", SerpentineLevel());
//   { engine::TestWorld world; world.Load("Serpentine"); ... }

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/assets.h"

class BenchScene {
 public:
  BenchScene(const std::string& folder, const std::string& scene, const std::string& json)
      : root_(std::filesystem::temp_directory_path() / folder), previous_(engine::Assets::Root()) {
    std::filesystem::create_directories(root_ / "scenes");
    std::ofstream(root_ / "scenes" / (scene + ".json")) << json;
    engine::Assets::SetRoot(root_.string());
  }
  ~BenchScene() {
    engine::Assets::SetRoot(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  BenchScene(const BenchScene&) = delete;
  BenchScene& operator=(const BenchScene&) = delete;

 private:
  std::filesystem::path root_;
  std::string previous_;
};
