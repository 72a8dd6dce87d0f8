/*
 * Adds up bot runs per level and writes the sums as Markdown, CSV or an SVG chart. Summarise has
 * to come first: it turns a list of runs into rows whose mean fields are ready to print, and the
 * three writers only read those rows. Failed runs are counted in a row but stay out of its means
 * and its win rate. A negative wavesTotal marks an endless level, which the Markdown table prints
 * differently while the CSV passes the number through.
 */
#include "app/balance/balance_table.h"

#include <algorithm>
#include <cstdio>

namespace garrison {

namespace {

std::string Fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// Titles and level names go into the chart as XML text, where these characters could be read as
// markup. Working one character at a time keeps the ampersands it adds from being escaped again.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// Life is 20 at the start of every level; the chart's right-hand scale runs to it.
constexpr double kStartingLife = 20;

}  // namespace

std::vector<BalanceRow> Summarise(const std::vector<BalanceRun>& runs) {
  std::vector<BalanceRow> rows;
  for (const BalanceRun& run : runs) {
    auto row =
        std::find_if(rows.begin(), rows.end(), [&](const BalanceRow& r) { return r.level == run.level; });
    if (row == rows.end()) {
      rows.push_back({});
      // push_back may move the rows in memory, so the iterator is taken again from the end.
      row = rows.end() - 1;
      row->level = run.level;
    }
    if (!run.ran) {
      ++row->failed;
      continue;
    }
    // Until the loop below divides them, the mean fields hold plain sums. Lives of 20 and 10 plus
    // a failed run make lifeLeft 30 with runs at 2, so the mean is 15.
    ++row->runs;
    row->wins += run.result.outcome == LevelOutcome::Won;
    row->lifeLeft += run.result.life;
    row->wavesCleared += run.result.wavesCleared;
    row->wavesTotal = run.result.wavesTotal;
    row->bestWave = std::max(row->bestWave, run.result.wavesCleared);
    row->towersBuilt += run.towersBuilt;
    row->gameSeconds += run.result.seconds;
    row->wallSeconds += run.wallSeconds;
  }
  for (BalanceRow& row : rows) {
    // A level whose runs all failed has nothing to divide; skipping it avoids 0 / 0 and leaves its
    // means at 0.
    if (!row.runs) continue;
    for (double* mean :
         {&row.lifeLeft, &row.wavesCleared, &row.towersBuilt, &row.gameSeconds, &row.wallSeconds})
      *mean /= row.runs;
  }
  return rows;
}

void WriteMarkdown(const std::vector<BalanceRow>& rows, const std::string& heading, std::ostream& out) {
  if (!heading.empty()) out << heading << "\n\n";
  out << "| Level | Won | Win rate | Life left | Waves cleared | Towers built | Game s | Wall s |\n"
         "|---|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const BalanceRow& r : rows) {
    const std::string total =
        r.wavesTotal < 0 ? "best " + std::to_string(r.bestWave) : "of " + std::to_string(r.wavesTotal);
    // An endless level is never won: how far the bot got is its measure.
    const bool endless = r.wavesTotal < 0;
    // With 3 wins in 4 runs and 1 more run failed, the cells read "3/4 (1 failed)" and "75%". An
    // endless level shows "-/4" and "-" in their place.
    out << "| " << r.level << " | " << (endless ? "-" : std::to_string(r.wins)) << "/" << r.runs
        << (r.failed ? " (" + std::to_string(r.failed) + " failed)" : "") << " | "
        << (endless ? "-" : Fixed(100 * r.WinRate(), 0) + "%") << " | " << Fixed(r.lifeLeft, 1) << " | "
        << Fixed(r.wavesCleared, 1) << " " << total << " | " << Fixed(r.towersBuilt, 1) << " | "
        << Fixed(r.gameSeconds, 0) << " | " << Fixed(r.wallSeconds, 2) << " |\n";
  }
}

void WriteCsv(const std::vector<BalanceRow>& rows, std::ostream& out) {
  out << "level,runs,wins,failed,win_rate,life_left,waves_cleared,waves_total,best_wave,towers_built,game_"
         "seconds,"
         "wall_seconds\n";
  for (const BalanceRow& r : rows) {
    // Values must follow the header's order. The win rate is a fraction here, 0.750 where the
    // Markdown table has 75%, and the quotes keep a comma in a level's name inside its cell.
    out << '"' << r.level << "\"," << r.runs << ',' << r.wins << ',' << r.failed << ','
        << Fixed(r.WinRate(), 3) << ',' << Fixed(r.lifeLeft, 2) << ',' << Fixed(r.wavesCleared, 2) << ','
        << r.wavesTotal << ',' << r.bestWave << ',' << Fixed(r.towersBuilt, 2) << ','
        << Fixed(r.gameSeconds, 2) << ',' << Fixed(r.wallSeconds, 3) << '\n';
  }
}

