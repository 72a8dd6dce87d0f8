/*
 * Turns the text paths of a scenario into live objects, components and typed values that can be
 * read or written. FindValue sends a path with neither "res:" nor "#" to the static fields of a
 * class; the others first find their object, in the live scenes or in a loaded resource, and then
 * a field of it. Plain fields are reached in place, while transform values and enabled flags are
 * copies that WritePathValue must store back. ImmediateContext uses the same object search for
 * references inside the JSON being written.
 */
#include "app/scenario/scenario_paths.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/rotation.h"

namespace garrison {

using engine::Component;
using engine::SceneObject;

namespace {

// One "/"-separated step of an object path: a name and, for "Name[2]", which of that name.
struct Step {
  // A view into the text given to SplitPath, which must outlive the steps.
  std::string_view name;
  int index = -1;  // -1: any sibling of that name
};

// Empty and "." parts are dropped, so "Base//Tower[2]/" gives Base with any index and Tower with
// index 2.
std::vector<Step> SplitPath(std::string_view path) {
  std::vector<Step> steps;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    Step step{part};
    auto open = part.rfind('[');
    if (part.back() == ']' && open != std::string_view::npos) {
      int index = 0;
      auto digits = part.substr(open + 1, part.size() - open - 2);
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // The brackets count as an index only if everything between them is a number; "Slot[a]" and
      // "Slot[]" keep their brackets as part of the name.
      if (ec == std::errc() && end == digits.data() + digits.size()) step = {part.substr(0, open), index};
    }
    steps.push_back(step);
  }
  return steps;
}

// Which of its same-named siblings the object is.
int NameIndex(const SceneObject& object) {
  // A root object has no parent, so its siblings are the other roots of its scene. Among siblings
  // A, B, A the second A gets 1, as B is not counted.
  const SceneObject* parent = object.Parent();
  std::size_t count = parent ? parent->ChildCount() : object.GetScene()->RootCount();
  int seen = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const SceneObject* sibling = parent ? parent->Child(i) : object.GetScene()->Root(i);
    if (sibling == &object) break;
    if (sibling->Name() == object.Name()) ++seen;
  }
  return seen;
}

// Whole means the path used up every ancestor to the root, Tail that some were left over.
enum class Fit { None, Tail, Whole };

// Whether the object's path from its scene root is the path (Whole) or ends with it (Tail).
Fit FitOf(const SceneObject& object, const std::vector<Step>& steps) {
  // Climbs from the object while reading the path backwards. For "Base/Tower", a Tower under a
  // root Base runs out of parents and is Whole; if Base itself sits under World, World is left
  // over and the fit is Tail.
  const SceneObject* at = &object;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if (!at || at->Name() != step->name) return Fit::None;
    if (step->index >= 0 && NameIndex(*at) != step->index) return Fit::None;
    at = at->Parent();
  }
  return at ? Fit::Tail : Fit::Whole;
}

// "Path#Component..." or "res:Resource[:Child/Path]#Component..." to its object; `rest` gets
// what follows the "#".
SceneObject* FindPathObject(const std::string& text, std::string& rest, std::string& why) {
  std::string path = text;
  const bool resource = path.rfind("res:", 0) == 0;
  if (resource) path = path.substr(4);
  // The first "#" ends the object part, so the lookup of the object never sees the field names.
  auto hash = path.find('#');
  if (hash == std::string::npos) {
    why = "'" + text + "' is not a field path (Path#Component.field)";
    return nullptr;
  }
  rest = path.substr(hash + 1);
  std::string objectPart = path.substr(0, hash);
  if (!resource) {
    SceneObject* object = FindSceneObject(objectPart);
    if (!object) why = "no object at '" + objectPart + "'";
    return object;
  }
  // "res:" is already gone, so the first colon left divides resource from child:
  // "res:Towers/Gun:Turret#Model.color" gives resource "Towers/Gun", child "Turret" and rest
  // "Model.color".
  auto colon = objectPart.find(':');
  std::string resourcePath = objectPart.substr(0, colon);
  SceneObject* root = engine::Assets::Load(resourcePath);
  if (!root) {
    auto error = engine::Assets::LastError();
    why = "resource '" + resourcePath + "' could not be loaded" + (error ? ": " + error->ToString() : "");
    return nullptr;
  }
  if (colon == std::string::npos) return root;
  SceneObject* child = root->FindPath(objectPart.substr(colon + 1));
  if (!child) why = "no object '" + objectPart.substr(colon + 1) + "' in resource '" + resourcePath + "'";
  return child;
}

