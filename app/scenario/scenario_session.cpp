/*
 * Drives one JSON scenario from set-up to its list of failures. Each step is dispatched on the
 * first known key it holds; paths in the step are resolved to live components through reflection,
 * and values cross between JSON and memory with ReadValue and WriteValue. Raises and log lines
 * pile up in two append-only lists from construction on, and the waits and expectations keep
 * indexes into those lists to tell new entries from used ones. Anything that needs time goes
 * through Frame, which holds the one frame budget. ApplySetup belongs before RunSteps, since the
 * steps rely on the screen size and draw baseline it leaves.
 */
#include "app/scenario/scenario_session.h"

#include <cmath>

#include "app/scenario/store_hooks.h"
#include "app/scenario/value_box.h"
#include "app/scenario/value_match.h"
#include "engine/assets/assets.h"
#include "engine/assets/json_values.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/component.h"
#include "engine/core/event_trace.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/display/screen.h"
#include "engine/prefs/preference_store.h"

namespace garrison {

using engine::Component;
using engine::Json;
using engine::SceneObject;

namespace {

// The step kinds, in the order a step's keys are recognised.
const char* const kStepKinds[] = {
    "set",
    "expectCount",
    "expect",
    "call",
    "wait",
    "tap",
    "drag",
    "key",
    "hold",
    "click",
    "random",
    "expectDraws",
    "expectEvent",
    "expectNoEvent",
    "expectLog",
    "expectNoLog",
    "expectSave",
    "expectCurrency",
    "expectPlayerData",
    "expectLevelFlag",
    "expectPref",
    "setClock",
    "advanceClock",
};

// Searches the live scenes in turn and keeps the first match, so when two scenes hold the same
// path the one visited first wins. Null when no scene has it.
SceneObject* FindSceneObject(const std::string& path) {
  SceneObject* found = nullptr;
  engine::World::Current().ForEachLiveScene([&](engine::Scene& scene) {
    if (!found) found = scene.FindPath(path);
  });
  return found;
}

// "Path#Component.fields" or "res:Resource[:Child/Path]#Component.fields" to its object.
SceneObject* FindPathObject(const std::string& text, engine::FieldPath& path, std::string& why) {
  // Worked example: "res:Units/Tank:Turret#Gun.range" loses its "res:", then splits at the first
  // '#' into the object part "Units/Tank:Turret" and the component part "#Gun.range".
  std::string rest = text;
  bool resource = rest.rfind("res:", 0) == 0;
  if (resource) rest = rest.substr(4);
  auto hash = rest.find('#');
  if (hash == std::string::npos) {
    why = "'" + text + "' is not a field path (Path#Component.field)";
    return nullptr;
  }
  std::string objectPart = rest.substr(0, hash);
  // The '#' stays on the component part, so the parser is given a path whose object part is empty;
  // the object is looked up separately below.
  std::string componentPart = rest.substr(hash);
  if (!engine::ParseFieldPath(componentPart, path)) {
    // Also accept "Path#Component" with no field, for `on`.
    path.component = componentPart.substr(1);
    // Empty fields are how FindField later tells "Path#Component" from a path that names a field.
    // Clearing also drops whatever a failed parse may have left behind.
    path.fields.clear();
  }
  if (!resource) {
    path.objectPath = objectPart;
    SceneObject* object = FindSceneObject(objectPart);
    if (!object) why = "no object at '" + objectPart + "'";
    return object;
  }
  // Without a colon, find gives npos and substr takes the whole text as the resource path, which
  // then stands for the root object itself.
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

// Resolves in three stages, object, class, then component on that object, and each stage that
// fails returns null with its own reason in why. The parsed path is handed back so that FindField
// can go on to the fields.
Component* FindComponent(const std::string& text, engine::FieldPath& path, std::string& why) {
  SceneObject* object = FindPathObject(text, path, why);
  if (!object) return nullptr;
  const engine::ClassInfo* cls = engine::Registry::Find(path.component);
  if (!cls) {
    why = "unknown class '" + path.component + "'";
    return nullptr;
  }
  Component* component = object->Get(*cls);
  if (!component) why = "object '" + object->Path() + "' has no " + path.component;
  return component;
}

// A target with a null type means failure, and callers test exactly that before touching the
// value. A path without fields is refused here, though FindComponent accepts it for "on".
engine::FieldTarget FindField(const std::string& text, std::string& why) {
  engine::FieldPath path;
  Component* component = FindComponent(text, path, why);
  if (!component) return {};
  if (path.fields.empty()) {
    why = "'" + text + "' names no field";
    return {};
  }
  return engine::ResolveFields(*component, path.fields, why);
}

// Values in a step may refer to objects or resources. This context resolves such references at
// once against the running world, because the value is used as soon as it has been read.
// FitReference then turns the object found into what the target type and component ask for, or
// fills in the error.
engine::JsonReadContext ImmediateContext(const std::string& name) {
  engine::JsonReadContext ctx;
  ctx.file = "scenario '" + name + "'";
  ctx.resolveNow = [](const engine::PendingRef& ref, std::string& error) -> engine::Tracked* {
    engine::Tracked* found = nullptr;
    if (ref.isResource) {
      found = engine::Assets::Load(ref.path);
    } else {
      found = FindSceneObject(ref.path);
    }
    if (!found) {
      error = "no object at '" + ref.path + "'";
      return nullptr;
    }
    return engine::FitReference(found, ref.target, ref.component, error);
  };
  return ctx;
}

// Steps are numbered from 1 in messages but JSON lists count from 0, so step 3 with key "value"
// gives "/steps/2/value".
std::string Location(int step, const std::string& key) {
  return "/steps/" + std::to_string(step - 1) + "/" + key;
}

}  // namespace

// Recording starts here, not in RunSteps, so raises and log lines from before step 1 are in the
// lists and the first expectation can see them. Both callbacks hold this, which is why the session
// must stay at one address and cannot be copied.
ScenarioSession::ScenarioSession(Json scenario, std::string name, std::function<void()> frame,
                                 double frameTime)
    : scenario_(std::move(scenario)),
      name_(std::move(name)),
      frame_(std::move(frame)),
      frameTime_(frameTime) {
  observer_ = engine::EventTrace::AddObserver([this](const std::string& event, const Json& args) {
    raises_.push_back({event, args});
  });
  sink_ = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
    logs_.push_back({level, text});
  });
}

