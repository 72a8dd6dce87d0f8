/*
 * Streams the mixed voices through a small ring of OpenAL buffers, mixing on the caller's thread.
 * Start opens the device, fills and queues the whole ring and sets it playing; from then on Pump
 * refills the buffers that have been played. Fill is the step both share, turning the mixer's
 * floats into 16-bit samples. Until source_ is set, Pump still runs the mixer but throws the
 * result away.
 */
#include "app/web/web_sound_output.h"

#include <algorithm>
#include <cmath>

namespace app {

WebSoundOutput::~WebSoundOutput() {
  if (source_) {
    alSourceStop(source_);
    // The source goes first, because OpenAL refuses to delete buffers still attached to one.
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  }
  if (context_) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

bool WebSoundOutput::Start(std::string& error) {
  if (source_) return true;
  device_ = alcOpenDevice(nullptr);
  if (!device_) {
    error = "the browser offers no audio device";
    return false;
  }
  const ALCint attributes[] = {ALC_FREQUENCY, engine::SoundClip::kSampleRate, 0};
  context_ = alcCreateContext(device_, attributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    error = "the browser's audio cannot start";
    return false;
  }
  alGenSources(1, &source_);
  alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  for (ALuint buffer : buffers_) {
    Fill(buffer);
    alSourceQueueBuffers(source_, 1, &buffer);
  }
  alSourcePlay(source_);
  if (alGetError() != AL_NO_ERROR) {
    error = "the browser's audio refused the stream";
    return false;
  }
  return true;
}

void WebSoundOutput::Fill(ALuint buffer) {
  mixer_.Mix(mixed_.data(), kBufferFrames, kChannels);
  std::transform(mixed_.begin(), mixed_.end(), samples_.begin(),
                 [](float s) { return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)); });
  alBufferData(buffer, AL_FORMAT_STEREO16, samples_.data(),
               static_cast<ALsizei>(samples_.size() * sizeof(short)), engine::SoundClip::kSampleRate);
}

void WebSoundOutput::Pump(double seconds) {
  if (!source_) {
    // Before the first touch the voices still move on, so a sound started then is not heard late.
    unheard_ += seconds * engine::SoundClip::kSampleRate;
    while (unheard_ >= kBufferFrames) {
      mixer_.Mix(mixed_.data(), kBufferFrames, kChannels);
      // The remainder carries over: 1500 frames owed give one mix and leave 476 for later calls.
      unheard_ -= kBufferFrames;
    }
    return;
  }
  ALint played = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
  for (; played > 0; --played) {
    ALuint buffer = 0;
    // The oldest played buffer comes off before Fill, since OpenAL rejects new data for a queued
    // buffer, and goes back at the tail, which keeps the stream in order.
    alSourceUnqueueBuffers(source_, 1, &buffer);
    Fill(buffer);
    alSourceQueueBuffers(source_, 1, &buffer);
  }
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source_);  // ran dry while the tab was hidden
}

void WebSoundOutput::Play(engine::VoiceId voice, std::shared_ptr<const engine::SoundClip> clip, float volume,
                          bool loop) {
  mixer_.Play(voice, std::move(clip), volume, loop);
}

}  // namespace app
