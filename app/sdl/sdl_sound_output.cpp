/*
 * Plays the engine's voices through an SDL audio device. Callback runs on SDL's audio thread and
 * pulls samples from mixer_, while the game's calls change the same mixer, so each of those takes
 * a DeviceLock first. Close ends the callback before it touches the mixer and can be called again
 * without harm.
 */
#include "app/sdl/sdl_sound_output.h"

namespace app {

namespace {

// Holds the device's lock for one change to the mixer.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    // Device 0 means none is open; no callback runs then, so there is nothing to lock.
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  // A copy would unlock the device a second time.
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

SdlSoundOutput::~SdlSoundOutput() { Close(); }

bool SdlSoundOutput::Open(std::string& error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("cannot start the sound system: ") + SDL_GetError();
      return false;
    }
    // Remembered so that Close shuts down the audio system only if this object started it.
    ownsAudio_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = engine::SoundClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlSoundOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The final 0 allows no changes to the format, so SDL converts where the hardware differs and
  // the mixer can count on float samples at the clips' rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    // The message is built before Close, whose SDL calls could replace the error text.
    error = std::string("cannot open a sound device: ") + SDL_GetError();
    Close();
    return false;
  }
  channels_ = have.channels;
  // A device opens paused, so channels_ is set before the first callback reads it.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSoundOutput::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  // Needs no lock, since closing the device has already ended the callback.
  mixer_.StopAll();
  if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsAudio_ = false;
}

void SdlSoundOutput::Callback(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<SdlSoundOutput*>(self);
  // A frame is one sample for each channel: 8192 bytes in stereo are 2048 floats, or 1024 frames.
  int frames = bytes / static_cast<int>(sizeof(float)) / output->channels_;
  output->mixer_.Mix(reinterpret_cast<float*>(stream), frames, output->channels_);
}

void SdlSoundOutput::Play(engine::VoiceId voice, std::shared_ptr<const engine::SoundClip> clip, float volume,
                          bool loop) {
  DeviceLock lock(device_);
  mixer_.Play(voice, std::move(clip), volume, loop);
}

void SdlSoundOutput::SetVolume(engine::VoiceId voice, float volume) {
  DeviceLock lock(device_);
  mixer_.SetVolume(voice, volume);
}

void SdlSoundOutput::SetLoop(engine::VoiceId voice, bool loop) {
  DeviceLock lock(device_);
  mixer_.SetLoop(voice, loop);
}

void SdlSoundOutput::Stop(engine::VoiceId voice) {
  DeviceLock lock(device_);
  mixer_.Stop(voice);
}

void SdlSoundOutput::StopAll() {
  DeviceLock lock(device_);
  mixer_.StopAll();
}

int SdlSoundOutput::Playing() {
  DeviceLock lock(device_);
  return mixer_.Playing();
}

}  // namespace app
