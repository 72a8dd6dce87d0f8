/*
 * Sums the playing voices into one interleaved buffer, moving each voice's read position on as it
 * goes. Play adds or restarts a voice; SetVolume, SetLoop and Stop look one up by id and ignore an
 * unknown id. The class takes no lock, so callers on different threads must keep Mix and these
 * calls apart.
 */
#include "app/window/voice_mixer.h"

#include <algorithm>

namespace app {

VoiceMixer::Voice* VoiceMixer::Find(engine::VoiceId voice) {
  for (Voice& v : voices_) {
    if (v.id == voice) return &v;
  }
  return nullptr;
}

void VoiceMixer::Play(engine::VoiceId voice, std::shared_ptr<const engine::SoundClip> clip, float volume,
                      bool loop) {
  // Finished voices are dropped here, on the game's thread, so their clips are freed there too.
  std::erase_if(voices_, [&](const Voice& v) { return !v.playing && v.id != voice; });
  Voice* v = Find(voice);
  if (!v) {
    voices_.push_back({});
    v = &voices_.back();
    v->id = voice;
  }
  v->clip = std::move(clip);
  v->position = 0;
  v->volume = std::clamp(volume, 0.0f, 1.0f);
  v->loop = loop;
  // Mix relies on this: a playing voice has at least one sample, so a loop that wraps to 0 has
  // something to read.
  v->playing = v->clip && !v->clip->samples.empty();
}

void VoiceMixer::SetVolume(engine::VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::SetLoop(engine::VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void VoiceMixer::Stop(engine::VoiceId voice) {
  // Only marks the voice; its entry and clip remain until a later Play or StopAll drops them.
  if (Voice* v = Find(voice)) v->playing = false;
}

void VoiceMixer::StopAll() { voices_.clear(); }

int VoiceMixer::Playing() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void VoiceMixer::Mix(float* out, int frames, int channels) {
  std::fill(out, out + static_cast<std::size_t>(frames) * channels, 0.0f);
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    const std::vector<float>& samples = v.clip->samples;
    const float gain = v.volume * master_;
    for (int frame = 0; frame < frames; ++frame) {
      // Checked before reading, so a 3-sample clip over 5 frames reads 0, 1, 2, 0, 1 when looping,
      // and otherwise stops at the fourth frame.
      if (v.position >= samples.size()) {
        if (!v.loop) {
          v.playing = false;
          break;
        }
        v.position = 0;
      }
      float value = samples[v.position++] * gain;
      for (int c = 0; c < channels; ++c) out[frame * channels + c] += value;
    }
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * channels; ++i) {
    // Clamped after the sum: voices at 0.8 and 0.7 add up to 1.5, which becomes 1.
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
}

}  // namespace app
