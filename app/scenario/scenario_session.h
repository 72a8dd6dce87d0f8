#pragma once
// Runs a scenario's steps against the current world: records every event raise and log line,
// advances frames for waits and input, and collects a message per failed step.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/scenario_input.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace garrison {

/// A scenario fails once it has run this many frames in all.
inline constexpr std::int64_t kScenarioFrameLimit = 200000;

class ScenarioSession {
 public:
  /// `frame` runs one frame of the world (the session counts them and moves the platform clock).
  ScenarioSession(engine::Json scenario, std::string name, std::function<void()> frame, double frameTime);
  ~ScenarioSession();
  ScenarioSession(const ScenarioSession&) = delete;
  ScenarioSession& operator=(const ScenarioSession&) = delete;

  /// Seed, screen and store contents; false (a failure recorded) when the set-up is malformed.
  bool ApplySetup();
  /// One frame through the host.
  void Frame();
  /// Every step in order; false when any failed. Stops at a step that cannot go on (a wait that
  /// timed out, the frame limit, an unknown step).
  bool RunSteps();

  /// Records a failure not tied to a step (the scene failed to load).
  void Fail(const std::string& what);
  const std::vector<std::string>& Failures() const { return failures_; }
  const std::string& Name() const { return name_; }
  const ScenarioInput& Input() const { return input_; }
  std::int64_t FramesRun() const { return framesRun_; }

 private:
  struct Raise {
    std::string name;
    engine::Json args;
  };
  struct StepResult {
    bool ok = true;
    bool stop = false;  // the scenario cannot go on
    std::string why;
  };

  StepResult RunStep(const engine::Json& step);
  StepResult Set(const engine::Json& step);
  StepResult Expect(const engine::Json& step);
  StepResult ExpectCount(const engine::Json& step);
  StepResult Call(const engine::Json& step);
  StepResult Wait(const engine::Json& step);
  StepResult Input(const engine::Json& step, const std::string& kind);

  // Input steps (scenario_input_steps.cpp): a pointer is a finger or a mouse button.
  struct Pointer {
    bool finger = false;
    int id = 0;  // the finger, or the button (0 left, 1 right, 2 middle)
  };
  bool InputPoint(const engine::Json& spec, engine::Vec2& out, std::string& why) const;
  bool PointerOf(const engine::Json& step, Pointer& out, std::string& why) const;
  static std::string PointerName(const Pointer& p);
  bool IsDown(const Pointer& p) const;
  engine::Vec2 PointerAt(const Pointer& p) const;
  void PointerMove(const Pointer& p, engine::Vec2 at);
  void PointerPress(const Pointer& p, bool down, engine::Vec2 at);
  void KeyEvent(engine::Key key, bool down);
  StepResult ExpectEvent(const engine::Json& step, bool none);
  StepResult ExpectLog(const engine::Json& step, bool none);
  StepResult Store(const engine::Json& step, const std::string& kind);
  /// Runs frames until done() or the real-time timeout (negative: none); false on timeout or
  /// the frame limit, with why set.
  bool FramesUntil(const std::function<bool()>& done, double timeout, const std::string& what,
                   std::string& why);
  bool EventSeenSince(std::size_t from, const std::string& name, const engine::Json* args) const;

  engine::Json scenario_;
  std::string name_;
  std::function<void()> frame_;
  double frameTime_;
  engine::Vec2 screen_{1280, 720};
  std::vector<std::string> failures_;
  std::vector<Raise> raises_;
  std::vector<engine::LogCapture::Line> logs_;
  std::map<std::string, std::size_t> eventWindows_;  // event name -> first raise in its window
  std::map<std::string, std::size_t> logWindows_;    // log text -> first line in its window
  std::size_t lastWaitEnd_ = 0;                      // raises before this were seen by a wait
  std::uint64_t drawBaseline_ = 0;
  std::int64_t framesRun_ = 0;
  int stepNumber_ = 0;
  bool limitHit_ = false;
  int observer_ = 0;
  int sink_ = 0;
  ScenarioInput input_;
  engine::Vec2 mouse_{0, 0};
  bool buttonsDown_[3] = {};
  std::map<int, engine::Vec2> fingersDown_;
  std::vector<std::shared_ptr<void>> keptArguments_;
};

}  // namespace garrison
