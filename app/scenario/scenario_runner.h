#pragma once
// garrison --scenario: each scenario in a fresh world (static state reset, assets reloaded, an
// empty data directory), its scene loaded and its first frame run before step 1.

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace garrison {

/// How one scenario went.
struct ScenarioOutcome {
  std::string name;
  bool passed = false;
  std::vector<std::string> failures;  // "name: step 3 (expect): ..."
  long long frames = 0;
};

/// Runs one scenario; sceneFile paths are relative to baseDir.
ScenarioOutcome RunScenario(const engine::Json& scenario, const std::string& baseDir,
                            const std::string& fallbackName);

/// The scenarios in a file's JSON: one scenario or {"scenarios": [...]}.
std::vector<engine::Json> ScenariosIn(const engine::Json& file);

/// Runs every scenario of the files, prints a line per failure and "N passed, M failed".
/// Returns 0 when all pass, 1 when any fails, 2 when a file cannot be read or parsed.
int RunScenarioFiles(const std::vector<std::string>& files, std::ostream& out);

/// The same for scenario JSON text (tests); baseDir resolves sceneFile.
int RunScenarioText(const std::string& text, const std::string& baseDir, std::ostream& out);

}  // namespace garrison
