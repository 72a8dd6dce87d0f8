#include "app/runner/command_line.h"

#include <charconv>
#include <cstdlib>

namespace garrison {

namespace {

bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

bool ParseInteger(const std::string& text, long long& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

const char* UsageText() {
  return "usage:\n"
         "  garrison [--scene NAME | --scene-file PATH] [--headless] [--seed N] [--data-dir DIR] [--assets "
         "DIR]\n"
         "           [--frames N | --seconds S | --until-over] [--max-seconds S] [--frame-time S]\n"
         "           [--autoplay [ui]] [--script FILE] [--trace FILE] [--stats]\n"
         "           [--screenshot FILE.png] [--size WxH] [--fullscreen] [--touch]\n"
         "  garrison --scenario FILE...\n"
         "  garrison --validate [PATH...]\n"
         "  garrison --help | --version\n"
         "\n"
         "  --headless       no window and no sound; a virtual clock of --frame-time (default 1/60 s) per "
         "frame\n"
         "  --frames N       run N frames; --seconds S runs S seconds of game time; --until-over runs a "
         "level\n"
         "                   until it is over (default: a level until over, any other scene 600 frames)\n"
         "  --max-seconds S  cap on frame-clock seconds for every run (default 3600)\n"
         "  --frame-time S   seconds per frame on the virtual clock; a window given it draws without a frame "
         "cap\n"
         "  --autoplay [ui]  hand a level to the bot; with ui it plays by pointer events on the interface "
         "alone\n"
         "  --script FILE    apply a scenario's set-up and steps to this run (exit 1 when one fails)\n"
         "  --trace FILE     write events, log lines and scene loads as JSON lines\n"
         "  --stats          print frame and fixed-step timings and object counts at exit\n"
         "  --scenario F...  run scenario files; prints failures and 'N passed, M failed'\n"
         "  --validate [P..] load every scene and resource (or the given files) and report every error\n"
         "exit codes: 0 done, 1 a scenario failed, 2 bad arguments or content\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  bool sawScenario = false, sawValidate = false, sawHelp = false, sawVersion = false;
  int endConditions = 0;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--scenario" || a == "--validate") {
      (a == "--scenario" ? sawScenario : sawValidate) = true;
      // Every following argument that is not an option is a path.
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.paths.push_back(args[++i]);
      if (a == "--scenario" && o.paths.empty()) return fail("--scenario needs at least one file");
    } else if (a == "--help" || a == "-h") {
      sawHelp = true;
    } else if (a == "--version") {
      sawVersion = true;
    } else if (a == "--headless") {
      o.headlessAsked = true;
    } else if (a == "--until-over") {
      o.untilOver = true;
      ++endConditions;
    } else if (a == "--autoplay") {
      o.autoplay = true;
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        if (args[i + 1] != "ui") return fail("--autoplay takes 'ui' or nothing");
        o.autoplayThroughInterface = true;
        ++i;
      }
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--touch") {
      o.touch = true;
    } else if (a == "--scene" || a == "--scene-file" || a == "--data-dir" || a == "--assets" ||
               a == "--script" || a == "--trace" || a == "--screenshot") {
      if (!value(v) || v.empty()) return fail(a + " needs a value");
      if (a == "--scene") o.scene = v;
      if (a == "--scene-file") o.sceneFile = v;
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--assets") o.assetsDir = v;
      if (a == "--script") o.script = v;
      if (a == "--trace") o.trace = v;
      if (a == "--screenshot") o.screenshot = v;
    } else if (a == "--seed") {
      long long n = 0;
      if (!value(v) || !ParseInteger(v, n) || n < 0) return fail("--seed needs a non-negative integer");
      o.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v) || !ParseInteger(v, n) || n < 0) return fail("--frames needs a non-negative integer");
      o.frames = n;
      ++endConditions;
    } else if (a == "--seconds" || a == "--max-seconds" || a == "--frame-time") {
      double d = 0;
      if (!value(v) || !ParseDouble(v, d) || !(d >= 0)) return fail(a + " needs a non-negative number");
      if (a == "--seconds") {
        o.seconds = d;
        ++endConditions;
      } else if (a == "--max-seconds") {
        o.maxSeconds = d;
      } else {
        if (d <= 0) return fail("--frame-time needs a positive number");
        o.frameTime = d;
        o.frameTimeGiven = true;
      }
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WxH");
      auto x = v.find('x');
      if (x == std::string::npos) return fail("--size needs WxH");
      long long w = 0, h = 0;
      if (!ParseInteger(v.substr(0, x), w) || !ParseInteger(v.substr(x + 1), h) || w <= 0 || h <= 0)
        return fail("--size needs WxH");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }

  if (sawHelp) {
    o.mode = Mode::Help;
    return result;
  }
  if (sawVersion) {
    o.mode = Mode::Version;
    return result;
  }
  if (sawScenario && sawValidate) return fail("--scenario and --validate cannot go together");
  if (!o.scene.empty() && !o.sceneFile.empty()) return fail("--scene and --scene-file cannot go together");
  if (endConditions > 1) return fail("give only one of --frames, --seconds and --until-over");
  if (!o.screenshot.empty() && o.headlessAsked) return fail("--screenshot cannot go with --headless");
  if (sawScenario) {
    o.mode = Mode::Scenario;
  } else if (sawValidate) {
    o.mode = Mode::Validate;
  } else {
    o.mode = o.headlessAsked ? Mode::Headless : Mode::Window;
  }
  return result;
}

}  // namespace garrison
