#pragma once
// Reflected values to and from JSON, as content files and scenarios write them: enumerations by
// name, vectors [x, y, z], colours [r, g, b, a], rotations as euler degrees, layer masks as a list
// of layers or a bit mask, references {"ref": path} / {"resource": path}, assets {"sprite": name}.

#include <functional>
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
