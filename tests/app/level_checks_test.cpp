/*
 * Checks the level validator by breaking one thing at a time. SoundLevel builds a level that
 * passes, each case changes a fresh one, and Check writes it to a file, runs CheckLevel and
 * returns the problems without the file name. A case passes when the expected message, which names
 * the object, component and field, is among them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "app/autoplay_level.h"
#include "app/validate/level_checks.h"
#include "engine/core/reflection.h"

namespace garrison {
namespace {

using engine::Json;

// The bot's small level, made sound: every wave pays its clear reward.
Json SoundLevel() {
  Json level = Json::parse(testing::AutoplayLevel());
  for (Json& o : level["objects"])
    if (o["name"] == "Spawner")
      for (Json& wave : o["components"][0]["waveList"]) wave["rscGainList"] = {10, 0};
  return level;
}

// Returns a reference into level, so a case edits its level in place. A name that is not there
// throws instead of quietly leaving the level sound.
Json& Named(Json& level, const std::string& name) {
  for (Json& o : level["objects"])
    if (o["name"] == name) return o;
  throw std::runtime_error("no object " + name);
}

std::vector<std::string> Check(const Json& level) {
  const std::string file = ::testing::TempDir() + "garrison_level_check.json";
  std::ofstream(file) << level.dump();
  std::vector<std::string> problems = CheckLevel(file);
  // Drops the file name and the two characters after it; a problem shorter than the file name
  // would make substr throw.
  for (std::string& p : problems) p = p.substr(file.size() + 2);  // "<file>: " off
  return problems;
}

TEST(LevelChecks, NameTheLevelFieldEachProblemIsIn) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*change)(Json&);
    std::string problem;
  };
  const Case cases[] = {
      {"a wave without a reward",
       [](Json& l) { Named(l, "Spawner")["components"][0]["waveList"][2].erase("rscGainList"); },
       "Spawner#SpawnManager.waveList[2].rscGainList: empty; the clear reward needs an entry for each "
       "resource"},
      {"a sub-wave without a creep",
       [](Json& l) {
         Named(l, "Spawner")["components"][0]["waveList"][1]["subWaveList"][0]["unit"] = nullptr;
       },
       "Spawner#SpawnManager.waveList[1].subWaveList[0].unit: no creep template"},
      {"a path ending on a platform",
       [](Json& l) {
         // The path now stops at index 1, on the platform, with nothing after it.
         Named(l, "Road")["components"][0]["wpList"] = {{{"ref", "West"}}, {{"ref", "Crossing"}}};
       },
       "Road#PathTD.wpList[1]: the platform 'Crossing' needs a plain waypoint after it"},
      {"two platforms in a row",
       [](Json& l) {
         Named(l, "Road")["components"][0]["wpList"] = {
             {{"ref", "West"}}, {{"ref", "Crossing"}}, {{"ref", "Bank"}}, {{"ref", "East"}}};
       },
       "Road#PathTD.wpList[1]: the platform 'Crossing' needs a plain waypoint after it"},
      {"a camera looking away",
       [](Json& l) {
         Named(l, "Camera")["position"] = {40, 24, 0};
       },
       "Camera#Camera: the platform 'Crossing' is not all in the picture at 1280x720"},
      {"a rock wall across the crossing",
       [](Json& l) {
         l["objects"].push_back({{"name", "Rock Wall"},
                                 {"position", {0, 0.5, 0}},
                                 {"scale", {0.8, 1, 8}},
                                 {"components", {{{"class", "BoxCollider"}}}}});
       },
       "Crossing#PlatformTD.subPathList[0]: no route across the platform for the path 'Road'"},
  };
  // With no problems to begin with, whatever a case reports comes from its change.
  EXPECT_EQ(Check(SoundLevel()), std::vector<std::string>{}) << "the sound level";
  for (const Case& c : cases) {
    Json level = SoundLevel();
    c.change(level);
    const std::vector<std::string> problems = Check(level);
    // Looks for the message among the problems, so a change that causes several still passes.
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
        << c.what << ": " << ::testing::PrintToString(problems);
  }
  EXPECT_EQ(Check(Json::parse(R"({"objects": [{"name": "Lamp"}]})")), std::vector<std::string>{})
      << "a scene that is no level";
}

}  // namespace
}  // namespace garrison
