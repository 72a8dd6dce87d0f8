// Feeds arbitrary bytes to the platform's content readers: the same file read as catalogue.json,
// as levels.json and as settings.json. Any crash, leak or undefined behaviour is a finding;
// content errors are the expected outcome for most inputs.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/fuzz_scratch.h"
#include "platform/catalogue.h"
#include "platform/level_config.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = (fuzzing::ScratchDir() / "content.json").string();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (auto catalogue = platform::LoadCatalogue(file)) {
    // A catalogue that loads answers its lookups.
    for (const platform::Category& category : catalogue.Value().categories)
      static_cast<void>(catalogue.Value().ProductsIn(category.id));
  }
  if (auto levels = platform::LoadLevelConfig(file))
    static_cast<void>(levels.Value().Find(levels.Value().firstUnlocked));
  static_cast<void>(platform::LoadSettings(file));
  return 0;
}
