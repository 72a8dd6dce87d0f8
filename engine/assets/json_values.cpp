/*
 * Converts between JSON and values described by TypeInfo, and reads whole JSON files. ReadValue
 * switches on the type's kind and calls itself for list elements and, through ReadFields, for
 * record fields, extending a JSON pointer on the way down. A mistake is thrown as a
 * ContentException through Fail, and ReadContent catches it and hands it back as a ContentResult.
 * What happens to a reference depends on the JsonReadContext: it is resolved at once, queued for
 * the caller to resolve once the tree exists, or refused. WriteValue goes the other way, for
 * showing values.
 */
#include "engine/assets/json_values.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/rotation.h"

namespace engine {

// Works one character at a time, so the tilde of an escape just written is not escaped again: key
// "x~/y" under "/a" gives "/a/x~0~1y".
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

// An index is digits alone and needs no escaping: "/objects" and 3 give "/objects/3".
std::string JsonPointerJoin(const std::string& base, std::size_t index) {
  return base + "/" + std::to_string(index);
}

namespace {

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
    // Signed, unsigned and floating numbers share this case, so 7 and 2.5 are both "a number".
    default:
      return "a number";
  }
}

}  // namespace

std::optional<std::int64_t> WholeNumber(const Json& json, std::int64_t lo, std::int64_t hi) {
  // The unsigned case comes first because is_number_integer is also true for unsigned numbers, and
  // a value of 2^63 or more read as int64 would turn negative.
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    // A negative hi cast to unsigned becomes huge (-1 becomes 2^64 - 1) and would let any value
    // through, so it is ruled out before the comparison. What passes is at most hi and fits the
    // signed cast below.
    if (hi < 0 || value > static_cast<std::uint64_t>(hi)) return std::nullopt;
    const auto signedValue = static_cast<std::int64_t>(value);
    return signedValue >= lo ? std::optional(signedValue) : std::nullopt;
  }
  if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    return value >= lo && value <= hi ? std::optional(value) : std::nullopt;
  }
  if (json.is_number_float()) {
    const double value = json.get<double>();
    // Compared as doubles before any cast: 2^63 and beyond never reach the integer conversion.
    if (!std::isfinite(value) || std::floor(value) != value) return std::nullopt;
    if (value < static_cast<double>(lo) || value > static_cast<double>(hi)) return std::nullopt;
    // With hi at INT64_MAX the bound above rounds up to 2^63 as a double, so a value of exactly
    // 2^63 passes it and is stopped here.
    if (value >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  return std::nullopt;
}

// WholeNumber has already held the value to int range, so the cast cannot change it: 2147483647
// and 5.0 pass, 2147483648 and 5.5 give nothing.
std::optional<int> IntNumber(const Json& json) {
  auto value = WholeNumber(json, INT32_MIN, INT32_MAX);
  return value ? std::optional(static_cast<int>(*value)) : std::nullopt;
}

std::optional<float> FloatNumber(const Json& json) {
  if (!json.is_number()) return std::nullopt;
  const double value = json.get<double>();
  // The range is tested on the double, because casting a value beyond float range is undefined;
  // 1e39 gives nothing. Precision may still drop within the range.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return std::nullopt;
  return static_cast<float>(value);
}

ContentResult<Json> ReadJsonFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  // On some platforms a directory opens as a stream without an error, so it is tested for
  // separately. The error_code overload keeps is_directory from throwing.
  if (!in || std::filesystem::is_directory(file, ec))
    return ContentError{file, "", "cannot be read (missing or not a file)"};
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    return Json::parse(buffer.str());
  } catch (const Json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 2, column 16: syntax error ..." reads
    // better without the library's prefix.
    std::string why = e.what();
    const auto at = why.find(" at line ");
    why = at == std::string::npos ? why : why.substr(at + 1);
    return ContentError{file, "", "is not valid JSON " + why};
  } catch (const Json::exception& e) {
    return ContentError{file, "", std::string("is not valid JSON: ") + e.what()};
  }
}

// The context gets neither a pending list nor resolveNow, so ReadReference accepts null here and
// refuses other references. Values written to dst before the first mistake stay there, so after an
// error dst may be half filled.
ContentResult<> ReadContent(const TypeInfo& type, void* dst, const Json& json, const std::string& file,
                            const std::string& location) {
  JsonReadContext ctx;
  ctx.file = file;
  try {
    ReadValue(type, dst, json, location, ctx);
  } catch (const ContentException& e) {
    return e.error;
  }
  return {};
}

