#pragma once
// One registration per class: its fields (name, member, type) and operations. The table drives
// content loading, template copies, scenario set/expect/call, bound actions, the trace and
// error messages that name a field.
//
//   // in the class body:                 // in the .cpp:
//   class Mover : public Component {      GARRISON_REGISTER(Mover) {
//     GARRISON_CLASS(Mover, Component)      r.Field("speed", &Mover::speed);
//    public:                                r.Op("Stop", &Mover::Stop);
//     float speed = 1;                      r.StaticOp("Count", &Mover::Count);
//     void Stop();                        }
//     static int Count();
//   };

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {

using Json = nlohmann::json;

class Component;
class SceneObject;
struct ClassInfo;
struct JsonReadContext;

enum class TypeKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Enum,
  Vec2,
  Vec3,
  Quat,
  Color,
  LayerMask,
  Record,
  List,
  Ref,
  Pointer,
  Sprite,
  Sound,
};

/// A set of physics layers.
struct LayerMask {
  std::uint32_t bits = 0;
  /// The mask of these layers (each 0-31).
  static LayerMask Of(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int l : layers) mask.bits |= std::uint32_t{1} << static_cast<unsigned>(l);
    return mask;
  }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

/// A picture by name ("icons/gun"); the renderer finds it in assets/sprites.
struct Sprite {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

/// A sound by name ("tower_built"); made from its recipe in assets/sounds.
struct Sound {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const Sound&, const Sound&) = default;
};

struct TypeInfo;

/// A reflected field: its name, its type and how to reach it inside its owner.
struct FieldInfo {
  std::string name;
  const TypeInfo* type = nullptr;
  std::function<void*(void*)> access;  // owner (the component or record itself) -> field
  bool required = false;               // content must write it; otherwise it keeps its default
};

/// Describes a value type: primitives, enums, records, lists and references.
struct TypeInfo {
  TypeKind kind = TypeKind::Int;
  std::string name;
  std::function<void(void*, const void*)> assign;  // plain copy, dst = src
  std::function<bool(const void*, const void*)> equals;
  // Record: a default value of the type, for callers that hold one without knowing the type (a
  // scenario's call arguments and results).
  std::function<std::shared_ptr<void>()> make;
  // Enum: names in value order, read and written as int.
  std::vector<std::string> enumNames;
  std::function<int(const void*)> getEnum;
  std::function<void(void*, int)> setEnum;
  // Record: every field, base fields first.
  std::vector<FieldInfo> fields;
  // List: element type and access.
  const TypeInfo* element = nullptr;
  std::function<std::size_t(const void*)> size;
  std::function<void(void*, std::size_t)> resize;
  std::function<void*(void*, std::size_t)> at;
  // Ref / Pointer: the class referred to; null for SceneObject. Looked up on demand, because a
  // class may hold references to itself.
  const ClassInfo* (*targetClass)() = nullptr;
  const ClassInfo* Target() const { return targetClass ? targetClass() : nullptr; }
  // Optional: a type that reads its own JSON form (a record whose written form carries free
  // values, such as a bound action's arguments). Throws ContentException like ReadValue.
  std::function<void(void* dst, const Json& json, const std::string& location, JsonReadContext& ctx)> read;

  const FieldInfo* FindField(std::string_view fieldName) const;
};

/// A registered operation, callable with JSON arguments.
struct OpInfo {
  std::string name;
  bool isStatic = false;
  std::vector<const TypeInfo*> argTypes;
  const TypeInfo* resultType = nullptr;  // null for void
  // self is null for static operations; args are already converted values.
  std::function<void(Component* self, void** args, void* result)> invoke;
};

/// Everything known about a component class.
struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  TypeInfo type;  // a Record describing the fields
  std::vector<OpInfo> ops;
  std::function<std::unique_ptr<Component>()> create;  // null for abstract classes
  unsigned hookMask = 0;                               // which per-frame hooks the class overrides

  bool IsA(const ClassInfo& other) const;
  const OpInfo* FindOp(std::string_view opName, int argCount) const;
  bool HasOp(std::string_view opName) const;
};

enum HookBits : unsigned { kHookFrame = 1, kHookLateFrame = 2, kHookFixedStep = 4 };

/// The registry of component classes by name.
class Registry {
 public:
  static void Add(const ClassInfo& info);
  static const ClassInfo* Find(std::string_view name);
  static std::vector<const ClassInfo*> All();
};

/// Enumerations are described by a function found by argument-dependent lookup; see GARRISON_ENUM.
template <class E>
const std::vector<std::string>& EnumNames() {
  return GarrisonEnumNames(static_cast<E*>(nullptr));
}
std::vector<std::string> SplitEnumNames(const char* text);

template <class T>
const TypeInfo& TypeOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
const ClassInfo* (*TargetClass())() {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return nullptr;
  } else {
    return []() -> const ClassInfo* { return &T::StaticClass(); };
  }
}

