/*
 * Resolves a music request to a clip and starts it at once or after its delay. Play sorts clips
 * into effects and tracks and queues both in pending_; Update counts the waits down and hands due
 * entries to Start, which gives each a new voice. track_ is set as soon as a track is queued,
 * while trackVoice_ stays 0 until it starts.
 */
#include "app/window/music_player.h"

#include <algorithm>

#include "engine/audio/sound_library.h"
#include "engine/audio/sound_system.h"
#include "engine/core/log.h"

namespace app {

void MusicPlayer::Play(const platform::MusicRequest& request) {
  // An item names its sound; an item whose sound is missing may still be a sound by its own name.
  std::string error, ignored;
  std::string sound = request.sound;
  auto clip = engine::SoundLibrary::Get(sound, error);
  if (!clip && request.item != request.sound) {
    sound = request.item;
    clip = engine::SoundLibrary::Get(sound, ignored);
  }
  if (!clip) {
    if (std::find(warned_.begin(), warned_.end(), request.item) == warned_.end()) {
      warned_.push_back(request.item);
      engine::Log::Warning("music: item \"" + request.item + "\" has no sound: " + error);
    }
    return;
  }
  const float volume = std::clamp(request.volume, 0.0f, 1.0f);
  const double wait = std::max(0.0f, request.delay);
  if (clip->Length() < kShortestTrack) {
    pending_.push_back({clip, volume, wait, false});
    if (wait == 0) Update(0);
    return;
  }
  // Asked again without starting over, the track playing only takes the new volume.
  if (!request.fromStart && sound == track_) {
    if (trackVoice_ != 0) engine::SoundSystem::Output().SetVolume(trackVoice_, volume);
    // A track still waiting out its delay has no voice yet, so its queued entry takes the volume;
    // its wait is unchanged.
    for (Pending& p : pending_) {
      if (p.track) p.volume = volume;
    }
    return;
  }
  Stop();
  track_ = sound;
  pending_.push_back({clip, volume, wait, true});
  if (wait == 0) Update(0);
}

void MusicPlayer::Update(double seconds) {
  for (std::size_t i = 0; i < pending_.size();) {
    pending_[i].wait -= seconds;
    if (pending_[i].wait > 0) {
      ++i;
      continue;
    }
    // Taken out before starting, and i stays put because the next entry slides into its place. A
    // wait of 0.5 stepped by 0.2 goes 0.3, 0.1, -0.1 and starts on the third call.
    Pending due = std::move(pending_[i]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    Start(due);
  }
}

void MusicPlayer::Start(const Pending& pending) {
  const engine::VoiceId voice = engine::SoundSystem::NewVoiceId();
  engine::SoundSystem::Output().Play(voice, pending.clip, pending.volume, pending.track);
  if (pending.track) trackVoice_ = voice;
}

void MusicPlayer::Stop() {
  if (trackVoice_ != 0) engine::SoundSystem::Output().Stop(trackVoice_);
  trackVoice_ = 0;
  track_.clear();
  // Waiting effects stay queued and still play.
  std::erase_if(pending_, [](const Pending& p) { return p.track; });
}

}  // namespace app