namespace {

[[noreturn]] void Fail(const JsonReadContext& ctx, const std::string& location, const std::string& message) {
  throw ContentException({ctx.file, location, message});
}

// A wrong type and a number too large for a float get different messages; the second quotes the
// number, as in "expected a number within float range, found 1e+39".
float ReadNumber(const Json& json, const std::string& location, const JsonReadContext& ctx,
                 const char* what) {
  if (!json.is_number()) Fail(ctx, location, std::string("expected ") + what);
  auto value = FloatNumber(json);
  if (!value)
    Fail(ctx, location, std::string("expected ") + what + " within float range, found " + json.dump());
  return *value;
}

// The list must have exactly N elements. They go to consecutive floats starting at `out`, so
// callers pass the first member of a struct that holds its floats in the JSON's order. A bad
// element is reported by its own index, such as "/position/1".
template <int N>
void ReadFloats(const Json& json, float* out, const std::string& location, const JsonReadContext& ctx,
                const char* what) {
  if (!json.is_array() || json.size() != N) Fail(ctx, location, std::string("expected ") + what);
  for (int i = 0; i < N; ++i)
    out[i] = ReadNumber(json[static_cast<std::size_t>(i)],
                        JsonPointerJoin(location, static_cast<std::size_t>(i)), ctx, "a number");
}

// Checks the JSON and collects it in a PendingRef, then resolves, queues or refuses it depending
// on the context. Null empties the slot in any context.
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
  // When both keys are present "resource" wins and "ref" is not looked at.
  ref.isResource = json.contains("resource");
  const Json& path = ref.isResource ? json["resource"] : json["ref"];
  if (!path.is_string())
    Fail(ctx, JsonPointerJoin(location, ref.isResource ? "resource" : "ref"), "expected a path");
  ref.path = path.get<std::string>();
  if (json.contains("component")) {
    if (!json["component"].is_string())
      Fail(ctx, JsonPointerJoin(location, "component"), "expected a class name");
    ref.component = json["component"].get<std::string>();
    // The class name is checked here, where the error can point at "component" itself; later
    // failures carry the location of the whole reference.
    if (!Registry::Find(ref.component)) {
      Fail(ctx, JsonPointerJoin(location, "component"), "unknown class '" + ref.component + "'");
    }
  }
  ref.location = location;
  // An immediate resolver takes precedence over the pending list. A queued reference leaves the
  // slot empty for now and keeps its address, so the value holding the slot must not move or be
  // destroyed before the list has been worked through.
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

// A component name narrows the target: when both are given, the named class must be a kind of the
// target, and is then the one looked for. Anything that is not a SceneObject is taken to be a
// Component, so `found` must be one of the two.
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
  // With no class wanted the result is an object, and a component stands for the object it sits
  // on.
  if (!wanted) {
    if (object) return object;
    return &static_cast<Component*>(found)->Object();
  }
  // An object is searched for a component of the wanted class. A component, further down, must
  // itself be of that class; its neighbours on the object are not searched.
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

// A type's own read function replaces the whole switch. Otherwise dst must point at a value of the
// C++ type its kind stands for, because the cases cast it without a check.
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
    case TypeKind::Int: {
      auto value = IntNumber(json);
      if (!value) {
        // Tells two mistakes apart: 3000000000 is whole but too large and gets the range message,
        // while 2.5 is told that an integer was expected.
        const bool number = json.is_number() && std::isfinite(json.get<double>()) &&
                            std::floor(json.get<double>()) == json.get<double>();
        Fail(ctx, location,
             number ? "expected an integer from -2147483648 to 2147483647, found " + json.dump()
                    : "expected an integer, found " + Describe(json));
      }
      *static_cast<int*>(dst) = *value;
      return;
    }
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
    // A string must match a name exactly, and a number is an index into enumNames, so with four
    // names 0 to 3 pass. The string "2" is compared as a name, not used as an index. Both kinds of
    // failure end in the message that lists the names.
    case TypeKind::Enum: {
      if (json.is_string()) {
        const std::string name = json.get<std::string>();
        for (std::size_t i = 0; i < type.enumNames.size(); ++i) {
          if (type.enumNames[i] == name) {
            type.setEnum(dst, static_cast<int>(i));
            return;
          }
        }
      } else if (auto value = WholeNumber(json, 0, static_cast<std::int64_t>(type.enumNames.size()) - 1)) {
        type.setEnum(dst, static_cast<int>(*value));
        return;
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
      // The short form is tested first because ReadFloats<4> refuses three elements; [1, 0, 0]
      // becomes opaque red with alpha 1.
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
      if (json.is_number()) {
        // -1 is every layer, as a signed 32-bit mask writes it.
        auto bits = WholeNumber(json, INT32_MIN, UINT32_MAX);
        if (!bits) Fail(ctx, location, "expected a 32-bit mask, found " + json.dump());
        // The cast works modulo 2^32, so the signed and unsigned spellings meet: -1 and 4294967295
        // give the same bits.
        mask->bits = static_cast<std::uint32_t>(*bits);
        return;
      }
      if (!json.is_array()) Fail(ctx, location, "expected a list of layers or a bit mask");
      // Starting from no layers makes the list replace the earlier mask instead of adding to it.
      // [0, 3] gives 1 | 8 = 9, a repeated layer changes nothing, and an empty list gives 0.
      mask->bits = 0;
      for (std::size_t i = 0; i < json.size(); ++i) {
        auto layer = WholeNumber(json[i], 0, 31);
        if (!layer) Fail(ctx, JsonPointerJoin(location, i), "expected a layer 0..31");
        mask->bits |= 1u << *layer;
      }
      return;
    }
    case TypeKind::Sprite:
    case TypeKind::Sound: {
      const char* key = type.kind == TypeKind::Sprite ? "sprite" : "sound";
      std::string* name =
          type.kind == TypeKind::Sprite ? &static_cast<Sprite*>(dst)->name : &static_cast<Sound*>(dst)->name;
      // Null means no name, and a plain string does the same as the object form. The object's key
      // must match the kind, so {"sound": name} is refused for a sprite.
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
      // The list gets its final size before an element is read, because a queued reference keeps
      // the address of its slot inside an element, and growing the list later could move it.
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
      // The handle is a local, so a queued reference would outlive the slot it points to. A
      // context without resolveNow is therefore refused here, even for null.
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
  }
}

// Missing required fields are reported before anything is written. Optional fields absent from the
// JSON keep the value they hold, which is how defaults survive. `skip` covers this level alone:
// nested records are read through ReadValue, which passes none.
void ReadFields(const TypeInfo& type, void* owner, const Json& json, const std::string& location,
                JsonReadContext& ctx, const std::vector<std::string>& skip) {
  for (const FieldInfo& field : type.fields)
    if (field.required && !json.contains(field.name))
      Fail(ctx, JsonPointerJoin(location, field.name), "missing (required)");
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    const FieldInfo* field = type.FindField(key);
    if (!field) Fail(ctx, JsonPointerJoin(location, key), "unknown field '" + key + "' of " + type.name);
    ReadValue(*field->type, field->access(owner), it.value(), JsonPointerJoin(location, key), ctx);
  }
}

// Goes by the kind and does not consult type.read. References come out as plain path strings, a
// form ReadReference does not accept, so output that holds them cannot be fed back as it stands.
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
      // A value outside the name table is written as its number, since indexing enumNames with it
      // would read past the end.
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
      // The accessor takes a non-const pointer, so const is cast away; the value is just read.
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
      // A Ref stores a Handle, a Pointer a raw Component* or SceneObject*. The memory must be read
      // as the pointer type stored there before converting to Tracked*, because that conversion
      // may adjust the address.
      Tracked* t = type.kind == TypeKind::Ref ? Tracked::Resolve(*static_cast<const Handle*>(value))
                   : type.Target()            ? static_cast<Tracked*>(*static_cast<Component* const*>(value))
                                   : static_cast<Tracked*>(*static_cast<SceneObject* const*>(value));
      if (!t) return nullptr;
      // A component is shown as the path of its object; its class is not written.
      if (auto* o = dynamic_cast<SceneObject*>(t)) return o->Path();
      return static_cast<Component*>(t)->Object().Path();
    }
  }
  return nullptr;
}

}  // namespace engine
