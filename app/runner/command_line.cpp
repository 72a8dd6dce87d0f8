/*
 * Reads the program's arguments into an Options value with a mode, or into an error text.
 * DescribeOptions is the one table behind both UsageText and ParseCommandLine; it binds each
 * option to a field of a Given, which must therefore outlive the CLI::App's parse. Validators
 * refuse bad text before CLI11 converts it. After the parse, ParseCommandLine derives what the
 * bindings can't express, such as whether an option was present at all, and picks the mode.
 */
#include "app/runner/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/runner/frame_time.h"

namespace garrison {

namespace {

bool ParseDouble(const std::string& text, double& out) {
  // strtod on empty text stops where it began, which is also the end, so the test below would let
  // it through as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The whole text must be used up: "1.5s" stops at the s and is refused.
  return end == text.c_str() + text.size();
}

bool ParseInteger(const std::string& text, long long& out) {
  // from_chars reports a number too large for long long through ec and skips no leading spaces, so
  // " 5" is refused, as is "12x", where ptr stops at the x.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Each value is checked before it is converted, so every mistake reads as what was expected.
const CLI::Validator kCount(
    [](std::string& text) {
      long long n = 0;
      // An empty string is how a validator tells CLI11 that the value is accepted; other text
      // becomes part of the error.
      return ParseInteger(text, n) && n >= 0 ? std::string() : "expected a whole number of 0 or more";
    },
    "", "count");

const CLI::Validator kPositive(
    [](std::string& text) {
      long long n = 0;
      // Bounded at both ends: 1 and 100000 pass, 0 and 100001 don't.
      return ParseInteger(text, n) && n >= 1 && n <= 100000 ? std::string()
                                                            : "expected a whole number of 1 or more";
    },
    "", "positive");

const CLI::Validator kSeconds(
    [](std::string& text) {
      double d = 0;
      // strtod also reads "inf" and "nan". The comparison with 0 turns away nan, but infinity
      // passes it and needs isfinite.
      return ParseDouble(text, d) && d >= 0 && std::isfinite(d) ? std::string()
                                                                : "expected a number of seconds, 0 or more";
    },
    "", "seconds");

const CLI::Validator kFrameTime(
    [](std::string& text) {
      double d = 0;
      // Text that is no number is judged as -1, so FrameTimeProblem words the answer in both
      // cases.
      return ParseDouble(text, d) ? FrameTimeProblem(d) : FrameTimeProblem(-1);
    },
    "", "frame time");

const CLI::Validator kHands(
    [](std::string& text) { return text == "ui" ? std::string() : "expected 'ui' or nothing"; }, "", "hands");

const CLI::Validator kNotEmpty([](std::string& text) { return text.empty() ? "expected a value" : ""; }, "",
                               "not empty");

// Splits at the first x, so "1280x720x2" fails because "720x2" is no integer. The outputs are
// written only on success; a refused size leaves the caller's values alone.
bool ParseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  long long w = 0, h = 0;
  if (x == std::string::npos || !ParseInteger(text.substr(0, x), w) || !ParseInteger(text.substr(x + 1), h))
    return false;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

const CLI::Validator kSize(
    [](std::string& text) {
      // Scratch values: the validator only judges the text, and ParseCommandLine parses it again
      // to keep the numbers.
      int w = 0, h = 0;
      return ParseSize(text, w, h) ? std::string() : "expected WxH, such as 1280x720";
    },
    "", "size");

// Help lines show an option's value by its name alone (what it cannot go with is said on the
// command line when it happens) and wrap their text to the terminal's usual width.
class HelpFormat : public CLI::Formatter {
 public:
  // The wrapping counts this column as part of the line, so a help text has 100 - 24 = 76
  // characters per line.
  static constexpr std::size_t kNameWidth = 24;
  static constexpr std::size_t kLineWidth = 100;

  HelpFormat() { column_width(kNameWidth); }
  std::string make_option_opts(const CLI::Option* option) const override {
    // An option that takes no value shows none.
    if (option->get_type_size() == 0) return "";
    std::string value = option->get_type_name();
    // Dots mean several values and brackets mean it may be left bare, so --validate, with 0 or
    // more PATH values, reads [PATH...].
    if (option->get_expected_max() > 1) value += "...";
    if (option->get_expected_min() == 0) value = "[" + value + "]";
    return " " + value;
  }
  std::string make_option_desc(const CLI::Option* option) const override {
    std::string wrapped, line;
    std::istringstream words(option->get_description());
    for (std::string word; words >> word;) {
      // A word goes to a new line when it and its space would pass the width. The test for an
      // empty line keeps a word longer than the width from leaving a blank line before it.
      if (!line.empty() && kNameWidth + line.size() + 1 + word.size() > kLineWidth) {
        wrapped += line + "\n";
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    // The last line is still unflushed here, and it is added without a line break.
    return wrapped + line;
  }
};

// What the table fills in; turned into Options once the arguments are read.
struct Given {
  // Options that need no further work are bound straight to fields of `o`; the members below hold
  // those that ParseCommandLine still has to convert, copy or turn into a mode.
  Options o;
  std::vector<std::string> scenarios, validate;
  long long frames = 0;
  double seconds = 0;
  std::string size;
  bool version = false;
  bool balance = false;
  std::string autoplayHands;  // "ui": the bot plays through the interface
};

// The option table: every option, its value, its help line and what it cannot go with.
void DescribeOptions(CLI::App& app, Given& g) {
  // The app keeps references to these fields and writes them while it parses, not here.
  Options& o = g.o;
  app.description(
      "Garrison, a tower-defense game. With no arguments it opens the game's window; without a\n"
      "display it says so and the bot plays the first level headless.");
  app.footer(
      "Exit codes: 0 done, 1 a scenario or script step failed, 2 bad arguments or content.\n"
      "Examples:\n"
      "  garrison --headless --scene \"Level 01\" --autoplay --stats\n"
      "  garrison --scenario tests/scenarios/*.json\n"
      "  garrison --validate assets/scenes");
  app.formatter(std::make_shared<HelpFormat>());
  // An option given twice takes its last value: scripts put their defaults before the player's.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  // An option copies the defaults when it is added, so the take-last policy has to be set before
  // the first one below. With it, "--seed 1 --seed 2" runs with seed 2.
  const char* run = "What to run";
  app.add_option("--scene", o.scene, "the scene to run, from assets/scenes (default \"Level 01\")")
      ->type_name("NAME")
      ->check(kNotEmpty)
      ->group(run);
  // excludes() by name looks the option up at once, so --scene has to be added first.
  app.add_option("--scene-file", o.sceneFile, "a scene file to run, named by its file's stem")
      ->type_name("PATH")
      ->check(kNotEmpty)
      ->excludes("--scene")
      ->group(run);
  app.add_flag("--headless", o.headlessAsked,
               "no window and no sound: a virtual clock of --frame-time per frame, as fast as the machine "
               "allows")
      ->group(run);
  app.add_option("--autoplay", g.autoplayHands,
                 "the bot plays the level (a scene that is no level only warns); with ui it plays by pointer "
                 "events on the interface alone")
      ->type_name("[ui]")
      ->expected(0, 1)
      ->check(kHands)
      ->group(run);
  app.add_option("--seed", o.seed, "the seed of the game's random source (default 0)")
      ->type_name("N")
      ->check(kCount)
      ->group(run);
  app.add_option("--upgrades", o.upgrades,
                 "start with these upgrade levels, as if bought: a level 0-10 for every upgrade, "
                 "KEY=LEVEL for one, or both, comma-separated (\"2,gun_damage1=5\")")
      ->type_name("SETTING")
      ->check(kNotEmpty)
      ->group(run);
  auto* record = app.add_option("--record", o.record,
                                "write a replay of the run: its start, every frame's time step and input, "
                                "and the state at each wave start")
                     ->type_name("FILE")
                     ->check(kNotEmpty)
                     ->group(run);
  auto* replay = app.add_option("--replay", o.replay,
                                "play a replay back (headless, or in the window) and report the first "
                                "frame where the state differs, or 'replay: identical'")
                     ->type_name("FILE")
                     ->check(kNotEmpty)
                     ->excludes(record)
                     ->group(run);
  app.add_option("--script", o.script,
                 "one scenario applied to this run: its set-up before the load, its steps after the "
                 "first frame; a failed step makes the exit code 1")
      ->type_name("FILE")
      ->check(kNotEmpty)
      ->excludes(record)
      ->excludes(replay)
      ->group(run);

  const char* end = "When a run ends";
  auto* frames = app.add_option("--frames", g.frames, "stop after N frames (the first frame counts)")
                     ->type_name("N")
                     ->check(kCount)
                     ->group(end);
  auto* seconds = app.add_option("--seconds", g.seconds, "stop after S seconds of game time")
                      ->type_name("S")
                      ->check(kSeconds)
                      ->group(end);
  auto* untilOver = app.add_flag("--until-over", o.untilOver,
                                 "run a level until it is won or lost (the default for a level; any "
                                 "other scene runs 600 frames)")
                        ->group(end);
  // An exclusion works both ways in CLI11, so these three pairings cover every pair of the three.
  // --max-seconds stays out of them and can cap each.
  frames->excludes(seconds)->excludes(untilOver);
  seconds->excludes(untilOver);
  app.add_option("--max-seconds", o.maxSeconds,
                 "cap on frame-clock seconds for every run, so a paused or endless run ends (default 3600)")
      ->type_name("S")
      ->check(kSeconds)
      ->group(end);
  app.add_option("--frame-time", o.frameTime,
                 "seconds per frame of the virtual clock (default 1/60); a window given it runs on that "
                 "clock too, without its frame cap")
      ->type_name("S")
      ->check(kFrameTime)
      ->group(end);

  const char* report = "What a run reports";
  app.add_flag("--stats", o.stats,
               "at exit: frames, game time, frame and fixed-step times, objects and the game's counters")
      ->group(report);
  app.add_option("--trace", o.trace, "write every event, log line and scene load as JSON lines")
      ->type_name("FILE")
      ->check(kNotEmpty)
      ->group(report);
  app.add_flag("--verbose", o.verbose, "show info-level diagnostic lines on the terminal too")->group(report);

  const char* where = "Where things are";
  app.add_option("--data-dir", o.dataDir,
                 "where progress is saved (default $XDG_DATA_HOME/garrison, else ~/.local/share/garrison)")
      ->type_name("DIR")
      ->check(kNotEmpty)
      ->group(where);
  app.add_option("--assets", o.assetsDir, "where content is found (default: assets/ beside the game)")
      ->type_name("DIR")
      ->check(kNotEmpty)
      ->group(where);

  const char* window = "The window";
  auto* screenshot = app.add_option("--screenshot", o.screenshot,
                                    "write the last frame to a PNG file (on the virtual clock)")
                         ->type_name("FILE.png")
                         ->check(kNotEmpty)
                         ->group(window);
  screenshot->excludes("--headless");
  app.add_option("--size", g.size, "the window's size in pixels (default 1280x720)")
      ->type_name("WxH")
      ->check(kSize)
      ->group(window);
  app.add_flag("--fullscreen", o.fullscreen, "fill the screen")->group(window);
  app.add_flag("--touch", o.touch, "the mouse acts as a finger")->group(window);

  const char* tools = "Other modes";
  // Replaces the take-last default: with it, only the last of several files would be kept. The -1
  // means no upper limit.
  auto* scenario = app.add_option("--scenario", g.scenarios,
                                  "run scenario files; prints each failure and 'N passed, M failed'")
                       ->type_name("FILE")
                       ->expected(1, -1)
                       ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                       ->group(tools);
  // The lower bound of 0 lets --validate stand alone; ParseCommandLine then leaves the list of
  // paths empty.
  app.add_option("--validate", g.validate,
                 "load every scene and resource and the platform's files, or only the files and folders "
                 "given, and print every error")
      ->type_name("PATH")
      ->expected(0, -1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->excludes(scenario)
      ->group(tools);
  auto* balance =
      app.add_flag("--balance", g.balance,
                   "the bot plays every level (or --levels) over --seeds seeds in parallel runs and writes a "
                   "table (Markdown, CSV) and a chart to --out")
          ->excludes(scenario)
          ->group(tools);
  // needs(balance) makes this an error without --balance, rather than a setting that is quietly
  // ignored; the three options after it do the same.
  app.add_option("--levels", o.balanceLevels,
                 "with --balance: level numbers A..B or N, or level names, comma-separated (default: every "
                 "level of levels.json)")
      ->type_name("A..B")
      ->check(kNotEmpty)
      ->needs(balance)
      ->group(tools);
  app.add_option("--seeds", o.balanceSeeds, "with --balance: seeds 1 to N for each level (default 10)")
      ->type_name("N")
      ->check(kPositive)
      ->needs(balance)
      ->group(tools);
  app.add_option("--jobs", o.balanceJobs, "with --balance: runs at once (default: one per core)")
      ->type_name("J")
      ->check(kPositive)
      ->needs(balance)
      ->group(tools);
  app.add_option("--out", o.balanceOut,
                 "with --balance: the folder for the table and chart (default balance)")
      ->type_name("DIR")
      ->check(kNotEmpty)
      ->needs(balance)
      ->group(tools);
  // get_option throws for a name that has not been added, so these loops must stay below all the
  // options they list.
  for (const char* single : {"--replay", "--record", "--script", "--scene", "--scene-file", "--frames",
                             "--seconds", "--screenshot", "--validate"})
    balance->excludes(app.get_option(single));
  // A replay decides these itself, and plays on fresh stores.
  for (const char* decided : {"--scene", "--scene-file", "--seed", "--autoplay", "--upgrades", "--data-dir"})
    replay->excludes(app.get_option(decided));
  app.add_flag("--version", g.version, "print the version and exit")->group(tools);
  app.set_help_flag("-h,--help", "print this help and exit")->group(tools);
}

}  // namespace

std::string UsageText() {
  CLI::App app("", "garrison");
  // Nothing is parsed here; it only gives the table fields to bind to.
  Given given;
  DescribeOptions(app, given);
  std::string text = app.help();
  if (text.empty() || text.back() != '\n') text += '\n';
  return text;
}

// On failure only result.error is filled and the options keep their defaults, so a caller has to
// look at the error first.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  CLI::App app("", "garrison");
  Given g;
  DescribeOptions(app, g);
  // Leftover arguments are collected instead of thrown, which lets the test after the parse name
  // the first one in its own words.
  app.allow_extras();
  // CLI11 reads its arguments from the back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // Help leaves at once with the mode alone set; values read before it are dropped along with g.
    result.options.mode = Mode::Help;
    return result;
  } catch (const CLI::ExcludesError& e) {
    std::string text = e.what();
    // Rewords the library's message: "--frames excludes --seconds" becomes "--frames cannot go
    // with --seconds". The 10 is the length of " excludes " with both spaces.
    text.replace(text.find(" excludes "), 10, " cannot go with ");
    result.error = text;
    return result;
  } catch (const CLI::ParseError& e) {
    // ParseError is the base of the two types caught above, so this handler has to come last or it
    // would take their cases.
    result.error = e.what();
    return result;
  }
  if (!app.remaining().empty()) {
    result.error = "unknown argument '" + app.remaining().front() + "'";
    return result;
  }

  Options& o = g.o;
  // A bare --autoplay leaves autoplayHands empty, so its presence is taken from the count: alone
  // it sets only the first flag, with ui it sets both.
  o.autoplay = app.count("--autoplay") > 0;
  o.autoplayThroughInterface = g.autoplayHands == "ui";
  // Counted rather than compared, so giving the default value explicitly still counts as given.
  o.frameTimeGiven = app.count("--frame-time") > 0;
  // 0 is a valid value for --frames and --seconds, so the count, not the number, tells whether one
  // was given.
  if (app.count("--frames")) o.frames = g.frames;
  if (app.count("--seconds")) o.seconds = g.seconds;
  // The result can be ignored because kSize has already accepted the text; with no --size the
  // default width and height stay.
  if (!g.size.empty()) ParseSize(g.size, o.width, o.height);
  // The first match wins, so --version beats every other mode, and --headless matters only when no
  // special mode was asked for.
  if (g.version) {
    o.mode = Mode::Version;
  } else if (app.count("--scenario")) {
    o.mode = Mode::Scenario;
    o.paths = g.scenarios;
  } else if (g.balance) {
    o.mode = Mode::Balance;
  } else if (app.count("--validate")) {
    o.mode = Mode::Validate;
    // A bare --validate reads as one empty path.
    for (const std::string& path : g.validate)
      if (!path.empty()) o.paths.push_back(path);
  } else {
    o.mode = o.headlessAsked ? Mode::Headless : Mode::Window;
  }
  result.options = o;
  return result;
}

}  // namespace garrison
