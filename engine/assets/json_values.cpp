#include "engine/assets/json_values.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/rotation.h"

namespace engine {

std::string JsonPointerJoin(const std::string& base, const std::string& key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return base + "/" + escaped;
}

std::string JsonPointerJoin(const std::string& base, std::size_t index) {
  return base + "/" + std::to_string(index);
}

namespace {

[[noreturn]] void Fail(const JsonReadContext& ctx, const std::string& location, const std::string& message) {
  throw ContentException({ctx.file, location, message});
}

float ReadNumber(const Json& json, const std::string& location, const JsonReadContext& ctx,
                 const char* what) {
  if (!json.is_number()) Fail(ctx, location, std::string("expected ") + what);
  return json.get<float>();
}

template <int N>
void ReadFloats(const Json& json, float* out, const std::string& location, const JsonReadContext& ctx,
                const char* what) {
  if (!json.is_array() || json.size() != N) Fail(ctx, location, std::string("expected ") + what);
  for (int i = 0; i < N; ++i)
    out[i] = ReadNumber(json[static_cast<std::size_t>(i)],
                        JsonPointerJoin(location, static_cast<std::size_t>(i)), ctx, "a number");
}

std::string Describe(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

void ReadReference(const TypeInfo& type, void* dst, const Json& json, const std::string& location,
                   JsonReadContext& ctx) {
  auto* slot = static_cast<Handle*>(dst);
  if (json.is_null()) {
    *slot = {};
    return;
  }
  if (!json.is_object() || (!json.contains("ref") && !json.contains("resource"))) {
    Fail(ctx, location,
         "expected " + type.name + " as {\"ref\": path} or {\"resource\": path}, found " + Describe(json));
  }
  PendingRef ref;
  ref.slot = slot;
  ref.target = type.Target();
  ref.isResource = json.contains("resource");
  const Json& path = ref.isResource ? json["resource"] : json["ref"];
  if (!path.is_string())
    Fail(ctx, JsonPointerJoin(location, ref.isResource ? "resource" : "ref"), "expected a path");
  ref.path = path.get<std::string>();
  if (json.contains("component")) {
    if (!json["component"].is_string())
      Fail(ctx, JsonPointerJoin(location, "component"), "expected a class name");
    ref.component = json["component"].get<std::string>();
    if (!Registry::Find(ref.component)) {
      Fail(ctx, JsonPointerJoin(location, "component"), "unknown class '" + ref.component + "'");
    }
  }
  ref.location = location;
  if (ctx.resolveNow) {
    std::string error;
    Tracked* found = ctx.resolveNow(ref, error);
    if (!found) Fail(ctx, location, error);
    *slot = found->GetHandle();
  } else if (ctx.pending) {
    *slot = {};
    ctx.pending->push_back(std::move(ref));
  } else {
    Fail(ctx, location, "references cannot be written here");
  }
}

}  // namespace

Tracked* FitReference(Tracked* found, const ClassInfo* target, const std::string& component,
                      std::string& error) {
  if (!found) {
    error = "not found";
    return nullptr;
  }
  auto* object = dynamic_cast<SceneObject*>(found);
  const ClassInfo* wanted = target;
  if (!component.empty()) {
    const ClassInfo* named = Registry::Find(component);
    if (!named) {
      error = "unknown class '" + component + "'";
      return nullptr;
    }
    if (target && !named->IsA(*target)) {
      error = component + " is not a " + target->name;
      return nullptr;
    }
    wanted = named;
  }
  if (!wanted) {
    if (object) return object;
    return &static_cast<Component*>(found)->Object();
  }
  if (object) {
    Component* c = object->Get(*wanted);
    if (!c) error = "object '" + object->Name() + "' has no " + wanted->name;
    return c;
  }
  auto* c = static_cast<Component*>(found);
  if (!c->Class().IsA(*wanted)) {
    error = c->Class().name + " is not a " + wanted->name;
    return nullptr;
  }
  return c;
}

void ReadValue(const TypeInfo& type, void* dst, const Json& json, const std::string& location,
               JsonReadContext& ctx) {
  if (type.read) {
    type.read(dst, json, location, ctx);
    return;
  }
  switch (type.kind) {
    case TypeKind::Bool:
      if (!json.is_boolean()) Fail(ctx, location, "expected true or false, found " + Describe(json));
      *static_cast<bool*>(dst) = json.get<bool>();
      return;
    case TypeKind::Int:
      if (!json.is_number_integer() &&
          !(json.is_number_float() && std::floor(json.get<double>()) == json.get<double>())) {
        Fail(ctx, location, "expected an integer, found " + Describe(json));
      }
      *static_cast<int*>(dst) = static_cast<int>(json.get<double>());
      return;
    case TypeKind::Float:
      *static_cast<float*>(dst) = ReadNumber(json, location, ctx, "a number");
      return;
    case TypeKind::Double:
      if (!json.is_number()) Fail(ctx, location, "expected a number, found " + Describe(json));
      *static_cast<double*>(dst) = json.get<double>();
      return;
    case TypeKind::String:
      if (!json.is_string()) Fail(ctx, location, "expected a string, found " + Describe(json));
      *static_cast<std::string*>(dst) = json.get<std::string>();
      return;
    case TypeKind::Enum: {
      if (json.is_string()) {
        const std::string name = json.get<std::string>();
        for (std::size_t i = 0; i < type.enumNames.size(); ++i) {
          if (type.enumNames[i] == name) {
            type.setEnum(dst, static_cast<int>(i));
            return;
          }
        }
      } else if (json.is_number_integer()) {
        int value = json.get<int>();
        if (value >= 0 && value < static_cast<int>(type.enumNames.size())) {
          type.setEnum(dst, value);
          return;
        }
      }
      std::string names;
      for (auto& n : type.enumNames) names += (names.empty() ? "" : ", ") + n;
      Fail(ctx, location, "expected one of " + names);
    }
    case TypeKind::Vec2:
      ReadFloats<2>(json, &static_cast<Vec2*>(dst)->x, location, ctx, "[x, y]");
      return;
    case TypeKind::Vec3:
      ReadFloats<3>(json, &static_cast<Vec3*>(dst)->x, location, ctx, "[x, y, z]");
      return;
    case TypeKind::Quat: {
      Vec3 euler;
      ReadFloats<3>(json, &euler.x, location, ctx, "euler angles [x, y, z]");
      *static_cast<Quat*>(dst) = Euler(euler);
      return;
    }
    case TypeKind::Color: {
      auto* c = static_cast<Color*>(dst);
      if (json.is_array() && json.size() == 3) {
        float rgb[3];
        ReadFloats<3>(json, rgb, location, ctx, "[r, g, b, a]");
        *c = {rgb[0], rgb[1], rgb[2], 1};
        return;
      }
      ReadFloats<4>(json, &c->r, location, ctx, "[r, g, b, a]");
      return;
    }
    case TypeKind::LayerMask: {
      auto* mask = static_cast<LayerMask*>(dst);
      if (json.is_number_integer()) {
        mask->bits = static_cast<std::uint32_t>(json.get<std::int64_t>());
        return;
      }
      if (!json.is_array()) Fail(ctx, location, "expected a list of layers or a bit mask");
      mask->bits = 0;
      for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& layer = json[i];
        if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31) {
          Fail(ctx, JsonPointerJoin(location, i), "expected a layer 0..31");
        }
        mask->bits |= 1u << layer.get<int>();
      }
      return;
    }
    case TypeKind::Sprite:
    case TypeKind::Sound: {
      const char* key = type.kind == TypeKind::Sprite ? "sprite" : "sound";
      std::string* name =
          type.kind == TypeKind::Sprite ? &static_cast<Sprite*>(dst)->name : &static_cast<Sound*>(dst)->name;
      if (json.is_null()) {
        name->clear();
      } else if (json.is_string()) {
        *name = json.get<std::string>();
      } else if (json.is_object() && json.contains(key) && json[key].is_string()) {
        *name = json[key].get<std::string>();
      } else {
        Fail(ctx, location, std::string("expected {\"") + key + "\": name}");
      }
      return;
    }
    case TypeKind::Record:
      if (!json.is_object())
        Fail(ctx, location, "expected an object (" + type.name + "), found " + Describe(json));
      ReadFields(type, dst, json, location, ctx);
      return;
    case TypeKind::List: {
      if (!json.is_array()) Fail(ctx, location, "expected a list, found " + Describe(json));
      type.resize(dst, json.size());
      for (std::size_t i = 0; i < json.size(); ++i) {
        ReadValue(*type.element, type.at(dst, i), json[i], JsonPointerJoin(location, i), ctx);
      }
      return;
    }
    case TypeKind::Ref:
      ReadReference(type, dst, json, location, ctx);
      return;
    case TypeKind::Pointer: {
      Handle handle;
      ReadReference(type, &handle, json, location, ctx);
      if (!ctx.resolveNow) Fail(ctx, location, "expected a stored reference");
      Tracked* t = Tracked::Resolve(handle);
      // Pointer arguments hold the exact class's pointer; static_cast through the right base.
      if (type.Target()) {
        *static_cast<Component**>(dst) = static_cast<Component*>(t);
      } else {
        *static_cast<SceneObject**>(dst) = static_cast<SceneObject*>(t);
      }
      return;
    }
    case TypeKind::ValuePointer:
    case TypeKind::Optional: {
      if (json.is_null()) {
        type.setPointee(dst, nullptr);
        return;
      }
      void* record = type.pointee(dst);
      // Only a value made to carry its own (a scenario's argument) has one to fill.
      if (!record) Fail(ctx, location, "a " + type.name + " by reference can only be null here");
      ReadValue(*type.element, record, json, location, ctx);
      return;
    }
    case TypeKind::Callback:
      Fail(ctx, location, "a callback cannot be written here");
  }
}

