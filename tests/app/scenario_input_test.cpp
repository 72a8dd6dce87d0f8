/*
 * Plays short lists of scenario input steps and compares what the game's Input reads after each
 * frame with an expected string. FramesSeen builds the scenario and hands the session a frame
 * callback; as the steps run, that callback ticks the world, samples Input into a Seen and appends
 * its Describe text. One test checks the frames of accepted steps, the other the single failure
 * line of refused ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario/scenario_session.h"
#include "engine/harness/test_world.h"
#include "engine/input/input.h"

namespace garrison {

using engine::Input;
using engine::Json;

namespace {

// What the game read from input in one frame.
struct Seen {
  std::string buttons;  // held mouse buttons: "L", "R", "M"
  std::string fingers;  // "id@x,y" per touch, phase initial (B, M, S, E)
  float wheel = 0;
  bool shift = false;
};

std::string Describe(const Seen& s) {
  // to_string writes six decimals and the cut keeps four characters, so 0.2 reads "0.20".
  return "[" + s.buttons + "|" + s.fingers + "|" + std::to_string(s.wheel).substr(0, 4) +
         (s.shift ? "|shift]" : "]");
}

// Runs the steps on the small scene and reports what each frame's input looked like.
std::vector<std::string> FramesSeen(const std::string& steps, std::vector<std::string>* failures = nullptr) {
  engine::TestWorld world;
  EXPECT_TRUE(world.Load("Demo"));
  std::vector<std::string> frames;
  // The steps are pasted into the array as text, so a caller can pass several, separated by
  // commas.
  Json scenario = Json::parse(R"({"steps": [)" + steps + "]}");
  ScenarioSession session(
      scenario, "t",
      [&] {
        // The tick comes before the sampling, so each string shows the input as that frame left
        // it.
        world.Get().Tick(0.01);
        Seen s;
        for (int b = 0; b < 3; ++b)
          if (Input::GetMouseButton(b)) s.buttons += "LRM"[b];
        for (int i = 0; i < Input::TouchCount(); ++i) {
          engine::Touch t = Input::GetTouch(i);
          // Gives id, phase letter, whole x, then a space: "0B@100 ". The letter is picked by the
          // phase's number, so it depends on the order of the enum.
          s.fingers += std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)] + "@" +
                       std::to_string(static_cast<int>(t.position.x)) + " ";
        }
        s.wheel = Input::GetAxis("Mouse ScrollWheel");
        s.shift = Input::GetKey(engine::Key::LeftShift);
        frames.push_back(Describe(s));
      },
      0.01);
  session.ApplySetup();
  session.RunSteps();
  if (failures) *failures = session.Failures();
  return frames;
}

using Frames = std::vector<std::string>;

}  // namespace

TEST(ScenarioInput, EveryButtonFingerWheelAndHeldKeyReachesTheGame) {
  struct Case {
    const char* steps;
    Frames frames;
  };
  // A drag over 2 frames takes four: the press, two moves, the release. The pinch starts 100 apart
  // about 200, at 150 and 250; halfway to 300 the gap is 200, giving 100 and 300, then 50 and 350,
  // and one more frame lifts both. Ids follow the order of touching down: the scenario's finger 1,
  // pressed first, is seen as 0.
  const Case cases[] = {
      {R"({"tap": {"screen": [10, 10]}, "button": "right"})", {"[R||0.00]", "[||0.00]"}},
      {R"({"drag": {"from": {"screen": [0, 0]}, "to": {"screen": [20, 0]}, "frames": 2}, "button": "middle"})",
       {"[M||0.00]", "[M||0.00]", "[M||0.00]", "[||0.00]"}},
      {R"({"wheel": 2, "at": {"screen": [5, 5]}})", {"[||0.20]"}},
      // A key held down through a tap, then let go.
      {R"({"keyDown": "LeftShift"}, {"tap": {"screen": [1, 1]}}, {"keyUp": "LeftShift"})",
       {"[||0.00|shift]", "[L||0.00|shift]", "[||0.00|shift]", "[||0.00]"}},
      // A second finger held while the first taps.
      {R"({"press": {"screen": [100, 0]}, "finger": 1}, {"tap": {"screen": [7, 0]}, "touch": true},
          {"release": true, "finger": 1})",
       {"[|0B@100 |0.00]", "[|0S@100 1B@7 |0.00]", "[|0S@100 1E@7 |0.00]", "[|0E@100 |0.00]"}},
      // Two fingers spreading apart about x = 200: both move every frame.
      {R"({"pinch": {"at": {"screen": [200, 50]}, "from": 100, "to": 300, "frames": 2}})",
       {"[|0B@150 1B@250 |0.00]", "[|0M@100 1M@300 |0.00]", "[|0M@50 1M@350 |0.00]",
        "[|0E@50 1E@350 |0.00]"}},
      // A held button and mouse moves between steps.
      {R"({"press": {"screen": [0, 0]}, "button": "right"}, {"move": {"screen": [30, 0]}, "frames": 3},
          {"release": {"screen": [40, 0]}, "button": "right"})",
       {"[R||0.00]", "[R||0.00]", "[R||0.00]", "[R||0.00]", "[||0.00]"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> failures;
    Frames seen = FramesSeen(c.steps, &failures);
    EXPECT_TRUE(failures.empty()) << c.steps << ": " << (failures.empty() ? "" : failures[0]);
    EXPECT_EQ(seen, c.frames) << c.steps;
  }
}

TEST(ScenarioInput, PointersThatAreNotDownOrAlreadyDownAreRefused) {
  struct Case {
    const char* steps;
    const char* failure;
  };
  // Steps are counted from 1, and "t" is the name given to the session. In the second row the
  // press is never released, so the tap with the same default button is refused in step 2.
  const Case cases[] = {
      {R"({"release": true, "finger": 2})", "t: step 1 (release): finger 2 is not down"},
      {R"({"press": {"screen": [0, 0]}}, {"tap": {"screen": [1, 1]}})",
       "t: step 2 (tap): the left button is already down"},
      {R"({"tap": {"screen": [1, 1]}, "button": "back"})",
       "t: step 1 (tap): 'button' must be \"left\", \"right\" or \"middle\""},
      {R"({"tap": {"screen": [1, 1]}, "finger": 1, "button": "left"})",
       "t: step 1 (tap): a finger has no button: say \"button\" or \"finger\""},
      {R"({"wheel": "up"})",
       "t: step 1 (wheel): 'wheel' needs a number of notches (positive away from the player)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> failures;
    FramesSeen(c.steps, &failures);
    // Must stop the test on an empty list, as failures[0] is read next; it also rules out
    // follow-up errors after the refusal.
    ASSERT_EQ(failures.size(), 1u) << c.steps;
    EXPECT_EQ(failures[0], c.failure);
  }
}

}  // namespace garrison
