/*
 * Plays levels with the bot in child copies of this program and turns what they print into a table
 * and a chart. RunBalance settles the settings first, so a bad one returns 2 before any child
 * starts, then builds one job and one BalanceRun per level and seed. The two vectors share their
 * indexes, and the callback given to RunProcesses uses that to fill in each run from its job's
 * output file. Once the pool is finished, Summarise reduces the runs to one row per level and the
 * three writers put the rows in the output folder.
 */
#include "app/balance/balance_runner.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/balance/balance_table.h"
#include "app/balance/process_pool.h"
#include "app/balance/upgrade_levels.h"
#include "app/runner/scratch_dir.h"
#include "engine/assets/assets.h"
#include "engine/math/text_format.h"

namespace garrison {

namespace fs = std::filesystem;

namespace {

// The whole text has to be a number that fits an int: "12" gives 12, while "12a", an empty text or
// an overflowing one gives nothing. SelectLevels relies on that to tell a number from a level's
// name.
std::optional<int> WholeNumber(const std::string& text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What one run printed: its result line and the build manager's tower count from --stats.
void ReadRun(const std::string& output, BalanceRun& run) {
  // Lines of other kinds are skipped, and if several result lines appear the last one stands.
  // Without one, run.ran keeps its false and RunBalance reports the run as failed.
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (auto result = ParseResultLine(line)) {
      run.result = *result;
      run.ran = true;
    } else if (line.rfind("towers built: ", 0) == 0) {
      run.towersBuilt = WholeNumber(line.substr(14)).value_or(0);
    }
  }
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? "no result line" : line;
}

}  // namespace

std::optional<std::vector<std::string>> SelectLevels(const platform::LevelConfig& config,
                                                     const std::string& setting, std::string& error) {
  std::vector<const platform::LevelEntry*> entries;
  const platform::LevelGroup* group = config.groups.empty() ? nullptr : &config.groups.front();
  if (group)
    for (const platform::LevelEntry& e : group->levels) entries.push_back(&e);
  // With an empty setting every entry starts chosen and the loop below is skipped. Marking entries
  // instead of collecting names keeps the configuration's order and picks an entry once, even if
  // the parts of a setting such as "3,1..3" overlap.
  std::vector<bool> chosen(entries.size(), setting.empty());
  std::size_t start = 0;
  while (!setting.empty() && start <= setting.size()) {
    std::size_t comma = setting.find(',', start);
    if (comma == std::string::npos) comma = setting.size();
    const std::string part = setting.substr(start, comma - start);
    start = comma + 1;
    const std::size_t dots = part.find("..");
    auto from = WholeNumber(dots == std::string::npos ? part : part.substr(0, dots));
    // A single number is a range of one: "7" makes both from and to 7, and "3..5" gives 3 and 5,
    // both ends included. If either side is no number, only the name comparison can match.
    auto to = dots == std::string::npos ? from : WholeNumber(part.substr(dots + 2));
    bool any = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      bool pick = entries[i]->name == part;
      if (from && to && entries[i]->type == "level") {
        const auto number = engine::LastThreeDigitsNumber(entries[i]->name);
        pick = pick || (number && *number >= *from && *number <= *to);
      }
      if (pick) chosen[i] = any = true;
    }
    if (!any) {
      error = "--levels: '" + part + "' names no level of levels.json";
      return std::nullopt;
    }
  }
  std::vector<std::string> scenes;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (chosen[i]) scenes.push_back(entries[i]->scene.empty() ? entries[i]->name : entries[i]->scene);
  if (scenes.empty()) {
    error = "--levels: levels.json has no levels";
    return std::nullopt;
  }
  return scenes;
}

