#pragma once
// The one SQLite database behind every store. It opens the file in the data directory, moves a
// damaged file aside, and when the disk refuses a write it carries on in memory so the game keeps
// running. Statements are fixed texts with bound parameters; nothing is ever spliced into SQL.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Database;

/// One prepared statement; reset and rebound for every use.
class Statement {
 public:
  Statement(Database& db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  /// Parameters are numbered from 1, as SQLite numbers them.
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  /// Runs to the next row: true while a row is there; a failure is recorded on the database.
  bool Step();
  /// Runs a statement that returns no rows.
  bool Run();

  bool IsNull(int column) const;
  bool IsInteger(int column) const;
  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  /// Ends the current use so the statement can be bound again.
  void Reset();

 private:
  Database& db_;
  sqlite3_stmt* stmt_;
};

/// The connection, its statement cache and the fall-back to memory.
class Database {
 public:
  /// Opens (or creates) `<dataDir>/garrison.db`. Problems never stop the game: they are logged as
  /// errors, appended to `errors`, and the database then lives in memory or starts fresh.
  static std::shared_ptr<Database> Open(const std::string& dataDir, std::vector<std::string>& errors);
  /// A database that lives only as long as the process.
  static std::shared_ptr<Database> OpenInMemory();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// The file's name inside the data directory.
  static constexpr const char* kFileName = "garrison.db";

  /// A cached statement for this fixed SQL text, reset and ready to bind.
  Statement& Prepare(const char* sql);
  /// Runs `body` in one transaction. A failure of the disk (full, read-only, gone) moves the whole
  /// database into memory, logs why, and runs `body` again there; false only if that fails too.
  bool Write(const std::function<void(Database&)>& body);

  /// True once the store is no longer backed by a file.
  bool InMemory() const { return path_.empty(); }
  /// The file in use ("" in memory).
  const std::string& Path() const { return path_; }
  /// Every storage error reported since the database was opened.
  const std::vector<std::string>& Errors() const { return errors_; }
  /// "ok" or the first problem `PRAGMA integrity_check` reports.
  std::string IntegrityCheck();

  /// A SQLite result code seen by a statement since the last check (0 for none).
  int TakeFailure();
  void RecordFailure(int code, const char* what);

 private:
  Database(sqlite3* connection, std::string path);
  static sqlite3* OpenFile(const std::string& path, int& code);
  bool CreateSchema();
  bool RunBody(const std::function<void(Database&)>& body);
  void MoveToMemory(const std::string& reason);
  void ReportError(const std::string& text);
  void FinalizeStatements();

  sqlite3* connection_;
  std::string path_;
  std::map<const char*, std::unique_ptr<Statement>> statements_;
  std::vector<std::string> errors_;
  int failure_ = 0;
  std::string failureText_;
};

}  // namespace platform
