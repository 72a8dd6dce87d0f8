#include "platform/database.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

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

// "" when the existing file is a sound database, else what is wrong with it.
std::string ProblemWithFile(const std::string& path) {
  sqlite3* connection = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
  std::string problem;
  if (code != SQLITE_OK) {
    problem = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
  } else {
    sqlite3_stmt* stmt = nullptr;
    code = sqlite3_prepare_v2(connection, "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (code != SQLITE_OK) {
      problem = sqlite3_errmsg(connection);
    } else {
      code = sqlite3_step(stmt);
      if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string verdict = text ? text : "";
        if (verdict != "ok") problem = "integrity check: " + verdict;
      } else {
        problem = sqlite3_errmsg(connection);
      }
    }
    sqlite3_finalize(stmt);
  }
  // The tables are made where missing (and the change rolled back) so each probe can run.
  if (problem.empty() && sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
    if (sqlite3_exec(connection, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
      problem = std::string("its tables cannot be set up: ") + sqlite3_errmsg(connection);
    for (const char* probe : kProbes) {
      if (!problem.empty()) break;
      if (sqlite3_exec(connection, probe, nullptr, nullptr, nullptr) != SQLITE_OK)
        problem = std::string("not this game's save file: ") + sqlite3_errmsg(connection);
    }
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_close(connection);
  return problem;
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
    sqlite3_busy_timeout(connection, 2000);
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
  auto inMemory = [&](const std::string& text) {
    engine::Log::Error(text);
    errors.push_back(text);
    auto db = OpenInMemory();
    db->errors_ = errors;
    return db;
  };
  const std::string keptInMemory = "; progress is kept in memory for this run and will not be saved";

  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir))
    return inMemory("save store: cannot use the data directory " + dataDir + " (" +
                    (ec ? ec.message() : std::string("not a directory")) + ")" + keptInMemory);

  const std::string path = (fs::path(dataDir) / kFileName).string();
  if (fs::exists(path)) {
    const std::string problem = ProblemWithFile(path);
    if (!problem.empty()) {
      const std::string aside = MoveAside(path, ec);
      if (ec)
        return inMemory("save store: " + path + " is damaged (" + problem +
                        ") and could not be moved aside to " + aside + " (" + ec.message() + ")" +
                        keptInMemory);
      const std::string text = "save store: " + path + " is damaged (" + problem + "); moved it aside to " +
                               aside + " and starting from first-run defaults";
      engine::Log::Error(text);
      errors.push_back(text);
    }
  }

  int code = SQLITE_OK;
  sqlite3* connection = OpenFile(path, code);
  if (!connection)
    return inMemory("save store: cannot open " + path + " (" + sqlite3_errstr(code) + ")" + keptInMemory);
  std::shared_ptr<Database> db(new Database(connection, path));
  db->errors_ = errors;
  if (!db->CreateSchema()) {
    const std::string reason = sqlite3_errmsg(connection);
    return inMemory("save store: cannot set up " + path + " (" + reason + ")" + keptInMemory);
  }
  return db;
}

bool Database::CreateSchema() {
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
