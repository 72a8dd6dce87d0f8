/*
 * Finds the assets folder from the running program's own location and the data folder from the
 * environment.
 */
#include "app/runner/app_paths.h"

#include <cstdlib>
#include <filesystem>

namespace garrison {

namespace fs = std::filesystem;

std::string DefaultAssetsDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /usr/bin/garrison this tries /usr/bin/assets, then /usr/share/garrison/assets; a
    // candidate counts only if it holds a scenes folder.
    for (fs::path candidate :
         {exe.parent_path() / "assets", exe.parent_path() / "../share/garrison/assets"}) {
      if (fs::is_directory(candidate / "scenes", ec)) return fs::weakly_canonical(candidate, ec).string();
    }
  }
  return GARRISON_SOURCE_ASSETS;
}

std::string DefaultDataDir() {
  // A variable set to nothing counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/garrison";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/garrison";
  return "garrison-data";
}

}  // namespace garrison
