#pragma once
// A content error names the file, the JSON location and what was expected.

#include <stdexcept>
#include <string>

namespace engine {

struct ContentError {
  std::string file;
  std::string location;  // a JSON pointer, "/objects/3/components/0/playerLife"
  std::string message;   // what was expected or wrong

  std::string ToString() const {
    std::string text = file;
    if (!location.empty()) text += ": " + location;
    return text + ": " + message;
  }
};

/// Thrown inside the loaders only; every public entry point turns it into a ContentError value.
class ContentException : public std::runtime_error {
 public:
  explicit ContentException(ContentError e) : std::runtime_error(e.ToString()), error(std::move(e)) {}
  ContentError error;
};

}  // namespace engine
