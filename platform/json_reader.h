#pragma once
// Reads the platform packages' JSON files field by field, keeping the JSON pointer of each field,
// so the first thing found wrong is reported with its file and location and loading stops there.

#include <nlohmann/json.hpp>

#include <string>

#include "platform/content_error.h"

namespace platform {

/// Parses a whole file; a missing file or a syntax error names the file and the line and column.
ContentResult ParseJsonFile(const std::string& path, nlohmann::json& out);

/// Field readers over one file; each returns false once an error is recorded.
class JsonReader {
 public:
  explicit JsonReader(std::string file) : file_(std::move(file)) {}

  /// The value must be an object.
  bool ExpectObject(const nlohmann::json& value, const std::string& pointer);
  /// The value must be an array.
  bool ExpectArray(const nlohmann::json& value, const std::string& pointer);
  /// The member `key` of `object`; when required and absent an error is recorded and null returned.
  const nlohmann::json* Member(const nlohmann::json& object, const std::string& pointer, const char* key,
                               bool required);

  /// Optional members keep `out` as it is when absent.
  bool String(const nlohmann::json& object, const std::string& pointer, const char* key, std::string& out,
              bool required);
  bool Int(const nlohmann::json& object, const std::string& pointer, const char* key, int& out,
           bool required);
  bool Bool(const nlohmann::json& object, const std::string& pointer, const char* key, bool& out,
            bool required);
  bool Number(const nlohmann::json& object, const std::string& pointer, const char* key, double& out,
              bool required);

  /// Records an error at `pointer` (only the first one is kept).
  bool Fail(const std::string& pointer, const std::string& expected);

  const ContentResult& Error() const { return error_; }
  const std::string& File() const { return file_; }

  /// "/products" + "/3": JSON pointer pieces, with "~" and "/" escaped as JSON pointers want.
  static std::string Child(const std::string& pointer, const std::string& key);
  static std::string Child(const std::string& pointer, size_t index);

 private:
  std::string file_;
  ContentResult error_;
};

}  // namespace platform
