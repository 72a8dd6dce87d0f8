/*
 * Feeds scenario text to the runner and compares its exit code and printed report, often down to
 * the exact wording. RunText and Demo wrap a step list into a whole scenario, so a test need write
 * just the steps. Exit code 0 goes with scenarios that passed, 1 with a failed one, and 2 with
 * input that cannot be read at all. The last two tests go past the text report: one counts the
 * frames of an outcome, the other calls the argument matcher directly.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/value_match.h"

namespace garrison {

using engine::Json;

namespace {

// Runs scenario text; returns the exit code and fills the output.
int RunText(const std::string& text, std::string& output) {
  std::ostringstream out;
  // The folder is the base for relative names in the text: "../app/data/small_scene.json" from
  // tests/scenarios leads to tests/app/data.
  int code = RunScenarioText(text, GARRISON_SOURCE_ASSETS "/../tests/scenarios", out);
  output = out.str();
  return code;
}

std::string Demo(const std::string& steps, const std::string& extra = "") {
  // extra is pasted in before "steps" as raw JSON members, so it must be empty or end with a
  // comma.
  return R"({"name": "t", "scene": "Demo", )" + extra + R"("steps": [)" + steps + "]}";
}

}  // namespace

// A failed expectation does not end the scenario: step 2 fails and step 3 is still checked. Both
// lines belong to one scenario, so the total says 1 failed, not 2.
TEST(ScenarioRunner, AFailedExpectationNamesScenarioStepAndWhatWasSeen) {
  std::string out;
  int code = RunText(Demo(R"({"expect": "Mover A#DemoMover.radius", "equals": 5},
                         {"expect": "Mover A#DemoMover.radius", "equals": 6},
                         {"expect": "Mover B#DemoMover.radius", "atLeast": 9})"),
                     out);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(out,
            "FAIL t: step 2 (expect): Mover A#DemoMover.radius: expected 6, saw 5.0\n"
            "FAIL t: step 3 (expect): Mover B#DemoMover.radius: expected atLeast 9, saw 8.0\n"
            "0 passed, 1 failed\n");
}

TEST(ScenarioRunner, ExitCodesForPassingFailingAndUnreadableInput) {
  std::string out;
  EXPECT_EQ(RunText(R"({"scenarios": [)" + Demo("") + "," + Demo("") + "]}", out), 0);
  EXPECT_EQ(out, "2 passed, 0 failed\n");
  // A scene that cannot load fails its scenario with code 1, since the text itself could be read;
  // the cut-off JSON and the absent file below give 2.
  EXPECT_EQ(RunText(R"({"name": "gone", "scene": "No Such Scene", "steps": []})", out), 1);
  EXPECT_NE(out.find("FAIL gone: scene 'No Such Scene' cannot load: "), std::string::npos) << out;
  EXPECT_NE(out.find("No Such Scene.json: cannot be read"), std::string::npos) << out;
  EXPECT_EQ(RunText(R"({"name": "broken", )", out), 2);
  std::ostringstream files;
  EXPECT_EQ(RunScenarioFiles({"/nonexistent/scenario.json"}, files), 2);
  EXPECT_EQ(files.str(), "/nonexistent/scenario.json: cannot be read (missing or not a file)\n");
}

// Windows are kept per event. The count of 0 for [7] passes because the window then holds just the
// 8, and that expectation closes the window too, so expectNoEvent passes right after it. The
// onOtherE raised in step 3 is still there in step 8, since the onE steps did not touch its
// window. Step 10 sees the lone 9 and fails against 10, which is the one line reported.
TEST(ScenarioRunner, EventWindowsCloseAtEachExpectationOfThatEvent) {
  std::string out;
  // Raised 7, then 7, then 8: the first window sees two 7s; the next sees only what came after.
  int code = RunText(Demo(R"({"call": "EventTrace.Raise", "args": ["onE", 7]},
                         {"call": "EventTrace.Raise", "args": ["onE", 7]},
                         {"call": "EventTrace.Raise", "args": ["onOtherE", 1]},
                         {"expectEvent": "onE", "args": [7], "count": 2},
                         {"call": "EventTrace.Raise", "args": ["onE", 8]},
                         {"expectEvent": "onE", "args": [7], "count": 0},
                         {"expectNoEvent": "onE"},
                         {"expectEvent": "onOtherE"},
                         {"call": "EventTrace.Raise", "args": ["onE", 9]},
                         {"expectEvent": "onE", "args": [10]})"),
                     out);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(
      out,
      "FAIL t: step 10 (expectEvent): expected onE with args [10], saw 1 raise(s) of onE, args [[9.0]]\n"
      "0 passed, 1 failed\n");
}

// With a timeout of 0 the first wait has to succeed on the raise from step 1, and a frame count
// still at 1 shows that it ran no further frame. That wait also uses the raise up: the second
// finds nothing new and times out after 0.05 s.
TEST(ScenarioRunner, WaitForAnEventEndsAtOnceWhenItWasRaisedSinceThePreviousWait) {
  std::string out;
  EXPECT_EQ(RunText(Demo(R"({"call": "EventTrace.Raise", "args": ["onE"]},
                        {"wait": {"event": "onE", "timeout": 0}},
                        {"call": "Time.FrameCount", "expectResult": {"equals": 1}},
                        {"wait": {"event": "onE", "timeout": 0.05}})"),
                    out),
            1);
  EXPECT_EQ(out, "FAIL t: step 4 (wait): timed out after 0.05 s waiting for event onE\n0 passed, 1 failed\n");
}

// At time scale 0 the ticker stays at 0, so the condition cannot come true, and a timeout measured
// in scaled time would not end either.
TEST(ScenarioRunner, TimeoutsCountRealTimeSoTheyEndWhilePaused) {
  std::string out;
  EXPECT_EQ(RunText(Demo(R"({"call": "Time.SetTimeScale", "args": [0]},
                        {"wait": {"until": "Ticker#DemoTicker.ticks", "equals": 1, "timeout": 1}},
                        {"expect": "Ticker#DemoTicker.ticks", "equals": 99})"),
                    out),
            1);
  // The wait stops the scenario: step 3 never runs.
  EXPECT_EQ(
      out,
      "FAIL t: step 2 (wait): timed out after 1.0 s waiting until Ticker#DemoTicker.ticks (last: expected 1, "
      "saw 0)\n0 passed, 1 failed\n");
}

// The wait asks for 250000 frames, so the limit of 200000 comes first and the failure names the
// step that was waiting.
TEST(ScenarioRunner, AScenarioFailsPastTheFrameLimit) {
  std::string out;
  EXPECT_EQ(RunText(R"({"name": "long", "sceneFile": "../app/data/small_scene.json",
                    "steps": [{"wait": {"frames": 250000}}]})",
                    out),
            1);
  EXPECT_EQ(out,
            "FAIL long: step 1 (wait): the scenario ran past 200000 frames waiting for frames\n0 passed, 1 "
            "failed\n");
}

TEST(ScenarioRunner, SetUpNumbersOutOfRangeAreRefused) {
  struct Case {
    std::string setUp;
    std::string line;
  };
  // 4294967296 is 2^32, one past the largest unsigned 32-bit integer; 18446744073709551615 is 2^64
  // - 1, past a signed 64-bit one; and 1e39 is above the largest float, about 3.4e38.
  const Case cases[] = {
      {R"("screen": [1e30, 720], )",
       "set-up: 'screen' must be [width, height], each a whole number of pixels"},
      {R"("prefs": {"p": 4294967296}, )", "set-up: \"prefs\"/\"p\": expected an integer"},
      {R"("saves": {"k": 18446744073709551615}, )",
       "set-up: \"saves\"/\"k\": expected a boolean, an integer"},
      {R"("saves": {"k": [1, 1e39]}, )",
       "set-up: \"saves\"/\"k\": expected a list of numbers within float range"},
  };
  for (const Case& c : cases) {
    std::string out;
    // The text is valid JSON, so a refused set-up counts as a failed scenario, 1, and not as
    // unreadable input, 2.
    EXPECT_EQ(RunText(Demo(R"({"wait": {"frames": 1}})", c.setUp), out), 1) << c.setUp;
    EXPECT_NE(out.find("FAIL t: " + c.line), std::string::npos) << out;
  }
}

// Each value is pasted in as JSON, so "fast" carries its own quotes to arrive as a string. 0 is
// refused because the range is open at that end, and 2 lies above its upper bound of 1.
TEST(ScenarioRunner, AFrameTimeThatIsNoFrameFailsTheSetUpWithTheCommandLinesWords) {
  // 1e30 a frame once overflowed the platform clock; every bad value now reads the same.
  for (const char* frameTime : {"1e30", "0", "-1", "2", "\"fast\""}) {
    std::string out;
    EXPECT_EQ(
        RunText(Demo(R"({"wait": {"frames": 1}})", std::string(R"("frameTime": )") + frameTime + ", "), out),
        1);
    // Compares the whole output, so the wait step after a refused set-up must add no line of its
    // own.
    EXPECT_EQ(out,
              "FAIL t: set-up: frameTime: expected seconds per frame above 0 and at most 1\n"
              "0 passed, 1 failed\n")
        << frameTime;
  }
}

TEST(ScenarioRunner, BadStepsAreReportedNotCrashed) {
  struct Case {
    std::string step;
    std::string line;
  };
  // Every row is a lone step, hence "step 1", while paths such as /steps/0/args/0 count from 0 and
  // point into the JSON. The search below looks for the row's text anywhere in the output, so a
  // message may go on after it.
  const Case cases[] = {
      {R"({"expect": "Nobody#DemoMover.radius", "equals": 1})", "step 1 (expect): no object at 'Nobody'"},
      {R"({"expect": "Mover A#NoClass.radius", "equals": 1})", "step 1 (expect): unknown class 'NoClass'"},
      {R"({"expect": "Mover A#DemoMover.nope", "equals": 1})",
       "step 1 (expect): unknown field 'nope' of DemoMover"},
      {R"({"set": "Mover A#DemoMover.radius", "value": "wide"})",
       "step 1 (set): /steps/0/value: expected a number"},
      {R"({"call": "DemoMover.Stop"})",
       "step 1 (call): DemoMover.Stop is an instance operation: say which with \"on\""},
      {R"({"call": "DemoMover.SetSpeed", "on": "Mover A#DemoMover", "args": [1, 2]})",
       "step 1 (call): DemoMover.SetSpeed takes no 2 arguments"},
      {R"({"call": "Nope.Do"})", "step 1 (call): unknown class 'Nope'"},
      {R"({"call": "Time.Warp"})", "step 1 (call): no operation Time.Warp"},
      {R"({"call": "Time.SetTimeScale", "args": ["fast"]})",
       "step 1 (call): /steps/0/args/0: expected a number"},
      {R"({"call": "Time.SetTimeScale", "args": [1], "expectResult": {"equals": 1}})",
       "step 1 (call): Time.SetTimeScale returns nothing"},
      {R"({"call": "DemoMover.SpeedOf", "args": [{"ref": "Nobody"}]})",
       "step 1 (call): /steps/0/args/0: no object at 'Nobody'"},
      {R"({"call": "DemoMover.SpeedOf", "args": [{"ref": "Ticker"}]})",
       "step 1 (call): /steps/0/args/0: object 'Ticker' has no DemoMover"},
      {R"({"key": "Hyper"})", "step 1 (key): unknown key 'Hyper'"},
      {R"({"tap": {"world": [0, 0, 0]}})",
       "step 1 (tap): a world point needs a main camera to project through"},
      {R"({"expectDraws": 3})", "step 1 (expectDraws): expected 3 draws, saw 0"},
      {R"({"expectSave": "KeyVip", "equals": 1})", R"(step 1 (expectSave): "KeyVip": expected 1, saw null)"},
      {R"({"dance": true})", "step 1: unknown step {\"dance\":true}"},
      // Numbers nothing can hold are refused before any conversion sees them.
      {R"({"wait": {"frames": 1e30}})", "step 1 (wait): 'frames' needs a whole number of frames, 0 or more"},
      {R"({"expectEvent": "onDemoTickE", "count": 1e30})",
       "step 1 (expectEvent): 'count' needs a whole number"},
      {R"({"expectLog": "x", "count": -1})", "step 1 (expectLog): 'count' needs a whole number"},
      {R"({"tap": {"screen": [1e39, 0]}})", "step 1 (tap): a screen point needs two numbers"},
      {R"({"advanceClock": {"days": 1e300}})",
       "step 1 (advanceClock): needs an amount of time within 1e9 minutes"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(RunText(Demo(c.step), out), 1) << c.step;
    EXPECT_NE(out.find("FAIL t: " + c.line), std::string::npos) << out;
  }
}

TEST(ScenarioRunner, InputStepsSendPressAndReleaseOnSeparateFrames) {
  Json scenario = Json::parse(Demo(R"({"tap": {"screen": [3, 4]}}, {"key": "Escape"})"));
  // RunScenario takes parsed JSON and returns the outcome itself, which carries the frame count
  // that the printed report leaves out.
  ScenarioOutcome outcome = RunScenario(scenario, ".", "x");
  EXPECT_TRUE(outcome.passed);
  EXPECT_EQ(outcome.frames, 5);  // the first frame, two for the tap, two for the key
}

TEST(ValueMatch, ArgumentsMatchNamesKeysAndNumbers) {
  Json unit = {{"object", "Runner(Clone)"}, {"unitName", "Runner"}, {"instanceID", 3}};
  Json item = {{"ID", 2}, {"name", "Airstrike"}};
  struct Case {
    Json actual, expected;
    bool match;
  };
  // A string can stand for an object by its "object" or "name" value and must match it whole:
  // "Runner" does not match "Runner(Clone)", even though unitName is "Runner". An expected object
  // needs just the keys it names to agree. 0.1f and 0.1 differ by about 1.5e-9 as doubles and must
  // still match. Expecting one argument more than was passed is a mismatch.
  const Case cases[] = {
      {Json::array({unit, -5}), Json::array({"Runner(Clone)", -5}), true},
      {Json::array({unit, -5}), Json::array({"Runner"}), false},
      {Json::array({unit}), Json::array({{{"unitName", "Runner"}}}), true},
      {Json::array({unit}), Json::array({{{"unitName", "Flyer"}}}), false},
      {Json::array({item}), Json::array({"Airstrike"}), true},
      {Json::array({0.1f}), Json::array({0.1}), true},
      {Json::array({1}), Json::array({1, 2}), false},
      {Json::array({false}), Json::array({false}), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArgsMatch(c.actual, c.expected), c.match) << c.actual << " vs " << c.expected;
}

}  // namespace garrison
