#pragma once
// --trace: one JSON line per event raise, log line and scene load, stamped with the frame number
// and game time of the current world.

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/reflection.h"

namespace garrison {

class TraceWriter {
 public:
  /// Starts listening in the current world; lines go to out until destruction.
  explicit TraceWriter(std::ostream& out);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  /// The line for an event raise (also used by tests).
  static std::string EventLine(std::int64_t frame, double time, const std::string& name,
                               const engine::Json& args);

 private:
  std::ostream& out_;
  int observer_ = 0;
  int sink_ = 0;
  int loaded_ = 0;
};

}  // namespace garrison
