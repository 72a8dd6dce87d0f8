/*
 * Creates a uniquely named temporary folder on construction and deletes its whole tree on
 * destruction.
 */
#include "app/runner/scratch_dir.h"

#include <stdlib.h>

#include <filesystem>

namespace garrison {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& prefix) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
  // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name only
  // after it succeeds.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace garrison
