#pragma once
// Doubtful save data is reported once per run, not at every level start that reads it again.

#include <string>

namespace game {

/// Logs a warning the first time this exact text is given (until the next static reset).
void WarnOnce(const std::string& text);

}  // namespace game
