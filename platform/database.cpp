#include "platform/database.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/core/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The tables, one per store. Created when missing; the version lets a later build migrate.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS saves ("
    "  key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
    "CREATE TABLE IF NOT EXISTS save_floats ("
    "  key TEXT NOT NULL, position INTEGER NOT NULL, value REAL NOT NULL, PRIMARY KEY (key, position));"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS currency (name TEXT PRIMARY KEY NOT NULL, amount INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS player_data (key TEXT PRIMARY KEY NOT NULL, value NUMERIC NOT NULL);"
    "CREATE TABLE IF NOT EXISTS level_flags ("
    "  level TEXT NOT NULL, flag TEXT NOT NULL, value INTEGER NOT NULL, PRIMARY KEY (level, flag));"
    "PRAGMA user_version = 1;";

// One query per table naming every column the stores use: a file whose tables lack them is some
// other program's database, not ours to write into.
constexpr const char* kProbes[] = {
    "SELECT key, type, value FROM saves LIMIT 0", "SELECT key, position, value FROM save_floats LIMIT 0",
    "SELECT key, value FROM prefs LIMIT 0",       "SELECT name, amount FROM currency LIMIT 0",
    "SELECT key, value FROM player_data LIMIT 0", "SELECT level, flag, value FROM level_flags LIMIT 0",
};

// Failures that mean the file can no longer be trusted to take writes: the game goes on in memory.
bool IsStorageFailure(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
      return true;
    default:
      return false;
  }
}

// Another copy of the game may hold the file for a moment (opening it, writing a save): wait.
constexpr int kBusyWaitMs = 5000;

// The table each probe reads, so a probe runs only where its table exists.
constexpr const char* kProbeTables[] = {"saves",    "save_floats", "prefs",
                                        "currency", "player_data", "level_flags"};

// What an existing file turned out to be. Only a file that really is damaged (not a database,
// failing the integrity check, another program's tables) is moved aside: a file that is busy,
// locked, read-only, on a full disk or failing to read is left exactly as it is.
struct FileCheck {
  enum Verdict { Sound, Damaged, Unusable } verdict = Sound;
  std::string problem;
  int code = SQLITE_OK;
};

bool MeansBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// Runs `attempt` again while it reports busy, for as long as a busy wait lasts: some locks (a
// copy of the game recovering the write-ahead log, or closing it) are refused without waiting.
template <class Attempt>
auto WhileBusy(Attempt attempt, int& code) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyWaitMs);
  for (;;) {
    auto result = attempt();
    if (!MeansBusy(code) || std::chrono::steady_clock::now() > deadline) return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool MeansDamage(int code) { return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT; }

FileCheck Failed(sqlite3* connection, int code, const std::string& what = "") {
  const std::string text = what + (connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code));
  return {MeansDamage(code) ? FileCheck::Damaged : FileCheck::Unusable, text, code};
}

// Reads the file without writing a byte: the integrity check and the columns of our tables.
FileCheck CheckFile(const std::string& path) {
  sqlite3* connection = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
  struct Closer {
    sqlite3*& connection;
    ~Closer() { sqlite3_close(connection); }
  } closer{connection};
  if (code != SQLITE_OK) return Failed(connection, code);
  sqlite3_busy_timeout(connection, kBusyWaitMs);
  sqlite3_stmt* stmt = nullptr;
  code = sqlite3_prepare_v2(connection, "PRAGMA integrity_check", -1, &stmt, nullptr);
  if (code != SQLITE_OK) return Failed(connection, code);
  code = sqlite3_step(stmt);
  std::string verdict;
  if (code == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    verdict = text ? text : "";
  }
  sqlite3_finalize(stmt);
  if (code != SQLITE_ROW) return Failed(connection, code);
  if (verdict != "ok") return {FileCheck::Damaged, "integrity check: " + verdict};
  for (std::size_t i = 0; i < std::size(kProbes); ++i) {
    code = sqlite3_prepare_v2(connection, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1",
                              -1, &stmt, nullptr);
    if (code != SQLITE_OK) return Failed(connection, code);
    sqlite3_bind_text(stmt, 1, kProbeTables[i], -1, SQLITE_STATIC);
    code = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (code == SQLITE_DONE) continue;  // made when the store opens
    if (code != SQLITE_ROW) return Failed(connection, code);
    code = sqlite3_exec(connection, kProbes[i], nullptr, nullptr, nullptr);
    if ((code & 0xff) == SQLITE_ERROR)
      return {FileCheck::Damaged, std::string("not this game's save file: ") + sqlite3_errmsg(connection),
              code};
    if (code != SQLITE_OK) return Failed(connection, code);
  }
  return {};
}

