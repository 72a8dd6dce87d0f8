#pragma once
// Sound recipes: small JSON files in assets/sounds/ that the engine turns into samples, so the
// game ships no recorded sound. A recipe mixes parts; a part is one tone or noise burst, or a
// sequence of notes (music). The same recipe always gives the same samples: noise is seeded.
// The format is described in docs/rendering.md ("Sound recipes").

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/sound_clip.h"

namespace engine {

/// A synthesised clip, or the reason there is none (file, JSON location and what was expected).
struct SoundRecipeResult {
  std::shared_ptr<const SoundClip> clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

/// Synthesises a parsed recipe; `name` names the clip and starts every error message.
SoundRecipeResult SynthesizeSound(const nlohmann::json& recipe, std::string_view name);
/// Reads and synthesises a recipe file; the clip is named after the file without ".json".
SoundRecipeResult LoadSoundRecipe(const std::string& path);

/// The frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; 0 when it is not a note.
double NoteFrequency(std::string_view note);

}  // namespace engine
