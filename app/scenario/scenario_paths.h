#pragma once
// What a scenario's paths reach: objects of the loaded scenes (parked pool copies and other
// inactive objects too), components, their fields and enabled flags, an object's transform, the
// static fields of a class and the records inside any of these.
//
//   "Tower#UnitTower.stats[0].cost[1]"      a field, deeper with .sub and [index]
//   "Tower#UnitTower.enabled"               the component's enabled flag
//   "Main Camera#Transform.localPosition"   position, localPosition, rotation, localRotation,
//                                           scale, localScale
//   "res:Towers/Gun Tower 1:Turret#Model.color"   inside a template
//   "ResourceManager.lastLevelValueList[0]" a static field

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/json_values.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace garrison {

/// The object a scene path names, or null. Every object whose path from its scene root is the
/// path, or ends with it, fits (a creep parked in its pool under another object still answers to
/// its name); a name without an index fits every sibling of that name. The first fitting active
/// object in hierarchy order wins, a whole path before a shorter one; failing any, the first
/// inactive one likewise.
engine::SceneObject* FindSceneObject(const std::string& path);

/// A value a path reaches. A field is read and written in place; a transform value or an enabled
/// flag is copied into `value` and written back by `store` after a change.
struct PathValue {
  const engine::TypeInfo* type = nullptr;
  void* value = nullptr;
  std::function<void()> store;
  std::shared_ptr<void> copy;  // holds `value` when it is a copy
  explicit operator bool() const { return type != nullptr; }
};

/// The value a path reaches; empty with `why` set when it reaches nothing.
PathValue FindValue(const std::string& path, std::string& why);

/// Writes json into the value (and stores it back); throws ContentException like ReadValue.
void WritePathValue(const PathValue& target, const engine::Json& json, const std::string& location,
                    engine::JsonReadContext& ctx);

/// The component "Path#Component" (or "res:Resource#Component") names; null with `why` set.
engine::Component* FindComponent(const std::string& path, std::string& why);

/// Reads references at once from the live scenes: {"ref": "Path"}, {"ref": "Path", "component":
/// "Class"} and {"ref": "Path#Class"}; {"resource": "Path"} loads a template.
engine::JsonReadContext ImmediateContext(const std::string& scenarioName);

}  // namespace garrison
