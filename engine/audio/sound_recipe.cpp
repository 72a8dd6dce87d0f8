/*
 * Turns a JSON recipe into samples in two stages. Reader first checks the JSON and flattens its
 * parts, sequences included, into one list of Tone entries with absolute start times. Render then
 * adds each tone into a shared buffer of doubles, which is scaled, clamped and stored as the clip.
 * Rendering starts only if Reader's error is still empty after reading, so the caller gets either
 * a clip or the first error. Loading a file and synthesising parsed JSON meet in Synthesize.
 */
#include "engine/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release are in seconds; sustain is a level from 0 to 1. With the default
// sustain of 1 a decay changes nothing, as it falls from 1 to 1.
struct Envelope {
  double attack = 0.005;
  double decay = 0;
  double sustain = 1;
  double release = 0.01;
};

// One sounding stretch: a tone or a noise burst.
struct Tone {
  Wave wave = Wave::Sine;
  double start = 0;
  double duration = 0;
  double frequency = 440;
  double slideTo = -1;  // below zero: no slide
  double volume = 1;
  double duty = 0.5;
  std::uint64_t seed = 1;
  Envelope envelope;
};

// Small, fast and the same everywhere: the noise of a recipe must not depend on the toolchain.
class Pcg32 {
 public:
  explicit Pcg32(std::uint64_t seed) {
    Next();
    state_ += seed;
    // Next builds its output from the high bits of the state it had on entry, so without this
    // second step a small seed would hardly show in the first number drawn.
    Next();
  }
  std::uint32_t Next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined for a 32-bit value, into a shift by 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  }
  // Maps 0 to -1 and 4294967295 to 1, both ends included.
  double Signed() { return Next() / 2147483647.5 - 1.0; }

 private:
  std::uint64_t state_ = 0;
};

// Reads fields and remembers the first thing that was wrong, with where it was.
struct Reader {
  std::string name;
  std::string error;

  bool Fail(const std::string& where, const std::string& expected) {
    // Later failures are dropped, so reading can go on with fallback values after an error without
    // hiding its cause.
    if (error.empty()) error = name + ": " + (where.empty() ? "/" : where) + ": expected " + expected;
    return false;
  }

  double Number(const json& object, const std::string& where, const char* key, double fallback, double min,
                double max) {
    auto it = object.find(key);
    // The fallback skips the range check and may lie outside it: slideTo falls back to -1 with a
    // minimum of 1, so a recipe that writes -1 itself gets an error.
    if (it == object.end()) return fallback;
    std::string at = where + "/" + key;
    if (!it->is_number()) return Fail(at, "a number"), fallback;
    double value = it->get<double>();
    // The negated test also refuses NaN, for which both comparisons are false.
    if (!(value >= min && value <= max)) {
      std::ostringstream range;
      range << "a number from " << min << " to " << max;
      return Fail(at, range.str()), fallback;
    }
    return value;
  }

