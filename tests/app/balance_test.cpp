/*
 * Checks the balance tools one stage at a time: choosing scenes from a setting, reading a run's
 * result line back, adding runs up into table rows and writing them out, parsing upgrade levels,
 * and running processes in parallel. The tests share no state and can run in any order. All but
 * the last work on values in memory; the last starts real shell processes, so it needs /bin/sh and
 * a writable temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/balance/balance_runner.h"
#include "app/balance/balance_table.h"
#include "app/balance/process_pool.h"
#include "app/balance/upgrade_levels.h"
#include "app/level/level_result.h"

namespace garrison {
namespace {

// The numbers jump from 3 to 10 so that a range can span a gap, and "Try Ice" has a scene name
// unlike its own, which shows that selection matches the level's name but returns its scene.
platform::LevelConfig Config() {
  platform::LevelConfig config;
  platform::LevelGroup group{"Level TD Config", {}};
  for (const char* name : {"Level 01", "Level 02", "Level 03", "Level 10"})
    group.levels.push_back({name, "level", name});
  group.levels.push_back({"Endless Mode", "endless", "Endless Mode"});
  group.levels.push_back({"Try Ice", "tryout", "Try Ice Scene"});
  config.groups.push_back(group);
  return config;
}

TEST(Balance, LevelsAreChosenByNumberRangeOrNameInConfigurationOrder) {
  struct Case {
    std::string setting;
    std::vector<std::string> scenes;
  };
  // The order within a setting does not matter: "Try Ice,1" still gives Level 01 first. A range
  // takes whichever numbers exist, so 3..30 yields levels 3 and 10.
  const Case cases[] = {
      {"", {"Level 01", "Level 02", "Level 03", "Level 10", "Endless Mode", "Try Ice Scene"}},
      {"2..3", {"Level 02", "Level 03"}},
      {"10", {"Level 10"}},
      {"Try Ice,1", {"Level 01", "Try Ice Scene"}},
      {"3..30,Endless Mode", {"Level 03", "Level 10", "Endless Mode"}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto scenes = SelectLevels(Config(), c.setting, error);
    ASSERT_TRUE(scenes) << c.setting << ": " << error;
    EXPECT_EQ(*scenes, c.scenes) << c.setting;
  }
  // One part that matches nothing rejects the whole setting: "1..2,x" fails although 1..2 alone
  // would select two levels.
  for (const char* bad : {"40..50", "Level 99", "1..2,x", "a..b"}) {
    std::string error;
    EXPECT_FALSE(SelectLevels(Config(), bad, error)) << bad;
    EXPECT_NE(error.find("names no level"), std::string::npos) << error;
  }
}

TEST(Balance, ResultLinesReadBack) {
  // The samples cover each outcome, names with spaces, and a total of -1 for a level without a
  // fixed number of waves.
  for (const LevelResult& r : {LevelResult{LevelOutcome::Won, "Level 01", 10, 10, 17, 412.35},
                               LevelResult{LevelOutcome::Lost, "Try Lightning", 2, 5, 0, 95.5},
                               LevelResult{LevelOutcome::Unfinished, "Endless Mode", 41, -1, 6, 3600}}) {
    auto back = ParseResultLine(FormatResultLine(r));
    ASSERT_TRUE(back) << FormatResultLine(r);
    EXPECT_EQ(back->outcome, r.outcome);
    EXPECT_EQ(back->level, r.level);
    EXPECT_EQ(back->wavesCleared, r.wavesCleared);
    EXPECT_EQ(back->wavesTotal, r.wavesTotal);
    EXPECT_EQ(back->life, r.life);
    // Half a hundredth of a second leaves room for a time written with two decimals.
    EXPECT_NEAR(back->seconds, r.seconds, 0.005);
  }
  for (const char* bad : {"", "result: drawn level=A waves=1/1 life=1 time=1.00",
                          "result: won level=A life=3", "autoplay: built 3"})
    EXPECT_FALSE(ParseResultLine(bad)) << bad;
}

TEST(Balance, TheTableAddsUpEachLevelsRuns) {
  auto run = [](const char* level, LevelOutcome outcome, int cleared, int total, int life, int towers) {
    BalanceRun r{level, 1, true, {outcome, level, cleared, total, life, 100.0}, towers, 0.5, ""};
    return r;
  };
  std::vector<BalanceRun> runs = {run("Level 01", LevelOutcome::Won, 5, 5, 20, 10),
                                  run("Endless Mode", LevelOutcome::Lost, 12, -1, 0, 30),
                                  run("Level 01", LevelOutcome::Lost, 3, 5, 0, 6),
                                  run("Endless Mode", LevelOutcome::Lost, 20, -1, 0, 40)};
  // A failed run is counted apart and its zeros stay out of the averages: life is (20 + 0) / 2 =
  // 10, not 20 / 3.
  runs.push_back({"Level 01", 3, false, {}, 0, 0, "crashed"});
  const std::vector<BalanceRow> rows = Summarise(runs);
  // Rows follow the first appearance of each level in the runs, even when the runs of several
  // levels are interleaved. The count is asserted because the lines below index into the rows.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].level, "Level 01");
  EXPECT_EQ(rows[0].runs, 2);
  EXPECT_EQ(rows[0].wins, 1);
  EXPECT_EQ(rows[0].failed, 1);
  EXPECT_DOUBLE_EQ(rows[0].lifeLeft, 10);
  EXPECT_DOUBLE_EQ(rows[0].wavesCleared, 4);
  EXPECT_DOUBLE_EQ(rows[0].towersBuilt, 8);
  EXPECT_EQ(rows[1].bestWave, 20);

  std::ostringstream md, csv, svg;
  WriteMarkdown(rows, "## Heading", md);
  EXPECT_NE(md.str().find("| Level 01 | 1/2 (1 failed) | 50% | 10.0 | 4.0 of 5 | 8.0 | 100 | 0.50 |"),
            std::string::npos)
      << md.str();
  // Without a wave total there is nothing to win, so wins and rate show a dash, and the mean (12 +
  // 20) / 2 = 16.0 is joined by the best run.
  EXPECT_NE(md.str().find("| Endless Mode | -/2 | - | 0.0 | 16.0 best 20 |"), std::string::npos) << md.str();
  WriteCsv(rows, csv);
  EXPECT_NE(csv.str().find("\"Level 01\",2,1,1,0.500,10.00,4.00,5,5,8.00,100.00,0.500\n"), std::string::npos)
      << csv.str();
  WriteChart(rows, "Win <rate>", svg);
  EXPECT_EQ(svg.str().rfind("<svg ", 0), 0u);
  // SVG is XML, so a raw angle bracket in the heading would break the document.
  EXPECT_NE(svg.str().find("Win &lt;rate&gt;"), std::string::npos);
  EXPECT_NE(svg.str().find("<title>Level 01: won 1 of 2</title>"), std::string::npos);
}

TEST(Balance, UpgradeSettingsNameLevelsOfTheShopsUpgrades) {
  std::string error;
  auto all = ParseUpgradeLevels("2", error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(all->size(), 39u) << "every upgrade sold for coins, none of the coin packs";
  EXPECT_EQ(all->at("ice_crit"), 2);
  EXPECT_EQ(all->count("coin_pack1"), 0u);
  // The bare number sets every upgrade first, then the named entries replace it, even with 0.
  auto mixed = ParseUpgradeLevels("1,gun_damage1=10,laser_range1=0", error);
  ASSERT_TRUE(mixed) << error;
  EXPECT_EQ(mixed->at("gun_damage1"), 10);
  EXPECT_EQ(mixed->at("laser_range1"), 0);
  EXPECT_EQ(mixed->at("gun_range1"), 1);
  for (const char* bad : {"11", "-1", "coin_pack1=2", "gun_damage1=x", "gun_damage1", "", "2,"}) {
    EXPECT_FALSE(ParseUpgradeLevels(bad, error)) << bad;
  }
}

TEST(Balance, ProcessesRunSideBySideWithTheirOwnOutput) {
  const std::string dir = ::testing::TempDir();
  std::vector<ProcessJob> jobs;
  // Each job has its own exit code, output text and files, so a mix-up between jobs shows.
  for (int i = 0; i < 5; ++i)
    jobs.push_back({{"-c", "echo run " + std::to_string(i) + "; echo warned >&2; exit " + std::to_string(i)},
                    dir + "garrison_pool_out" + std::to_string(i),
                    dir + "garrison_pool_err" + std::to_string(i)});
  // No job exits with -2, so a job that is never reported leaves it behind and fails the
  // comparison.
  std::vector<int> codes(jobs.size(), -2);
  // Five jobs share three places and may end in any order, so the code is stored by job index. The
  // results are read right after the call, which must therefore return only once every job has
  // ended.
  RunProcesses("/bin/sh", jobs, 3, [&](const ProcessEnd& end) { codes[end.job] = end.exitCode; });
  EXPECT_EQ(codes, (std::vector<int>{0, 1, 2, 3, 4}));
  std::ifstream out(jobs[3].outFile), err(jobs[3].errFile);
  std::string line;
  std::getline(out, line);
  EXPECT_EQ(line, "run 3");
  std::getline(err, line);
  EXPECT_EQ(line, "warned");
  std::vector<int> missing;
  // A program that cannot be started must still be reported, once and with a non-zero code, or a
  // caller would wait for or miss that run.
  RunProcesses("/no/such/program", {jobs[0]}, 1,
               [&](const ProcessEnd& end) { missing.push_back(end.exitCode); });
  EXPECT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0], 0);
}

}  // namespace
}  // namespace garrison
