// A save file the game cannot trust is moved aside, never deleted, and the game starts over; a
// data directory or disk that refuses writes leaves the game running on an in-memory store.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sqlite3.h>

#include "engine/core/log.h"
#include "platform/database.h"
#include "platform_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

class DamagedStore : public test::PlatformTest {
 protected:
  // A database with enough progress in it to span several pages.
  void WriteProgress(const std::string& dataDir) {
    // Opens, fills and closes the store, so the file is at rest when the caller damages it.
    // Calling it again on the same directory continues with whatever file is there.
    Platform& platform = Platform::Open(dataDir, test::Assets());
    platform.Saves().SaveInt("PurchaseNumber", 2);
    for (const char* tag : {"AllRange", "AllDamageMin", "AllDamageMax", "AllCrit", "AllCooldown", "AllAoe"})
      platform.Saves().SaveFloats(SaveStore::TagKey(tag), std::vector<float>(400, 1.5f));
    platform.Data().AddCurrency(kCoins, 900);
    Platform::Close();
  }
};

// The header cut leaves 40 bytes, less than the 100-byte header of an SQLite file. Zero filling
// and random bytes keep the size but destroy the header along with the content.
enum class Damage { TruncatedToHalf, TruncatedIntoHeader, ZeroFilled, RandomBytes };

void Apply(Damage damage, const std::string& file) {
  // Read before anything is written: opening with trunc empties the file, and the zero and random
  // cases must write back the same number of bytes.
  const auto size = fs::file_size(file);
  switch (damage) {
    case Damage::TruncatedToHalf:
      fs::resize_file(file, size / 2);
      break;
    case Damage::TruncatedIntoHeader:
      fs::resize_file(file, 40);
      break;
    case Damage::ZeroFilled:
      std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
      break;
    case Damage::RandomBytes: {
      // A fixed seed gives the same bytes on every run, as the standard specifies this generator's
      // output exactly, so a failure can be repeated.
      std::mt19937 random(20261223);
      std::string bytes(size, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
      break;
    }
  }
}

TEST_F(DamagedStore, ADamagedFileIsMovedAsideNamedInTheErrorAndTheGameStartsFresh) {
  for (Damage damage :
       {Damage::TruncatedToHalf, Damage::TruncatedIntoHeader, Damage::ZeroFilled, Damage::RandomBytes}) {
    SCOPED_TRACE(static_cast<int>(damage));
    // A new directory for each kind of damage, so the plain .damaged name is free every time; a
    // leftover from the round before would push the next file to a numbered name.
    ScratchDir dir;
    WriteProgress(dir.Path());
    const std::string file = dir.File("garrison.db");
    // Pages left in the write-ahead log would be read in place of those in the main file and could
    // hide the damage. The existence test comes first because file_size throws for a missing file.
    ASSERT_FALSE(fs::exists(file + "-wal") && fs::file_size(file + "-wal") > 0)
        << "a clean close checkpoints";
    Apply(damage, file);
    // Measured after the damage, since both truncations change the size and the file set aside
    // must match what was found, not what was first saved.
    const auto damagedSize = fs::file_size(file);

    // Starts after the progress is written, so the single line expected below can come only from
    // opening the damaged file.
    engine::LogCapture log;
    Platform& platform = Platform::Open(dir.Path(), test::Assets());
    const std::string aside = file + ".damaged";
    ASSERT_EQ(platform.StorageErrors().size(), 1u);
    const std::string& error = platform.StorageErrors()[0];
    EXPECT_NE(error.find(file + " is damaged"), std::string::npos) << error;
    EXPECT_NE(error.find("moved it aside to " + aside), std::string::npos) << error;
    EXPECT_NE(error.find("starting from first-run defaults"), std::string::npos) << error;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, error);

    // The damaged bytes are kept for whoever wants to rescue them.
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(fs::file_size(aside), damagedSize);
    // The game goes on from first-run defaults, on a new file.
    EXPECT_FALSE(platform.InMemory());
    // Both were set before the damage, to 2 and 900. Finding neither shows that nothing was
    // salvaged from the old file into the new one.
    EXPECT_FALSE(platform.Saves().Exists("PurchaseNumber"));
    EXPECT_EQ(platform.Data().Balance(kCoins), 0);
    EXPECT_TRUE(platform.Saves().SaveInt("PurchaseNumber", 0));
    EXPECT_EQ(platform.Db().IntegrityCheck(), "ok");
    Platform::Close();
  }
}

