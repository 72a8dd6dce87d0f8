#pragma once
// The garrison command line: one table of options (app/runner/command_line.cpp) gives the parser
// and the --help text, so the two cannot drift apart.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace garrison {

/// What the program was asked to do.
enum class Mode { Window, Headless, Scenario, Validate, Balance, Help, Version };

/// Every option of the command line; absent values are empty or unset.
struct Options {
  Mode mode = Mode::Window;
  std::string scene;      // --scene NAME
  std::string sceneFile;  // --scene-file PATH
  std::uint64_t seed = 0;
  std::string dataDir;
  std::string assetsDir;
  std::optional<long long> frames;
  std::optional<double> seconds;
  bool untilOver = false;
  double maxSeconds = 3600;
  double frameTime = 1.0 / 60.0;
  bool autoplay = false;
  bool autoplayThroughInterface = false;  // --autoplay ui: the bot acts only through the interface
  bool frameTimeGiven = false;            // --frame-time was given (a window then runs a virtual clock)
  std::string script;
  std::string trace;
  bool stats = false;
  std::string screenshot;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool touch = false;
  bool verbose = false;  // info-level diagnostic lines on the terminal too
  std::string upgrades;  // --upgrades SETTING: upgrade levels owned at the start
  std::string record;    // --record FILE
  std::string replay;    // --replay FILE
  // --balance: which levels, how many seeds, how many runs at once (0: one per core), where to
  // write the table.
  std::string balanceLevels;
  int balanceSeeds = 10;
  int balanceJobs = 0;
  std::string balanceOut = "balance";
  bool headlessAsked = false;      // --headless was given (a window run may fall back to headless)
  std::vector<std::string> paths;  // --scenario FILE... or --validate PATH...
};

/// Options, or the reason the arguments are wrong.
struct ParseResult {
  Options options;
  std::string error;  // one line, empty when the arguments are sound
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

/// The text of --help, generated from the option table.
std::string UsageText();

}  // namespace garrison
