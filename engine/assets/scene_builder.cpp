/*
 * Builds SceneObject trees from JSON. BuildObject starts from a template's copy or a new object,
 * lays the JSON's own values over it and calls itself for children, leaving transform, components
 * and overrides to their own methods. These steps share file_ for error messages, ctx_ for reading
 * values and depth_ for the current nesting. ResolveReferences has to run after the roots are
 * built, since a reference may name an object that comes later in the file. ParseFieldPath and
 * ResolveFields turn an override's key into the address and type of one value.
 */
#include "engine/assets/scene_builder.h"

#include <charconv>
#include <map>

#include "engine/assets/assets.h"
#include "engine/core/component.h"
#include "engine/core/object_copier.h"
#include "engine/math/rotation.h"

namespace engine {

namespace {

// A local static is created on the first call, so keys can be registered while other source files
// initialise their statics, in whatever order that happens.
std::map<std::string, ObjectKeyReader>& ObjectKeys() {
  static std::map<std::string, ObjectKeyReader> keys;
  return keys;
}

// BuildObject rejects a key that is neither listed here nor registered, so a new built-in key must
// be added here too.
const std::vector<std::string> kObjectKeys = {"name",  "active",     "layer",    "position", "rotation",
                                              "scale", "components", "children", "template", "overrides"};

}  // namespace

// Registering a key again replaces its earlier reader.
void RegisterObjectKey(const std::string& key, ObjectKeyReader reader) { ObjectKeys()[key] = reader; }

namespace {

// Counts levels with the object itself included: a leaf is 1, a root with a grandchild is 3.
int Height(const SceneObject& object) {
  int below = 0;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) below = std::max(below, Height(*object.Child(i)));
  return below + 1;
}

}  // namespace

// Later steps build on earlier ones, so their order matters: base object, own values, registered
// keys, components, children, overrides. A unique_ptr owns the object throughout, so an exception
// part-way frees what was built.
std::unique_ptr<SceneObject> SceneBuilder::BuildObject(const Json& json, const std::string& location) {
  // Raises depth_ for the length of this call. The destructor lowers it on exceptions too, so
  // siblings are counted from the same depth.
  struct Level {
    int& depth;
    explicit Level(int& d) : depth(++d) {}
    ~Level() { --depth; }
  } level(depth_);
  if (depth_ > kMaxObjectDepth)
    throw TemplateChainError(
        {file_, location, "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep"});
  if (!json.is_object()) throw ContentException({file_, location, "expected an object"});
  // Keys are checked before anything is created, so a misspelt one is an error instead of being
  // silently ignored.
  for (auto it = json.begin(); it != json.end(); ++it) {
    bool known = std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) != kObjectKeys.end() ||
                 ObjectKeys().count(it.key());
    if (!known)
      throw ContentException(
          {file_, JsonPointerJoin(location, it.key()), "unknown object key '" + it.key() + "'"});
  }

  std::unique_ptr<SceneObject> object;
  if (json.contains("template")) {
    const Json& name = json["template"];
    if (!name.is_string())
      throw ContentException({file_, JsonPointerJoin(location, "template"), "expected a resource path"});
    const std::string templateAt = JsonPointerJoin(location, "template");
    // Asked before Load, so a template that would include itself is reported with its chain
    // instead of being loaded again inside itself.
    if (std::string problem = Assets::IncludeProblem(name.get<std::string>()); !problem.empty())
      throw TemplateChainError({file_, templateAt, problem});
    SceneObject* source = Assets::Load(name.get<std::string>());
    if (!source) {
      auto error = Assets::LastError();
      std::string why = error ? error->ToString() : "not found";
      throw ContentException(
          {file_, JsonPointerJoin(location, "template"),
           "template '" + name.get<std::string>() + "' could not be loaded (" + why + ")"});
    }
    // The template's root takes this object's place, hence the minus 1. At depth 127 a template of
    // height 2 reaches 128 and passes; height 3 reaches 129 and is refused.
    if (depth_ - 1 + Height(*source) > kMaxObjectDepth)
      throw TemplateChainError({file_, templateAt,
                                "template '" + name.get<std::string>() + "' puts objects more than " +
                                    std::to_string(kMaxObjectDepth) + " deep"});
    // Load returns the same object each time, so the instance is a copy and the changes below do
    // not reach the shared template.
    object = ObjectCopier::CopyTree(*source);
  } else {
    object = std::make_unique<SceneObject>("Object");
  }

  if (json.contains("name")) {
    if (!json["name"].is_string())
      throw ContentException({file_, JsonPointerJoin(location, "name"), "expected a string"});
    object->SetName(json["name"].get<std::string>());
  }
  if (json.contains("active")) {
    bool active = false;
    ReadValue(TypeOf<bool>(), &active, json["active"], JsonPointerJoin(location, "active"), ctx_);
    object->activeSelf_ = active;
  }
  if (json.contains("layer")) {
    int layer = 0;
    ReadValue(TypeOf<int>(), &layer, json["layer"], JsonPointerJoin(location, "layer"), ctx_);
    // Tested as an int before narrowing to eight bits, where 256 would become 0.
    if (layer < 0 || layer > 31)
      throw ContentException({file_, JsonPointerJoin(location, "layer"), "expected a layer 0..31"});
    object->layer_ = static_cast<std::uint8_t>(layer);
  }
  ReadTransform(*object, json, location);
  // Registered readers run in key order, after the transform is set and before the components and
  // children listed in this JSON are added.
  for (auto& [key, reader] : ObjectKeys()) {
    if (json.contains(key)) reader(*object, json[key], JsonPointerJoin(location, key), file_);
  }
  if (json.contains("components"))
    ReadComponents(*object, json["components"], JsonPointerJoin(location, "components"));
  if (json.contains("children")) {
    const Json& children = json["children"];
    std::string at = JsonPointerJoin(location, "children");
    if (!children.is_array()) throw ContentException({file_, at, "expected a list of objects"});
    // Children are appended after those the template brought, even when names repeat. Each is
    // built completely before it gets its parent and is handed to children_, which owns it.
    for (std::size_t i = 0; i < children.size(); ++i) {
      std::unique_ptr<SceneObject> child = BuildObject(children[i], JsonPointerJoin(at, i));
      child->parent_ = object.get();
      object->children_.push_back(std::move(child));
    }
  }
  // Applied last, so a path can reach the template's objects as well as the components and
  // children just added.
  if (json.contains("overrides"))
    ApplyOverrides(*object, json["overrides"], JsonPointerJoin(location, "overrides"));
  return object;
}