// The callbacks write into this object's lists, so they must be unregistered before the members
// go; a later raise or log line would otherwise write to freed memory.
ScenarioSession::~ScenarioSession() {
  engine::EventTrace::RemoveObserver(observer_);
  engine::Log::RemoveSink(sink_);
}

void ScenarioSession::Fail(const std::string& what) { failures_.push_back(name_ + ": " + what); }

// Stops at the first malformed entry and records one failure. Whatever was applied before that
// entry stays applied.
bool ScenarioSession::ApplySetup() {
  const Json& s = scenario_;
  if (s.contains("seed")) {
    if (!s["seed"].is_number_integer()) {
      Fail("set-up: 'seed' must be an integer");
      return false;
    }
    // The seed is read as unsigned, so a negative one wraps: -1 becomes 2^64 - 1.
    engine::Random::Seed(s["seed"].get<std::uint64_t>());
  }
  if (s.contains("screen")) {
    const Json& screen = s["screen"];
    // The array and size tests come before the index because reading past the end of a const JSON
    // array is undefined. A wrong shape and a side out of range both come out as nullopt and share
    // one message.
    const auto side = [&](std::size_t i) {
      return screen.is_array() && screen.size() == 2 ? engine::WholeNumber(screen[i], 1, 16384)
                                                     : std::nullopt;
    };
    if (!side(0) || !side(1)) {
      Fail("set-up: 'screen' must be [width, height], each a whole number of pixels from 1 to 16384");
      return false;
    }
    screen_ = {static_cast<float>(*side(0)), static_cast<float>(*side(1))};
  }
  // Called even when the scenario has no "screen", so the default of 1280 by 720 is set rather
  // than left to an earlier size. The same screen_ is used later to project world points.
  engine::Screen::SetSize(static_cast<int>(screen_.x), static_cast<int>(screen_.y));
  StoreHooks& stores = Stores();
  // With platform stores the hook gets the whole scenario and handles its own keys. Without them
  // only "prefs" can be honoured, and the other store keys fail loudly, so a scenario never runs
  // on without contents it asked for.
  if (stores.available) {
    if (auto error = stores.applySetup(s)) {
      Fail("set-up: " + *error);
      return false;
    }
  } else {
    for (const char* key : {"saves", "coins", "playerData", "levelFlags", "clock"}) {
      if (s.contains(key)) {
        Fail(std::string("set-up: '") + key + "' needs the platform stores, which this build lacks");
        return false;
      }
    }
    if (s.contains("prefs")) {
      if (!s["prefs"].is_object()) {
        Fail("set-up: 'prefs' must be an object of integers");
        return false;
      }
      for (auto it = s["prefs"].begin(); it != s["prefs"].end(); ++it) {
        // The JSON type is tested first, so 2.0 is refused although its value is whole: the parser
        // holds it as a floating-point number.
        const std::optional<int> value =
            it.value().is_number_integer() ? engine::IntNumber(it.value()) : std::nullopt;
        if (!value) {
          Fail("set-up: prefs '" + it.key() + "' must be an integer");
          return false;
        }
        engine::Preferences::SetInt(it.key(), *value);
      }
    }
  }
  // From a baseline of 0 the first expectDraws compares against the whole draw count, unless a
  // "random" step has moved the baseline first.
  drawBaseline_ = 0;
  return true;
}

