#pragma once
// Reflected values to and from JSON, as content files and scenarios write them: enumerations by
// name, vectors [x, y, z], colours [r, g, b, a], rotations as euler degrees, layer masks as a list
// of layers or a bit mask, references {"ref": path} / {"resource": path}, assets {"sprite": name}.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/content_error.h"
#include "engine/core/reflection.h"

namespace engine {

/// A reference written in JSON whose target is found once the whole tree exists.
struct PendingRef {
  Handle* slot;             // where the handle goes
  const ClassInfo* target;  // required class, null for an object
  bool isResource;          // {"resource": ...} rather than {"ref": ...}
  std::string path;
  std::string component;  // optional class name on the object
  std::string location;
};

struct JsonReadContext {
  std::string file;
  std::vector<PendingRef>* pending = nullptr;  // deferred references (content loading)
  /// Immediate references (scenarios): returns the object or component, or null with `error` set.
  std::function<Tracked*(const PendingRef&, std::string& error)> resolveNow;
};

/// A JSON number as a whole number within [lo, hi] (a float of a whole value counts), or nothing:
/// no cast ever sees a value it cannot hold.
std::optional<std::int64_t> WholeNumber(const Json& json, std::int64_t lo, std::int64_t hi);
/// A JSON number as an int, or nothing when it is no whole number in int range.
std::optional<int> IntNumber(const Json& json);
/// A JSON number as a float, or nothing when it is no number or beyond float range.
std::optional<float> FloatNumber(const Json& json);

/// A whole file as JSON; a missing file or a syntax error names the file (and the line and column).
ContentResult<Json> ReadJsonFile(const std::string& file);

/// Reads json into a value of a reflected type (a record, a list of records, ...): the first
/// mistake comes back naming the file and its JSON location.
ContentResult<> ReadContent(const TypeInfo& type, void* dst, const Json& json, const std::string& file,
                            const std::string& location = "");
template <class T>
ContentResult<> ReadContent(T& dst, const Json& json, const std::string& file,
                            const std::string& location = "") {
  return ReadContent(TypeOf<T>(), &dst, json, file, location);
}

/// Reads json into the value at dst; throws ContentException naming file and location.
void ReadValue(const TypeInfo& type, void* dst, const Json& json, const std::string& location,
               JsonReadContext& ctx);

/// Reads the fields of a record or component from a JSON object; unknown keys are errors unless
/// listed in `skip`.
void ReadFields(const TypeInfo& type, void* owner, const Json& json, const std::string& location,
                JsonReadContext& ctx, const std::vector<std::string>& skip = {});

/// The value as scenarios and traces show it (a reference as the object's path, or null).
Json WriteValue(const TypeInfo& type, const void* value);

/// A reference's target after checking it fits the type (a component of the class when target
/// is set; finds the class's component on an object). Null with `error` set when it does not.
Tracked* FitReference(Tracked* found, const ClassInfo* target, const std::string& component,
                      std::string& error);

/// JSON pointer segment escaping ("a/b" -> "a~1b").
std::string JsonPointerJoin(const std::string& base, const std::string& key);
std::string JsonPointerJoin(const std::string& base, std::size_t index);

}  // namespace engine
