/*
 * Loads a JSON file into memory and reads typed members from it, turning whatever is wrong into an
 * error with a file and a place. The typed readers go through Member, which finds the value or
 * records its absence, and then check the type themselves. They share one error slot: once it is
 * filled, further member reads fail, so a caller can chain them and look at the error at the end.
 */
#include "platform/json_reader.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace platform {

using nlohmann::json;

namespace {

// nlohmann reports a byte offset; the designer needs a line and a column.
std::string LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

ContentResult ParseJsonFile(const std::string& path, json& out) {
  // Binary mode keeps line endings as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return ContentError{path, "", "cannot be read (missing or not a file)"};
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    out = json::parse(text);
  } catch (const json::parse_error& e) {
    return ContentError{path, "", "not valid JSON at " + LineAndColumn(text, e.byte)};
  }
  return std::nullopt;
}

bool JsonReader::Fail(const std::string& pointer, const std::string& expected) {
  // Later errors are often a result of the first, so they are dropped. The return value is false
  // in either case, which lets readers return this call directly.
  if (!error_) error_ = ContentError{file_, pointer.empty() ? "/" : pointer, expected};
  return false;
}

bool JsonReader::ExpectObject(const json& value, const std::string& pointer) {
  return value.is_object() || Fail(pointer, "expected an object");
}

bool JsonReader::ExpectArray(const json& value, const std::string& pointer) {
  return value.is_array() || Fail(pointer, "expected an array");
}

const json* JsonReader::Member(const json& object, const std::string& pointer, const char* key,
                               bool required) {
  if (error_) return nullptr;
  // Searching a value that is not an object finds nothing, so it is handled like an absent member.
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) Fail(Child(pointer, key), "missing (required)");
    return nullptr;
  }
  return &*it;
}

bool JsonReader::String(const json& object, const std::string& pointer, const char* key, std::string& out,
                        bool required) {
  const json* value = Member(object, pointer, key, required);
  // Null without an error means an optional member was absent: that is a success, and the output
  // keeps its earlier value.
  if (!value) return !error_;
  if (!value->is_string()) return Fail(Child(pointer, key), "expected a string");
  out = value->get<std::string>();
  return true;
}

bool JsonReader::Int(const json& object, const std::string& pointer, const char* key, int& out,
                     bool required) {
  const json* value = Member(object, pointer, key, required);
  if (!value) return !error_;
  // A number written as 3.0 is stored as floating point and is refused here.
  if (!value->is_number_integer()) return Fail(Child(pointer, key), "expected an integer");
  const auto wide = value->get<long long>();
  // The check is made on the wide value, before narrowing: 3000000000 is reported instead of
  // turning into a different int.
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
    return Fail(Child(pointer, key), "expected an integer in 32-bit range");
  out = static_cast<int>(wide);
  return true;
}

bool JsonReader::Bool(const json& object, const std::string& pointer, const char* key, bool& out,
                      bool required) {
  const json* value = Member(object, pointer, key, required);
  if (!value) return !error_;
  if (!value->is_boolean()) return Fail(Child(pointer, key), "expected true or false");
  out = value->get<bool>();
  return true;
}

bool JsonReader::Number(const json& object, const std::string& pointer, const char* key, double& out,
                        bool required) {
  const json* value = Member(object, pointer, key, required);
  if (!value) return !error_;
  // Whole numbers are accepted too and converted to double.
  if (!value->is_number()) return Fail(Child(pointer, key), "expected a number");
  out = value->get<double>();
  return true;
}

std::string JsonReader::Child(const std::string& pointer, const std::string& key) {
  std::string escaped;
  // Escaping goes character by character, so the "~" written for a "/" is not escaped again: "a/b"
  // becomes "a~1b".
  for (char c : key) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return pointer + "/" + escaped;
}

std::string JsonReader::Child(const std::string& pointer, size_t index) {
  return pointer + "/" + std::to_string(index);
}

}  // namespace platform
