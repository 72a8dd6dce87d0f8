#pragma once
// garrison --validate: loads every scene and resource (or the files and folders given) and
// reports every error, each naming the file and the JSON location.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace garrison {

struct ValidationReport {
  int checked = 0;                  // files loaded
  std::vector<std::string> errors;  // one line each
};

/// Checks the given paths (files or folders); none means the whole assets folder.
ValidationReport ValidateContent(const std::vector<std::string>& paths);

/// Prints the errors and a summary; 0 when all is sound, 2 otherwise.
int RunValidate(const std::vector<std::string>& paths, std::ostream& out);

/// The platform's data files (levels, catalogue, settings); installed when the platform packages
/// are built in. Returns the first error, or nothing when they are sound.
std::function<std::optional<std::string>()>& PlatformContentCheck();

}  // namespace garrison