  Wave WaveOf(const json& object, const std::string& where, Wave fallback) {
    auto it = object.find("wave");
    if (it == object.end()) return fallback;
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                          {"square", Wave::Square},
                                                          {"saw", Wave::Saw},
                                                          {"triangle", Wave::Triangle},
                                                          {"noise", Wave::Noise}};
    if (it->is_string()) {
      for (auto& [text, wave] : kWaves) {
        if (*it == text) return wave;
      }
    }
    Fail(where + "/wave", "one of sine, square, saw, triangle, noise");
    return fallback;
  }

  Envelope EnvelopeOf(const json& object, const std::string& where, const Envelope& fallback) {
    auto it = object.find("envelope");
    if (it == object.end()) return fallback;
    std::string at = where + "/envelope";
    if (!it->is_object()) return Fail(at, "an object with attack, decay, sustain and release"), fallback;
    Envelope envelope;
    // Fields left out keep the fallback's values: an envelope with only a release of 0.2 still has
    // an attack of 0.005.
    envelope.attack = Number(*it, at, "attack", fallback.attack, 0, 60);
    envelope.decay = Number(*it, at, "decay", fallback.decay, 0, 60);
    envelope.sustain = Number(*it, at, "sustain", fallback.sustain, 0, 1);
    envelope.release = Number(*it, at, "release", fallback.release, 0, 60);
    return envelope;
  }

  // The settings a part shares with the notes of a sequence.
  Tone Common(const json& part, const std::string& where) {
    Tone tone;
    tone.wave = WaveOf(part, where, Wave::Sine);
    tone.start = Number(part, where, "start", 0, 0, 3600);
    tone.volume = Number(part, where, "volume", 1, 0, 4);
    tone.duty = Number(part, where, "duty", 0.5, 0.01, 0.99);
    tone.seed = static_cast<std::uint64_t>(Number(part, where, "seed", 1, 0, 4294967295.0));
    tone.envelope = EnvelopeOf(part, where, tone.envelope);
    // For noise the frequency is how often a new random value is drawn. The default draws one per
    // sample; 441 would hold each value for about 100 samples.
    double defaultFrequency = tone.wave == Wave::Noise ? SoundClip::kSampleRate : 440;
    tone.frequency = Number(part, where, "frequency", defaultFrequency, 1, 100000);
    tone.slideTo = Number(part, where, "slideTo", -1, 1, 100000);
    return tone;
  }

  // A sequence: "notes" as a string of "NOTE:BEATS" words ("-" rests) or a list of
  // ["NOTE", beats] pairs, played at "tempo" beats a minute, "repeat" times.
  void Sequence(const json& part, const std::string& where, std::vector<Tone>& tones) {
    Tone common = Common(part, where);
    double tempo = Number(part, where, "tempo", 120, 1, 1000);
    int repeat = static_cast<int>(Number(part, where, "repeat", 1, 1, 1000));
    double legato = Number(part, where, "legato", 1, 0.05, 1);  // the sounding share of each note
    double secondsPerBeat = 60.0 / tempo;
    std::vector<std::pair<std::string, double>> notes;
    // Indexing a const json requires the key to exist; Part calls this method only after finding
    // "notes".
    const json& list = part["notes"];
    std::string at = where + "/notes";
    if (list.is_string()) {
      std::istringstream words(list.get<std::string>());
      std::string word;
      while (words >> word) {
        auto colon = word.find(':');
        double beats = 1;
        if (colon != std::string::npos) {
          char* end = nullptr;
          std::string count = word.substr(colon + 1);
          beats = std::strtod(count.c_str(), &end);
          // The empty test catches "C4:", where strtod reads nothing and end already points at the
          // terminator; the *end test catches trailing text such as "C4:1x". A word without a
          // colon skips this and lasts one beat.
          if (count.empty() || *end != '\0' || !(beats > 0)) {
            Fail(at, "words like \"C4:1\" (a note or \"-\", a colon, a positive beat count), not \"" + word +
                         "\"");
            return;
          }
        }
        notes.emplace_back(word.substr(0, colon), beats);
      }
    } else if (list.is_array()) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        const json& item = list[i];
        if (!item.is_array() || item.size() != 2 || !item[0].is_string() || !item[1].is_number() ||
            !(item[1].get<double>() > 0)) {
          Fail(at + "/" + std::to_string(i), "a [note, beats] pair");
          return;
        }
        notes.emplace_back(item[0].get<std::string>(), item[1].get<double>());
      }
    } else {
      Fail(at, "a string of notes or a list of [note, beats] pairs");
      return;
    }
    double time = common.start;
    for (int pass = 0; pass < repeat; ++pass) {
      for (auto& [note, beats] : notes) {
        // At tempo 120 a beat is 0.5 s, so "C4:2" takes 1 s. With legato 0.8 it sounds for 0.8 s,
        // but time still advances by the full second.
        double length = beats * secondsPerBeat;
        if (note != "-") {
          double frequency = NoteFrequency(note);
          if (frequency <= 0) {
            Fail(at, "note names like C4, F#3 or Bb5 (or \"-\" for a rest), not \"" + note + "\"");
            return;
          }
          Tone tone = common;
          tone.start = time;
          tone.duration = length * legato;
          tone.frequency = frequency;
          tone.slideTo = -1;
          // Adding the number of tones so far gives the notes of a sequence different noise that
          // is still the same on every run.
          tone.seed = common.seed + tones.size();
          tones.push_back(tone);
        }
        time += length;
      }
    }
    // A trailing rest still counts towards the length: keep a silent marker there.
    Tone end = common;
    end.start = time;
    // Render writes no samples for a zero duration, yet the marker's start still counts in the
    // maximum that sets the default clip length.
    end.duration = 0;
    tones.push_back(end);
  }

  void Part(const json& part, const std::string& where, std::vector<Tone>& tones) {
    if (!part.is_object()) {
      Fail(where, "an object (a tone, a noise or a sequence of notes)");
      return;
    }
    if (part.contains("notes")) {
      Sequence(part, where, tones);
      return;
    }
    Tone tone = Common(part, where);
    // Checked separately because Number would quietly return its fallback for a missing key.
    if (!part.contains("duration")) {
      Fail(where + "/duration", "the part's length in seconds");
      return;
    }
    tone.duration = Number(part, where, "duration", 0, 0, 3600);
    tones.push_back(tone);
  }
};