// The only place that runs a frame, so the limit covers waits and input alike. Exactly 200000
// frames are allowed; the next request runs nothing and sets limitHit_. Callers get no return
// value and must look at that flag themselves.
void ScenarioSession::Frame() {
  if (framesRun_ >= kScenarioFrameLimit) {
    limitHit_ = true;
    return;
  }
  frame_();
  ++framesRun_;
  // The platform clock moves after the frame, so code inside a frame reads the time as it stood at
  // the end of the previous one.
  if (Stores().available && Stores().advanceClockSeconds) Stores().advanceClockSeconds(frameTime_);
}

// The result covers all failures recorded so far, including those from before the steps, so a
// scenario without steps can still return false.
bool ScenarioSession::RunSteps() {
  if (!scenario_.contains("steps")) return failures_.empty();
  const Json& steps = scenario_["steps"];
  if (!steps.is_array()) {
    Fail("'steps' must be a list");
    return false;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    stepNumber_ = static_cast<int>(i) + 1;
    StepResult result = RunStep(steps[i]);
    if (!result.ok) {
      std::string kind;
      if (steps[i].is_object()) {
        // The same scan as in RunStep, so the label in the message names the kind that was really
        // run. A step with no known key gets no label.
        for (const char* k : kStepKinds)
          if (steps[i].contains(k)) {
            kind = k;
            break;
          }
      }
      Fail("step " + std::to_string(stepNumber_) + (kind.empty() ? "" : " (" + kind + ")") + ": " +
           result.why);
      // A failed expectation lets the run go on, so one run can report several failures. Only
      // results marked stop end it, because later steps would depend on a state that was never
      // reached.
      if (result.stop) break;
    }
  }
  return failures_.empty();
}

// Table order decides when a step holds several known keys: one with both "call" and "set" runs as
// "set" and its "call" is ignored. Content and JSON exceptions thrown by a handler become ordinary
// failures that do not stop the run; other exception types pass through.
ScenarioSession::StepResult ScenarioSession::RunStep(const Json& step) {
  if (!step.is_object()) return {false, true, "a step must be an object"};
  std::string kind;
  for (const char* k : kStepKinds) {
    if (step.contains(k)) {
      kind = k;
      break;
    }
  }
  try {
    if (kind == "set") return Set(step);
    if (kind == "expect") return Expect(step);
    if (kind == "expectCount") return ExpectCount(step);
    if (kind == "call") return Call(step);
    if (kind == "wait") return Wait(step);
    if (kind == "tap" || kind == "drag" || kind == "key" || kind == "hold" || kind == "click")
      return Input(step, kind);
    if (kind == "random") {
      const Json& values = step["random"];
      std::vector<double> raw;
      if (!values.is_array()) return {false, false, "'random' must be a list of numbers in [0, 1]"};
      for (const Json& v : values) {
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
          return {false, false, "'random' must be a list of numbers in [0, 1]"};
        raw.push_back(v.get<double>());
      }
      // The baseline is taken after the script is installed, so a following expectDraws counts
      // only draws made from this step on.
      engine::Random::Script(std::move(raw));
      drawBaseline_ = engine::Random::DrawCount();
      return {};
    }
    if (kind == "expectDraws") {
      // Counts draws since the last baseline, then moves the baseline before comparing, so a
      // failed check does not carry its draws into the next one. With a baseline of 5 and a count
      // of 12 this sees 7 draws, and the next check starts from 12.
      std::uint64_t draws = engine::Random::DrawCount() - drawBaseline_;
      drawBaseline_ = engine::Random::DrawCount();
      if (!JsonEquals(Json(draws), step["expectDraws"]))
        return {false, false,
                "expected " + Show(step["expectDraws"]) + " draws, saw " + std::to_string(draws)};
      return {};
    }
    if (kind == "expectEvent" || kind == "expectNoEvent") return ExpectEvent(step, kind == "expectNoEvent");
    if (kind == "expectLog" || kind == "expectNoLog") return ExpectLog(step, kind == "expectNoLog");
    // The kinds not handled above all belong to the stores. An empty kind falls through to the
    // unknown step result, which stops the run.
    if (!kind.empty()) return Store(step, kind);
  } catch (const engine::ContentException& e) {
    return {false, false, e.error.location + ": " + e.error.message};
  } catch (const Json::exception& e) {
    return {false, false, std::string("malformed step: ") + e.what()};
  }
  return {false, true, "unknown step " + Show(step)};
}

