// The garrison program as a player starts it: its terminal output and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace garrison {
namespace {

// A code of -1 means no exit code was obtained: popen failed, or the shell did not end by exiting.
// The tests expect no such code.
struct Ran {
  int code = -1;
  std::string out, err;
};

// Runs the built program through the shell with `env` in front (variables to set or unset).
Ran RunProgram(const std::string& env, const std::string& args) {
  // popen with "r" hands back standard output alone, so standard error goes through this file. The
  // name is fixed and ">" empties the file on each run, so one run's errors do not leak into the
  // next.
  const std::string errFile = ::testing::TempDir() + "garrison_program_stderr";
  const std::string command = "env " + env +
                              " '" GARRISON_PROGRAM "' --assets '" GARRISON_SOURCE_ASSETS "' " + args +
                              " 2>'" + errFile + "'";
  Ran ran;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.out.append(buffer, n);
  // pclose waits for the shell to end, so it must come before errFile is read.
  const int status = pclose(pipe);
  ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream err;
  err << std::ifstream(errFile).rdbuf();
  ran.err = err.str();
  return ran;
}

std::string DataDir() { return "--data-dir '" + ::testing::TempDir() + "garrison_program_data'"; }

const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST(Program, WithoutADisplayItSaysSoInOneLineAndTheBotPlaysHeadless) {
  Ran ran = RunProgram(kNoDisplay, DataDir() + " --frames 30");
  EXPECT_EQ(ran.code, 0) << ran.err;
  // rfind with position 0 can match at the start alone, so this tests a prefix and lets more text
  // follow.
  EXPECT_EQ(ran.err.rfind(
                "garrison: no display to open a window on; the bot plays 'Level 01' headless instead\n", 0),
            0u)
      << ran.err;
  EXPECT_NE(ran.out.find("result: unfinished level=Level 01 "), std::string::npos) << ran.out;
}

TEST(Program, AHeadlessLevelPrintsOnlyItsResultAndTheStats) {
  // What scripts/play runs without a display: no diagnostic lines, no pool warnings.
  Ran ran = RunProgram(kNoDisplay, DataDir() + " --headless --scene 'Level 01' --autoplay --stats");
  EXPECT_EQ(ran.code, 0);
  EXPECT_EQ(ran.err, "");
  std::istringstream lines(ran.out);
  std::string line;
  // Takes the result line off the stream, so the loop below counts just the lines after it.
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("result: won level=Level 01 ", 0), 0u) << ran.out;
  int stats = 0;
  for (; std::getline(lines, line); ++stats)
    EXPECT_NE(line.find(": "), std::string::npos) << "not a stats line: " << line;
  EXPECT_GT(stats, 10) << ran.out;
}

TEST(Program, AnArgumentErrorIsOneLinePointingAtTheHelp) {
  for (const char* args : {"--frame-time inf", "--frobnicate", "--frames 3 --until-over"}) {
    Ran ran = RunProgram(kNoDisplay, args);
    EXPECT_EQ(ran.code, 2) << args;
    EXPECT_EQ(ran.out, "") << args;
    ASSERT_FALSE(ran.err.empty()) << args;
    // The first newline must also be the last character, which proves one complete line. On empty
    // text size() - 1 would wrap to the npos that find returns and the check would pass, hence the
    // ASSERT above.
    EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << ran.err;
    EXPECT_NE(ran.err.find("; see --help"), std::string::npos) << ran.err;
  }
}

}  // namespace
}  // namespace garrison