template <class T>
void FillCommon(TypeInfo& info) {
  info.assign = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
  if constexpr (std::equality_comparable<T>) {
    info.equals = [](const void* a, const void* b) {
      return *static_cast<const T*>(a) == *static_cast<const T*>(b);
    };
  }
}

template <class T>
TypeInfo MakeType() {
  TypeInfo info;
  if constexpr (std::is_same_v<T, bool>) {
    info.kind = TypeKind::Bool, info.name = "bool";
  } else if constexpr (std::is_same_v<T, int>) {
    info.kind = TypeKind::Int, info.name = "int";
  } else if constexpr (std::is_same_v<T, float>) {
    info.kind = TypeKind::Float, info.name = "float";
  } else if constexpr (std::is_same_v<T, double>) {
    info.kind = TypeKind::Double, info.name = "double";
  } else if constexpr (std::is_same_v<T, std::string>) {
    info.kind = TypeKind::String, info.name = "string";
  } else if constexpr (std::is_same_v<T, Vec2>) {
    info.kind = TypeKind::Vec2, info.name = "vector2";
  } else if constexpr (std::is_same_v<T, Vec3>) {
    info.kind = TypeKind::Vec3, info.name = "vector3";
  } else if constexpr (std::is_same_v<T, Quat>) {
    info.kind = TypeKind::Quat, info.name = "rotation";
  } else if constexpr (std::is_same_v<T, Color>) {
    info.kind = TypeKind::Color, info.name = "colour";
  } else if constexpr (std::is_same_v<T, LayerMask>) {
    info.kind = TypeKind::LayerMask, info.name = "layer mask";
  } else if constexpr (std::is_same_v<T, Sprite>) {
    info.kind = TypeKind::Sprite, info.name = "sprite";
  } else if constexpr (std::is_same_v<T, Sound>) {
    info.kind = TypeKind::Sound, info.name = "sound";
  } else if constexpr (std::is_enum_v<T>) {
    info.kind = TypeKind::Enum;
    info.enumNames = EnumNames<T>();
    info.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
    info.setEnum = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
    info.name = "enumeration";
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    info.kind = TypeKind::List;
    info.element = &TypeOf<E>();
    info.name = "list of " + info.element->name;
    info.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
    info.resize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
    info.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    info.kind = TypeKind::Ref;
    info.targetClass = TargetClass<Target>();
    info.name = "reference";
  } else if constexpr (std::is_pointer_v<T>) {
    using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
    info.kind = TypeKind::Pointer;
    info.targetClass = TargetClass<Target>();
    info.name = "reference";
  } else {
    // A record: a struct with GARRISON_RECORD.
    return T::DescribeType();
  }
  FillCommon<T>(info);
  return info;
}

}  // namespace detail

/// The one TypeInfo of a type.
template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = detail::MakeType<std::remove_cvref_t<T>>();
  return info;
}

namespace detail {

template <class T>
using ArgStorage = std::remove_cvref_t<T>;

template <class Result, class... Args, std::size_t... I>
void CallWith(const std::function<Result(Args...)>& fn, void** args, void* result,
              std::index_sequence<I...>) {
  if constexpr (std::is_void_v<Result>) {
    fn(*static_cast<ArgStorage<Args>*>(args[I])...);
  } else {
    *static_cast<std::remove_cvref_t<Result>*>(result) = fn(*static_cast<ArgStorage<Args>*>(args[I])...);
  }
}

template <class Result, class... Args>
OpInfo MakeOp(std::string name, bool isStatic, std::function<Result(Component*, Args...)> call) {
  OpInfo op;
  op.name = std::move(name);
  op.isStatic = isStatic;
  op.argTypes = {&TypeOf<ArgStorage<Args>>()...};
  if constexpr (!std::is_void_v<Result>) op.resultType = &TypeOf<std::remove_cvref_t<Result>>();
  op.invoke = [call](Component* self, void** args, void* result) {
    std::function<Result(Args...)> bound = [&](Args... a) -> Result {
      return call(self, std::forward<Args>(a)...);
    };
    CallWith(bound, args, result, std::index_sequence_for<Args...>{});
  };
  return op;
}

}  // namespace detail