TEST_F(DamagedStore, AnotherProgramsDatabaseIsMovedAsideRatherThanWrittenInto) {
  ScratchDir dir;
  const std::string file = dir.File("garrison.db");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // A healthy SQLite file with a `saves` table of its own but other columns. Neither an integrity
  // check nor a look for the table's name would tell it from the game's; the missing `key` column
  // does.
  ASSERT_EQ(sqlite3_exec(
                other, "CREATE TABLE saves (name TEXT, payload BLOB); INSERT INTO saves VALUES ('a', x'00');",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closed before the platform opens the same path, so this connection holds no lock on the file
  // when it is moved.
  sqlite3_close(other);
  Platform& platform = Platform::Open(dir.Path(), test::Assets());
  ASSERT_EQ(platform.StorageErrors().size(), 1u);
  EXPECT_NE(platform.StorageErrors()[0].find("not this game's save file: no such column: key"),
            std::string::npos)
      << platform.StorageErrors()[0];
  EXPECT_TRUE(fs::exists(file + ".damaged"));
  EXPECT_TRUE(platform.Saves().SaveInt("KeyVipLv", 1));
  EXPECT_FALSE(platform.InMemory());
}

TEST_F(DamagedStore, ASecondDamagedFileDoesNotOverwriteTheFirst) {
  ScratchDir dir;
  const std::string file = dir.File("garrison.db");
  // Round one zeroes the first store, and opening it moves it aside and leaves a fresh one. Round
  // two writes progress into that fresh file and damages it in turn, so it needs a second name
  // while the first is still taken.
  for (int round = 0; round < 2; ++round) {
    WriteProgress(dir.Path());
    Apply(Damage::ZeroFilled, file);
    Platform::Open(dir.Path(), test::Assets());
    Platform::Close();
  }
  EXPECT_TRUE(fs::exists(file + ".damaged"));
  EXPECT_TRUE(fs::exists(file + ".damaged-2"));
}

TEST_F(DamagedStore, AnUnwritableDataDirectoryKeepsTheGameRunningInMemory) {
  // Tests run as root, for whom permissions mean little; a directory under a regular file cannot exist.
  ScratchDir dir;
  const std::string blocker = dir.Write("not-a-directory", "x");
  const std::string dataDir = blocker + "/garrison";
  engine::LogCapture log;
  Platform& platform = Platform::Open(dataDir, test::Assets());
  EXPECT_TRUE(platform.InMemory());
  // One error for the whole failure, although every later save is also kept off the disk.
  ASSERT_EQ(platform.StorageErrors().size(), 1u);
  const std::string& error = platform.StorageErrors()[0];
  EXPECT_NE(error.find("cannot use the data directory " + dataDir), std::string::npos) << error;
  EXPECT_NE(error.find("kept in memory"), std::string::npos) << error;
  EXPECT_TRUE(log.Contains(error));
  platform.Saves().SaveInt("KeyVipLv", 3);
  EXPECT_EQ(platform.Saves().LoadInt("KeyVipLv"), 3);
  // Preferences are reached through the engine and not through Saves(), so they are checked
  // separately for working without a data directory.
  engine::Preferences::SetInt("GARN_UnlockedPerkCount", 1);
  EXPECT_EQ(engine::Preferences::GetInt("GARN_UnlockedPerkCount", 0), 1);
}

// Runs `body` in a child process and returns its exit status (the body's own test result).
int InChild(const std::function<int()>& body) {
  // The file size limit and the ignored signal set by the body apply to a whole process, so they
  // are confined to a child. The child leaves through _exit, which skips the exit handlers it
  // inherited from the test runner; its checks must be reported as numbers, since gtest failures
  // recorded there would not reach the parent.
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  // Death by a signal is reported as 100 plus its number, clear of the small codes the body
  // returns.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(DamagedStore, AFullDiskMovesTheStoreIntoMemoryWithEverythingSavedSoFar) {
  ScratchDir dir;
  const std::string file = dir.File("garrison.db");
  // Each check returns its own code, so the status compared at the end tells which one failed; 0
  // means all of them passed.
  const int status = InChild([&] {
    Platform& platform = Platform::Open(dir.Path(), test::Assets());
    if (platform.InMemory()) return 1;
    platform.Saves().SaveInt("PurchaseNumber", 1);
    platform.Data().AddCurrency(kCoins, 250);
    // From here on no file may grow past a quarter of a megabyte: the disk is "full".
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    engine::LogCapture log;
    int written = 0;
    // Saves until the store gives up on the file. The switch must be invisible to the caller, so
    // even the save that triggers it has to return true. The cap of 1000 ends the loop if the
    // switch never comes, which then returns 3.
    while (!platform.InMemory() && written < 1000)
      if (platform.Saves().SaveFloats(SaveStore::TagKey("Big" + std::to_string(written++)),
                                      std::vector<float>(2000, 0.25f)) == false)
        return 2;
    if (!platform.InMemory()) return 3;
    if (platform.StorageErrors().size() != 1) return 4;
    const std::string& error = platform.StorageErrors()[0];
    if (error.find("cannot write " + file) == std::string::npos) return 5;
    if (error.find("kept in memory") == std::string::npos) return 6;
    if (!log.Contains(error)) return 7;
    // The game keeps going with what was saved before and what is saved after.
    if (platform.Saves().LoadInt("PurchaseNumber") != 1) return 8;
    if (platform.Data().Balance(kCoins) != 250) return 9;
    // `written` was advanced past the last save, so written - 1 names the very one during which
    // the store moved. Its data must be in memory although the disk refused it.
    if (platform.Saves().LoadFloats(SaveStore::TagKey("Big" + std::to_string(written - 1))).size() != 2000)
      return 10;
    platform.Saves().SaveInt("KeyVipLv", 2);
    if (platform.Saves().LoadInt("KeyVipLv") != 2) return 11;
    Platform::Close();
    return 0;
  });
  EXPECT_EQ(status, 0);
  // The file on disk was never damaged by the failed writes.
  Platform& platform = Platform::Open(dir.Path(), test::Assets());
  // The limit ended with the child, so this opens the real file normally. The purchase number was
  // saved before the limit was set and must still be there.
  EXPECT_TRUE(platform.StorageErrors().empty());
  EXPECT_EQ(platform.Saves().LoadInt("PurchaseNumber"), 1);
  EXPECT_EQ(platform.Db().IntegrityCheck(), "ok");
}

}  // namespace
}  // namespace platform
