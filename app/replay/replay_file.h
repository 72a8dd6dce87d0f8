#pragma once
// A replay file: everything that decides a run — the game's version, a hash of the content, the
// seed and start settings, each frame's time step, every input event with its frame, when the
// bot took over — and the state hash at each wave start with the result line, to check a playback
// against. JSON, with runs of equal frame times folded into one entry.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/input/input_events.h"

namespace garrison {

/// How the run began.
struct ReplayStart {
  std::string scene;      // the scene's name
  std::string sceneFile;  // the file it came from, when it was not one of the assets' scenes
  std::uint64_t seed = 0;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool touch = false;
  std::map<std::string, int> upgrades;  // upgrade levels in the player data at the start
};

/// The state hash taken at a frame: at a wave's start, every second and at the end of the run.
struct ReplayCheck {
  long long frame = 0;
  int wave = 0;  // the wave that started, counted from 1; 0 for the other checks
  std::uint64_t hash = 0;
  friend bool operator==(const ReplayCheck&, const ReplayCheck&) = default;
};

struct ReplayInput {
  long long frame = 0;  // the frame whose snapshot takes the event
  engine::InputEvent event;
};

struct ReplayLog {
  static constexpr int kFormat = 1;
  std::string version;      // the game's version when it was recorded
  std::string contentHash;  // ContentHash() then
  ReplayStart start;
  std::vector<double> frameTimes;  // seconds, one per frame
  std::vector<ReplayInput> input;
  long long botFrame = -1;           // the frame before which the bot joined; -1 when it never did
  bool botThroughInterface = false;  // the bot played by pointer events on the interface
  std::vector<ReplayCheck> checks;
  std::string result;  // the result line, when the run was a level
};

engine::Json ReplayToJson(const ReplayLog& log);
/// The log, or an error naming the field that is wrong.
std::optional<ReplayLog> ReplayFromJson(const engine::Json& json, std::string& error);

/// Writes the file (through a temporary beside it, so a half-written replay never replaces a
/// good one); false with a message when it cannot.
bool WriteReplay(const std::string& file, const ReplayLog& log, std::string& error);
/// Reads a file; the message names the file and, for bad content, the field.
std::optional<ReplayLog> ReadReplay(const std::string& file, std::string& error);

/// A hash of what the game plays from: the scenes, the templates and the data files of the
/// assets folder, in name order.
std::string ContentHash();

}  // namespace garrison
