#pragma once
// The level controller and the range display reach a few subsystems that are built separately
// (paths, the build and perk managers, the towers' targeting fields) by their registered names,
// so a level runs whichever of them the game has: a class that is not registered, or an
// operation or field it does not register, reads as "not in this level" and the caller uses its
// neutral answer.
//
//   if (const engine::ClassInfo* cls = links::FindClass("BuildManager"))
//     links::Call(*cls, nullptr, "Init");                       // the static set-up
//   int bonus = links::Result<int>(*perkCls, nullptr, "GetLifeCapModifier").value_or(0);

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace game::links {

/// A registered class by name, or null.
const engine::ClassInfo* FindClass(std::string_view name);

/// Components of that class (derived included) on objects that are active or about to become
/// active in this load, in hierarchy order. While a scene is being created, objects after the
/// caller are not active yet, though they will be by the time the load ends.
void FindAllInScene(const engine::ClassInfo& cls, std::vector<engine::Component*>& out);
engine::Component* FindInScene(const engine::ClassInfo& cls);

/// The operation with exactly these argument types and that result type (null for none), or null.
const engine::OpInfo* FindOp(const engine::ClassInfo& cls, std::string_view name,
                             const std::vector<const engine::TypeInfo*>& args,
                             const engine::TypeInfo* result);

/// Calls an operation returning nothing; self is null for a static one. False when the class has
/// no such operation.
template <class... A>
bool Call(const engine::ClassInfo& cls, engine::Component* self, std::string_view name, A... args) {
  const engine::OpInfo* op = FindOp(cls, name, {&engine::TypeOf<A>()...}, nullptr);
  if (!op || op->isStatic != (self == nullptr)) return false;
  void* argv[sizeof...(A) + 1] = {static_cast<void*>(&args)...};
  op->invoke(self, argv, nullptr);
  return true;
}

/// Calls an operation with a result of type R; empty when the class has no such operation.
template <class R, class... A>
std::optional<R> Result(const engine::ClassInfo& cls, engine::Component* self, std::string_view name,
                        A... args) {
  const engine::OpInfo* op = FindOp(cls, name, {&engine::TypeOf<A>()...}, &engine::TypeOf<R>());
  if (!op || op->isStatic != (self == nullptr)) return std::nullopt;
  void* argv[sizeof...(A) + 1] = {static_cast<void*>(&args)...};
  R result{};
  op->invoke(self, argv, &result);
  return result;
}

/// A reflected field of type T on the component, or null when its class has none of that type.
template <class T>
T* Field(engine::Component& component, std::string_view name) {
  const engine::FieldInfo* field = component.Class().type.FindField(name);
  if (!field || field->type != &engine::TypeOf<T>()) return nullptr;
  return static_cast<T*>(field->access(&component));
}

/// The name of an enumeration field's value, or empty.
std::string_view EnumFieldName(engine::Component& component, std::string_view name);

}  // namespace game::links
