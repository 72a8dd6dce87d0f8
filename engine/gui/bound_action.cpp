/*
 * Turns a JSON description of a call into a checked action and later runs it through reflection.
 * Reading finds the operation by class, name and argument count, and probes that its parameters
 * and result can be stored; the JSON arguments themselves stay unconverted. Invoke repeats the
 * lookup on the live target's class, converts the arguments into typed slots and calls the
 * operation through untyped pointers. Both stages share MakeStorage, so the kinds it supports
 * decide which operations can be bound.
 */
#include "engine/gui/bound_action.h"

#include <memory>
#include <variant>

#include "engine/assets/assets.h"
#include "engine/assets/json_values.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Storage for one argument or result of any type a bound action can carry.
using ArgValue = std::variant<std::monostate, bool, int, float, double, std::string, std::int64_t, Vec2, Vec3,
                              Quat, Color, LayerMask, Sprite, Sound, Handle, void*>;

// Puts a value of the described type into the variant and returns its address, or null for a kind
// that cannot be carried. The pointer refers into v, so it holds only while v stays in place and
// keeps that alternative.
void* MakeStorage(const TypeInfo& type, ArgValue& v) {
  switch (type.kind) {
    case TypeKind::Bool:
      return &v.emplace<bool>();
    case TypeKind::Int:
      return &v.emplace<int>();
    case TypeKind::Float:
      return &v.emplace<float>();
    case TypeKind::Double:
      return &v.emplace<double>();
    case TypeKind::String:
      return &v.emplace<std::string>();
    case TypeKind::Enum:
      return &v.emplace<std::int64_t>(0);  // an enum of any width fits, written from its start
    case TypeKind::Vec2:
      return &v.emplace<Vec2>(0, 0);
    case TypeKind::Vec3:
      return &v.emplace<Vec3>(0, 0, 0);
    case TypeKind::Quat:
      return &v.emplace<Quat>(kIdentity);
    case TypeKind::Color:
      return &v.emplace<Color>();
    case TypeKind::LayerMask:
      return &v.emplace<LayerMask>();
    case TypeKind::Sprite:
      return &v.emplace<Sprite>();
    case TypeKind::Sound:
      return &v.emplace<Sound>();
    case TypeKind::Ref:
      return &v.emplace<Handle>();
    case TypeKind::Pointer:
      return &v.emplace<void*>(nullptr);
    default:
      return nullptr;  // records and lists are not written as action arguments
  }
}

// Invoke relies on this set: it writes a Float or Double directly and treats whatever is left as
// an int, so a kind added here needs a branch there.
bool TakesNumber(const TypeInfo& type) {
  return type.kind == TypeKind::Float || type.kind == TypeKind::Double || type.kind == TypeKind::Int;
}

std::string Signature(const std::string& cls, const std::string& call, std::size_t count) {
  return cls + " has no operation '" + call + "' taking " + std::to_string(count) + " argument" +
         (count == 1 ? "" : "s");
}

// Finds references in the live scenes when the action runs (object arguments).
Tracked* ResolveNow(const PendingRef& ref, std::string& error) {
  Tracked* found = nullptr;
  if (ref.isResource) {
    found = Assets::Load(ref.path);
  } else if (World::HasCurrent()) {
    World::Current().ForEachLiveScene([&](Scene& scene) {
      // The first scene with a match wins; later scenes are visited but not searched.
      if (!found) found = scene.FindPath(ref.path);
    });
  }
  if (!found) {
    error = "no object at '" + ref.path + "'";
    return nullptr;
  }
  return FitReference(found, ref.target, ref.component, error);
}

}  // namespace

// Stops at the first problem by throwing with its JSON location. The fields of action are filled
// along the way, so after a throw it can be partly written.
void ReadBoundAction(BoundAction& action, const Json& json, const std::string& location, JsonReadContext& ctx,
                     int extraArgs) {
  auto fail = [&](const std::string& where, const std::string& message) {
    throw ContentException({ctx.file, where, message});
  };
  if (!json.is_object())
    fail(location, "expected {\"target\": {\"ref\": path, \"component\": class}, \"call\": name}");
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "target" && it.key() != "call" && it.key() != "args")
      fail(JsonPointerJoin(location, it.key()), "unknown key '" + it.key() + "' of a bound action");
  }
  std::string targetAt = JsonPointerJoin(location, "target");
  if (!json.contains("target")) fail(targetAt, "a bound action needs a target");
  const Json& target = json["target"];
  // The class must be named because the operation is looked up below at load time, by class rather
  // than on a live object.
  if (!target.is_object() || !target.contains("component") || !target["component"].is_string())
    fail(targetAt, "expected {\"ref\": path, \"component\": class}: name the component that runs the call");
  ReadValue(TypeOf<Ref<Component>>(), &action.target, target, targetAt, ctx);
  std::string callAt = JsonPointerJoin(location, "call");
  if (!json.contains("call") || !json["call"].is_string()) fail(callAt, "expected an operation name");
  action.call = json["call"].get<std::string>();
  action.args = json.value("args", Json::array());
  if (!action.args.is_array()) fail(JsonPointerJoin(location, "args"), "expected a list of arguments");

  const ClassInfo* cls = Registry::Find(target["component"].get<std::string>());
  // With args [2], a button looks for one parameter and a slider, with extraArgs 1, for two.
  std::size_t count = action.args.size() + static_cast<std::size_t>(extraArgs);
  const OpInfo* op = cls ? cls->FindOp(action.call, static_cast<int>(count)) : nullptr;
  if (!op) fail(callAt, Signature(cls ? cls->name : "?", action.call, count));
  // Tried now with throwaway storage, so an unsupported parameter fails the load instead of the
  // call.
  for (std::size_t i = 0; i < op->ArgCount(); ++i) {
    ArgValue probe;
    if (!MakeStorage(op->ArgType(i), probe))
      fail(callAt, action.call + ": argument " + std::to_string(i + 1) + " (" + op->ArgType(i).name +
                       ") cannot be passed by a bound action");
  }
  if (extraArgs > 0 && !TakesNumber(op->ArgType(op->ArgCount() - 1)))
    fail(callAt, action.call + ": the last argument takes the value, so it must be a number");
  ArgValue result;
  if (op->ResultType() && !MakeStorage(*op->ResultType(), result))
    fail(callAt,
         action.call + ": its result (" + op->ResultType()->name + ") cannot be kept by a bound action");
}