/// Fills a record or class description; used inside GARRISON_REGISTER bodies as `r`.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& type, ClassInfo* cls = nullptr) : type_(type), class_(cls) {}

  template <class M, class Owner>
  TypeBuilder& Field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>);
    FieldInfo field;
    field.name = std::move(name);
    field.type = &TypeOf<M>();
    field.access = [member](void* owner) -> void* {
      if constexpr (std::is_base_of_v<Component, C>) {
        return &(static_cast<C*>(static_cast<Component*>(owner))->*member);
      } else {
        return &(static_cast<C*>(owner)->*member);
      }
    };
    // A redeclared name replaces the base's field of that name.
    for (auto& existing : type_.fields) {
      if (existing.name == field.name) {
        existing = std::move(field);
        return *this;
      }
    }
    type_.fields.push_back(std::move(field));
    return *this;
  }

  /// A field content files must always write ("missing (required)" when they do not).
  template <class M, class Owner>
  TypeBuilder& Required(std::string name, M Owner::*member) {
    Field(name, member);
    for (auto& field : type_.fields)
      if (field.name == name) field.required = true;
    return *this;
  }

  template <class R, class Owner, class... Args>
  TypeBuilder& Op(std::string name, R (Owner::*method)(Args...)) {
    return AddOp(detail::MakeOp<R, Args...>(
        std::move(name), false, std::function<R(Component*, Args...)>([method](Component* self, Args... a) {
          return (static_cast<C*>(self)->*method)(std::forward<Args>(a)...);
        })));
  }
  template <class R, class Owner, class... Args>
  TypeBuilder& Op(std::string name, R (Owner::*method)(Args...) const) {
    return AddOp(detail::MakeOp<R, Args...>(
        std::move(name), false, std::function<R(Component*, Args...)>([method](Component* self, Args... a) {
          return (static_cast<C*>(self)->*method)(std::forward<Args>(a)...);
        })));
  }
  template <class R, class... Args>
  TypeBuilder& StaticOp(std::string name, R (*function)(Args...)) {
    return AddOp(detail::MakeOp<R, Args...>(
        std::move(name), true, std::function<R(Component*, Args...)>([function](Component*, Args... a) {
          return function(std::forward<Args>(a)...);
        })));
  }

 private:
  TypeBuilder& AddOp(OpInfo op) {
    if (class_) {
      // An operation with the same name and argument count replaces the base's.
      for (auto& existing : class_->ops) {
        if (existing.name == op.name && existing.argTypes.size() == op.argTypes.size()) {
          existing = std::move(op);
          return *this;
        }
      }
      class_->ops.push_back(std::move(op));
    }
    return *this;
  }

  TypeInfo& type_;
  ClassInfo* class_;
};

namespace detail {

template <class T>
unsigned HookMaskOf() {
  unsigned mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) mask |= kHookLateFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) mask |= kHookFixedStep;
  return mask;
}

template <class T>
ClassInfo BuildClass(const char* name, void (*describe)(TypeBuilder<T>&)) {
  ClassInfo info;
  using Base = typename T::Super;
  const ClassInfo& base = Base::StaticClass();
  info.base = &base;
  info.type.fields = base.type.fields;
  info.ops = base.ops;
  info.name = name;
  info.type.kind = TypeKind::Record;
  info.type.name = name;
  if constexpr (!std::is_abstract_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  }
  info.hookMask = HookMaskOf<T>();
  TypeBuilder<T> builder(info.type, &info);
  describe(builder);
  return info;
}

template <class T>
TypeInfo BuildRecord(const char* name, void (*describe)(TypeBuilder<T>&)) {
  TypeInfo info;
  info.kind = TypeKind::Record;
  info.name = name;
  FillCommon<T>(info);
  if constexpr (std::is_default_constructible_v<T>) info.make = [] { return std::make_shared<T>(); };
  TypeBuilder<T> builder(info);
  describe(builder);
  return info;
}

struct ClassRegistration {
  explicit ClassRegistration(const ClassInfo& info) { Registry::Add(info); }
};

}  // namespace detail

}  // namespace engine

/// In a component's class body: its reflection entry and base class.
#define GARRISON_CLASS(Type, BaseType)             \
 public:                                           \
  using Super = BaseType;                          \
  static const ::engine::ClassInfo& StaticClass(); \
  const ::engine::ClassInfo& Class() const override { return StaticClass(); }

/// In a .cpp: defines the class entry; the body registers fields and operations on `r`.
#define GARRISON_REGISTER(Type)                                                                      \
  static void GarrisonDescribe_##Type(::engine::TypeBuilder<Type>& r);                               \
  const ::engine::ClassInfo& Type::StaticClass() {                                                   \
    static const ::engine::ClassInfo info =                                                          \
        ::engine::detail::BuildClass<Type>(#Type, &GarrisonDescribe_##Type);                         \
    return info;                                                                                     \
  }                                                                                                  \
  static const ::engine::detail::ClassRegistration garrisonRegistration_##Type(Type::StaticClass()); \
  static void GarrisonDescribe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& r)

/// In a plain struct's body (stats, effect records): makes it a reflected record.
#define GARRISON_RECORD(Type) static ::engine::TypeInfo DescribeType();

/// In a .cpp: the record's fields on `r`.
#define GARRISON_REGISTER_RECORD(Type)                                                 \
  static void GarrisonDescribeRecord_##Type(::engine::TypeBuilder<Type>& r);           \
  ::engine::TypeInfo Type::DescribeType() {                                            \
    return ::engine::detail::BuildRecord<Type>(#Type, &GarrisonDescribeRecord_##Type); \
  }                                                                                    \
  static void GarrisonDescribeRecord_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& r)

/// After an enum's declaration, in the same namespace: its value names, in order from 0.
#define GARRISON_ENUM(Type, ...)                                                          \
  inline const std::vector<std::string>& GarrisonEnumNames(Type*) {                       \
    static const std::vector<std::string> names = ::engine::SplitEnumNames(#__VA_ARGS__); \
    return names;                                                                         \
  }
