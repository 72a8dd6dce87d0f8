// Feeds arbitrary bytes to the scenario runner as a scenario file: parse, set-up (stores, clock,
// seed), the scene's load and every step against the demo scene's components and the engine's
// operations. Any crash, leak or undefined behaviour is a finding; failed steps are the expected
// outcome for most inputs.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "engine/assets/assets.h"
#include "fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The shipped assets are only read; a scenario's sceneFile is looked for in the scratch folder.
  static const bool rooted = [] {
    engine::Assets::SetRoot(GARRISON_SOURCE_ASSETS);
    return true;
  }();
  static_cast<void>(rooted);
  std::ostringstream out;
  garrison::RunScenarioText(std::string(reinterpret_cast<const char*>(data), size),
                            fuzzing::ScratchDir().string(), out);
  return 0;
}