// Starts from the current local values, so a key left out keeps what the template or the new
// object had.
void SceneBuilder::ReadTransform(SceneObject& object, const Json& json, const std::string& location) {
  Transform& t = object.GetTransform();
  Vec3 position = t.LocalPosition(), scale = t.LocalScale();
  Quat rotation = t.LocalRotation();
  if (json.contains("position"))
    ReadValue(TypeOf<Vec3>(), &position, json["position"], JsonPointerJoin(location, "position"), ctx_);
  if (json.contains("rotation"))
    ReadValue(TypeOf<Quat>(), &rotation, json["rotation"], JsonPointerJoin(location, "rotation"), ctx_);
  if (json.contains("scale")) {
    const Json& s = json["scale"];
    // A single number scales evenly: 2 becomes {2, 2, 2}.
    if (s.is_number()) {
      float uniform = 1;
      ReadValue(TypeOf<float>(), &uniform, s, JsonPointerJoin(location, "scale"), ctx_);
      scale = {uniform, uniform, uniform};
    } else {
      ReadValue(TypeOf<Vec3>(), &scale, s, JsonPointerJoin(location, "scale"), ctx_);
    }
  }
  t.SetLocal(position, rotation, scale);
}

void SceneBuilder::ReadComponents(SceneObject& object, const Json& list, const std::string& location) {
  if (!list.is_array()) throw ContentException({file_, location, "expected a list of components"});
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& json = list[i];
    std::string at = JsonPointerJoin(location, i);
    if (!json.is_object() || !json.contains("class") || !json["class"].is_string()) {
      throw ContentException({file_, at, "expected a component with a \"class\""});
    }
    const std::string className = json["class"].get<std::string>();
    const ClassInfo* cls = Registry::Find(className);
    if (!cls)
      throw ContentException({file_, JsonPointerJoin(at, "class"), "unknown class '" + className + "'"});
    // A class without a create function cannot be instantiated, so it is refused before the call.
    if (!cls->create)
      throw ContentException({file_, JsonPointerJoin(at, "class"), "class '" + className + "' is abstract"});
    std::unique_ptr<Component> component = cls->create();
    if (json.contains("enabled")) {
      ReadValue(TypeOf<bool>(), &component->enabled_, json["enabled"], JsonPointerJoin(at, "enabled"), ctx_);
    }
    // The fields are read before the component is attached. "class" and "enabled" were handled
    // above and would otherwise count as unknown fields. The accessors receive the Component
    // address as void*, the same start ResolveFields uses, and the two must stay alike.
    ReadFields(cls->type, static_cast<void*>(component.get()), json, at, ctx_, {"class", "enabled"});
    object.AttachComponent(std::move(component));
  }
}

void SceneBuilder::ApplyOverrides(SceneObject& object, const Json& overrides, const std::string& location) {
  if (!overrides.is_object())
    throw ContentException({file_, location, "expected {\"Path#Component.field\": value}"});
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    std::string at = JsonPointerJoin(location, it.key());
    FieldPath path;
    if (!ParseFieldPath(it.key(), path))
      throw ContentException({file_, at, "expected \"Child/Path#Component.field\""});
    // An empty object path, as in "#Component.field", means the object that carries the overrides.
    SceneObject* target = path.objectPath.empty() ? &object : object.FindPath(path.objectPath);
    if (!target) throw ContentException({file_, at, "no object '" + path.objectPath + "' in this instance"});
    const ClassInfo* cls = Registry::Find(path.component);
    if (!cls) throw ContentException({file_, at, "unknown class '" + path.component + "'"});
    Component* component = target->Get(*cls);
    if (!component)
      throw ContentException({file_, at, "object '" + target->Name() + "' has no " + path.component});
    std::string error;
    FieldTarget field = ResolveFields(*component, path.fields, error);
    // A null type marks a path that could not be followed; `error` then says why.
    if (!field.type) throw ContentException({file_, at, error});
    ReadValue(*field.type, field.value, it.value(), at, ctx_);
  }
}

