#pragma once
// Plays the platform's music items through the engine's sound output (the window's mixer). One
// track plays at a time, looping; a new track replaces it. Items shorter than a second (a button
// click) are effects: they play once over the music and leave it alone.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_output.h"
#include "platform/music.h"

namespace app {

class MusicPlayer {
 public:
  /// Clips shorter than this are effects rather than tracks.
  static constexpr double kShortestTrack = 1.0;

  /// The player the platform's music package calls.
  void Play(const platform::MusicRequest& request);
  /// Moves delayed requests on by real seconds and starts those that are due.
  void Update(double seconds);
  /// Silences the track and drops what waits.
  void Stop();

  /// The sound of the track playing or waiting to play ("" for none).
  const std::string& Track() const { return track_; }
  /// The voice the track plays on (0 while none plays).
  engine::VoiceId TrackVoice() const { return trackVoice_; }

 private:
  struct Pending {
    std::shared_ptr<const engine::SoundClip> clip;
    float volume = 1;
    double wait = 0;
    bool track = false;
  };
  void Start(const Pending& pending);

  std::string track_;
  engine::VoiceId trackVoice_ = 0;
  std::vector<Pending> pending_;
  std::vector<std::string> warned_;
};

}  // namespace app
