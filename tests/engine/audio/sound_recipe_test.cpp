/*
 * Synthesises sounds from small JSON recipes and checks the samples themselves: their number,
 * loudness, pitch and repeatability. Most tests go through one helper that parses a recipe,
 * reports a synthesis error and hands back the clip, while the test of mistakes calls the
 * synthesiser directly to read its error text. The last test leaves inline recipes behind and
 * loads the ones in the sound library's directory, so it depends on those files being present.
 * Times turn into sample positions at 44100 samples a second throughout.
 */
#include "engine/audio/sound_recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/sound_library.h"

namespace engine {
namespace {

using nlohmann::json;

// A recipe that fails is reported here with its error, but the test runs on, since EXPECT_TRUE
// does not stop it.
std::shared_ptr<const SoundClip> Make(const char* text) {
  SoundRecipeResult result = SynthesizeSound(json::parse(text), "test");
  EXPECT_TRUE(result) << result.error;
  return result.clip;
}

// Counts steps from below zero to zero or above between neighbouring samples, which is one for
// each cycle of a plain wave. A wave that starts at zero and rises has no negative sample before
// it, so its first cycle adds no crossing at the start; the callers allow a difference of one.
// `to` must not exceed the number of samples.
int CrossingsUp(const SoundClip& clip, std::size_t from, std::size_t to) {
  int count = 0;
  for (std::size_t i = from + 1; i < to; ++i) count += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
  return count;
}

TEST(SoundRecipe, ClipLengthComesFromItsPartsToTheSample) {
  struct Case {
    const char* recipe;
    std::size_t samples;
  };
  // The clip lasts until its latest part ends: a start of 0.4 plus 0.1 gives 0.5 s, or 22050
  // samples, and parts of 0.1 and 0.3 s sounding together give 13230. A duration on the recipe
  // itself wins both ways, padding 0.1 s to 1 s or cutting 0.2 s to 0.05 s. In the last case four
  // beats at 240 a minute take 1 s, and three rounds make 132300 samples.
  const Case cases[] = {
      {R"({"parts": [{"wave": "sine", "frequency": 440, "duration": 0.25}]})", 11025},
      {R"({"parts": [{"wave": "noise", "duration": 0.1, "start": 0.4}]})", 22050},
      {R"({"parts": [{"duration": 0.1}, {"wave": "saw", "duration": 0.3}]})", 13230},
      {R"({"duration": 1, "parts": [{"duration": 0.1}]})", 44100},
      {R"({"duration": 0.05, "parts": [{"duration": 0.2}]})", 2205},
      // Four beats at 120 a minute, the trailing rest included.
      {R"({"parts": [{"notes": "C4:1 E4:0.5 G4:1.5 -:1", "tempo": 120}]})", 88200},
      {R"({"parts": [{"notes": [["A3", 2], ["-", 2]], "tempo": 240, "repeat": 3}]})", 132300},
  };
  for (const Case& c : cases) {
    auto clip = Make(c.recipe);
    ASSERT_TRUE(clip) << c.recipe;
    EXPECT_EQ(clip->samples.size(), c.samples) << c.recipe;
    EXPECT_DOUBLE_EQ(clip->Length(), static_cast<double>(c.samples) / 44100) << c.recipe;
  }
}

TEST(SoundRecipe, SameRecipeGivesSameSamplesAndSeedChangesNoise) {
  const char* recipe = R"({"parts": [{"wave": "noise", "duration": 0.2, "seed": 7, "frequency": 8000},
                                     {"wave": "square", "frequency": 220, "slideTo": 110, "duration": 0.2}]})";
  auto first = Make(recipe);
  auto second = Make(recipe);
  EXPECT_EQ(first->samples, second->samples);
  // Only the noise seed differs from the first recipe, so any difference in the samples comes from
  // it.
  auto reseeded = Make(R"({"parts": [{"wave": "noise", "duration": 0.2, "seed": 8, "frequency": 8000},
                                     {"wave": "square", "frequency": 220, "slideTo": 110, "duration": 0.2}]})");
  EXPECT_NE(first->samples, reseeded->samples);
  // Two silent clips would also compare equal, so the clip has to be loud somewhere while staying
  // within full scale.
  float loudest = 0;
  for (float s : first->samples) loudest = std::max(loudest, std::abs(s));
  EXPECT_GT(loudest, 0.5f);
  EXPECT_LE(loudest, 1.0f);
}

TEST(SoundRecipe, EnvelopeRisesDecaysHoldsAndReleasesToSilence) {
  // A square wave's magnitude is the envelope itself.
  auto clip = Make(R"({"parts": [{"wave": "square", "frequency": 100, "duration": 0.5,
      "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.1}}]})");
  // The clip has 22050 samples, so `t` must stay below 0.5. The tolerance used below covers more
  // than a whole sample of error: one step of the attack is 1/4410, about 0.00023.
  auto level = [&](double t) { return std::abs(clip->samples[static_cast<std::size_t>(t * 44100)]); };
  EXPECT_NEAR(level(0.0), 0.0, 1e-3);
  EXPECT_NEAR(level(0.05), 0.5, 1e-3);
  EXPECT_NEAR(level(0.1), 1.0, 1e-3);
  // Halfway through the decay from 1 to 0.5. The release takes the last 0.1 s, so at 0.45 it has
  // halved the sustain level to 0.25.
  EXPECT_NEAR(level(0.15), 0.75, 1e-3);
  EXPECT_NEAR(level(0.3), 0.5, 1e-3);
  EXPECT_NEAR(level(0.45), 0.25, 1e-3);
  EXPECT_NEAR(std::abs(clip->samples.back()), 0.0, 1e-3);
}

