#pragma once
// Builds object trees from content JSON; references are resolved once the tree exists.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/json_values.h"
#include "engine/core/scene_object.h"

namespace engine {

/// A template that includes itself, or templates nested too deep: thrown past every template on
/// the chain, so the error names where the chain closes and not each template it passed through.
class TemplateChainError : public ContentException {
 public:
  using ContentException::ContentException;
};

class SceneBuilder {
 public:
  explicit SceneBuilder(std::string file) : file_(std::move(file)) {
    ctx_.file = file_;
    ctx_.pending = &pending_;
  }

  /// One object (with children) from its JSON; throws ContentException.
  std::unique_ptr<SceneObject> BuildObject(const Json& json, const std::string& location);
  /// Resolves the collected references against these roots ("." is the first root when
  /// isTemplate); throws ContentException.
  void ResolveReferences(const std::vector<SceneObject*>& roots, bool isTemplate);

 private:
  void ReadTransform(SceneObject& object, const Json& json, const std::string& location);
  void ReadComponents(SceneObject& object, const Json& list, const std::string& location);
  void ApplyOverrides(SceneObject& object, const Json& overrides, const std::string& location);

  std::string file_;
  int depth_ = 0;  // of the object being built: 1 for a root
  JsonReadContext ctx_;
  std::vector<PendingRef> pending_;
};

/// "Child/Path#Component.field[2].sub" split into its parts.
struct FieldPath {
  std::string objectPath;
  std::string component;
  std::string fields;  // ".field[2].sub" without the leading dot
};
bool ParseFieldPath(const std::string& text, FieldPath& out);

/// The value a field path reaches inside a component: its type and address. Null with `error`
/// set when a step does not exist (indices past the end of a list included).
struct FieldTarget {
  const TypeInfo* type = nullptr;
  void* value = nullptr;
};
FieldTarget ResolveFields(Component& component, const std::string& fields, std::string& error);

}  // namespace engine
