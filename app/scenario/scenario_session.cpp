#include "app/scenario/scenario_session.h"

#include <cmath>

#include "app/scenario/scenario_paths.h"
#include "app/scenario/store_hooks.h"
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
    "keyDown",
    "keyUp",
    "press",
    "release",
    "move",
    "wheel",
    "fingers",
    "pinch",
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

bool IsInputStep(const std::string& kind) {
  for (const char* k : {"tap", "drag", "key", "hold", "click", "keyDown", "keyUp", "press", "release", "move",
                        "wheel", "fingers", "pinch"})
    if (kind == k) return true;
  return false;
}

std::string Location(int step, const std::string& key) {
  return "/steps/" + std::to_string(step - 1) + "/" + key;
}

}  // namespace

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

ScenarioSession::~ScenarioSession() {
  engine::EventTrace::RemoveObserver(observer_);
  engine::Log::RemoveSink(sink_);
}

void ScenarioSession::Fail(const std::string& what) { failures_.push_back(name_ + ": " + what); }

bool ScenarioSession::ApplySetup() {
  const Json& s = scenario_;
  if (s.contains("seed")) {
    if (!s["seed"].is_number_integer()) {
      Fail("set-up: 'seed' must be an integer");
      return false;
    }
    engine::Random::Seed(s["seed"].get<std::uint64_t>());
  }
  if (s.contains("screen")) {
    const Json& screen = s["screen"];
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number() || !screen[1].is_number()) {
      Fail("set-up: 'screen' must be [width, height]");
      return false;
    }
    screen_ = {screen[0].get<float>(), screen[1].get<float>()};
  }
  engine::Screen::SetSize(static_cast<int>(screen_.x), static_cast<int>(screen_.y));
  StoreHooks& stores = Stores();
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
        if (!it.value().is_number_integer()) {
          Fail("set-up: prefs '" + it.key() + "' must be an integer");
          return false;
        }
        engine::Preferences::SetInt(it.key(), it.value().get<int>());
      }
    }
  }
  drawBaseline_ = 0;
  return true;
}

void ScenarioSession::Frame() {
  if (framesRun_ >= kScenarioFrameLimit) {
    limitHit_ = true;
    return;
  }
  frame_();
  ++framesRun_;
  if (Stores().available && Stores().advanceClockSeconds) Stores().advanceClockSeconds(frameTime_);
}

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
        for (const char* k : kStepKinds)
          if (steps[i].contains(k)) {
            kind = k;
            break;
          }
      }
      Fail("step " + std::to_string(stepNumber_) + (kind.empty() ? "" : " (" + kind + ")") + ": " +
           result.why);
      if (result.stop) break;
    }
  }
  return failures_.empty();
}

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
    if (IsInputStep(kind)) return Input(step, kind);
    if (kind == "random") {
      const Json& values = step["random"];
      std::vector<double> raw;
      if (!values.is_array()) return {false, false, "'random' must be a list of numbers in [0, 1]"};
      for (const Json& v : values) {
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
          return {false, false, "'random' must be a list of numbers in [0, 1]"};
        raw.push_back(v.get<double>());
      }
      engine::Random::Script(std::move(raw));
      drawBaseline_ = engine::Random::DrawCount();
      return {};
    }
    if (kind == "expectDraws") {
      std::uint64_t draws = engine::Random::DrawCount() - drawBaseline_;
      drawBaseline_ = engine::Random::DrawCount();
      if (!JsonEquals(Json(draws), step["expectDraws"]))
        return {false, false,
                "expected " + Show(step["expectDraws"]) + " draws, saw " + std::to_string(draws)};
      return {};
    }
    if (kind == "expectEvent" || kind == "expectNoEvent") return ExpectEvent(step, kind == "expectNoEvent");
    if (kind == "expectLog" || kind == "expectNoLog") return ExpectLog(step, kind == "expectNoLog");
    if (!kind.empty()) return Store(step, kind);
  } catch (const engine::ContentException& e) {
    return {false, false, e.error.location + ": " + e.error.message};
  } catch (const Json::exception& e) {
    return {false, false, std::string("malformed step: ") + e.what()};
  }
  return {false, true, "unknown step " + Show(step)};
}

ScenarioSession::StepResult ScenarioSession::Set(const Json& step) {
  if (!step["set"].is_string()) return {false, false, "'set' needs a field path"};
  if (!step.contains("value")) return {false, false, "'set' needs a 'value'"};
  std::string why;
  PathValue target = FindValue(step["set"], why);
  if (!target) return {false, false, why};
  engine::JsonReadContext ctx = ImmediateContext(name_);
  WritePathValue(target, step["value"], Location(stepNumber_, "value"), ctx);
  return {};
}

