#pragma once
// The picture tests run a disabled test of their own binary as a child under Xvfb, so that the
// window opens on a real X server, and read back the files the child wrote.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace app {

/// Whether xvfb-run is there to run a child under.
inline bool XvfbThere() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

/// The last few thousand characters of a child's log, for a failure message.
inline std::string Tail(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
}

/// Runs this test binary's `filter` (a disabled test) under Xvfb on a screen of `screen` ("WxH")
/// with the variables `environment` ("A='1' B='2'"); the exit code, with its log's tail in
/// `childLog`. The driver's own allocations are not the game's leaks: the child runs without the
/// leak checker.
inline int RunChildUnderXvfb(const std::string& environment, const std::string& screen,
                             const std::string& filter, std::string& command, std::string& childLog) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::filesystem::path log =
      std::filesystem::temp_directory_path() / ("garrison_child_" + std::to_string(::getpid()) + ".log");
  command = environment + " ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + screen + "x24' '" +
            self.string() + "' --gtest_also_run_disabled_tests --gtest_filter=" + filter + " >'" +
            log.string() + "' 2>&1";
  const int code = std::system(command.c_str());
  childLog = Tail(log);
  std::filesystem::remove(log);
  return code;
}

}  // namespace app
