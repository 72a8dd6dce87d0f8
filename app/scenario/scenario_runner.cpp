/*
 * Runs scenarios from files or text and reports failures and totals to a stream. Each scenario
 * gets its own test world, session and temporary store directory; once set-up is applied and the
 * scene loaded, one frame runs before the steps. Problems with a scenario are recorded in its
 * session, so the next one still runs. The result is 0 when all pass, 1 when any fails and 2 when
 * the input cannot be read.
 */
#include "app/scenario/scenario_runner.h"

#include <atomic>
#include <filesystem>

#include <unistd.h>

#include "app/runner/frame_time.h"
#include "app/scenario/scenario_session.h"
#include "app/scenario/store_hooks.h"
#include "engine/assets/assets.h"
#include "engine/assets/json_values.h"
#include "engine/harness/test_world.h"

namespace garrison {

using engine::Json;
namespace fs = std::filesystem;

namespace {

// An empty directory for one scenario's stores, removed afterwards.
class TempDataDir {
 public:
  TempDataDir() {
    // The process id separates runs going on at once, the counter the scenarios within one
    // process.
    static std::atomic<int> counter{0};
    std::error_code ec;
    path_ = fs::temp_directory_path(ec) /
            ("garrison-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears what an earlier process with the same id may have left, so the stores start empty.
    fs::remove_all(path_, ec);
    fs::create_directories(path_, ec);
  }
  ~TempDataDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

}  // namespace

std::vector<Json> ScenariosIn(const Json& file) {
  // Anything without a "scenarios" array is taken as a single scenario; RunScenario itself rejects
  // one that is not an object.
  if (file.is_object() && file.contains("scenarios") && file["scenarios"].is_array()) {
    return std::vector<Json>(file["scenarios"].begin(), file["scenarios"].end());
  }
  return {file};
}

ScenarioOutcome RunScenario(const Json& scenario, const std::string& baseDir,
                            const std::string& fallbackName) {
  ScenarioOutcome outcome;
  outcome.name = scenario.is_object() && scenario.contains("name") && scenario["name"].is_string()
                     ? scenario["name"].get<std::string>()
                     : fallbackName;
  // Declared before the session, whose tick callback refers to it.
  engine::TestWorld world;
  double frameTime = 0.01;
  std::string frameTimeProblem;
  if (scenario.is_object() && scenario.contains("frameTime")) {
    const Json& given = scenario["frameTime"];
    // While there is a problem frameTime stays at 0.01, so the session can still be built and the
    // failure recorded in it further down.
    frameTimeProblem = FrameTimeProblem(given.is_number() ? given.get<double>() : -1);
    if (frameTimeProblem.empty()) frameTime = given.get<double>();
  }
  ScenarioSession session(
      scenario, outcome.name, [&] { world.Get().Tick(frameTime); }, frameTime);

  TempDataDir dataDir;
  std::optional<std::string> storeError;
  if (Stores().available) storeError = Stores().open(dataDir.Path(), true);

  // Every return below goes through here, so the results are copied out and the stores closed
  // before dataDir's destructor removes their directory.
  auto finish = [&] {
    outcome.failures = session.Failures();
    outcome.passed = outcome.failures.empty();
    outcome.frames = session.FramesRun();
    if (Stores().available && Stores().close) Stores().close();
    return outcome;
  };

  if (!scenario.is_object()) {
    session.Fail("a scenario must be a JSON object");
    return finish();
  }
  if (storeError) {
    session.Fail("set-up: " + *storeError);
    return finish();
  }
  if (!frameTimeProblem.empty()) {
    session.Fail("set-up: frameTime: " + frameTimeProblem);
    return finish();
  }
  // Comes before the scene loads, so the scene starts with the set-up already in place.
  if (!session.ApplySetup()) return finish();

  std::string sceneName;
  if (scenario.contains("sceneFile") && scenario["sceneFile"].is_string()) {
    // A relative sceneFile is resolved against baseDir. The file's stem becomes the scene name:
    // "maps/arena.json" is mapped and loaded as "arena".
    fs::path file = fs::path(baseDir) / scenario["sceneFile"].get<std::string>();
    sceneName = file.stem().string();
    engine::Assets::MapSceneFile(sceneName, file.string());
  } else if (scenario.contains("scene") && scenario["scene"].is_string()) {
    sceneName = scenario["scene"];
  } else {
    session.Fail("set-up: needs a \"scene\" or a \"sceneFile\"");
    return finish();
  }
  if (!world.Load(sceneName)) {
    auto error = engine::Assets::LastError();
    session.Fail("scene '" + sceneName + "' cannot load: " + (error ? error->ToString() : "unknown error"));
    return finish();
  }
  session.Frame();
  session.RunSteps();
  return finish();
}

namespace {

int RunParsed(const std::vector<std::pair<Json, std::string>>& files, std::ostream& out) {
  int passed = 0, failed = 0;
  for (const auto& [json, baseDir] : files) {
    // Restarts for each file, so unnamed scenarios in two files can both be called "scenario 1".
    std::size_t index = 0;
    for (const Json& scenario : ScenariosIn(json)) {
      ScenarioOutcome outcome = RunScenario(scenario, baseDir, "scenario " + std::to_string(++index));
      for (const std::string& line : outcome.failures) out << "FAIL " << line << '\n';
      (outcome.passed ? passed : failed)++;
    }
  }
  out << passed << " passed, " << failed << " failed" << std::endl;
  return failed ? 1 : 0;
}

}  // namespace

int RunScenarioFiles(const std::vector<std::string>& files, std::ostream& out) {
  std::vector<std::pair<Json, std::string>> parsed;
  for (const std::string& file : files) {
    engine::ContentResult<Json> json = engine::ReadJsonFile(file);
    if (!json) {
      out << json.Error().ToString() << std::endl;
      // Files are all parsed before any scenario runs, so one unreadable file stops the whole call
      // with nothing run.
      return 2;
    }
    parsed.emplace_back(std::move(json).Value(), fs::path(file).parent_path().string());
  }
  return RunParsed(parsed, out);
}

// With no file to take a directory from, the caller supplies the one that sceneFile paths start
// at.
int RunScenarioText(const std::string& text, const std::string& baseDir, std::ostream& out) {
  try {
    return RunParsed({{Json::parse(text), baseDir}}, out);
  } catch (const Json::exception& e) {
    out << "scenario text is not valid JSON: " << e.what() << std::endl;
    return 2;
  }
}

}  // namespace garrison