// Works through pending_ in order, finding each target, fitting it to the required class and
// writing its handle into the slot. The slots are raw addresses inside the built values, so the
// trees must still be alive and unmoved.
void SceneBuilder::ResolveReferences(const std::vector<SceneObject*>& roots, bool isTemplate) {
  for (const PendingRef& ref : pending_) {
    Tracked* found = nullptr;
    if (ref.isResource) {
      // The handle will refer to the shared template itself or a component on it, not to a copy.
      found = Assets::Load(ref.path);
      if (!found) {
        auto error = Assets::LastError();
        throw ContentException({file_, ref.location,
                                "resource '" + ref.path + "' could not be loaded" +
                                    (error ? " (" + error->ToString() + ")" : "")});
      }
    } else if (isTemplate) {
      // Inside a template the path starts below the root, so the root's own name is not part of
      // it.
      found = roots.empty() ? nullptr : roots.front()->FindPath(ref.path);
    } else {
      // In a scene the first segment names a root: "A/B/C" looks for "B/C" under root "A", and "A"
      // alone is the root itself. If several roots share the name, the first one is used.
      auto slash = ref.path.find('/');
      std::string first = ref.path.substr(0, slash);
      for (SceneObject* root : roots) {
        if (root->Name() == first) {
          found = slash == std::string::npos ? root : root->FindPath(ref.path.substr(slash + 1));
          break;
        }
      }
    }
    if (!found) throw ContentException({file_, ref.location, "no object at '" + ref.path + "'"});
    std::string error;
    Tracked* fitted = FitReference(found, ref.target, ref.component, error);
    if (!fitted) throw ContentException({file_, ref.location, "'" + ref.path + "': " + error});
    *ref.slot = fitted->GetHandle();
  }
  pending_.clear();
}

// Splits at the first '#' and the first '.' after it: "A/B#C.d[0].e" gives object "A/B", component
// "C" and fields "d[0].e". Dots in object names do no harm, being before the '#'. "A#C", "A#.d"
// and "A#C." are refused; `out` may then be partly filled.
bool ParseFieldPath(const std::string& text, FieldPath& out) {
  auto hash = text.find('#');
  if (hash == std::string::npos) return false;
  out.objectPath = text.substr(0, hash);
  std::string rest = text.substr(hash + 1);
  auto dot = rest.find('.');
  if (dot == std::string::npos || dot == 0) return false;
  out.component = rest.substr(0, dot);
  out.fields = rest.substr(dot + 1);
  return !out.fields.empty();
}

// Walks the path with `type` and `value` moving together, so `type` describes what `value` points
// at. For "d[1].x" it enters field d, takes element 1, skips the dot and enters x. The result
// points into the component and goes stale if a list on the way is resized.
FieldTarget ResolveFields(Component& component, const std::string& fields, std::string& error) {
  const TypeInfo* type = &component.Class().type;
  void* value = static_cast<void*>(&component);
  std::size_t i = 0;
  while (i < fields.size()) {
    if (fields[i] == '.') {
      ++i;
      continue;
    }
    if (fields[i] == '[') {
      auto close = fields.find(']', i);
      if (close == std::string::npos || type->kind != TypeKind::List) {
        error = "'" + fields + "': not a list at position " + std::to_string(i);
        return {};
      }
      std::size_t index = 0;
      auto [ptr, ec] = std::from_chars(fields.data() + i + 1, fields.data() + close, index);
      // The digits must fill the brackets: "[]", "[-1]" and "[1x]" are bad indexes.
      if (ec != std::errc() || ptr != fields.data() + close) {
        error = "'" + fields + "': bad index";
        return {};
      }
      if (index >= type->size(value)) {
        error = "'" + fields + "': index " + std::to_string(index) + " is past the end (size " +
                std::to_string(type->size(value)) + ")";
        return {};
      }
      // The address must be taken first, because at() belongs to the list type that the next line
      // replaces.
      value = type->at(value, index);
      type = type->element;
      i = close + 1;
      continue;
    }
    std::size_t end = fields.find_first_of(".[", i);
    std::string name = fields.substr(i, end == std::string::npos ? std::string::npos : end - i);
    if (type->kind != TypeKind::Record) {
      error = "'" + name + "': " + type->name + " has no fields";
      return {};
    }
    const FieldInfo* field = type->FindField(name);
    if (!field) {
      error = "unknown field '" + name + "' of " + type->name;
      return {};
    }
    value = field->access(value);
    type = field->type;
    // Stops on the separator itself, so the next round sees the '.' or '['.
    i = end == std::string::npos ? fields.size() : end;
  }
  return {type, value};
}

}  // namespace engine