// A copy of a value the object or component holds behind accessors.
template <class T>
PathValue Property(T value, std::function<void(const T&)> set) {
  // The copy lives on the heap and both `store` and `copy` share it, so `value` stays valid when
  // the PathValue is copied or moved. Changes to it reach the object only when `store` runs.
  auto copy = std::make_shared<T>(value);
  PathValue out;
  out.type = &engine::TypeOf<T>();
  out.value = copy.get();
  out.store = [copy, set = std::move(set)] { set(*copy); };
  out.copy = copy;
  return out;
}

PathValue TransformValue(SceneObject& object, const std::string& name, std::string& why) {
  // The setters below keep a reference to this transform, so the returned value must not be stored
  // after the object is gone.
  engine::Transform& t = object.GetTransform();
  if (name == "position") return Property<engine::Vec3>(t.Position(), [&t](auto& v) { t.SetPosition(v); });
  if (name == "localPosition")
    return Property<engine::Vec3>(t.LocalPosition(), [&t](auto& v) { t.SetLocalPosition(v); });
  if (name == "rotation") return Property<engine::Quat>(t.Rotation(), [&t](auto& v) { t.SetRotation(v); });
  if (name == "localRotation")
    return Property<engine::Quat>(t.LocalRotation(), [&t](auto& v) { t.SetLocalRotation(v); });
  if (name == "localScale")
    return Property<engine::Vec3>(t.LocalScale(), [&t](auto& v) { t.SetLocalScale(v); });
  if (name == "scale") {
    // The world scale; written through the parents' scale (exact while no parent is rotated
    // against its own parent).
    return Property<engine::Vec3>(t.LossyScale(), [&t](auto& v) {
      // Dividing by the parent's world scale gives the local one: a world scale of 6 under a
      // parent scaled by 2 is written as 3. A root takes the value as it is.
      engine::Transform* parent = t.Parent();
      t.SetLocalScale(parent ? v / parent->LossyScale() : v);
    });
  }
  why = "a transform has no '" + name +
        "' (position, localPosition, rotation, localRotation, scale, localScale)";
  return {};
}

PathValue StaticValue(const std::string& text, std::string& why) {
  auto dot = text.find('.');
  // The class name is what precedes the first dot; text without a dot and an unknown class share
  // one error.
  const engine::ClassInfo* cls =
      dot == std::string::npos ? nullptr : engine::Registry::Find(text.substr(0, dot));
  if (!cls) {
    why = "'" + text + "' is not a field path (Path#Component.field or Class.staticField)";
    return {};
  }
  std::string rest = text.substr(dot + 1);
  // The field name stops at the next "." or "[": "ResourceManager.lastLevelValueList[0]" looks up
  // lastLevelValueList and leaves "[0]" to ResolveFields.
  auto end = rest.find_first_of(".[");
  std::string name = rest.substr(0, end);
  const engine::FieldInfo* field = cls->FindStatic(name);
  if (!field) {
    why = cls->name + " has no static field '" + name + "'";
    return {};
  }
  // A static field belongs to no instance, hence the null passed to its accessor.
  engine::FieldTarget start{field->type, field->access(nullptr)};
  engine::FieldTarget target =
      end == std::string::npos ? start : engine::ResolveFields(start, rest.substr(end), why);
  return {target.type, target.value};
}

}  // namespace

