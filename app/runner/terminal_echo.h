#pragma once
// Log lines on the terminal while a run goes: warnings and errors always, info-level diagnostic
// lines only with --verbose. The trace and a scenario's log capture see every line regardless.

#include <ostream>
#include <string>

#include "engine/core/log.h"

namespace garrison {

class TerminalEcho {
 public:
  TerminalEcho(std::ostream& terminal, bool verbose);
  ~TerminalEcho();
  TerminalEcho(const TerminalEcho&) = delete;
  TerminalEcho& operator=(const TerminalEcho&) = delete;

  /// One line as the echo shows it ("[W] ...", "[E] ..."), or nothing for a quiet info line.
  void Show(engine::LogLevel level, const std::string& text);

 private:
  std::ostream& terminal_;
  bool verbose_;
  int sink_;
};

}  // namespace garrison
