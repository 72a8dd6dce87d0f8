#pragma once
// The game's log: lines go, exactly as written and without a prefix, to every installed sink.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  /// Adds a sink and returns its id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Writes lines to stderr ("[W] " and "[E] " mark warnings and errors there only).
  static void SetConsoleEcho(bool on);
};

/// Collects every line written while it lives; tests read `lines`.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  std::vector<Line> lines;

 private:
  int sink_;
};

}  // namespace engine