// Times are seconds from the tone's start. A zero attack or decay fails its test, so neither
// division sees a zero. The release scales whatever level the earlier phase gave, so in a short
// tone it can overlap the attack. With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives 1 -
// 0.5 * 0.1 / 0.2 = 0.75 before the release.
double EnvelopeLevel(const Envelope& envelope, double t, double duration) {
  double level;
  if (t < envelope.attack) {
    level = t / envelope.attack;
  } else if (t < envelope.attack + envelope.decay) {
    level = 1 - (1 - envelope.sustain) * (t - envelope.attack) / envelope.decay;
  } else {
    level = envelope.sustain;
  }
  // The release ends exactly at the part's end, so a part never outlasts its duration.
  if (envelope.release > 0) level *= std::clamp((duration - t) / envelope.release, 0.0, 1.0);
  return level;
}

// Expects a phase from 0 up to, but not including, 1. The triangle climbs from -1 at phase 0 to 1
// at 0.5 and falls back. Noise yields 0 here because Render supplies its value.
double WaveValue(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Square:
      return phase < duty ? 1.0 : -1.0;
    case Wave::Saw:
      return 2 * phase - 1;
    case Wave::Triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Noise:
      break;
  }
  return 0;
}

void Render(const Tone& tone, std::vector<double>& mix) {
  const double rate = SoundClip::kSampleRate;
  auto first = static_cast<std::size_t>(std::llround(tone.start * rate));
  auto count = static_cast<std::size_t>(std::llround(tone.duration * rate));
  Pcg32 random(tone.seed);
  double noise = random.Signed();
  double phase = 0;
  // The bound on mix.size() cuts off a tone that runs past a duration set by the recipe.
  for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
    double t = i / rate;
    // A slide from 400 to 800 over 2 s is at 600 when t is 1. The division cannot meet a zero
    // duration, since count would be 0 and the loop would not run.
    double frequency = tone.slideTo > 0 ? tone.frequency + (tone.slideTo - tone.frequency) * t / tone.duration
                                        : tone.frequency;
    double value = tone.wave == Wave::Noise ? noise : WaveValue(tone.wave, phase, tone.duty);
    mix[first + i] += value * tone.volume * EnvelopeLevel(tone.envelope, t, tone.duration);
    // Summing the phase sample by sample keeps the wave continuous while the frequency slides.
    phase += frequency / rate;
    if (phase >= 1) {
      // Uses floor rather than subtracting 1 because a step can exceed a whole cycle: 100000 Hz
      // advances about 2.27 per sample.
      phase -= std::floor(phase);
      if (tone.wave == Wave::Noise) noise = random.Signed();
    }
  }
}

}  // namespace