void BoundAction::Invoke(const float* value) const {
  Component* self = target.Get();
  if (!self) {
    Log::Warning("Bound action '" + call + "': its target is gone");
    return;
  }
  // A null value is not dereferenced below: the count then equals args.size(), so the loop takes
  // the JSON branch for each argument.
  std::size_t count = args.size() + (value ? 1 : 0);
  // Looked up again on the live component's own class, since the action keeps just the operation's
  // name.
  const OpInfo* op = self->Class().FindOp(call, static_cast<int>(count));
  if (!op) {
    Log::Error("Bound action: " + Signature(self->Class().name, call, count));
    return;
  }
  // Sized once up front: pointers will hold addresses inside these variants, and a reallocation
  // would leave them dangling.
  std::vector<ArgValue> values(count);
  std::vector<void*> pointers(count, nullptr);
  JsonReadContext ctx;
  ctx.file = "bound action '" + call + "' on " + self->Object().Path();
  ctx.resolveNow = &ResolveNow;
  try {
    for (std::size_t i = 0; i < count; ++i) {
      const TypeInfo& type = op->ArgType(i);
      pointers[i] = MakeStorage(type, values[i]);
      if (!pointers[i])
        throw ContentException({ctx.file, "", "argument " + std::to_string(i + 1) + " cannot be passed"});
      // Written arguments come first and the run-time value last; for an int parameter it is
      // rounded, so 2.6 becomes 3.
      if (i < args.size()) {
        ReadValue(type, pointers[i], args[i], "/args/" + std::to_string(i), ctx);
      } else if (type.kind == TypeKind::Float) {
        *static_cast<float*>(pointers[i]) = *value;
      } else if (type.kind == TypeKind::Double) {
        *static_cast<double*>(pointers[i]) = *value;
      } else {
        *static_cast<int*>(pointers[i]) = static_cast<int>(std::lround(*value));
      }
    }
  } catch (const ContentException& e) {
    Log::Error(e.error.ToString());
    // Leaving here keeps the operation from running with some arguments unconverted.
    return;
  }
  ArgValue result;
  const TypeInfo* resultType = op->ResultType();
  // The operation needs somewhere to write its result, even though the result is dropped on
  // return.
  void* resultSlot = resultType ? MakeStorage(*resultType, result) : nullptr;
  if (resultType && !resultSlot) return;
  op->invoke(op->isStatic ? nullptr : self, pointers.data(), resultSlot);
}

namespace {

void DescribeAction(TypeBuilder<BoundAction>& r) {
  // Listed so copies remap a target inside the copied tree and scenarios can read the call.
  r.Field("target", &BoundAction::target);
  r.Field("call", &BoundAction::call);
}

void DescribeValueAction(TypeBuilder<BoundValueAction>& r) {
  r.Field("target", &BoundValueAction::target);
  r.Field("call", &BoundValueAction::call);
}

}  // namespace

TypeInfo BoundAction::DescribeType() {
  TypeInfo info = detail::BuildRecord<BoundAction>("BoundAction", &DescribeAction);
  // Replaces the record's reader so that loading goes through the checks of ReadBoundAction; the 0
  // says no argument is added at run time.
  info.read = [](void* dst, const Json& json, const std::string& location, JsonReadContext& ctx) {
    ReadBoundAction(*static_cast<BoundAction*>(dst), json, location, ctx, 0);
  };
  return info;
}

TypeInfo BoundValueAction::DescribeType() {
  TypeInfo info = detail::BuildRecord<BoundValueAction>("BoundValueAction", &DescribeValueAction);
  info.read = [](void* dst, const Json& json, const std::string& location, JsonReadContext& ctx) {
    // The 1 reserves the last parameter for the value given to Invoke and makes the reader insist
    // that it is a number.
    ReadBoundAction(*static_cast<BoundValueAction*>(dst), json, location, ctx, 1);
  };
  return info;
}

}  // namespace engine