// Writes straight into the live component's memory through the resolved target, using the field's
// reflected type to read the JSON. The location passed in makes a content error point at this
// step's "value".
ScenarioSession::StepResult ScenarioSession::Set(const Json& step) {
  if (!step["set"].is_string()) return {false, false, "'set' needs a field path"};
  if (!step.contains("value")) return {false, false, "'set' needs a 'value'"};
  std::string why;
  engine::FieldTarget target = FindField(step["set"], why);
  if (!target.type) return {false, false, why};
  engine::JsonReadContext ctx = ImmediateContext(name_);
  engine::ReadValue(*target.type, target.value, step["value"], Location(stepNumber_, "value"), ctx);
  return {};
}

// The field is turned into JSON first and compared in that form. The whole step is passed as the
// expectation, so the comparison keys sit beside "expect", not inside it.
ScenarioSession::StepResult ScenarioSession::Expect(const Json& step) {
  if (!step["expect"].is_string()) return {false, false, "'expect' needs a field path"};
  std::string why;
  engine::FieldTarget target = FindField(step["expect"], why);
  if (!target.type) return {false, false, why};
  Json actual = engine::WriteValue(*target.type, target.value);
  if (!MatchExpectation(actual, step, why))
    return {false, false, step["expect"].get<std::string>() + ": " + why};
  return {};
}

// Counts live components of a class, optionally only those whose object has exactly the given
// name, and matches the number against the step's comparison keys.
ScenarioSession::StepResult ScenarioSession::ExpectCount(const Json& step) {
  const Json& spec = step["expectCount"];
  if (!spec.is_object() || !spec.contains("component") || !spec["component"].is_string())
    return {false, false, "'expectCount' needs {\"component\": class}"};
  const engine::ClassInfo* cls = engine::Registry::Find(spec["component"].get<std::string>());
  if (!cls) return {false, false, "unknown class '" + spec["component"].get<std::string>() + "'"};
  std::vector<Component*> found;
  engine::Scene::FindAll(*cls, found);
  const std::string* name = spec.contains("name") && spec["name"].is_string()
                                ? spec["name"].get_ptr<const std::string*>()
                                : nullptr;
  // Looked up by name through reflection, so any class can take part without a shared base. A
  // field of that name which is not a bool is ignored, since the loop below reads it through a
  // bool pointer.
  const engine::FieldInfo* destroyed = cls->type.FindField("destroyed");
  if (destroyed && destroyed->type->kind != engine::TypeKind::Bool) destroyed = nullptr;
  std::size_t count = 0;
  for (Component* c : found) {
    // For example, of three components named as asked with one marked destroyed, the count is 2.
    if (name && c->Object().Name() != *name) continue;
    // A unit that is dying still exists until its object goes, but no longer counts.
    if (destroyed && *static_cast<bool*>(destroyed->access(c))) continue;
    ++count;
  }
  std::string why;
  if (!MatchExpectation(Json(count), step, why)) return {false, false, "count of " + Show(spec) + ": " + why};
  return {};
}

// Invokes a reflected operation in a fixed order: find the class, the optional target, the
// overload, then build the arguments, call, and check the result. Failures up to the invoke leave
// the operation uncalled.
ScenarioSession::StepResult ScenarioSession::Call(const Json& step) {
  if (!step["call"].is_string()) return {false, false, "'call' needs \"Class.Operation\""};
  const std::string text = step["call"];
  // Splits at the first dot and needs text on both sides, so ".Fire" and "Tower." are both
  // refused.
  auto dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
    return {false, false, "'call' needs \"Class.Operation\", saw '" + text + "'"};
  const std::string className = text.substr(0, dot), opName = text.substr(dot + 1);
  const engine::ClassInfo* cls = engine::Registry::Find(className);
  if (!cls) return {false, false, "unknown class '" + className + "'"};

  Component* self = nullptr;
  if (step.contains("on")) {
    if (!step["on"].is_string()) return {false, false, "'on' needs \"Path#Component\""};
    std::string why;
    engine::FieldPath path;
    self = FindComponent(step["on"], path, why);
    if (!self) return {false, false, why};
    // The component named by "on" may be of a derived class, but it must be a kind of the class in
    // "call"; the operation is later invoked on this pointer.
    if (!self->Class().IsA(*cls))
      return {false, false, "'" + step["on"].get<std::string>() + "' is not a " + className};
    cls = &self->Class();  // the most derived class's operation
  }
  Json args = step.contains("args") ? step["args"] : Json::array();
  if (!args.is_array()) return {false, false, "'args' must be a list"};
  // Overloads are told apart by argument count alone. On a miss, HasOp separates a wrong number of
  // arguments from a name that does not exist.
  const engine::OpInfo* op = cls->FindOp(opName, static_cast<int>(args.size()));
  if (!op) {
    if (cls->HasOp(opName))
      return {false, false, text + " takes no " + std::to_string(args.size()) + " arguments"};
    return {false, false, "no operation " + text};
  }
  if (!op->isStatic && !self)
    return {false, false, text + " is an instance operation: say which with \"on\""};

  // The boxes own the argument storage and pointers holds raw addresses into them for the invoker.
  // Moving a unique_ptr into the vector does not move its box, so the addresses stay valid, and
  // both vectors outlive the call.
  std::vector<std::unique_ptr<ValueBox>> boxes;
  std::vector<void*> pointers;
  engine::JsonReadContext ctx = ImmediateContext(name_);
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string why;
    auto box = ValueBox::Make(*op->argTypes[i], why);
    if (!box) return {false, false, "argument " + std::to_string(i + 1) + ": " + why};
    engine::ReadValue(*op->argTypes[i], box->Get(), args[i],
                      Location(stepNumber_, "args/" + std::to_string(i)), ctx);
    pointers.push_back(box->Get());
    boxes.push_back(std::move(box));
  }
  // Stays null for an operation without a result; the invoker is then given a null result pointer.
  std::unique_ptr<ValueBox> result;
  if (op->resultType) {
    std::string why;
    result = ValueBox::Make(*op->resultType, why);
    if (!result) return {false, false, "result: " + why};
  }
  op->invoke(self, pointers.data(), result ? result->Get() : nullptr);

  // Checked after the invoke, so the operation's effects remain even when the result does not
  // match. Here the comparison keys sit inside "expectResult", unlike in the other expectations.
  if (step.contains("expectResult")) {
    if (!op->resultType) return {false, false, text + " returns nothing"};
    Json actual = engine::WriteValue(*op->resultType, result->Get());
    std::string why;
    if (!MatchExpectation(actual, step["expectResult"], why)) return {false, false, text + " result: " + why};
  }
  return {};
}

