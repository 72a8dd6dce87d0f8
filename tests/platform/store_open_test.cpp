// A healthy save is never moved aside: not when two copies of the game open it at once, not when
// the file is read-only to the player, not when the disk is full. Real processes, real files.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/database.h"
#include "platform_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

std::string Contents(const std::string& file) {
  std::stringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

// Saves some progress and closes cleanly, so the file holds it all (no write-ahead log left).
void WriteProgress(const std::string& dataDir) {
  Platform& platform = Platform::Open(dataDir, test::Assets());
  platform.Saves().SaveInt("PurchaseNumber", 2);
  platform.Saves().SaveFloats(SaveStore::TagKey("AllRange"), std::vector<float>(300, 1.5f));
  platform.Data().AddCurrency(kCoins, 900);
  Platform::Close();
}

bool MovedAside(const std::string& dataDir) {
  for (const auto& entry : fs::directory_iterator(dataDir))
    if (entry.path().filename().string().find(".damaged") != std::string::npos) return true;
  return false;
}

// Child processes that wait at a gate until all are forked, then run at the same moment.
class Together {
 public:
  Together() {
    if (pipe(gate_) != 0) gate_[0] = gate_[1] = -1;
  }
  ~Together() {
    if (gate_[0] >= 0) close(gate_[0]);
    if (gate_[1] >= 0) close(gate_[1]);
  }
  void Start(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
      close(gate_[1]);
      char byte;
      while (read(gate_[0], &byte, 1) < 0 && errno == EINTR) {
      }
      _exit(body());
    }
    children_.push_back(child);
  }
  /// Opens the gate and returns each child's exit status (100 + signal when one was killed).
  std::vector<int> Finish() {
    close(gate_[1]);
    gate_[1] = -1;
    std::vector<int> statuses;
    for (pid_t child : children_) {
      int status = 0;
      waitpid(child, &status, 0);
      statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status));
    }
    return statuses;
  }

 private:
  int gate_[2];
  std::vector<pid_t> children_;
};

class StoreOpen : public test::PlatformTest {};

TEST_F(StoreOpen, TwoCopiesStartedTogetherShareTheSaveInsteadOfMovingItAside) {
  // Half the rounds start from a saved game, half from nothing (both copies create the file).
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    ScratchDir dir;
    const bool saved = round % 2 == 0;
    if (saved) WriteProgress(dir.Path());
    Together copies;
    for (int copy = 0; copy < 2; ++copy) {
      copies.Start([&, copy] {
        Platform& platform = Platform::Open(dir.Path(), test::Assets());
        if (!platform.StorageErrors().empty()) return 1;
        if (platform.InMemory()) return 2;
        if (saved && platform.Saves().LoadInt("PurchaseNumber") != 2) return 3;
        if (!platform.Saves().SaveInt("Copy" + std::to_string(copy), 1)) return 4;
        Platform::Close();
        return 0;
      });
    }
    EXPECT_EQ(copies.Finish(), (std::vector<int>{0, 0}));
    EXPECT_FALSE(MovedAside(dir.Path()));
    Platform& platform = Platform::Open(dir.Path(), test::Assets());
    EXPECT_TRUE(platform.StorageErrors().empty());
    EXPECT_EQ(platform.Saves().LoadInt("PurchaseNumber"), saved ? 2 : 0);
    EXPECT_EQ(platform.Saves().LoadInt("Copy0"), 1);
    EXPECT_EQ(platform.Saves().LoadInt("Copy1"), 1);
    Platform::Close();
  }
}

TEST_F(StoreOpen, AReadOnlySaveIsReadIntoMemoryAndLeftUntouched) {
  ScratchDir dir;
  WriteProgress(dir.Path());
  const std::string file = dir.File(Database::kFileName);
  // Root may write any file; the player who opens it here may not.
  const passwd* nobody = getuid() == 0 ? getpwnam("nobody") : nullptr;
  if (getuid() == 0 && !nobody) GTEST_SKIP() << "running as root and there is no user 'nobody' to drop to";
  ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  const std::string before = Contents(file);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Together player;
    player.Start([&] {
      if (nobody && (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) return 10;
      if (access(file.c_str(), W_OK) == 0) return 11;  // the test would show nothing
      Platform& platform = Platform::Open(dir.Path(), test::Assets());
      if (platform.StorageErrors().size() != 1) return 1;
      const std::string& error = platform.StorageErrors()[0];
      if (error != "save store: " + file +
                       " is read-only (attempt to write a readonly database); the saved progress is read "
                       "into memory and nothing more will be saved this run")
        return 2;
      if (!platform.InMemory()) return 3;
      // The player keeps the saved progress, and the game goes on saving into memory.
      if (platform.Saves().LoadInt("PurchaseNumber") != 2) return 4;
      if (platform.Data().Balance(kCoins) != 900) return 5;
      if (!platform.Saves().SaveInt("PurchaseNumber", 3)) return 6;
      if (platform.Saves().LoadInt("PurchaseNumber") != 3) return 7;
      Platform::Close();
      return 0;
    });
    EXPECT_EQ(player.Finish(), std::vector<int>{0});
    EXPECT_FALSE(MovedAside(dir.Path()));
    EXPECT_EQ(Contents(file), before);
  }
}

// A tmpfs of a few hundred kilobytes, mounted for the test and filled to the last byte.
class FullDisk {
 public:
  explicit FullDisk(const std::string& dir) : dir_(dir) {
    mounted_ = getuid() == 0 && mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=320k") == 0;
  }
  ~FullDisk() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  void Fill() {
    FILE* filler = std::fopen((fs::path(dir_) / "filler").c_str(), "wb");
    const std::string block(4096, 'x');
    while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    std::string byte = "x";
    while (filler && std::fwrite(byte.data(), 1, 1, filler) == 1 && std::fflush(filler) == 0) {
    }
    if (filler) std::fclose(filler);
  }

 private:
  std::string dir_;
  bool mounted_ = false;
};

TEST_F(StoreOpen, ASaveOnAFullDiskIsReadIntoMemoryAndLeftUntouched) {
  ScratchDir dir;
  const std::string dataDir = dir.File("full");
  fs::create_directories(dataDir);
  FullDisk disk(dataDir);
  if (!disk.Mounted())
    GTEST_SKIP() << "skipped: mounting a small tmpfs needs root (and the right to mount); the full-disk case "
                    "at open is not checked here";
  WriteProgress(dataDir);
  const std::string file = (fs::path(dataDir) / Database::kFileName).string();
  const std::string before = Contents(file);
  disk.Fill();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Platform& platform = Platform::Open(dataDir, test::Assets());
    EXPECT_EQ(platform.Saves().LoadInt("PurchaseNumber"), 2);
    EXPECT_EQ(platform.Data().Balance(kCoins), 900);
    // However far it got, the first write that finds no room sends the run to memory.
    EXPECT_TRUE(platform.Saves().SaveFloats(SaveStore::TagKey("Big"), std::vector<float>(20000, 0.5f)));
    EXPECT_TRUE(platform.InMemory());
    ASSERT_FALSE(platform.StorageErrors().empty());
    EXPECT_NE(platform.StorageErrors()[0].find(file), std::string::npos) << platform.StorageErrors()[0];
    EXPECT_NE(platform.StorageErrors()[0].find("memory"), std::string::npos) << platform.StorageErrors()[0];
    EXPECT_EQ(platform.Saves().LoadInt("PurchaseNumber"), 2);
    Platform::Close();
    EXPECT_FALSE(MovedAside(dataDir));
    EXPECT_EQ(Contents(file), before);
  }
}

}  // namespace
}  // namespace platform
