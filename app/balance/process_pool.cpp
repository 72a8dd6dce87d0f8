/*
 * Starts child processes and waits for them on the calling thread. RunProcesses fills its free
 * slots through Spawn, sleeps until a child ends, reports it through onEnd and fills up again. A
 * job is known throughout by its index in jobs.
 */
#include "app/balance/process_pool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <system_error>

extern char** environ;

namespace garrison {

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::string& program, const ProcessJob& job) {
  std::vector<std::string> args{program};
  args.insert(args.end(), job.args.begin(), job.args.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not grow or change after this.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, job.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, job.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // After a failure the content of pid is unspecified, so it is set back to -1 for the caller's
  // test.
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

}  // namespace

std::string SelfExecutable() {
  char path[4096];
  // readlink writes no terminating null, so the returned length has to bound the string.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string("garrison");
}

void RunProcesses(const std::string& program, const std::vector<ProcessJob>& jobs, int parallel,
                  const std::function<void(const ProcessEnd&)>& onEnd) {
  struct Running {
    std::size_t job;
    Clock::time_point started;
  };
  std::map<pid_t, Running> running;
  std::size_t next = 0;
  const auto limit = static_cast<std::size_t>(parallel < 1 ? 1 : parallel);
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && running.size() < limit) {
      const Clock::time_point started = Clock::now();
      const pid_t pid = Spawn(program, jobs[next]);
      if (pid < 0) {
        // A job that cannot start is reported at once and takes no slot.
        onEnd({next, -1, 0});
      } else {
        running[pid] = {next, started};
      }
      ++next;
    }
    // If none of the last jobs could start, there is no child to wait for and the outer condition
    // ends the loop.
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;  // no children left to wait for
    }
    auto found = running.find(pid);
    if (found == running.end()) continue;  // not one of ours
    const double wall = std::chrono::duration<double>(Clock::now() - found->second.started).count();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The index is copied out first because erase invalidates found.
    const std::size_t job = found->second.job;
    running.erase(found);
    onEnd({job, code, wall});
  }
}

}  // namespace garrison
