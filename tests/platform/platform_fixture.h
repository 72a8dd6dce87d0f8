#pragma once
// Shared helpers for the platform tests: a scratch data directory removed afterwards, the game's
// own content, and a clean platform for every test.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/static_reset.h"
#include "platform/platform.h"

namespace platform::test {

/// A new empty directory under the system's temporary directory, removed with the object.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "garrison-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }
  /// Writes `text` to `name` inside the directory and returns its path.
  std::string Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    std::ofstream(File(name), std::ios::binary) << text;
    return File(name);
  }

 private:
  std::string path_;
};

/// The game's content as shipped.
inline std::string Assets() { return GARRISON_SOURCE_ASSETS; }

/// Every test starts and ends with no platform open.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::StaticReset::ResetAll(); }
  void TearDown() override { engine::StaticReset::ResetAll(); }
};

}  // namespace platform::test
