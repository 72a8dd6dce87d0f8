#pragma once
// garrison --balance: the bot plays each chosen level over seeds 1..N, each run a headless copy of
// this program on fresh stores (with the --upgrades levels written first), several at once; a
// progress line while they run; then the table (Markdown and CSV) and the chart in --out.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/runner/command_line.h"
#include "platform/level_config.h"

namespace garrison {

/// The scenes a --levels setting picks from the level configuration, in its order: "A..B" and
/// "N" name regular levels by number, anything else a level by its name; several are separated by
/// commas. Empty picks every level of the first group. Nothing, with a message, for a part that
/// names no level.
std::optional<std::vector<std::string>> SelectLevels(const platform::LevelConfig& config,
                                                     const std::string& setting, std::string& error);

/// Runs the balance; 0 when every run gave a result, 2 for bad settings or runs that failed.
int RunBalance(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace garrison