ScenarioSession::StepResult ScenarioSession::Expect(const Json& step) {
  if (!step["expect"].is_string()) return {false, false, "'expect' needs a field path"};
  std::string why;
  PathValue target = FindValue(step["expect"], why);
  if (!target) return {false, false, why};
  Json actual = engine::WriteValue(*target.type, target.value);
  if (!MatchExpectation(actual, step, why))
    return {false, false, step["expect"].get<std::string>() + ": " + why};
  return {};
}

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
  const engine::FieldInfo* destroyed = cls->type.FindField("destroyed");
  if (destroyed && destroyed->type->kind != engine::TypeKind::Bool) destroyed = nullptr;
  std::size_t count = 0;
  for (Component* c : found) {
    if (name && c->Object().Name() != *name) continue;
    // A unit that is dying still exists until its object goes, but no longer counts.
    if (destroyed && *static_cast<bool*>(destroyed->access(c))) continue;
    ++count;
  }
  std::string why;
  if (!MatchExpectation(Json(count), step, why)) return {false, false, "count of " + Show(spec) + ": " + why};
  return {};
}

namespace {

// What an instance operation runs on: a component, or a record (in place by its path, or a
// scratch record written inline in the step).
struct CallSelf {
  const engine::TypeInfo* type = nullptr;  // the record, or the component's most derived class
  void* self = nullptr;
  std::shared_ptr<void> scratch;
};

std::string FindCallSelf(const Json& on, const engine::ClassInfo* cls, const engine::TypeInfo* record,
                         const std::string& location, engine::JsonReadContext& ctx, CallSelf& out) {
  std::string why;
  if (cls) {
    if (!on.is_string()) return "'on' needs \"Path#Component\"";
    Component* component = FindComponent(on, why);
    if (!component) return why;
    if (!component->Class().IsA(*cls)) return "'" + on.get<std::string>() + "' is not a " + cls->name;
    out = {&component->Class().type, component};  // the most derived class's operation
    return "";
  }
  if (on.is_object()) {
    auto scratch = record->make();
    out = {record, scratch.get(), scratch};
    engine::ReadValue(*record, out.self, on, location, ctx);
    return "";
  }
  if (!on.is_string()) return "'on' needs a field path to a " + record->name + " or the record itself";
  PathValue value = FindValue(on, why);
  if (!value) return why;
  void* self = value.value;
  const engine::TypeInfo* type = value.type;
  if (type->kind == engine::TypeKind::ValuePointer || type->kind == engine::TypeKind::Optional) {
    self = type->pointee(self);
    type = type->element;
    if (!self) return "'" + on.get<std::string>() + "' is null";
  }
  if (type != record) return "'" + on.get<std::string>() + "' is a " + type->name + ", not a " + record->name;
  out = {record, self};
  return "";
}

// An argument of a call: written as values are; {"field": path} for the value at a field path
// (the field itself, so an operation taking it by reference or pointer works on it); an event
// name for a callback, which raises that event with the callback's arguments.
std::shared_ptr<void> ReadArgument(const engine::TypeInfo& type, const Json& json,
                                   const std::string& location, engine::JsonReadContext& ctx,
                                   std::string& why) {
  if (!type.make) {
    why = "a " + type.name + " cannot be written in a scenario";
    return nullptr;
  }
  std::shared_ptr<void> value = type.make();
  if (type.kind == engine::TypeKind::Callback) {
    if (!json.is_string()) {
      why = "a callback is written as the name of the event it raises";
      return nullptr;
    }
    type.bindCallback(value.get(),
                      [event = json.get<std::string>()](const engine::TypeInfo* const* types,
                                                        const void* const* values, std::size_t n) {
                        Json args = Json::array();
                        for (std::size_t i = 0; i < n; ++i)
                          args.push_back(engine::WriteValue(*types[i], values[i]));
                        engine::EventTrace::Raise(event, args);
                      });
    return value;
  }
  if (json.is_object() && json.size() == 1 && json.contains("field") && json["field"].is_string()) {
    PathValue field = FindValue(json["field"], why);
    if (!field) return nullptr;
    if (type.kind == engine::TypeKind::ValuePointer && field.type == type.element) {
      type.setPointee(value.get(), field.value);
      return std::shared_ptr<void>(
          std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(value, field.copy),
          value.get());
    }
    if (field.type != &type) {
      why = "'" + json["field"].get<std::string>() + "' is a " + field.type->name + ", not a " + type.name;
      return nullptr;
    }
    // The field itself, so an operation taking it by reference works on it.
    if (!field.copy) return std::shared_ptr<void>(std::shared_ptr<void>(), field.value);
    type.assign(value.get(), field.value);
    return value;
  }
  engine::ReadValue(type, value.get(), json, location, ctx);
  return value;
}

}  // namespace

