#pragma once
// Where the program finds its content and keeps its data.

#include <string>

namespace garrison {

/// The assets/ folder beside the installed binary, else the source tree's.
std::string DefaultAssetsDir();
/// $XDG_DATA_HOME/garrison, else ~/.local/share/garrison, else ./garrison-data.
std::string DefaultDataDir();

}  // namespace garrison
