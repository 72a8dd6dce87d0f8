#pragma once
// Recording a run and playing one back. Both sit around the frame loop of the headless runner or
// the window: before each frame the recorder is told the frame's time step and input events, and
// the player hands out the recorded ones. Both take the state hash at every wave start; the
// player compares it with the recording as it goes and keeps the first frame where they part.
//
//   ReplayRecorder recorder(start);             // once the scene is loaded
//   recorder.BeforeFrame(seconds, events);      // each frame
//   recorder.Finish(file, resultLine, error);   // at the end
//
//   ReplayPlayer player(log);                   // once the recorded scene is loaded
//   while (!player.Done()) { double dt = player.BeforeFrame(events); ...run the frame... }
//   player.Verdict();                           // "replay: identical" or where it differs

#include <string>

#include "app/replay/replay_file.h"

namespace garrison {

/// Takes the state hash at each wave start (counting frames as it is told of them).
class WaveChecks {
 public:
  WaveChecks();
  ~WaveChecks();
  WaveChecks(const WaveChecks&) = delete;
  WaveChecks& operator=(const WaveChecks&) = delete;

  /// Frames between two checks that no wave start asked for, so a playback that parts from its
  /// recording is caught within a second of game time.
  static constexpr long long kEvery = 60;
  /// The frame about to run (0 for the first); every kEvery frames the state before it is checked.
  void SetFrame(long long frame);
  /// Adds the closing check, after the last frame.
  void Close(long long frame);
  const std::vector<ReplayCheck>& Checks() const { return checks_; }

 private:
  void OnNewWave(int wave);
  long long frame_ = 0;
  std::vector<ReplayCheck> checks_;
};

class ReplayRecorder {
 public:
  explicit ReplayRecorder(ReplayStart start);
  /// The frame about to run: its time step and the events its snapshot will take.
  void BeforeFrame(double seconds, const engine::InputEvents& events);
  /// Writes the file, with the closing check and the result line.
  bool Finish(const std::string& file, const std::string& result, std::string& error);
  const ReplayLog& Log() const { return log_; }

 private:
  ReplayLog log_;
  WaveChecks checks_;
};

class ReplayPlayer {
 public:
  explicit ReplayPlayer(ReplayLog log);
  /// Every recorded frame has run.
  bool Done() const { return frame_ >= static_cast<long long>(log_.frameTimes.size()); }
  /// The next frame's time step; its recorded events are appended to `events`. Starts the bot
  /// before the frame it joined at.
  double BeforeFrame(engine::InputEvents& events);
  /// After the last frame: compares the closing check and the result line too.
  void Close(const std::string& result);
  bool Identical() const { return differs_.empty(); }
  /// "replay: identical", or the first check that differs and where.
  std::string Verdict() const;
  const ReplayLog& Log() const { return log_; }

 private:
  void Compare();
  ReplayLog log_;
  WaveChecks checks_;
  long long frame_ = 0;
  std::size_t nextInput_ = 0;
  std::size_t compared_ = 0;
  std::string differs_;
};

}  // namespace garrison