// The condition is tested before any frame runs, so one that already holds costs no frames, and it
// is tested again before the limit or timeout is reported, so success on the last frame still
// counts.
bool ScenarioSession::FramesUntil(const std::function<bool()>& done, double timeout, const std::string& what,
                                  std::string& why) {
  const double start = engine::World::Current().GetClock().realTime;
  while (true) {
    if (done()) return true;
    if (limitHit_) {
      why = "the scenario ran past " + std::to_string(kScenarioFrameLimit) + " frames " + what;
      return false;
    }
    // Timeouts are in real time, so they still work when game time stands still. The slack of 1e-9
    // absorbs rounding in the summed frame times: an elapsed 0.0999999999999 counts as 0.1.
    if (timeout >= 0 && engine::World::Current().GetClock().realTime - start >= timeout - 1e-9) {
      why = "timed out after " + Show(timeout) + " s " + what;
      return false;
    }
    Frame();
  }
}

// A linear scan from an index into the recorded raises. Null args accept any raise of that name.
bool ScenarioSession::EventSeenSince(std::size_t from, const std::string& name, const Json* args) const {
  for (std::size_t i = from; i < raises_.size(); ++i) {
    if (raises_[i].name == name && (!args || ArgsMatch(raises_[i].args, *args))) return true;
  }
  return false;
}

