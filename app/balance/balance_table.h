#pragma once
// What the balance runs of each level add up to, and the three ways it is written: a Markdown
// table, a CSV file and a chart of win rate and life left per level (SVG).

#include <ostream>
#include <string>
#include <vector>

#include "app/level/level_result.h"

namespace garrison {

/// One bot run of a level.
struct BalanceRun {
  std::string level;
  int seed = 0;
  bool ran = false;  // false when the run gave no result line (the reason is in `problem`)
  LevelResult result;
  int towersBuilt = 0;
  double wallSeconds = 0;
  std::string problem;
};

/// The runs of one level.
struct BalanceRow {
  std::string level;
  int runs = 0;  // runs that gave a result
  int wins = 0;
  int failed = 0;           // runs that gave none
  double lifeLeft = 0;      // mean over the runs
  double wavesCleared = 0;  // mean
  int wavesTotal = 0;       // -1 for an endless level
  int bestWave = 0;         // most waves cleared in one run
  double towersBuilt = 0;   // mean
  double gameSeconds = 0;   // mean
  double wallSeconds = 0;   // mean

  double WinRate() const { return runs ? static_cast<double>(wins) / runs : 0; }
};

/// Rows in the order the levels first appear among the runs.
std::vector<BalanceRow> Summarise(const std::vector<BalanceRun>& runs);

void WriteMarkdown(const std::vector<BalanceRow>& rows, const std::string& heading, std::ostream& out);
void WriteCsv(const std::vector<BalanceRow>& rows, std::ostream& out);
/// Win rate as bars and life left as a line, one column per level.
void WriteChart(const std::vector<BalanceRow>& rows, const std::string& title, std::ostream& out);

}  // namespace garrison
