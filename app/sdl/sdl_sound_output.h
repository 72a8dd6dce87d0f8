#pragma once
// The engine's voices heard through an SDL audio device.

#include <SDL.h>

#include <string>

#include "app/window/voice_mixer.h"
#include "engine/audio/sound_output.h"

namespace app {

class SdlSoundOutput final : public engine::SoundOutput {
 public:
  SdlSoundOutput() = default;
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  /// Opens the default device at the clips' rate; false with `error` set when there is none.
  bool Open(std::string& error);
  void Close();
  bool IsOpen() const { return device_ != 0; }

  void Play(engine::VoiceId voice, std::shared_ptr<const engine::SoundClip> clip, float volume,
            bool loop) override;
  void SetVolume(engine::VoiceId voice, float volume) override;
  void SetLoop(engine::VoiceId voice, bool loop) override;
  void Stop(engine::VoiceId voice) override;
  void StopAll() override;
  /// Voices still sounding on the device.
  int Playing();

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  int channels_ = 2;
  bool ownsAudio_ = false;
  VoiceMixer mixer_;
};

}  // namespace app