// Exactly one form is used, the first present in the order tested here. Every failure returned
// from this method stops the scenario, since the steps after a wait assume that it ended.
ScenarioSession::StepResult ScenarioSession::Wait(const Json& step) {
  const Json& w = step["wait"];
  if (!w.is_object()) return {false, true, "'wait' needs an object"};
  engine::Clock& clock = engine::World::Current().GetClock();
  // -1 means no timeout. The frames and realSeconds forms pass -1 themselves, so a "timeout"
  // beside them has no effect; the frame limit still bounds them.
  double timeout = w.contains("timeout") ? w["timeout"].get<double>() : -1;
  std::string why;
  bool ok = true;
  if (w.contains("frames")) {
    // The upper bound keeps framesRun_ + n below from overflowing.
    const std::optional<std::int64_t> frames = engine::WholeNumber(w["frames"], 0, INT64_MAX / 4);
    if (!frames) return {false, true, "'frames' needs a whole number of frames, 0 or more"};
    const long long n = *frames;
    // The end is fixed once, when the lambda is made: at 30 frames run, waiting for 5 ends at 35.
    // Zero frames returns at once.
    ok = FramesUntil([&, end = framesRun_ + n] { return framesRun_ >= end; }, -1, "waiting for frames", why);
  } else if (w.contains("seconds")) {
    // Game time may not advance with each frame, so without a timeout this can run on to the frame
    // limit.
    double end = clock.gameTime + w["seconds"].get<double>() - 1e-9;
    ok = FramesUntil([&] { return clock.gameTime >= end; }, timeout, "waiting for game time", why);
  } else if (w.contains("realSeconds")) {
    double end = clock.realTime + w["realSeconds"].get<double>() - 1e-9;
    ok = FramesUntil([&] { return clock.realTime >= end; }, -1, "waiting for real time", why);
  } else if (w.contains("event")) {
    if (!w["event"].is_string()) return {false, true, "'event' needs an event name"};
    const std::string name = w["event"];
    const Json* args = w.contains("args") ? &w["args"] : nullptr;
    // Starts from the end of the last wait or input step, so an event raised by a "call" in
    // between satisfies the wait without running a frame.
    std::size_t from = lastWaitEnd_;
    ok = FramesUntil([&] { return EventSeenSince(from, name, args); }, timeout, "waiting for event " + name,
                     why);
  } else if (w.contains("until")) {
    if (!w["until"].is_string()) return {false, true, "'until' needs a field path"};
    std::string lastWhy;
    // The path is resolved afresh on each test, since the object may appear or vanish while frames
    // run; not found simply means not yet. The latest reason is kept for the failure message.
    auto done = [&] {
      engine::FieldTarget target = FindField(w["until"], lastWhy);
      if (!target.type) return false;
      return MatchExpectation(engine::WriteValue(*target.type, target.value), w, lastWhy);
    };
    ok = FramesUntil(done, timeout, "waiting until " + w["until"].get<std::string>(), why);
    if (!ok) why += " (last: " + lastWhy + ")";
  } else {
    return {false, true, "'wait' needs frames, seconds, realSeconds, event or until"};
  }
  // Any form of wait uses up all raises so far, including those raised after the match in the same
  // frame. Waiting twice for one event therefore needs a new raise after the first wait.
  lastWaitEnd_ = raises_.size();
  if (!ok) return {false, true, why};
  return {};
}

// Turns a step into synthetic input events and runs the frames that consume them. Each press and
// its release are sent with a frame between, so the world sees both states rather than one
// cancelled pair.
ScenarioSession::StepResult ScenarioSession::Input(const Json& step, const std::string& kind) {
  using engine::InputEvent;
  const bool touch = step.value("touch", false);
  // Gives a position in screen coordinates, either as written or by projecting a world point with
  // the scenario's screen size. The projection hook may be absent or find no camera; both end in
  // the same message.
  auto point = [&](const Json& spec, engine::Vec2& out, std::string& why) -> bool {
    if (spec.is_object() && spec.contains("screen") && spec["screen"].is_array() &&
        spec["screen"].size() == 2) {
      const auto x = engine::FloatNumber(spec["screen"][0]), y = engine::FloatNumber(spec["screen"][1]);
      if (!x || !y) {
        why = "a screen point needs two numbers";
        return false;
      }
      out = {*x, *y};
      return true;
    }
    if (spec.is_object() && spec.contains("world") && spec["world"].is_array() && spec["world"].size() == 3) {
      const auto x = engine::FloatNumber(spec["world"][0]), y = engine::FloatNumber(spec["world"][1]),
                 z = engine::FloatNumber(spec["world"][2]);
      if (!x || !y || !z) {
        why = "a world point needs three numbers";
        return false;
      }
      engine::Vec3 world{*x, *y, *z};
      auto screen = InputHooks().worldToScreen ? InputHooks().worldToScreen(world, screen_) : std::nullopt;
      if (!screen) {
        why = "a world point needs a main camera to project through";
        return false;
      }
      out = *screen;
      return true;
    }
    why = "expected {\"screen\": [x, y]} or {\"world\": [x, y, z]}";
    return false;
  };
  // One call describes both devices. In touch mode only touchType matters; in mouse mode it is
  // ignored, and button chooses between a button change and a plain move.
  auto pointer = [&](InputEvent::Type touchType, bool down, engine::Vec2 at, bool button) {
    InputEvent e;
    e.position = at;
    if (touch) {
      e.type = touchType;
      e.touch = 0;
    } else if (button) {
      e.type = InputEvent::Type::MouseButton;
      e.button = 0;
      e.down = down;
    } else {
      e.type = InputEvent::Type::MouseMove;
    }
    input_.Send(e);
  };
  auto press = [&](engine::Vec2 at) {
    // The mouse is moved to the point before the button goes down, so the cursor is already there.
    // A finger has no position before it touches.
    if (!touch) pointer(InputEvent::Type::MouseMove, false, at, false);
    pointer(InputEvent::Type::TouchDown, true, at, true);
  };
  auto release = [&](engine::Vec2 at) { pointer(InputEvent::Type::TouchUp, false, at, true); };
  auto keyEvent = [&](engine::Key key, bool down) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = key;
    e.down = down;
    input_.Send(e);
  };

  std::string why;
  if (kind == "tap" || kind == "click") {
    engine::Vec2 at;
    if (kind == "tap") {
      if (!point(step["tap"], at, why)) return {false, false, why};
    } else {
      if (!step["click"].is_string()) return {false, false, "'click' needs an interface object path"};
      auto centre =
          InputHooks().interfaceCentre ? InputHooks().interfaceCentre(step["click"], why) : std::nullopt;
      if (!centre) {
        if (why.empty()) why = "clicking needs the canvas interface, which this build lacks";
        return {false, false, why};
      }
      at = *centre;
    }
    press(at);
    Frame();
    release(at);
    Frame();
  } else if (kind == "drag") {
    const Json& d = step["drag"];
    engine::Vec2 from, to;
    if (!d.is_object() || !d.contains("from") || !d.contains("to"))
      return {false, false, "'drag' needs from and to"};
    if (!point(d["from"], from, why) || !point(d["to"], to, why)) return {false, false, why};
    // At least one step, which keeps the division below from dividing by zero. The default of 10
    // makes 12 frames in all: one after the press, ten moves, one after the release.
    int frames = std::max(1, d.value("frames", 10));
    press(from);
    Frame();
    for (int i = 1; i <= frames; ++i) {
      // Starts at 1/frames and ends at exactly 1, so with 4 frames the pointer is at 0.25, 0.5,
      // 0.75 and then on the end point before the release.
      float t = static_cast<float>(i) / static_cast<float>(frames);
      pointer(InputEvent::Type::TouchMove, false, from + (to - from) * t, false);
      Frame();
    }
    release(to);
    Frame();
  } else {
    const Json& name = step[kind];
    if (!name.is_string()) return {false, false, "'" + kind + "' needs a key name"};
    engine::Key key = ScenarioKeyFromName(name.get<std::string>());
    if (key == engine::Key::None) return {false, false, "unknown key '" + name.get<std::string>() + "'"};
    // A "key" step is held for one frame, and "hold" for its "frames", at least one. One more
    // frame runs after the release in both cases.
    int frames = kind == "hold" ? std::max(1, step.value("frames", 1)) : 1;
    keyEvent(key, true);
    for (int i = 0; i < frames; ++i) Frame();
    keyEvent(key, false);
    Frame();
  }
  // Raises during the input's own frames count as seen, so a following wait looks only for later
  // ones. An expectEvent still finds them, because it keeps its own window.
  lastWaitEnd_ = raises_.size();
  // Frame does nothing once the limit is reached, so without this check a tap or drag cut short
  // would pass as done.
  if (limitHit_)
    return {false, true, "the scenario ran past " + std::to_string(kScenarioFrameLimit) + " frames"};
  return {};
}