void WriteChart(const std::vector<BalanceRow>& rows, const std::string& title, std::ostream& out) {
  const double left = 56, right = 56, top = 44, plot = 220, bottom = 96;
  const double column = 30;
  const double width = left + right + column * static_cast<double>(std::max<std::size_t>(rows.size(), 1));
  const double height = top + plot + bottom;
  // SVG's y grows downwards, so a fraction of 1 lands at the top, 44, and 0 on the base line, 44 +
  // 220 = 264.
  auto y = [&](double fraction) { return top + plot * (1 - fraction); };
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Fixed(width, 0) << "\" height=\""
      << Fixed(height, 0) << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
      << "<text x=\"" << left << "\" y=\"22\" font-size=\"15\" font-weight=\"bold\">" << Escaped(title)
      << "</text>\n";
  // Grid lines with the win rate on the left and life on the right.
  for (int step = 0; step <= 4; ++step) {
    const double f = step / 4.0;
    out << "<line x1=\"" << left << "\" x2=\"" << Fixed(width - right, 0) << "\" y1=\"" << Fixed(y(f), 1)
        << "\" y2=\"" << Fixed(y(f), 1) << "\" stroke=\"#dddddd\"/>\n"
        << "<text x=\"" << left - 6 << "\" y=\"" << Fixed(y(f) + 4, 1)
        << "\" text-anchor=\"end\" fill=\"#3a6fb0\">" << Fixed(100 * f, 0) << "%</text>\n"
        << "<text x=\"" << Fixed(width - right + 6, 0) << "\" y=\"" << Fixed(y(f) + 4, 1)
        << "\" fill=\"#c0392b\">" << Fixed(kStartingLife * f, 0) << "</text>\n";
  }
  std::string line;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BalanceRow& r = rows[i];
    // For the third row, i = 2, x is 116, the bar spans 121 to 141 and the life point sits at 131.
    // A rate of 0.75 puts the bar's top at 99 and makes it 165 high, which ends on the base line
    // at 264.
    const double x = left + column * static_cast<double>(i);
    const double rate = r.WinRate();
    out << "<rect x=\"" << Fixed(x + 5, 1) << "\" y=\"" << Fixed(y(rate), 1) << "\" width=\"" << column - 10
        << "\" height=\"" << Fixed(plot * rate, 1) << "\" fill=\"#3a6fb0\"><title>" << Escaped(r.level)
        << ": won " << r.wins << " of " << r.runs << "</title></rect>\n";
    const double cx = x + column / 2;
    // Clamping keeps the point inside the plot; the tooltip below still gives the unclamped mean.
    const double cy = y(std::clamp(r.lifeLeft / kStartingLife, 0.0, 1.0));
    line += (line.empty() ? "M" : " L") + Fixed(cx, 1) + " " + Fixed(cy, 1);
    out << "<circle cx=\"" << Fixed(cx, 1) << "\" cy=\"" << Fixed(cy, 1)
        << "\" r=\"3\" fill=\"#c0392b\"><title>" << Escaped(r.level) << ": life left " << Fixed(r.lifeLeft, 1)
        << "</title></circle>\n";
    out << "<text transform=\"translate(" << Fixed(cx + 4, 1) << " " << Fixed(top + plot + 8, 1)
        << ") rotate(60)\">" << Escaped(r.level) << "</text>\n";
  }
  // The path waits until the loop has gathered every point, and being written after the bars it
  // lies over them.
  if (!line.empty())
    out << "<path d=\"" << line << "\" fill=\"none\" stroke=\"#c0392b\" stroke-width=\"1.5\"/>\n";
  out << "<rect x=\"" << left << "\" y=\"" << Fixed(height - 18, 0)
      << "\" width=\"10\" height=\"10\" fill=\"#3a6fb0\"/><text x=\"" << left + 14 << "\" y=\""
      << Fixed(height - 9, 0) << "\">win rate</text>\n"
      << "<circle cx=\"" << left + 95 << "\" cy=\"" << Fixed(height - 13, 0)
      << "\" r=\"3\" fill=\"#c0392b\"/><text x=\"" << left + 103 << "\" y=\"" << Fixed(height - 9, 0)
      << "\">life left (mean, of 20)</text>\n"
      << "</svg>\n";
}

}  // namespace garrison
