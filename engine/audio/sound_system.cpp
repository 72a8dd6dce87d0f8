/*
 * Holds the one current sound output and hands out voice ids; the output pointer is never null.
 */
#include "engine/audio/sound_system.h"

namespace engine {

namespace {
NullSoundOutput silent;
SoundOutput* output = &silent;
VoiceId nextVoice = 1;
}  // namespace

void SoundSystem::SetOutput(SoundOutput* newOutput) {
  // The old output is told to stop while it is still the current one, so its voices don't outlive
  // the switch.
  output->StopAll();
  output = newOutput ? newOutput : &silent;
}

SoundOutput& SoundSystem::Output() { return *output; }
VoiceId SoundSystem::NewVoiceId() { return nextVoice++; }

}  // namespace engine
