#pragma once
// Where the engine's voices are heard: the null output (headless runs, tests) until the window
// installs a real one.

#include "engine/audio/sound_output.h"

namespace engine {

class SoundSystem {
 public:
  /// Installs an output the caller keeps alive; null goes back to the silent one.
  static void SetOutput(SoundOutput* output);
  static SoundOutput& Output();
  /// A voice id never given before in this process.
  static VoiceId NewVoiceId();
};

}  // namespace engine
