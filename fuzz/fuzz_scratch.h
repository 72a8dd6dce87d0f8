#pragma once
// A scratch folder of this fuzz process's own: parallel workers (-jobs, -workers) each write their
// inputs to files, and must never read one another's. Removed when the process ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("garrison-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDir(), ignored);
    });
    return made;
  }();
  return dir;
}

}  // namespace fuzzing
