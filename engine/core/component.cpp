/*
 * Links a component to its object and to the current world: name and transform come from the
 * object, while activation and routines go through the world.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

namespace {
// The root of every component class: no fields, no operations.
ClassInfo MakeComponentClass() {
  // With create left null, this class cannot be instantiated by name or copied.
  ClassInfo info;
  info.name = "Component";
  info.type.kind = TypeKind::Record;
  info.type.name = "Component";
  return info;
}
}  // namespace

const ClassInfo& Component::StaticClass() {
  static const ClassInfo info = MakeComponentClass();
  return info;
}

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }

const std::string& Component::Name() const { return object_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so on a detached component or an inactive object only the setting
  // changes and no hook runs from here.
  if (!object_ || !object_->ActiveInHierarchy()) return;
  if (enabled) {
    // The world is called only on a real change, since an equal value returned above.
    World::Current().ActivateComponent(*this);
  } else if (active_) {
    World::Current().DeactivateComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return World::Current().Routines().Start(*this, std::move(routine));
}

}  // namespace engine
