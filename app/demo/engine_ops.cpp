// Engine operations scenarios can call ("Time.SetTimeScale", "SceneManager.Load", ...): each
// class carries only static operations and is never placed on an object.
#include <string>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/event_trace.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace demo::ops {

/// The clock: time scale and readings.
class Time : public engine::Component {
  GARRISON_CLASS(Time, engine::Component)
 public:
  // The engine:: qualifier matters: inside this class plain Time means the wrapper itself, so
  // without it the call would recurse without end. The other classes below share names with their
  // engine counterparts and need it for the same reason.
  static void SetTimeScale(double scale) { engine::Time::SetTimeScale(scale); }
  static double TimeScale() { return engine::Time::TimeScale(); }
  static double GameTime() { return engine::Time::GameTime(); }
  static double RealTime() { return engine::Time::RealTime(); }
  // The engine's count is converted to int, so the result is faithful only while the count fits
  // that type.
  static int FrameCount() { return static_cast<int>(engine::Time::FrameCount()); }
};

// The strings are the names scenarios use after the class name, so changing one breaks its
// callers, while renaming the C++ method behind it does not.
GARRISON_REGISTER(Time) {
  r.StaticOp("SetTimeScale", &Time::SetTimeScale);
  r.StaticOp("TimeScale", &Time::TimeScale);
  r.StaticOp("GameTime", &Time::GameTime);
  r.StaticOp("RealTime", &Time::RealTime);
  r.StaticOp("FrameCount", &Time::FrameCount);
}

/// Scene loading by name.
class SceneManager : public engine::Component {
  GARRISON_CLASS(SceneManager, engine::Component)
 public:
  static void Load(const std::string& name) { engine::SceneManager::Load(name); }
  static void LoadAdditive(const std::string& name) {
    // Only the load mode differs from Load. It has its own name because Load takes just the scene
    // name and so gives a caller no way to pass a mode.
    engine::SceneManager::Load(name, engine::LoadMode::Additive);
  }
  static std::string ActiveSceneName() { return engine::SceneManager::ActiveSceneName(); }
};

GARRISON_REGISTER(SceneManager) {
  r.StaticOp("Load", &SceneManager::Load);
  r.StaticOp("LoadAdditive", &SceneManager::LoadAdditive);
  r.StaticOp("ActiveSceneName", &SceneManager::ActiveSceneName);
}

/// Log lines.
class Log : public engine::Component {
  GARRISON_CLASS(Log, engine::Component)
 public:
  static void Info(const std::string& text) { engine::Log::Info(text); }
  static void Warning(const std::string& text) { engine::Log::Warning(text); }
  static void Error(const std::string& text) { engine::Log::Error(text); }
};

GARRISON_REGISTER(Log) {
  r.StaticOp("Info", &Log::Info);
  r.StaticOp("Warning", &Log::Warning);
  r.StaticOp("Error", &Log::Error);
}

/// The game's random source.
class Random : public engine::Component {
  GARRISON_CLASS(Random, engine::Component)
 public:
  static float Value() { return engine::Random::Value(); }
  static float Range(float a, float b) { return engine::Random::Range(a, b); }
  // Kept under a different name from Range so that taking the address of either method for
  // registration stays unambiguous. Whether b itself can come up is decided by the engine's
  // function.
  static int RangeInt(int a, int b) { return engine::Random::Range(a, b); }
};

GARRISON_REGISTER(Random) {
  r.StaticOp("Value", &Random::Value);
  r.StaticOp("Range", &Random::Range);
  r.StaticOp("RangeInt", &Random::RangeInt);
}

/// Raises an event by name, with no argument or one number (two overloads by argument count).
class EventTrace : public engine::Component {
  GARRISON_CLASS(EventTrace, engine::Component)
 public:
  static void Raise(const std::string& name) { engine::EventTrace::Raise(name); }
  static void RaiseWith(const std::string& name, double value) {
    // The number travels as a one-element argument array, so a value of 2.5 is raised with [2.5].
    engine::EventTrace::Raise(name, engine::Json::array({value}));
  }
};

GARRISON_REGISTER(EventTrace) {
  r.StaticOp("Raise", &EventTrace::Raise);
  // Both entries share one name on purpose. The C++ methods are named apart so that each address
  // can be taken without a cast.
  r.StaticOp("Raise", &EventTrace::RaiseWith);
}

/// Application services: whether the game asked to quit.
class Application : public engine::Component {
  GARRISON_CLASS(Application, engine::Component)
 public:
  static bool QuitRequested() { return engine::Application::QuitRequested(); }
};

GARRISON_REGISTER(Application) { r.StaticOp("QuitRequested", &Application::QuitRequested); }

}  // namespace demo::ops
