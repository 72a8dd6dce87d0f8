#pragma once
// A content error names the file, the JSON location and what was expected. Loaders hand it back
// in a ContentResult; GARRISON_TRY passes a failed step's error on to the caller.
//
//   ContentResult<Catalogue> LoadCatalogue(const std::string& file) {
//     GARRISON_TRY_ASSIGN(Json root, ReadJsonFile(file));
//     Catalogue catalogue;
//     GARRISON_TRY(ReadRecord(root, catalogue, file));
//     return catalogue;
//   }

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

struct ContentError {
  std::string file;
  std::string location;  // a JSON pointer, "/objects/3/components/0/playerLife"
  std::string message;   // what was expected or wrong

  /// "assets/catalogue.json: /products/3/prices/0/amount: expected an integer, found a string".
  std::string ToString() const {
    std::string text = file;
    if (!location.empty()) text += ": " + location;
    return text + ": " + message;
  }
};

/// A loaded value, or the content error that stopped the load.
template <class T = void>
class [[nodiscard]] ContentResult {
 public:
  ContentResult(T value) : value_(std::move(value)) {}
  ContentResult(ContentError error) : error_(std::move(error)) {}

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  T& Value() & { return *value_; }
  const T& Value() const& { return *value_; }
  T&& Value() && { return std::move(*value_); }
  const ContentError& Error() const { return *error_; }

 private:
  std::optional<T> value_;
  std::optional<ContentError> error_;
};

/// A step that loads nothing: done, or the content error that stopped it.
template <>
class [[nodiscard]] ContentResult<void> {
 public:
  ContentResult() = default;
  ContentResult(ContentError error) : error_(std::move(error)) {}

  bool Ok() const { return !error_; }
  explicit operator bool() const { return Ok(); }
  const ContentError& Error() const { return *error_; }
  /// The error, or nothing: for callers that keep the first error they met.
  const std::optional<ContentError>& ErrorIfAny() const { return error_; }

 private:
  std::optional<ContentError> error_;
};

/// Thrown inside the loaders only (deep inside a value's fields); every public entry point turns
/// it into a ContentResult.
class ContentException : public std::runtime_error {
 public:
  explicit ContentException(ContentError e) : std::runtime_error(e.ToString()), error(std::move(e)) {}
  ContentError error;
};

}  // namespace engine

#define GARRISON_CONCAT_INNER_(a, b) a##b
#define GARRISON_CONCAT_(a, b) GARRISON_CONCAT_INNER_(a, b)

/// Runs a step returning a ContentResult; when it failed, returns its error from this function.
#define GARRISON_TRY(expression)                                                              \
  do {                                                                                        \
    if (auto&& garrisonTried_ = (expression); !garrisonTried_) return garrisonTried_.Error(); \
  } while (false)

/// `GARRISON_TRY_ASSIGN(Json root, ReadJsonFile(file));` declares `root` from a successful step,
/// or returns the step's error from this function.
#define GARRISON_TRY_ASSIGN(declaration, expression)              \
  auto GARRISON_CONCAT_(garrisonTried_, __LINE__) = (expression); \
  if (!GARRISON_CONCAT_(garrisonTried_, __LINE__))                \
    return GARRISON_CONCAT_(garrisonTried_, __LINE__).Error();    \
  declaration = std::move(GARRISON_CONCAT_(garrisonTried_, __LINE__)).Value()
