/*
 * Records a run and checks a playback against it, both through WaveChecks, which hashes the level
 * at wave starts, at regular frames and at the end. ReplayRecorder gathers time steps and events
 * until Finish writes them; ReplayPlayer hands them back, and Compare pairs the two lists of
 * checks by position. BeforeFrame has to come before its frame runs and the closing call after the
 * last, so that both sides number frames alike.
 */
#include "app/replay/replay_session.h"

#include <algorithm>

#include "app/autoplay/autoplay_bot.h"
#include "app/replay/state_hash.h"
#include "game/core/garn.h"

namespace garrison {

// The subscription holds for this object alone, so the destructor must undo it before the object
// goes.
WaveChecks::WaveChecks() { game::GARN::onNewWaveE.Subscribe<&WaveChecks::OnNewWave>(this); }

WaveChecks::~WaveChecks() { game::GARN::onNewWaveE.Unsubscribe<&WaveChecks::OnNewWave>(this); }

// A wave that starts while a frame runs gets the number SetFrame stored before it.
void WaveChecks::OnNewWave(int wave) { checks_.push_back({frame_, wave, LevelStateHash()}); }

void WaveChecks::SetFrame(long long frame) {
  frame_ = frame;
  // Frame 0 is left out, so with kEvery at 60 these checks fall at 60, 120 and so on.
  if (frame > 0 && frame % kEvery == 0) checks_.push_back({frame, 0, LevelStateHash()});
}

void WaveChecks::Close(long long frame) { checks_.push_back({frame, 0, LevelStateHash()}); }

ReplayRecorder::ReplayRecorder(ReplayStart start) {
  log_.version = GARRISON_VERSION;
  log_.contentHash = ContentHash();
  log_.start = std::move(start);
}

void ReplayRecorder::BeforeFrame(double seconds, const engine::InputEvents& events) {
  const auto frame = static_cast<long long>(log_.frameTimes.size());
  // Latches the first frame that finds a bot; later frames leave both fields alone.
  if (log_.botFrame < 0 && AutoplayBot::Instance()) {
    log_.botFrame = frame;
    log_.botThroughInterface = AutoplayBot::Instance()->throughInterface;
  }
  checks_.SetFrame(frame);
  log_.frameTimes.push_back(seconds);
  for (const engine::InputEvent& e : events) log_.input.push_back({frame, e});
}

bool ReplayRecorder::Finish(const std::string& file, const std::string& result, std::string& error) {
  checks_.Close(static_cast<long long>(log_.frameTimes.size()));
  log_.checks = checks_.Checks();
  log_.result = result;
  return WriteReplay(file, log_, error);
}

ReplayPlayer::ReplayPlayer(ReplayLog log) : log_(std::move(log)) {}

double ReplayPlayer::BeforeFrame(engine::InputEvents& events) {
  // Judges the checks gathered while the previous frame ran.
  Compare();
  // Frames count from 0, so a botFrame of -1 never matches. The bot starts before SetFrame because
  // the recorder, too, hashes with the bot already there.
  if (frame_ == log_.botFrame) StartAutoplay(log_.botThroughInterface);
  while (nextInput_ < log_.input.size() && log_.input[nextInput_].frame < frame_) ++nextInput_;
  while (nextInput_ < log_.input.size() && log_.input[nextInput_].frame == frame_)
    events.push_back(log_.input[nextInput_++].event);
  checks_.SetFrame(frame_);
  // Valid only while Done() is false, as the index is not checked.
  return log_.frameTimes[static_cast<std::size_t>(frame_++)];
}

namespace {

std::string Describe(const ReplayCheck& c) {
  return (c.wave ? "the start of wave " + std::to_string(c.wave) + " at frame " : "frame ") +
         std::to_string(c.frame) + " (state " + HashText(c.hash) + ")";
}

}  // namespace

void ReplayPlayer::Close(const std::string& result) {
  checks_.Close(frame_);
  Compare();
  // A recording whose last checks the playback never reached differs there.
  const std::vector<ReplayCheck>& recorded = log_.checks;
  if (differs_.empty() && compared_ < recorded.size())
    differs_ = "replay: differs at frame " + std::to_string(recorded[compared_].frame) +
               ": the recording has " + Describe(recorded[compared_]) + ", the playback ended before";
  if (differs_.empty() && result != log_.result)
    differs_ = "replay: differs at the end: recorded '" + log_.result + "', played '" + result + "'";
}

// Checks are compared in order as they come; the first that disagrees is kept.
void ReplayPlayer::Compare() {
  const std::vector<ReplayCheck>& played = checks_.Checks();
  const std::vector<ReplayCheck>& recorded = log_.checks;
  for (; compared_ < played.size(); ++compared_) {
    if (!differs_.empty()) continue;
    const ReplayCheck& now = played[compared_];
    if (compared_ >= recorded.size()) {
      differs_ = "replay: differs at frame " + std::to_string(now.frame) + ": the playback has " +
                 Describe(now) + ", the recording ended before";
    } else if (!(now == recorded[compared_])) {
      const ReplayCheck& then = recorded[compared_];
      // Pairs can slip: if the recording has a wave at frame 290 and the playback's next check is
      // at 300, they parted by 290, the smaller number.
      differs_ = "replay: differs at frame " + std::to_string(std::min(now.frame, then.frame)) +
                 ": the recording has " + Describe(then) + ", the playback " + Describe(now);
    }
  }
}

std::string ReplayPlayer::Verdict() const { return differs_.empty() ? "replay: identical" : differs_; }

}  // namespace garrison
