#pragma once
// A sound made from a recipe: mono samples at a fixed rate, so its length is known to the sample.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Mono samples in −1..1 at `sampleRate`.
struct SoundClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  int sampleRate = kSampleRate;
  std::vector<float> samples;

  /// The length in seconds: what a voice waits before it stops playing the clip.
  double Length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
  /// The samples as 16-bit integers, for outputs that want them.
  std::vector<std::int16_t> ToInt16() const;
};

}  // namespace engine
