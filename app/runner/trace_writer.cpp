/*
 * Writes events, log lines and scene loads to a stream as they happen, one JSON object per line.
 * The constructor registers three listeners that share the same clock lookup and the Stamp prefix;
 * the destructor unregisters them and flushes.
 */
#include "app/runner/trace_writer.h"

#include <cmath>

#include "engine/core/event_trace.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace garrison {

namespace {

// Game time to the microsecond, so 13.52 prints as 13.52 rather than its nearest double.
std::string Stamp(std::int64_t frame, double time) {
  engine::Json t = std::round(time * 1e6) / 1e6;
  // Leaves the object open after the comma: each caller appends its own fields and the closing
  // brace.
  return "{\"frame\": " + std::to_string(frame) + ", \"time\": " + t.dump() + ", ";
}

// An indent of -1 keeps the value on one line, and the replace handler substitutes invalid UTF-8
// where the default would throw in the middle of a trace.
std::string Dump(const engine::Json& json) {
  return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

std::string TraceWriter::EventLine(std::int64_t frame, double time, const std::string& name,
                                   const engine::Json& args) {
  return Stamp(frame, time) + "\"kind\": \"event\", \"name\": " + Dump(name) + ", \"args\": " + Dump(args) +
         "}";
}

TraceWriter::TraceWriter(std::ostream& out) : out_(out) {
  // Looks the world up again for each line, so the stamp comes from whichever world is current at
  // that moment. One must exist whenever a listener fires.
  auto now = [] {
    const engine::Clock& clock = engine::World::Current().GetClock();
    return std::pair{clock.frame, clock.gameTime};
  };
  observer_ = engine::EventTrace::AddObserver([this, now](const std::string& name, const engine::Json& args) {
    auto [frame, time] = now();
    out_ << EventLine(frame, time, name, args) << '\n';
  });
  sink_ = engine::Log::AddSink([this, now](engine::LogLevel level, const std::string& text) {
    auto [frame, time] = now();
    out_ << Stamp(frame, time) << "\"kind\": \"log\", \"level\": \"" << engine::LogLevelName(level)
         << "\", \"text\": " << Dump(text) << "}\n";
  });
  loaded_ =
      engine::SceneManager::AddLoadedListener([this, now](const std::string& name, engine::LoadMode mode) {
        auto [frame, time] = now();
        out_ << Stamp(frame, time) << "\"kind\": \"scene\", \"name\": " << Dump(name) << ", \"mode\": \""
             << (mode == engine::LoadMode::Single ? "single" : "additive") << "\"}\n";
      });
}

// The listeners capture this, so they are removed before the object goes. The scene listener is
// removed only while a world is current; the other two do not depend on one. Flushing comes last,
// when no further line can arrive.
TraceWriter::~TraceWriter() {
  engine::EventTrace::RemoveObserver(observer_);
  engine::Log::RemoveSink(sink_);
  if (engine::World::HasCurrent()) engine::SceneManager::RemoveLoadedListener(loaded_);
  out_.flush();
}

}  // namespace garrison