// A copy of the file's contents in memory, or null when even reading it fails. A file the disk
// cannot give a shared-memory index (a full disk) is read as it stands, write-ahead log aside.
sqlite3* ReadIntoMemory(const std::string& path) {
  for (const std::string& uri : {"file:" + path + "?mode=ro", "file:" + path + "?immutable=1"}) {
    sqlite3* source = nullptr;
    sqlite3* memory = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
        sqlite3_open(":memory:", &memory) == SQLITE_OK) {
      sqlite3_busy_timeout(source, kBusyWaitMs);
      if (sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main")) {
        copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
      }
    }
    sqlite3_close(source);
    if (copied) return memory;
    sqlite3_close(memory);
  }
  return nullptr;
}

// Renames the file (and its write-ahead log and index) to the first free "<path>.damaged[-n]".
std::string MoveAside(const std::string& path, std::error_code& ec) {
  std::string aside = path + ".damaged";
  for (int n = 2; fs::exists(aside) || fs::exists(aside + "-wal"); ++n)
    aside = path + ".damaged-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) return aside;
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ignored);
  }
  return aside;
}

}  // namespace

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

Statement& Statement::Bind(int index, std::int64_t value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  if (stmt_) sqlite3_bind_double(stmt_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

bool Statement::Step() {
  if (!stmt_) return false;
  const int code = sqlite3_step(stmt_);
  if (code == SQLITE_ROW) return true;
  if (code != SQLITE_DONE) db_.RecordFailure(code, "step");
  return false;
}

bool Statement::Run() {
  if (!stmt_) return false;
  while (Step()) {
  }
  return true;
}

bool Statement::IsNull(int column) const {
  return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}
bool Statement::IsInteger(int column) const {
  return stmt_ && sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}
std::int64_t Statement::Int(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }
double Statement::Real(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }
std::string Statement::Text(int column) const {
  if (!stmt_) return {};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, sqlite3_column_bytes(stmt_, column)) : std::string();
}

Database::Database(sqlite3* connection, std::string path) : connection_(connection), path_(std::move(path)) {}

Database::~Database() {
  FinalizeStatements();
  sqlite3_close(connection_);
}

void Database::FinalizeStatements() { statements_.clear(); }

sqlite3* Database::OpenFile(const std::string& path, int& code) {
  sqlite3* connection = nullptr;
  code = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(connection, kBusyWaitMs);
    // A file the player may not write opens for reading only; it must not be written at all.
    if (sqlite3_db_readonly(connection, "main") == 1) code = SQLITE_READONLY;
  }
  if (code == SQLITE_OK) {
    // Each commit reaches the disk before the call returns: progress survives a crash or power cut.
    code = sqlite3_exec(connection, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr,
                        nullptr);
  }
  if (code != SQLITE_OK) {
    sqlite3_close(connection);
    return nullptr;
  }
  return connection;
}

std::shared_ptr<Database> Database::OpenInMemory() {
  sqlite3* connection = nullptr;
  sqlite3_open(":memory:", &connection);
  std::shared_ptr<Database> db(new Database(connection, ""));
  db->CreateSchema();
  return db;
}

std::shared_ptr<Database> Database::Open(const std::string& dataDir, std::vector<std::string>& errors) {
  auto report = [&](const std::string& text) {
    engine::Log::Error(text);
    errors.push_back(text);
  };
  auto inMemory = [&](const std::string& text) {
    report(text);
    auto db = OpenInMemory();
    db->errors_ = errors;
    return db;
  };
  const std::string keptInMemory = "; progress is kept in memory for this run and will not be saved";
  const std::string path = (fs::path(dataDir) / kFileName).string();
  // A save that cannot be written (read-only, a full disk, an unreadable disk) is never touched:
  // the run goes on from a copy of it in memory, or from first-run defaults when it cannot be read.
  auto fromCopy = [&](const std::string& why) {
    sqlite3* copy = ReadIntoMemory(path);
    report("save store: " + path + " " + why +
           (copy ? "; the saved progress is read into memory and nothing more will be saved this run"
                 : "; it cannot be read either, so this run starts from first-run defaults in memory and "
                   "nothing will be saved (the file is left as it is)"));
    if (!copy) return OpenInMemory();
    std::shared_ptr<Database> db(new Database(copy, ""));
    db->CreateSchema();
    return db;
  };

  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir))
    return inMemory("save store: cannot use the data directory " + dataDir + " (" +
                    (ec ? ec.message() : std::string("not a directory")) + ")" + keptInMemory);

  if (fs::exists(path, ec)) {
    int busy = SQLITE_OK;
    const FileCheck check = WhileBusy(
        [&] {
          FileCheck c = CheckFile(path);
          busy = c.code;
          return c;
        },
        busy);
    if (check.verdict == FileCheck::Unusable) {
      auto db = fromCopy("cannot be opened (" + check.problem + ")");
      db->errors_ = errors;
      return db;
    }
    if (check.verdict == FileCheck::Damaged) {
      const std::string aside = MoveAside(path, ec);
      if (ec)
        return inMemory("save store: " + path + " is damaged (" + check.problem +
                        ") and could not be moved aside to " + aside + " (" + ec.message() + ")" +
                        keptInMemory);
      report("save store: " + path + " is damaged (" + check.problem + "); moved it aside to " + aside +
             " and starting from first-run defaults");
    }
  }

  int code = SQLITE_OK;
  sqlite3* connection = WhileBusy([&] { return OpenFile(path, code); }, code);
  std::shared_ptr<Database> db;
  if (!connection) {
    db = (code & 0xff) == SQLITE_READONLY
             ? fromCopy(std::string("is read-only (") + sqlite3_errstr(code) + ")")
         : fs::exists(path, ec) ? fromCopy(std::string("cannot be opened (") + sqlite3_errstr(code) + ")")
                                : inMemory("save store: cannot create " + path + " (" + sqlite3_errstr(code) +
                                           ")" + keptInMemory);
  } else {
    db.reset(new Database(connection, path));
    int schema = SQLITE_OK;
    const bool madeSchema = WhileBusy(
        [&] {
          const bool made = db->CreateSchema();
          schema = made ? SQLITE_OK : sqlite3_errcode(connection);
          return made;
        },
        schema);
    if (!madeSchema) {
      const std::string reason = sqlite3_errmsg(connection);
      db.reset();
      db = fromCopy("cannot be set up (" + reason + ")");
    }
  }
  db->errors_ = errors;
  return db;
}