void ReadFields(const TypeInfo& type, void* owner, const Json& json, const std::string& location,
                JsonReadContext& ctx, const std::vector<std::string>& skip) {
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    const FieldInfo* field = type.FindField(key);
    if (!field) Fail(ctx, JsonPointerJoin(location, key), "unknown field '" + key + "' of " + type.name);
    ReadValue(*field->type, field->access(owner), it.value(), JsonPointerJoin(location, key), ctx);
  }
}

Json WriteValue(const TypeInfo& type, const void* value) {
  switch (type.kind) {
    case TypeKind::Bool:
      return *static_cast<const bool*>(value);
    case TypeKind::Int:
      return *static_cast<const int*>(value);
    case TypeKind::Float:
      return *static_cast<const float*>(value);
    case TypeKind::Double:
      return *static_cast<const double*>(value);
    case TypeKind::String:
      return *static_cast<const std::string*>(value);
    case TypeKind::Enum: {
      int v = type.getEnum(value);
      if (v >= 0 && v < static_cast<int>(type.enumNames.size()))
        return type.enumNames[static_cast<std::size_t>(v)];
      return v;
    }
    case TypeKind::Vec2: {
      auto v = *static_cast<const Vec2*>(value);
      return Json::array({v.x, v.y});
    }
    case TypeKind::Vec3: {
      auto v = *static_cast<const Vec3*>(value);
      return Json::array({v.x, v.y, v.z});
    }
    case TypeKind::Quat: {
      Vec3 e = EulerAngles(*static_cast<const Quat*>(value));
      return Json::array({e.x, e.y, e.z});
    }
    case TypeKind::Color: {
      auto c = *static_cast<const Color*>(value);
      return Json::array({c.r, c.g, c.b, c.a});
    }
    case TypeKind::LayerMask:
      return static_cast<const LayerMask*>(value)->bits;
    case TypeKind::Sprite:
      return static_cast<const Sprite*>(value)->name;
    case TypeKind::Sound:
      return static_cast<const Sound*>(value)->name;
    case TypeKind::Record: {
      Json out = Json::object();
      for (const FieldInfo& f : type.fields)
        out[f.name] = WriteValue(*f.type, f.access(const_cast<void*>(value)));
      return out;
    }
    case TypeKind::List: {
      Json out = Json::array();
      std::size_t n = type.size(value);
      for (std::size_t i = 0; i < n; ++i)
        out.push_back(WriteValue(*type.element, type.at(const_cast<void*>(value), i)));
      return out;
    }
    case TypeKind::Ref:
    case TypeKind::Pointer: {
      Tracked* t = type.kind == TypeKind::Ref ? Tracked::Resolve(*static_cast<const Handle*>(value))
                   : type.Target()            ? static_cast<Tracked*>(*static_cast<Component* const*>(value))
                                   : static_cast<Tracked*>(*static_cast<SceneObject* const*>(value));
      if (!t) return nullptr;
      if (auto* o = dynamic_cast<SceneObject*>(t)) return o->Path();
      return static_cast<Component*>(t)->Object().Path();
    }
    case TypeKind::ValuePointer:
    case TypeKind::Optional: {
      const void* record = type.pointee(value);
      return record ? WriteValue(*type.element, record) : Json(nullptr);
    }
    case TypeKind::Callback:
      return "callback";
  }
  return nullptr;
}

}  // namespace engine