ScenarioSession::StepResult ScenarioSession::Call(const Json& step) {
  if (!step["call"].is_string()) return {false, false, "'call' needs \"Class.Operation\""};
  const std::string text = step["call"];
  auto dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
    return {false, false, "'call' needs \"Class.Operation\", saw '" + text + "'"};
  const std::string className = text.substr(0, dot), opName = text.substr(dot + 1);
  const engine::ClassInfo* cls = engine::Registry::Find(className);
  const engine::TypeInfo* record = cls ? nullptr : engine::Registry::FindRecord(className);
  if (!cls && !record) return {false, false, "unknown class '" + className + "'"};

  engine::JsonReadContext ctx = ImmediateContext(name_);
  CallSelf self{cls ? &cls->type : record};
  if (step.contains("on")) {
    std::string why = FindCallSelf(step["on"], cls, record, Location(stepNumber_, "on"), ctx, self);
    if (!why.empty()) return {false, false, why};
    if (self.scratch) keptArguments_.push_back(self.scratch);
  }
  Json args = step.contains("args") ? step["args"] : Json::array();
  if (!args.is_array()) return {false, false, "'args' must be a list"};
  const engine::OpInfo* op = self.type->FindOp(opName, static_cast<int>(args.size()));
  if (!op) {
    if (self.type->HasOp(opName))
      return {false, false, text + " takes no " + std::to_string(args.size()) + " arguments"};
    return {false, false, "no operation " + text};
  }
  if (!op->isStatic && !self.self)
    return {false, false, text + " is an instance operation: say which with \"on\""};

  std::vector<void*> pointers;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string why;
    std::shared_ptr<void> value =
        ReadArgument(op->ArgType(i), args[i], Location(stepNumber_, "args/" + std::to_string(i)), ctx, why);
    if (!value) return {false, false, "argument " + std::to_string(i + 1) + ": " + why};
    pointers.push_back(value.get());
    // Kept for the whole scenario: a search may hold on to what it was given.
    keptArguments_.push_back(std::move(value));
  }
  std::shared_ptr<void> result;
  const engine::TypeInfo* resultType = op->ResultType();
  if (resultType) {
    if (!resultType->make)
      return {false, false, "result: a " + resultType->name + " cannot be kept in a scenario"};
    result = resultType->make();
  }
  op->invoke(self.self, pointers.data(), result.get());

  if (step.contains("expectResult")) {
    if (!resultType) return {false, false, text + " returns nothing"};
    Json actual = engine::WriteValue(*resultType, result.get());
    std::string why;
    if (!MatchExpectation(actual, step["expectResult"], why)) return {false, false, text + " result: " + why};
  }
  if (step.contains("expectOn")) {
    // Fields of what the operation ran on, as it left them.
    const Json& checks = step["expectOn"];
    if (!checks.is_object() || !self.self)
      return {false, false, "'expectOn' needs {\"field\": expectation} and an \"on\""};
    for (auto it = checks.begin(); it != checks.end(); ++it) {
      std::string why;
      engine::FieldTarget field = engine::ResolveFields({self.type, self.self}, it.key(), why);
      if (!field.type) return {false, false, why};
      if (!MatchExpectation(engine::WriteValue(*field.type, field.value), it.value(), why))
        return {false, false, text + " left " + it.key() + ": " + why};
    }
  }
  return {};
}

bool ScenarioSession::FramesUntil(const std::function<bool()>& done, double timeout, const std::string& what,
                                  std::string& why) {
  const double start = engine::World::Current().GetClock().realTime;
  while (true) {
    if (done()) return true;
    if (limitHit_) {
      why = "the scenario ran past " + std::to_string(kScenarioFrameLimit) + " frames " + what;
      return false;
    }
    if (timeout >= 0 && engine::World::Current().GetClock().realTime - start >= timeout - 1e-9) {
      why = "timed out after " + Show(timeout) + " s " + what;
      return false;
    }
    Frame();
  }
}

bool ScenarioSession::EventSeenSince(std::size_t from, const std::string& name, const Json* args) const {
  for (std::size_t i = from; i < raises_.size(); ++i) {
    if (raises_[i].name == name && (!args || ArgsMatch(raises_[i].args, *args))) return true;
  }
  return false;
}

