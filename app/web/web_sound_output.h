#pragma once
// The engine's voices heard through the browser's audio (emscripten's OpenAL on Web Audio). The
// browser lets a page make sound only after a touch, a click or a key, so the speakers start on
// the first one; until then the voices run on silently and keep their time.

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <string>
#include <vector>

#include "app/window/voice_mixer.h"
#include "engine/audio/sound_output.h"

namespace app {

class WebSoundOutput final : public engine::SoundOutput {
 public:
  WebSoundOutput() = default;
  ~WebSoundOutput() override;
  WebSoundOutput(const WebSoundOutput&) = delete;
  WebSoundOutput& operator=(const WebSoundOutput&) = delete;

  /// Opens the device and its stream; called from a touch, click or key handler. False with
  /// `error` set when the browser has no audio.
  bool Start(std::string& error);
  bool Started() const { return source_ != 0; }
  /// Keeps the stream fed (every frame): refills the buffers the device has played, or, before
  /// the start, lets `seconds` of the voices pass unheard.
  void Pump(double seconds);

  void Play(engine::VoiceId voice, std::shared_ptr<const engine::SoundClip> clip, float volume,
            bool loop) override;
  void SetVolume(engine::VoiceId voice, float volume) override { mixer_.SetVolume(voice, volume); }
  void SetLoop(engine::VoiceId voice, bool loop) override { mixer_.SetLoop(voice, loop); }
  void Stop(engine::VoiceId voice) override { mixer_.Stop(voice); }
  void StopAll() override { mixer_.StopAll(); }

 private:
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;  // 23 ms a buffer; four keep a frame's hitch unheard
  void Fill(ALuint buffer);

  VoiceMixer mixer_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  ALuint source_ = 0;
  std::array<ALuint, 4> buffers_{};
  std::vector<float> mixed_ = std::vector<float>(kBufferFrames * kChannels);
  std::vector<short> samples_ = std::vector<short>(kBufferFrames * kChannels);
  double unheard_ = 0;  // seconds of voices owed to the silence before the start
};

}  // namespace app
