#pragma once
// An operation that a button or slider calls, as content writes it:
//   {"target": {"ref": "Canvas", "component": "MyCanvasControl"}, "call": "GotoMenu", "args": [2]}
// The operation is looked up in the reflection registry by name and argument count when the
// content is read, so a misspelt call fails the load naming the file and the place. Arguments are
// JSON values converted to the operation's parameter types when it is called.

#include <string>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

struct BoundAction {
  GARRISON_RECORD(BoundAction)
  Ref<Component> target;
  std::string call;
  Json args = Json::array();
  friend bool operator==(const BoundAction&, const BoundAction&) = default;

  /// Calls the operation; `value`, when given, is passed as the last argument. Problems (the
  /// target is gone, an argument does not convert) are logged, never thrown.
  void Invoke(const float* value = nullptr) const;
};

/// A slider's action: its value is passed as the last argument.
struct BoundValueAction : BoundAction {
  GARRISON_RECORD(BoundValueAction)
};

/// Reads an action (throws ContentException); `extraArgs` are passed by the caller at run time.
void ReadBoundAction(BoundAction& action, const Json& json, const std::string& location, JsonReadContext& ctx,
                     int extraArgs);

}  // namespace engine