// Each event name has its own window, which starts at the first recorded raise and is shared by
// expectEvent and expectNoEvent. If an event was raised twice, the first check sees 2 and a second
// check right after it sees none.
ScenarioSession::StepResult ScenarioSession::ExpectEvent(const Json& step, bool none) {
  const Json& nameJson = step[none ? "expectNoEvent" : "expectEvent"];
  if (!nameJson.is_string()) return {false, false, "needs an event name"};
  const std::string name = nameJson;
  const Json* args = step.contains("args") ? &step["args"] : nullptr;
  std::size_t& from = eventWindows_[name];
  long long matching = 0, raised = 0;
  Json seen = Json::array();
  for (std::size_t i = from; i < raises_.size(); ++i) {
    if (raises_[i].name != name) continue;
    ++raised;
    // Only the first five argument lists are kept, to bound the message; raised still counts them
    // all.
    if (seen.size() < 5) seen.push_back(raises_[i].args);
    if (!args || ArgsMatch(raises_[i].args, *args)) ++matching;
  }
  // Writes through the reference into eventWindows_, before the verdict, so a failed check also
  // uses up its raises, and so do raises whose args did not match.
  from = raises_.size();
  std::string what = name + (args ? " with args " + Show(*args) : "");
  auto seenText = [&] {
    return std::to_string(raised) + " raise(s) of " + name + (raised ? ", args " + Show(seen) : "");
  };
  if (none) {
    if (matching != 0) return {false, false, "expected no " + what + ", saw " + seenText()};
    return {};
  }
  // With "count" the number must be exact, and 0 asks for no match at all. Without it, one or more
  // will do.
  if (step.contains("count")) {
    const std::optional<std::int64_t> count = engine::WholeNumber(step["count"], 0, INT64_MAX);
    if (!count) return {false, false, "'count' needs a whole number, 0 or more"};
    const long long want = *count;
    if (matching != want)
      return {false, false,
              "expected " + std::to_string(want) + " of " + what + ", saw " + std::to_string(matching) +
                  " matching of " + seenText()};
    return {};
  }
  if (matching == 0) return {false, false, "expected " + what + ", saw " + seenText()};
  return {};
}

