/*
 * Checks when coroutine routines owned by a component start, resume and stop. Ticker's routines
 * note their progress with the frame number in its seen list; a test starts them, advances the
 * world by frames of known length and compares that list. Each test loads an empty scene before it
 * makes a Ticker, and the frames, mostly 0.01 s long, turn waits into exact frame numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene_fixture.h"

namespace engine {

namespace {

// A component whose routines write what they see into a journal.
class Ticker : public Component {
  GARRISON_CLASS(Ticker, Component)
 public:
  std::vector<std::string> seen;

  // The name is taken by value, so the coroutine keeps its own copy across the wait; a reference
  // to the caller's temporary would dangle by the time the end entry is written.
  Routine WaitSeconds(std::string name, double seconds) {
    seen.push_back(name + ".begin@" + std::to_string(Time::FrameCount()));
    co_await Seconds(seconds);
    seen.push_back(name + ".end@" + std::to_string(Time::FrameCount()));
  }
  // The loop has no exit, so count must stay valid for as long as the routine can be resumed.
  Routine FixedCounter(int* count) {
    while (true) {
      co_await NextFixedStep();
      ++*count;
      EXPECT_DOUBLE_EQ(Time::DeltaTime(), Time::FixedStep());
    }
  }
  Routine SelfDeactivating() {
    seen.push_back("step1");
    // Stops this routine, yet the step under way runs on to its next co_await, so the entry below
    // is still written and the one after the wait is not.
    Object().SetActive(false);
    seen.push_back("after deactivate");
    co_await NextFrame();
    seen.push_back("never");
  }
  Routine Outer(RoutineHandle* inner) {
    *inner = StartRoutine(WaitSeconds("inner", 0.05));
    co_await *inner;
    seen.push_back("outer.after@" + std::to_string(Time::FrameCount()));
  }
};

GARRISON_REGISTER(Ticker) {}

}  // namespace

class RoutineTest : public SceneFixture {
 protected:
  Ticker& MakeTicker() {
    SceneObject* o = SceneObject::Create("T");
    return *o->Add<Ticker>();
  }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": []})"));
  Ticker& t = MakeTicker();
  t.StartRoutine(t.WaitSeconds("a", 1));
  ASSERT_EQ(t.seen.size(), 1u);
  EXPECT_EQ(t.seen[0], "a.begin@0");
}

TEST_F(RoutineTest, WaitsResumeOnTheFirstFrameThatReachesTheirDeadlineAtEveryTimeScale) {
  // A frame advances game time by 0.01 s times the scale: at 2.5 that is 0.025 s, so a 0.05 s wait
  // ends on frame 2. Zero and negative waits still take one frame, even at scale zero.
  struct Case {
    double timeScale;
    double wait;
    int expectedFrame;  // frames of 0.01 s
  } cases[] = {
      {1.0, 0.05, 5}, {2.5, 0.05, 2}, {1.0, 0.0, 1}, {0.0, 0.0, 1}, {1.0, -1.0, 1}, {1.0, 0.001, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadScene("s", R"({"objects": []})"));
    Time::SetTimeScale(c.timeScale);
    Ticker& t = MakeTicker();
    world.Frames(1);
    const auto start = Time::FrameCount();
    t.StartRoutine(t.WaitSeconds("w", c.wait));
    world.Frames(10);
    ASSERT_EQ(t.seen.size(), 2u) << "scale " << c.timeScale << " wait " << c.wait;
    EXPECT_EQ(t.seen[1], "w.end@" + std::to_string(start + c.expectedFrame))
        << "scale " << c.timeScale << " wait " << c.wait;
  }
}

TEST_F(RoutineTest, PositiveGameTimeWaitNeverResumesAtTimeScaleZero) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": []})"));
  Time::SetTimeScale(0);
  Ticker& t = MakeTicker();
  t.StartRoutine(t.WaitSeconds("w", 0.01));
  world.Frames(100);
  EXPECT_EQ(t.seen.size(), 1u);
  Time::SetTimeScale(1);
  // The wait was held, not lost: once time runs again, 0.01 s is reached within two frames.
  world.Frames(2);
  EXPECT_EQ(t.seen.size(), 2u);
}

TEST_F(RoutineTest, FixedStepsPerFrameFollowTheScaledClock) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": []})"));
  Time::SetFixedStep(0.015);
  Ticker& t = MakeTicker();
  int fixed = 0;
  t.StartRoutine(t.FixedCounter(&fixed));
  world.Frames(30);  // 0.3 s -> 20 steps
  EXPECT_EQ(fixed, 20);
  Time::SetTimeScale(2.5);
  world.Frames(30);  // 0.75 s more -> 50 steps
  EXPECT_EQ(fixed, 70);
  Time::SetTimeScale(0);
  // With game time stopped no fixed step comes due, so the count stays at 70.
  world.Frames(30);
  EXPECT_EQ(fixed, 70);
}

TEST_F(RoutineTest, DueRoutinesResumeByDeadlineThenByTheOrderTheyBeganWaiting) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": []})"));
  Ticker& t = MakeTicker();
  t.StartRoutine(t.WaitSeconds("late", 0.03));
  t.StartRoutine(t.WaitSeconds("tieA", 0.02));
  t.StartRoutine(t.WaitSeconds("tieB", 0.02));
  t.StartRoutine(t.WaitSeconds("early", 0.01));
  world.Frames(1, 0.05);  // all due in one frame
  std::vector<std::string> ends;
  for (auto& s : t.seen) {
    // Keeps the part before the first dot, so "tieA.end@1" becomes "tieA".
    if (s.find(".end") != std::string::npos) ends.push_back(s.substr(0, s.find('.')));
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"early", "tieA", "tieB", "late"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodAndASelfDeactivatingStepFinishes) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": []})"));
  Ticker& t = MakeTicker();
  t.StartRoutine(t.WaitSeconds("w", 0.02));
  t.Object().SetActive(false);
  // Turning the object on again must not revive the stopped wait.
  t.Object().SetActive(true);
  world.Frames(5);
  EXPECT_EQ(t.seen, (std::vector<std::string>{"w.begin@0"}));

  t.seen.clear();
  t.StartRoutine(t.SelfDeactivating());
  t.Object().SetActive(true);
  world.Frames(3);
  EXPECT_EQ(t.seen, (std::vector<std::string>{"step1", "after deactivate"}));
  EXPECT_EQ(world.Get().Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerDoesNothingButWarn) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": []})"));
  Ticker& t = MakeTicker();
  t.Object().SetActive(false);
  // Calling WaitSeconds only makes the routine; its body begins in StartRoutine, which refuses
  // here, so seen stays empty.
  RoutineHandle h = t.StartRoutine(t.WaitSeconds("w", 0));
  EXPECT_FALSE(h.Running());
  EXPECT_TRUE(t.seen.empty());
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineResumesRightAfterItFinishes) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": []})"));
  Ticker& t = MakeTicker();
  RoutineHandle inner;
  t.StartRoutine(t.Outer(&inner));
  world.Frames(10);
  // 0.05 s is five frames of 0.01 s, and the outer routine goes on in that same frame 5, not one
  // later.
  EXPECT_EQ(t.seen, (std::vector<std::string>{"inner.begin@0", "inner.end@5", "outer.after@5"}));
}

}  // namespace engine