std::vector<std::int16_t> SoundClip::ToInt16() const {
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Clamping first keeps the cast in range. Scaling by 32767 makes both ends symmetric, so -1
    // becomes -32767.
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

double NoteFrequency(std::string_view note) {
  static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
  int semitone = kSemitones[note[0] - 'A'];
  std::size_t at = 1;
  if (note[at] == '#') {
    ++semitone;
    ++at;
  } else if (note[at] == 'b') {
    --semitone;
    ++at;
  }
  // Refuses a name with no octave, such as "C#".
  if (at >= note.size()) return 0;
  int octave = 0;
  for (; at < note.size(); ++at) {
    if (note[at] < '0' || note[at] > '9') return 0;
    octave = octave * 10 + (note[at] - '0');
    // Leaving the loop here also keeps a long run of digits from overflowing octave.
    if (octave > 10) return 0;
  }
  // Numbers semitones so that A4 is 12 * 5 + 9 = 69, the 440 Hz reference; C4 is 60, about 261.6
  // Hz. An accidental may cross the octave: Cb4 gives 59, the same as B3.
  int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

SoundRecipeResult Synthesize(const json& recipe, std::string_view name, std::string_view source) {
  Reader reader{std::string(source), {}};
  SoundRecipeResult result;
  if (!recipe.is_object()) {
    reader.Fail("", "an object with \"parts\"");
    result.error = reader.error;
    return result;
  }
  double volume = reader.Number(recipe, "", "volume", 1, 0, 4);
  std::vector<Tone> tones;
  // A missing "parts" becomes a null value, which fails the array test below. The reference keeps
  // the temporary alive to the end of the function.
  const json& parts = recipe.contains("parts") ? recipe["parts"] : json();
  if (!parts.is_array() || parts.empty()) reader.Fail("/parts", "a list of one or more parts");
  for (std::size_t i = 0; reader.error.empty() && i < parts.size(); ++i) {
    reader.Part(parts[i], "/parts/" + std::to_string(i), tones);
  }
  double end = 0;
  for (const Tone& tone : tones) end = std::max(end, tone.start + tone.duration);
  // By default the clip ends with its last tone; an explicit duration can cut it shorter or pad it
  // with silence.
  double duration = reader.Number(recipe, "", "duration", end, 0.001, 3600);
  if (!reader.error.empty()) {
    result.error = reader.error;
    return result;
  }
  std::vector<double> mix(static_cast<std::size_t>(std::llround(duration * SoundClip::kSampleRate)), 0.0);
  for (const Tone& tone : tones) Render(tone, mix);
  auto clip = std::make_shared<SoundClip>();
  clip->name = std::string(name);
  clip->samples.resize(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    // Clamping waits until the parts are summed and the volume applied: two parts peaking at 0.8
    // reach 1.6, which a volume of 0.5 brings to 0.8 undistorted.
    clip->samples[i] = static_cast<float>(std::clamp(mix[i] * volume, -1.0, 1.0));
  }
  result.clip = std::move(clip);
  return result;
}

}  // namespace

SoundRecipeResult SynthesizeSound(const json& recipe, std::string_view name) {
  return Synthesize(recipe, name, name);
}

SoundRecipeResult LoadSoundRecipe(const std::string& path) {
  // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
  std::ifstream file(path);
  if (!file) return {nullptr, path + ": cannot be read"};
  // The false argument makes a syntax error return a discarded value instead of throwing.
  json recipe = json::parse(file, nullptr, false);
  if (recipe.is_discarded()) return {nullptr, path + ": is not valid JSON"};
  return Synthesize(recipe, name, path);
}

}  // namespace engine
