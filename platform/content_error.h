#pragma once
// Errors in content files and in the save database, carried as values: the packages never throw
// across their boundary, they hand back what went wrong and who can fix it.

#include <optional>
#include <string>

namespace platform {

/// A content file that cannot be used: which file, where in it (a JSON pointer) and what was expected.
struct ContentError {
  std::string file;
  std::string pointer;
  std::string expected;

  /// "assets/catalogue.json: /products/3/prices/0/amount: expected an integer".
  std::string Message() const;
};

/// Either nothing went wrong, or the one error found first.
using ContentResult = std::optional<ContentError>;

}  // namespace platform