SceneObject* FindSceneObject(const std::string& path) {
  const std::vector<Step> steps = SplitPath(path);
  if (steps.empty()) return nullptr;
  SceneObject* best = nullptr;
  // One worse than the lowest rank, so the first object that fits is taken whatever its rank.
  int bestRank = 4;
  // Rank: active and whole 0, active tail 1, inactive whole 2, inactive tail 3.
  auto visit = [&](auto&& self, SceneObject& object) -> void {
    // Nothing beats rank 0, so the rest of the walk is cut short. After any other rank it must go
    // on, since a better fit may come later.
    if (bestRank == 0) return;
    if (object.Name() == steps.back().name) {
      Fit fit = FitOf(object, steps);
      if (fit != Fit::None) {
        int rank = (object.ActiveInHierarchy() ? 0 : 2) + (fit == Fit::Whole ? 0 : 1);
        // The strict comparison keeps the earlier object when two have the same rank, which is
        // what gives hierarchy order its say.
        if (rank < bestRank) best = &object, bestRank = rank;
      }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
  };
  engine::World::Current().ForEachLiveScene([&](engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) visit(visit, *scene.Root(i));
  });
  return best;
}

Component* FindComponent(const std::string& text, std::string& why) {
  std::string rest;
  SceneObject* object = FindPathObject(text, rest, why);
  if (!object) return nullptr;
  // All the text after the "#" is taken as the class name, with no field split off.
  const engine::ClassInfo* cls = engine::Registry::Find(rest);
  if (!cls) {
    why = "unknown class '" + rest + "'";
    return nullptr;
  }
  Component* component = object->Get(*cls);
  if (!component) why = "object '" + object->Path() + "' has no " + rest;
  return component;
}

PathValue FindValue(const std::string& text, std::string& why) {
  if (text.rfind("res:", 0) != 0 && text.find('#') == std::string::npos) return StaticValue(text, why);
  std::string rest;
  SceneObject* object = FindPathObject(text, rest, why);
  if (!object) return {};
  engine::FieldPath path;
  // FindPathObject removed the "#", and it is put back here for the parser.
  if (!engine::ParseFieldPath("#" + rest, path)) {
    why = "'" + text + "' names no field";
    return {};
  }
  // Handled ahead of the class lookup because transform values are read and set through accessors
  // of the object, not as fields of a component.
  if (path.component == "Transform") return TransformValue(*object, path.fields, why);
  const engine::ClassInfo* cls = engine::Registry::Find(path.component);
  if (!cls) {
    why = "unknown class '" + path.component + "'";
    return {};
  }
  Component* component = object->Get(*cls);
  if (!component) {
    why = "object '" + object->Path() + "' has no " + path.component;
    return {};
  }
  // A class that declares its own "enabled" field keeps it; only otherwise does the name mean the
  // component's flag.
  if (path.fields == "enabled" && !cls->type.FindField("enabled"))
    return Property<bool>(component->Enabled(), [component](bool on) { component->SetEnabled(on); });
  // This points into the live component, with no `store` to call, and is good only as long as the
  // component exists.
  engine::FieldTarget target = engine::ResolveFields(*component, path.fields, why);
  return {target.type, target.value};
}

void WritePathValue(const PathValue& target, const engine::Json& json, const std::string& location,
                    engine::JsonReadContext& ctx) {
  // The target must not be empty, as its type is dereferenced. If reading throws, `store` is not
  // reached, so a transform or enabled flag keeps its old state.
  engine::ReadValue(*target.type, target.value, json, location, ctx);
  if (target.store) target.store();
}

engine::JsonReadContext ImmediateContext(const std::string& scenarioName) {
  engine::JsonReadContext ctx;
  ctx.file = "scenario '" + scenarioName + "'";
  ctx.resolveNow = [](const engine::PendingRef& ref, std::string& error) -> engine::Tracked* {
    if (ref.isResource) {
      engine::Tracked* found = engine::Assets::Load(ref.path);
      if (!found) error = "no resource '" + ref.path + "'";
      return found ? engine::FitReference(found, ref.target, ref.component, error) : nullptr;
    }
    // "Path#Class" says the component as `on` and field paths do.
    std::string path = ref.path, component = ref.component;
    auto hash = path.find('#');
    // "Base#Tower" becomes path "Base" and component "Tower". A component given separately takes
    // precedence, and then the path is not split.
    if (hash != std::string::npos && component.empty()) {
      component = path.substr(hash + 1);
      path.resize(hash);
    }
    engine::Tracked* found = FindSceneObject(path);
    if (!found) {
      error = "no object at '" + path + "'";
      return nullptr;
    }
    return engine::FitReference(found, ref.target, component, error);
  };
  return ctx;
}

}  // namespace garrison
