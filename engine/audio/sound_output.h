#pragma once
// The seam between the engine's voices and a sound device. The engine decides when a voice stops
// playing from its clip's length on its own clock, so a null output and a real one agree on
// "is playing"; an output only makes the samples heard.

#include <cstdint>
#include <memory>

#include "engine/audio/sound_clip.h"

namespace engine {

/// Identifies one voice for as long as it lives.
using VoiceId = std::uint32_t;

/// Where voices are heard.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  /// Starts `clip` from its beginning on `voice`, replacing whatever the voice played.
  virtual void Play(VoiceId voice, std::shared_ptr<const SoundClip> clip, float volume, bool loop) = 0;
  /// Changes a voice's volume (0..1, the listener's volume already applied).
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  /// Changes whether a playing voice starts over at its end.
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  /// Silences a voice.
  virtual void Stop(VoiceId voice) = 0;
  /// Silences every voice (a scene unload).
  virtual void StopAll() = 0;
};

/// Plays nothing; counts what it was asked so tests can see sounds were started.
class NullSoundOutput final : public SoundOutput {
 public:
  void Play(VoiceId, std::shared_ptr<const SoundClip>, float, bool) override { ++plays_; }
  void SetVolume(VoiceId, float) override {}
  void SetLoop(VoiceId, bool) override {}
  void Stop(VoiceId) override {}
  void StopAll() override {}
  int Plays() const { return plays_; }

 private:
  int plays_ = 0;
};

}  // namespace engine