// Works like ExpectEvent, but on log lines whose whole text is equal, not on parts of a line.
ScenarioSession::StepResult ScenarioSession::ExpectLog(const Json& step, bool none) {
  const Json& textJson = step[none ? "expectNoLog" : "expectLog"];
  if (!textJson.is_string()) return {false, false, "needs the exact log text"};
  const std::string text = textJson;
  std::optional<engine::LogLevel> level;
  if (step.contains("level")) {
    std::string l = step["level"].get<std::string>();
    if (l == "info")
      level = engine::LogLevel::Info;
    else if (l == "warning")
      level = engine::LogLevel::Warning;
    else if (l == "error")
      level = engine::LogLevel::Error;
    else
      return {false, false, "level must be info, warning or error"};
  }
  // The window belongs to the text alone, not to the level. A check for warnings therefore also
  // uses up the same text logged as an error.
  std::size_t& from = logWindows_[text];
  long long matching = 0;
  for (std::size_t i = from; i < logs_.size(); ++i) {
    if (logs_[i].text == text && (!level || logs_[i].level == *level)) ++matching;
  }
  from = logs_.size();
  if (none) {
    if (matching)
      return {false, false, "expected no log line \"" + text + "\", saw " + std::to_string(matching)};
    return {};
  }
  const std::optional<std::int64_t> count =
      step.contains("count") ? engine::WholeNumber(step["count"], 0, INT64_MAX) : std::nullopt;
  if (step.contains("count") && !count) return {false, false, "'count' needs a whole number, 0 or more"};
  // An exact match when "count" is given, otherwise at least one line.
  if (count ? matching != *count : matching == 0) {
    std::string why = "expected log line \"" + text + "\"" +
                      (level ? std::string(" at ") + engine::LogLevelName(*level) : "") +
                      (step.contains("count") ? " " + Show(step["count"]) + " time(s)" : "") + ", saw " +
                      std::to_string(matching);
    // The last line recorded, whatever its text, is added as a hint to what was logged instead.
    if (!logs_.empty()) why += "; last line: \"" + logs_.back().text + "\"";
    return {false, false, why};
  }
  return {};
}

// Clock steps act and return early. The remaining kinds read one value into actual and share the
// comparison at the end, with the step itself as the expectation.
ScenarioSession::StepResult ScenarioSession::Store(const Json& step, const std::string& kind) {
  StoreHooks& stores = Stores();
  const Json& arg = step[kind];
  Json actual;
  if (kind == "expectPref" && !stores.available) {
    if (!arg.is_string()) return {false, false, "needs a preference key"};
    const std::string key = arg;
    // A missing key reads as JSON null, which keeps it distinct from a stored 0.
    actual = engine::Preferences::HasKey(key) ? Json(engine::Preferences::GetInt(key, 0)) : Json(nullptr);
  } else if (!stores.available) {
    return {false, false, "'" + kind + "' needs the platform stores, which this build lacks"};
  } else if (kind == "setClock") {
    if (!arg.is_string()) return {false, false, "needs a date-time text"};
    if (auto error = stores.setClock(arg)) return {false, false, *error};
    return {};
  } else if (kind == "advanceClock") {
    if (!arg.is_object()) return {false, false, "needs {\"minutes\": n} (or days, hours, seconds)"};
    // All units add up to minutes: 1 day, 2 hours, 30 minutes and 30 seconds give 1440 + 120 + 30
    // + 0.5 = 1590.5. Absent units count as 0.
    double minutes = arg.value("days", 0.0) * 1440 + arg.value("hours", 0.0) * 60 +
                     arg.value("minutes", 0.0) + arg.value("seconds", 0.0) / 60;
    // Written as a negated comparison so that NaN fails as well. Negative amounts within the bound
    // are passed on.
    if (!(std::fabs(minutes) <= 1e9)) return {false, false, "needs an amount of time within 1e9 minutes"};
    stores.advanceClock(minutes);
    return {};
  } else if (kind == "expectLevelFlag") {
    if (!arg.is_array() || arg.size() != 2 || !arg[0].is_string() || !arg[1].is_string())
      return {false, false, "needs [level, flag]"};
    actual = stores.readLevelFlag(arg[0], arg[1]);
  } else {
    // Only the four kinds keyed by a single string get this far, so exactly one of these lines
    // sets actual.
    if (!arg.is_string()) return {false, false, "needs a key"};
    if (kind == "expectSave") actual = stores.readSave(arg);
    if (kind == "expectCurrency") actual = stores.readCurrency(arg);
    if (kind == "expectPlayerData") actual = stores.readPlayerData(arg);
    if (kind == "expectPref") actual = stores.readPref(arg);
  }
  std::string why;
  if (!MatchExpectation(actual, step, why)) return {false, false, Show(arg) + ": " + why};
  return {};
}

}  // namespace garrison
