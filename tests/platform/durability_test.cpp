// A player may lose power or have the game killed at any moment. Here a child process saves in a
// loop and is killed with SIGKILL a hundred times; every write it reported done must be there
// afterwards, and the file must pass SQLite's integrity check every time.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/database.h"
#include "platform_fixture.h"

namespace platform {
namespace {

constexpr int kRuns = 100;
constexpr int kKinds = 6;
const DateTime kEpoch = *DateTime::Parse("2026-01-01T00:00:00+01:00", 0);

// Write number `i` goes to the store picked by i % kKinds and carries i as its value.
void WriteNumber(Platform& platform, int i) {
  switch (i % kKinds) {
    case 0:
      platform.Saves().SaveInt("DurInt", i);
      break;
    case 1:
      platform.Saves().SaveFloats(SaveStore::TagKey("DurList"), {static_cast<float>(i), i + 0.5f, -1.0f});
      break;
    case 2:
      platform.Saves().SaveDateTime("DurTime", DateTime{kEpoch.utcMicros + i * 1000000LL, 60});
      break;
    case 3:
      engine::Preferences::SetInt("DurPref", i);
      break;
    case 4:
      platform.Data().SetInt("DurData", i);
      break;
    case 5:
      platform.Levels().SetBool("Level 01", "dur_" + std::to_string(i), true);
      break;
  }
}

// The value the store picked by `kind` holds, as the number of the write that put it there.
int StoredNumber(Platform& platform, int kind) {
  switch (kind) {
    case 0:
      return platform.Saves().LoadInt("DurInt");
    case 1: {
      auto list = platform.Saves().LoadFloats(SaveStore::TagKey("DurList"));
      return list.size() == 3 && list[1] == list[0] + 0.5f ? static_cast<int>(list[0]) : -2;
    }
    case 2:
      return platform.Saves().Exists("DurTime")
                 ? static_cast<int>((platform.Saves().LoadDateTime("DurTime").utcMicros - kEpoch.utcMicros) /
                                    1000000)
                 : -1;
    case 3:
      return engine::Preferences::GetInt("DurPref", -1);
    case 4:
      return platform.Data().Find("DurData") ? platform.Data().GetInt("DurData") : -1;
  }
  return -1;
}

// The child: writes numbers from `first` on, reporting each one on `report` once its call returned.
[[noreturn]] void SaveUntilKilled(const std::string& dataDir, int first, int report) {
  Platform& platform = Platform::Open(dataDir, test::Assets());
  for (int i = first;; ++i) {
    WriteNumber(platform, i);
    if (write(report, &i, sizeof i) != sizeof i) _exit(3);
  }
}

TEST(Durability, EveryReportedWriteSurvivesAHundredKills) {
  engine::StaticReset::ResetAll();
  test::ScratchDir dir;
  std::mt19937 random(4242);
  std::uniform_int_distribution<int> writesBeforeKill(1, 40);
  std::uniform_int_distribution<int> delayMicros(0, 3000);

  int lastConfirmed[kKinds];
  std::fill(std::begin(lastConfirmed), std::end(lastConfirmed), -1);
  std::vector<int> confirmedFlags;
  int next = 0, totalConfirmed = 0, integrityFailures = 0, lost = 0;
  const auto started = std::chrono::steady_clock::now();

  for (int run = 0; run < kRuns; ++run) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      SaveUntilKilled(dir.Path(), next, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    const int target = writesBeforeKill(random);
    int confirmedThisRun = 0, number = -1, maxSeen = next - 1;
    auto record = [&](int i) {
      lastConfirmed[i % kKinds] = i;
      if (i % kKinds == 5) confirmedFlags.push_back(i);
      maxSeen = i;
      ++confirmedThisRun;
    };
    while (confirmedThisRun < target && read(pipeEnds[0], &number, sizeof number) == sizeof number)
      record(number);
    const timespec pause{0, delayMicros(random) * 1000L};
    nanosleep(&pause, nullptr);
    kill(child, SIGKILL);
    // Reports already in the pipe were writes that returned before the kill: they count too.
    while (read(pipeEnds[0], &number, sizeof number) == sizeof number) record(number);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << run << " ended on its own";
    totalConfirmed += confirmedThisRun;

    Platform& platform = Platform::Open(dir.Path(), test::Assets());
    ASSERT_TRUE(platform.StorageErrors().empty()) << platform.StorageErrors()[0];
    if (platform.Db().IntegrityCheck() != "ok") ++integrityFailures;
    for (int kind = 0; kind < 5; ++kind) {
      const int stored = StoredNumber(platform, kind);
      // At most the one write that committed but was not yet reported may be newer.
      if (stored < lastConfirmed[kind] || stored > maxSeen + 1) {
        ++lost;
        ADD_FAILURE() << "run " << run << ", store " << kind << ": holds write " << stored << ", write "
                      << lastConfirmed[kind] << " was reported done";
      }
    }
    for (int flag : confirmedFlags)
      if (!platform.Levels().GetBool("Level 01", "dur_" + std::to_string(flag))) {
        ++lost;
        ADD_FAILURE() << "run " << run << ": level flag of write " << flag << " is missing";
      }
    Platform::Close();
    next = maxSeen + 1 + kKinds;  // the next child never repeats a number
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("durability: %d kills, %d writes reported done, %d lost, %d integrity failures, %.1f s\n",
              kRuns, totalConfirmed, lost, integrityFailures, seconds);
  EXPECT_EQ(integrityFailures, 0);
  EXPECT_EQ(lost, 0);
  engine::StaticReset::ResetAll();
}

}  // namespace
}  // namespace platform
