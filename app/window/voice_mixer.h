#pragma once
// Mixes the engine's voices into one stream. Kept apart from the SDL device so it can be tested
// sample by sample; the device calls Mix from its own thread while holding its lock.

#include <memory>
#include <vector>

#include "engine/audio/sound_output.h"

namespace app {

class VoiceMixer {
 public:
  void Play(engine::VoiceId voice, std::shared_ptr<const engine::SoundClip> clip, float volume, bool loop);
  void SetVolume(engine::VoiceId voice, float volume);
  void SetLoop(engine::VoiceId voice, bool loop);
  void Stop(engine::VoiceId voice);
  void StopAll();
  /// Scales everything, after each voice's own volume.
  void SetMasterVolume(float volume) { master_ = volume; }
  /// Writes `frames` frames of `channels` interleaved samples (the clip's mono on every channel).
  /// Allocates and frees nothing, so it is safe on the device thread.
  void Mix(float* out, int frames, int channels);
  /// Voices still sounding.
  int Playing() const;

 private:
  struct Voice {
    engine::VoiceId id = 0;
    std::shared_ptr<const engine::SoundClip> clip;
    std::size_t position = 0;
    float volume = 1;
    bool loop = false;
    bool playing = false;
  };
  Voice* Find(engine::VoiceId voice);

  std::vector<Voice> voices_;
  float master_ = 1;
};

}  // namespace app
