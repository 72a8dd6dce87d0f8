#pragma once
// Runs copies of this program side by side: at most `parallel` at once, each with its own
// arguments, its standard output and error kept in files, and its wall time measured.

#include <functional>
#include <string>
#include <vector>

namespace garrison {

struct ProcessJob {
  std::vector<std::string> args;  // after the program's name
  std::string outFile, errFile;   // where its standard output and error go
};

struct ProcessEnd {
  std::size_t job = 0;
  int exitCode = 0;  // -1 when it could not start or was killed
  double wallSeconds = 0;
};

/// This program's own file, to run again.
std::string SelfExecutable();

/// Runs every job and calls onEnd as each one ends, in the order they end.
void RunProcesses(const std::string& program, const std::vector<ProcessJob>& jobs, int parallel,
                  const std::function<void(const ProcessEnd&)>& onEnd);

}  // namespace garrison
