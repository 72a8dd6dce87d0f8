/*
 * Sends each log line to stderr, when echo is on, and then to every registered sink in order of
 * registration. LogCapture is such a sink: it registers itself when constructed, gathers lines,
 * and unregisters when destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}
int nextSinkId = 1;
bool consoleEcho = false;
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumeration.
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  // Sinks take a std::string and fprintf needs a terminating null, which a string_view does not
  // promise.
  std::string line(text);
  if (consoleEcho) {
    // The mark goes to the console only; sinks receive the level separately and the text
    // unchanged.
    const char* mark = level == LogLevel::Warning ? "[W] " : level == LogLevel::Error ? "[E] " : "";
    std::fprintf(stderr, "%s%s\n", mark, line.c_str());
  }
  // A sink may remove itself while we write, so walk a copy of the ids.
  std::vector<SinkEntry> sinks = Sinks();
  for (auto& entry : sinks) entry.sink(level, line);
}

int Log::AddSink(Sink sink) {
  int id = nextSinkId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
              sinks.end());
}

void Log::SetConsoleEcho(bool on) { consoleEcho = on; }

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why LogCapture cannot be copied and must
  // unregister in its destructor.
  sink_ = Log::AddSink([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares whole lines, not parts of them: after "Wave 3 started", Count("Wave 3") is 0, and so
// Contains("Wave 3") is false.
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace engine