int RunBalance(const Options& o, std::ostream& out, std::ostream& err) {
  auto read = platform::LoadLevelConfig(engine::Assets::Root() + "/levels.json");
  if (!read) {
    err << "garrison: " << read.Error().ToString() << '\n';
    return 2;
  }
  const platform::LevelConfig& config = read.Value();
  std::string error;
  auto levels = SelectLevels(config, o.balanceLevels, error);
  if (!levels) {
    err << "garrison: " << error << '\n';
    return 2;
  }
  // The parsed levels are dropped here: the text itself goes to each child, and this call only
  // rejects a bad setting before the runs start.
  if (!o.upgrades.empty() && !ParseUpgradeLevels(o.upgrades, error)) {
    err << "garrison: --upgrades " << error << '\n';
    return 2;
  }
  const int jobsAtOnce =
      o.balanceJobs > 0 ? o.balanceJobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  // Every run on stores of its own, in a scratch folder removed at the end.
  const ScratchDir scratchDir("garrison-balance-");
  if (scratchDir.Path().empty()) {
    err << "garrison: no scratch folder for the runs in the temporary folder\n";
    return 2;
  }
  const fs::path scratch = scratchDir.Path();
  std::vector<BalanceRun> runs;
  std::vector<ProcessJob> jobs;
  for (const std::string& level : *levels) {
    for (int seed = 1; seed <= o.balanceSeeds; ++seed) {
      // The folder's number is the index the job is about to get, so no two runs share stores or
      // output files.
      const fs::path dir = scratch / std::to_string(jobs.size());
      fs::create_directories(dir);
      ProcessJob job;
      job.args = {"--headless",
                  "--scene",
                  level,
                  "--autoplay",
                  "--seed",
                  std::to_string(seed),
                  "--stats",
                  "--assets",
                  engine::Assets::Root(),
                  "--data-dir",
                  (dir / "data").string(),
                  "--max-seconds",
                  engine::FormatShortest(static_cast<float>(o.maxSeconds))};
      if (!o.upgrades.empty()) job.args.insert(job.args.end(), {"--upgrades", o.upgrades});
      job.outFile = (dir / "out.txt").string();
      job.errFile = (dir / "err.txt").string();
      jobs.push_back(job);
      runs.push_back({level, seed});
    }
  }

  // One progress line, redrawn in place on a terminal, every tenth of the way otherwise.
  const bool terminal = isatty(STDERR_FILENO);
  std::size_t done = 0, lastShown = 0;
  // Off a terminal, 48 runs give a step of 48 / 10 = 4, so lines appear at 4, 8 and so on to 48;
  // under 20 runs the step is 1.
  auto progress = [&](const std::string& level) {
    if (terminal) {
      err << "\rbalance: " << done << "/" << jobs.size() << " runs done (" << level << ")\033[K"
          << std::flush;
    } else if (done == jobs.size() || done - lastShown >= std::max<std::size_t>(1, jobs.size() / 10)) {
      err << "balance: " << done << "/" << jobs.size() << " runs done\n";
      lastShown = done;
    }
  };
  // The callback runs on this thread, one ended job at a time, so runs and done need no lock. The
  // exit code matters only when there was no result line: below 0 the child did not start or was
  // killed, otherwise the first line of its error file is the reason.
  RunProcesses(SelfExecutable(), jobs, jobsAtOnce, [&](const ProcessEnd& end) {
    BalanceRun& run = runs[end.job];
    run.wallSeconds = end.wallSeconds;
    ReadRun(ReadFile(jobs[end.job].outFile), run);
    if (!run.ran)
      run.problem = end.exitCode < 0 ? "could not run" : FirstLine(ReadFile(jobs[end.job].errFile));
    ++done;
    progress(run.level);
  });
  if (terminal) err << '\n';

  int failed = 0;
  for (const BalanceRun& run : runs) {
    if (run.ran) continue;
    ++failed;
    err << "garrison: " << run.level << " seed " << run.seed << ": " << run.problem << '\n';
  }
  const std::vector<BalanceRow> rows = Summarise(runs);
  std::error_code ec;
  // An error here is not tested at once: a folder that cannot be made shows up below as streams
  // that fail to open.
  fs::create_directories(o.balanceOut, ec);
  const fs::path folder = o.balanceOut;
  const std::string setting = o.upgrades.empty() ? "no upgrades" : "upgrades " + o.upgrades;
  const std::string heading = "Bot runs over seeds 1-" + std::to_string(o.balanceSeeds) + ", " + setting;
  std::ofstream md(folder / "balance.md"), csv(folder / "balance.csv"), svg(folder / "balance.svg");
  WriteMarkdown(rows, heading, md);
  WriteCsv(rows, csv);
  WriteChart(rows, "Win rate and life left per level (" + setting + ")", svg);
  if (!md || !csv || !svg) {
    err << "garrison: the table cannot be written to " << folder.string() << '\n';
    return 2;
  }
  WriteMarkdown(rows, "", out);
  out << "balance: " << runs.size() - failed << " runs in " << rows.size() << " levels; table and chart in "
      << folder.string() << "/balance.{md,csv,svg}\n";
  return failed ? 2 : 0;
}

}  // namespace garrison