ScenarioSession::StepResult ScenarioSession::Wait(const Json& step) {
  const Json& w = step["wait"];
  if (!w.is_object()) return {false, true, "'wait' needs an object"};
  engine::Clock& clock = engine::World::Current().GetClock();
  double timeout = w.contains("timeout") ? w["timeout"].get<double>() : -1;
  std::string why;
  bool ok = true;
  if (w.contains("frames")) {
    long long n = w["frames"].get<long long>();
    ok = FramesUntil([&, end = framesRun_ + n] { return framesRun_ >= end; }, -1, "waiting for frames", why);
  } else if (w.contains("seconds")) {
    double end = clock.gameTime + w["seconds"].get<double>() - 1e-9;
    ok = FramesUntil([&] { return clock.gameTime >= end; }, timeout, "waiting for game time", why);
  } else if (w.contains("realSeconds")) {
    double end = clock.realTime + w["realSeconds"].get<double>() - 1e-9;
    ok = FramesUntil([&] { return clock.realTime >= end; }, -1, "waiting for real time", why);
  } else if (w.contains("event")) {
    if (!w["event"].is_string()) return {false, true, "'event' needs an event name"};
    const std::string name = w["event"];
    const Json* args = w.contains("args") ? &w["args"] : nullptr;
    std::size_t from = lastWaitEnd_;
    ok = FramesUntil([&] { return EventSeenSince(from, name, args); }, timeout, "waiting for event " + name,
                     why);
  } else if (w.contains("until")) {
    if (!w["until"].is_string()) return {false, true, "'until' needs a field path"};
    std::string lastWhy;
    auto done = [&] {
      PathValue target = FindValue(w["until"], lastWhy);
      if (!target) return false;
      return MatchExpectation(engine::WriteValue(*target.type, target.value), w, lastWhy);
    };
    ok = FramesUntil(done, timeout, "waiting until " + w["until"].get<std::string>(), why);
    if (!ok) why += " (last: " + lastWhy + ")";
  } else {
    return {false, true, "'wait' needs frames, seconds, realSeconds, event or until"};
  }
  lastWaitEnd_ = raises_.size();
  if (!ok) return {false, true, why};
  return {};
}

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
    if (seen.size() < 5) seen.push_back(raises_[i].args);
    if (!args || ArgsMatch(raises_[i].args, *args)) ++matching;
  }
  from = raises_.size();
  std::string what = name + (args ? " with args " + Show(*args) : "");
  auto seenText = [&] {
    return std::to_string(raised) + " raise(s) of " + name + (raised ? ", args " + Show(seen) : "");
  };
  if (none) {
    if (matching != 0) return {false, false, "expected no " + what + ", saw " + seenText()};
    return {};
  }
  if (step.contains("count")) {
    long long want = step["count"].get<long long>();
    if (matching != want)
      return {false, false,
              "expected " + std::to_string(want) + " of " + what + ", saw " + std::to_string(matching) +
                  " matching of " + seenText()};
    return {};
  }
  if (matching == 0) return {false, false, "expected " + what + ", saw " + seenText()};
  return {};
}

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
  if (step.contains("count") ? matching != step["count"].get<long long>() : matching == 0) {
    std::string why = "expected log line \"" + text + "\"" +
                      (level ? std::string(" at ") + engine::LogLevelName(*level) : "") +
                      (step.contains("count") ? " " + Show(step["count"]) + " time(s)" : "") + ", saw " +
                      std::to_string(matching);
    if (!logs_.empty()) why += "; last line: \"" + logs_.back().text + "\"";
    return {false, false, why};
  }
  return {};
}

ScenarioSession::StepResult ScenarioSession::Store(const Json& step, const std::string& kind) {
  StoreHooks& stores = Stores();
  const Json& arg = step[kind];
  Json actual;
  if (kind == "expectPref" && !stores.available) {
    if (!arg.is_string()) return {false, false, "needs a preference key"};
    const std::string key = arg;
    actual = engine::Preferences::HasKey(key) ? Json(engine::Preferences::GetInt(key, 0)) : Json(nullptr);
  } else if (!stores.available) {
    return {false, false, "'" + kind + "' needs the platform stores, which this build lacks"};
  } else if (kind == "setClock") {
    if (!arg.is_string()) return {false, false, "needs a date-time text"};
    if (auto error = stores.setClock(arg)) return {false, false, *error};
    return {};
  } else if (kind == "advanceClock") {
    if (!arg.is_object()) return {false, false, "needs {\"minutes\": n} (or days, hours, seconds)"};
    double minutes = arg.value("days", 0.0) * 1440 + arg.value("hours", 0.0) * 60 +
                     arg.value("minutes", 0.0) + arg.value("seconds", 0.0) / 60;
    stores.advanceClock(minutes);
    return {};
  } else if (kind == "expectLevelFlag") {
    if (!arg.is_array() || arg.size() != 2 || !arg[0].is_string() || !arg[1].is_string())
      return {false, false, "needs [level, flag]"};
    actual = stores.readLevelFlag(arg[0], arg[1]);
  } else {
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