bool Database::CreateSchema() {
  // A file that already has every table is not written at all: opening a save never needs room
  // on the disk or the right to write.
  int present = 0;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(connection_,
                         "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                         "('saves', 'save_floats', 'prefs', 'currency', 'player_data', 'level_flags')",
                         -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    present = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  int version = 0;
  if (sqlite3_prepare_v2(connection_, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    version = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  if (version == 1 && present >= static_cast<int>(std::size(kProbeTables))) return true;
  return sqlite3_exec(connection_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement& Database::Prepare(const char* sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    sqlite3_stmt* stmt = nullptr;
    const int code = sqlite3_prepare_v2(connection_, sql, -1, &stmt, nullptr);
    if (code != SQLITE_OK) RecordFailure(code, "prepare");
    it = statements_.emplace(sql, std::make_unique<Statement>(*this, stmt)).first;
  }
  it->second->Reset();
  return *it->second;
}

void Database::RecordFailure(int code, const char* what) {
  if (failure_ != 0) return;
  failure_ = code;
  failureText_ = std::string(sqlite3_errmsg(connection_)) + " during " + what;
}

int Database::TakeFailure() {
  const int code = failure_;
  failure_ = 0;
  return code;
}

bool Database::RunBody(const std::function<void(Database&)>& body) {
  TakeFailure();
  int code = sqlite3_exec(connection_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    RecordFailure(code, "begin");
    return false;
  }
  body(*this);
  if (failure_ == 0) {
    code = sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    RecordFailure(code, "commit");
  }
  // The statements of a failed write are reset before the rollback so it is not refused as busy.
  for (auto& entry : statements_) entry.second->Reset();
  sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool Database::Write(const std::function<void(Database&)>& body) {
  if (RunBody(body)) return true;
  const int code = failure_;
  const std::string reason = failureText_;
  if (!InMemory() && IsStorageFailure(code)) {
    MoveToMemory(reason);
    if (RunBody(body)) return true;
  }
  ReportError("save store: a write failed (" + failureText_ + ")");
  return false;
}

void Database::MoveToMemory(const std::string& reason) {
  sqlite3* memory = nullptr;
  sqlite3_open(":memory:", &memory);
  // Everything already saved comes along, so the rest of the run sees the same progress.
  if (sqlite3_backup* backup = sqlite3_backup_init(memory, "main", connection_, "main")) {
    sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
  }
  FinalizeStatements();
  sqlite3_close(connection_);
  connection_ = memory;
  const std::string file = path_;
  path_.clear();
  CreateSchema();
  ReportError("save store: cannot write " + file + " (" + reason +
              "); progress is kept in memory from now on and changes will not be saved");
}

void Database::ReportError(const std::string& text) {
  engine::Log::Error(text);
  errors_.push_back(text);
}

std::string Database::IntegrityCheck() {
  Statement& check = Prepare("PRAGMA integrity_check");
  std::string verdict = check.Step() ? check.Text(0) : "integrity check failed to run";
  check.Reset();
  TakeFailure();
  return verdict;
}

}  // namespace platform
