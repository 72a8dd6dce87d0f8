/*
 * Runs the headless program in process, from command-line arguments to exit code, and checks what
 * it writes to its two streams and to the trace file. RunArgs is the usual way in: it parses the
 * arguments, calls RunHeadless with string streams and returns code, output and errors together.
 * Exit code 0 means the run went through, 1 a failed script expectation, 2 input that could not be
 * loaded. Unless a frame time is given, the expected frame counts rest on 1/60 s per frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"
#include "app/runner/run_hooks.h"
#include "engine/assets/assets.h"
#include "engine/core/reflection.h"

namespace garrison {

namespace {

struct RunOutput {
  int code;
  std::string out, err;
};

// A parse error is recorded but does not stop the run. A test that needs a data directory of its
// own has to parse its arguments itself, as this one is added to every call.
RunOutput RunArgs(std::vector<std::string> args, const LevelHooks& hooks = {}) {
  // Never the user's own data directory.
  args.insert(args.end(), {"--data-dir", ::testing::TempDir() + "garrison_headless_data"});
  ParseResult parsed = ParseCommandLine(args);
  EXPECT_EQ(parsed.error, "");
  std::ostringstream out, err;
  int code = RunHeadless(parsed.options, out, err, hooks);
  return {code, out.str(), err.str()};
}

// The stream is a temporary, closed at the end of its statement, so the text is written out before
// a run opens the file. Callers delete the file.
std::string Temp(const std::string& name, const std::string& text) {
  std::string file = ::testing::TempDir() + "garrison_headless_" + name;
  std::ofstream(file) << text;
  return file;
}

}  // namespace

TEST(HeadlessRunner, MalformedSceneFilesExitTwoNamingTheFileAndLocation) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Messages start with ': ' because the file name is put in front when matching; for content
  // errors the rest is the JSON path to the bad value, with list positions from 0. The template
  // case pins down only the path.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"class": "DemoMover", "radius": "big"}]}]})",
       ": /objects/0/components/0/radius: expected a number"},
      {R"({"objects": [{"name": "A", "components": [{"class": "NoSuchThing"}]}]})",
       ": /objects/0/components/0/class: unknown class 'NoSuchThing'"},
      {R"({"objects": [{"name": "A", "components": [{"class": "DemoMover", "bogus": 1}]}]})",
       ": /objects/0/components/0/bogus: unknown field 'bogus' of DemoMover"},
      {R"({"objects": [{"template": "Demo/Missing"}]})", ": /objects/0"},
      {R"({"objects": [ {"name": )", ": is not valid JSON"},
      {R"({"objects": [1e400]})", ": is not valid JSON"},  // a number past a double's range
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string file = Temp("bad" + std::to_string(n++) + ".json", c.text);
    RunOutput r = RunArgs({"--headless", "--scene-file", file, "--frames", "3"});
    EXPECT_EQ(r.code, 2) << c.text;
    EXPECT_NE(r.err.find(file + c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1)
        << "one message, not one per log line: " << r.err;
    std::remove(file.c_str());
  }
  RunOutput missing = RunArgs({"--headless", "--scene-file", "/nonexistent/scene.json"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("/nonexistent/scene.json: cannot be read"), std::string::npos) << missing.err;
}

TEST(HeadlessRunner, StoreErrorsAtStartUpReachTheTerminal) {
  // No directory can be made under a plain file: the run plays on with its progress in memory.
  const std::string blocker = Temp("not_a_directory", "x");
  // Parsed here and not through RunArgs, which would add a data directory of its own.
  ParseResult parsed = ParseCommandLine(
      {"--headless", "--scene", "Demo", "--frames", "3", "--data-dir", blocker + "/garrison"});
  ASSERT_EQ(parsed.error, "");
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(parsed.options, out, err, {}), 0);
  // The whole error text is compared, so a second line or a repeat of this one fails too.
  EXPECT_EQ(err.str(),
            "[E] save store: cannot use the data directory " + blocker +
                "/garrison (Not a directory); progress is kept in memory for this run and will not be "
                "saved\n");
  std::remove(blocker.c_str());
}

TEST(HeadlessRunner, RunsTheAskedFramesOrGameSecondsAndPrintsStats) {
  RunOutput frames = RunArgs({"--headless", "--scene", "Demo", "--frames", "30", "--stats"});
  EXPECT_EQ(frames.code, 0);
  EXPECT_NE(frames.out.find("frames: 30\n"), std::string::npos) << frames.out;
  // 30 frames of 1/60 s make 0.5 s of game time, which is 25 fixed steps of 0.02 s.
  EXPECT_NE(frames.out.find("fixed steps: 25\n"), std::string::npos) << frames.out;
  EXPECT_NE(frames.out.find("frame time: first "), std::string::npos);
  // The first frame is reported apart, so the figures after it cover the other 29.
  EXPECT_NE(frames.out.find(" over 29\n"), std::string::npos);
  EXPECT_NE(frames.out.find("fixed-step time: mean "), std::string::npos);
  RunOutput seconds =
      RunArgs({"--headless", "--scene", "Demo", "--seconds", "2", "--frame-time", "0.1", "--stats"});
  EXPECT_NE(seconds.out.find("frames: 20\n"), std::string::npos) << seconds.out;
  // With no limit given the run stops after 600 frames, ten seconds at 1/60 s.
  RunOutput plain = RunArgs({"--headless", "--scene", "Demo", "--stats"});
  EXPECT_NE(plain.out.find("frames: 600\n"), std::string::npos) << plain.out;
  // The cap cuts that short: 1 s is 60 frames.
  RunOutput capped = RunArgs({"--headless", "--scene", "Demo", "--max-seconds", "1", "--stats"});
  EXPECT_NE(capped.out.find("frames: 60\n"), std::string::npos) << capped.out;
}

TEST(HeadlessRunner, TraceHasSceneLoadsEventsAndLogLinesStampedWithFrameAndTime) {
  std::string trace = ::testing::TempDir() + "garrison_trace.jsonl";
  std::string script = Temp("script.json", R"({"steps": [
      {"call": "Log.Warning", "args": ["look out"]},
      {"wait": {"frames": 2}},
      {"call": "EventTrace.Raise", "args": ["onLifeE", -1]}]})");
  RunOutput r =
      RunArgs({"--headless", "--scene", "Demo", "--frames", "5", "--trace", trace, "--script", script});
  EXPECT_EQ(r.code, 0) << r.err;
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 3u);
  // The scene loads before the first frame, hence frame 0.
  EXPECT_EQ(lines[0], R"({"frame": 0, "time": 0.0, "kind": "scene", "name": "Demo", "mode": "single"})");
  EXPECT_EQ(lines[1],
            R"({"frame": 1, "time": 0.016667, "kind": "log", "level": "warning", "text": "look out"})");
  // The warning ran in frame 1; waiting two frames puts the raise in frame 3, and 3 / 60 = 0.05.
  // The script's -1 comes out as -1.0.
  EXPECT_EQ(lines[2], R"({"frame": 3, "time": 0.05, "kind": "event", "name": "onLifeE", "args": [-1.0]})");
  for (const std::string& line : lines) EXPECT_TRUE(engine::Json::accept(line)) << line;
  std::remove(trace.c_str());
  std::remove(script.c_str());
}

TEST(HeadlessRunner, DiagnosticLinesGoToTheTraceAndToTheTerminalOnlyWhenVerbose) {
  std::string trace = ::testing::TempDir() + "garrison_quiet_trace.jsonl";
  std::string script = Temp("quiet.json", R"({"steps": [
      {"call": "Log.Info", "args": ["1.26 -- 1.2"]}, {"call": "Log.Warning", "args": ["look out"]}]})");
  RunOutput quiet =
      RunArgs({"--headless", "--scene", "Demo", "--frames", "3", "--trace", trace, "--script", script});
  // Comparing the whole text proves that the info line stayed out; it is looked for in the trace
  // instead.
  EXPECT_EQ(quiet.err, "[W] look out\n");
  std::stringstream traced;
  traced << std::ifstream(trace).rdbuf();
  EXPECT_NE(traced.str().find(R"("level": "info", "text": "1.26 -- 1.2")"), std::string::npos)
      << traced.str();
  RunOutput verbose =
      RunArgs({"--headless", "--scene", "Demo", "--frames", "3", "--script", script, "--verbose"});
  // Info lines carry no level mark; warnings have [W].
  EXPECT_EQ(verbose.err, "1.26 -- 1.2\n[W] look out\n");
  std::remove(trace.c_str());
  std::remove(script.c_str());
}

TEST(HeadlessRunner, AFailedScriptExpectationExitsOne) {
  // Mover A in the Demo scene has radius 5, so expecting 1 must fail.
  std::string script = Temp("failing.json", R"({"name": "s", "steps": [
      {"expect": "Mover A#DemoMover.radius", "equals": 1}]})");
  RunOutput r = RunArgs({"--headless", "--scene", "Demo", "--frames", "3", "--script", script});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("FAIL s: step 1 (expect): Mover A#DemoMover.radius: expected 1, saw 5.0"),
            std::string::npos)
      << r.err;
  std::remove(script.c_str());
}

TEST(HeadlessRunner, ALevelRunsUntilOverAndEndsWithTheGamesResultLine) {
  // A stand-in for the game: asked before every frame, the level is over at the 40th asking.
  int checks = 0;
  const LevelHooks level{
      .isLevel = [] { return true; },
      .isOver = [&] { return ++checks >= 40; },
      .resultLine = [] { return std::string("result: won level=Demo waves=1/1 life=20 time=0.7"); },
      .startAutoplay = {},
      .counters = {}};
  RunOutput r = RunArgs({"--headless", "--scene", "Demo", "--stats"}, level);
  checks = -1000000;  // never over within the cap
  RunOutput capped = RunArgs({"--headless", "--scene", "Demo", "--max-seconds", "0.25", "--stats"}, level);
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("result: won level=Demo waves=1/1 life=20 time=0.7\n"), std::string::npos) << r.out;
  // The yes at the 40th asking comes before that frame runs, which leaves 39.
  EXPECT_NE(r.out.find("frames: 39\n"), std::string::npos) << r.out;
  // Here only the cap ends the run: 0.25 s at 60 frames a second is 15.
  EXPECT_NE(capped.out.find("frames: 15\n"), std::string::npos) << capped.out;
}

}  // namespace garrison

namespace garrison {

TEST(HeadlessRunner, AMalformedCatalogueExitsTwoNamingTheFile) {
  namespace fs = std::filesystem;
  // A copy of the string, kept so the root can be put back: SetRoot changes state shared by the
  // tests in this process.
  const std::string source = engine::Assets::Root();
  const fs::path assets = fs::path(::testing::TempDir()) / "garrison_bad_catalogue";
  // Leftovers of an earlier run would make the copy fail, as it does not overwrite files.
  fs::remove_all(assets);
  fs::copy(source, assets, fs::copy_options::recursive);
  std::ofstream(assets / "catalogue.json") << R"({"products": [{"id": 3}]})";
  engine::Assets::SetRoot(assets.string());  // what main does with --assets
  RunOutput r = RunArgs({"--headless", "--scene", "Demo", "--frames", "2"});
  // Put back before anything is checked, so a failing check cannot leave the broken assets to
  // later tests.
  engine::Assets::SetRoot(source);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find((assets / "catalogue.json").string()), std::string::npos) << r.err;
  fs::remove_all(assets);
}

}  // namespace garrison