TEST(SoundRecipe, PitchFollowsFrequencyAndSlide) {
  auto steady = Make(R"({"parts": [{"wave": "sine", "frequency": 441, "duration": 1}]})");
  EXPECT_NEAR(CrossingsUp(*steady, 0, steady->samples.size()), 441, 1);
  auto slide = Make(R"({"parts": [{"wave": "triangle", "frequency": 200, "slideTo": 1000, "duration": 1}]})");
  // A tenth of a second at each end. The pitch moves evenly, so the first averages 240 Hz, or 24
  // cycles, and the last 960 Hz, or 96.
  int early = CrossingsUp(*slide, 0, 4410);
  int late = CrossingsUp(*slide, 39690, 44100);
  EXPECT_NEAR(early, 24, 1);  // 200 → 280 Hz in the first tenth
  EXPECT_NEAR(late, 96, 1);   // 920 → 1000 Hz in the last
}

TEST(SoundRecipe, NotesNameTheirFrequencies) {
  EXPECT_DOUBLE_EQ(NoteFrequency("A4"), 440);
  // Nine semitones below A4: 440 * 2^(-9/12) = 261.626.
  EXPECT_NEAR(NoteFrequency("C4"), 261.626, 1e-3);
  EXPECT_DOUBLE_EQ(NoteFrequency("A#4"), NoteFrequency("Bb4"));
  EXPECT_DOUBLE_EQ(NoteFrequency("A5"), 880);
  // Zero is the answer for a name that cannot be read, including one without an octave.
  for (const char* bad : {"", "H4", "A", "A#", "Ax4", "C99"}) EXPECT_EQ(NoteFrequency(bad), 0) << bad;
}

TEST(SoundRecipe, MistakesNameTheFieldAndWhatWasExpected) {
  struct Case {
    const char* recipe;
    const char* message;
  };
  // Each message is only the beginning of the expected error. Its path counts list entries from 0,
  // so /parts/1 is the second part.
  const Case cases[] = {
      {R"([1, 2])", "test: /: expected an object"},
      {R"({"parts": []})", "test: /parts: expected a list of one or more parts"},
      {R"({"parts": [{"wave": "hum", "duration": 1}]})",
       "test: /parts/0/wave: expected one of sine, square, saw, triangle, noise"},
      {R"({"parts": [{"duration": 1}, {"wave": "saw"}]})",
       "test: /parts/1/duration: expected the part's length"},
      {R"({"parts": [{"duration": 1, "envelope": {"sustain": 2}}]})",
       "test: /parts/0/envelope/sustain: expected a number from 0 to 1"},
      {R"({"parts": [{"notes": "C4:1 Q4:1"}]})", "test: /parts/0/notes: expected note names"},
      {R"({"parts": [{"notes": "C4:x"}]})", "test: /parts/0/notes: expected words like"},
      {R"({"parts": [{"notes": [["C4"]]}]})", "test: /parts/0/notes/0: expected a [note, beats] pair"},
      {R"({"volume": "loud", "parts": [{"duration": 1}]})", "test: /volume: expected a number"},
  };
  for (const Case& c : cases) {
    SoundRecipeResult result = SynthesizeSound(json::parse(c.recipe), "test");
    EXPECT_FALSE(result) << c.recipe;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with test.
    EXPECT_EQ(result.error.rfind(c.message, 0), 0u) << c.recipe << " gave: " << result.error;
  }
}

TEST(SoundRecipe, Int16SamplesClampAndRound) {
  SoundClip clip;
  clip.samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
  // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. 0.5 * 32767 = 16383.5
  // rounds up to 16384.
  EXPECT_EQ(clip.ToInt16(), (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}

TEST(SoundRecipe, EveryShippedRecipeSynthesisesAndTheGameFindsItsSounds) {
  namespace fs = std::filesystem;
  const fs::path directory = SoundLibrary::Directory();
  ASSERT_TRUE(fs::is_directory(directory)) << directory;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().extension() != ".json") continue;
    SoundRecipeResult result = LoadSoundRecipe(entry.path().string());
    ASSERT_TRUE(result) << result.error;
    EXPECT_GT(result.clip->Length(), 0.02) << entry.path();
    EXPECT_EQ(result.clip->name, entry.path().stem().string());
    ++count;
  }
  // Without a lower bound, a directory holding no recipes would pass the loop unchecked.
  EXPECT_GE(count, 20);
  for (const char* name : {"ClickBtn", "gameWon", "towerConstructed", "music1", "music2", "music3"}) {
    std::string error;
    EXPECT_TRUE(SoundLibrary::Get(name, error)) << name << ": " << error;
  }
}

}  // namespace
}  // namespace engine
