#pragma once
// garrison --validate: loads every scene and resource and the platform's data files (levels,
// catalogue, settings), or the files and folders given, and reports every error, each naming the
// file and the JSON location.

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

}  // namespace garrison
