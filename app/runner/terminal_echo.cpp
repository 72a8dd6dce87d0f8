/*
 * Prints log lines to a stream for as long as the object lives, by registering a sink that
 * forwards to Show. Callers can also pass Show lines that were logged before the sink existed.
 */
#include "app/runner/terminal_echo.h"

namespace garrison {

TerminalEcho::TerminalEcho(std::ostream& terminal, bool verbose)
    : terminal_(terminal),
      verbose_(verbose),
      sink_(engine::Log::AddSink(
          [this](engine::LogLevel level, const std::string& text) { Show(level, text); })) {}

// The sink's lambda holds this, so it must be gone before the object is.
TerminalEcho::~TerminalEcho() { engine::Log::RemoveSink(sink_); }

void TerminalEcho::Show(engine::LogLevel level, const std::string& text) {
  switch (level) {
    case engine::LogLevel::Info:
      if (verbose_) terminal_ << text << '\n';
      return;
    case engine::LogLevel::Warning:
      terminal_ << "[W] " << text << '\n';
      return;
    case engine::LogLevel::Error:
      terminal_ << "[E] " << text << '\n';
      return;
  }
}

}  // namespace garrison
