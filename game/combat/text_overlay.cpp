/*
 * Builds a floating text with a scattered position and announces it from within the constructor,
 * so making a temporary is enough to show one.
 */
#include "game/combat/text_overlay.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/core/static_reset.h"

namespace game {

GameEvent<const TextOverlay&> TextOverlay::onTextOverlayE;

namespace {

const engine::StaticReset resetTexts([] { TextOverlay::onTextOverlayE.Clear(); });

engine::Vec3 Scatter(engine::Vec3 p) {
  // Drawn x, y, z in that order so scripted rolls stay predictable.
  float x = engine::Random::Range(-0.75f, 0.75f);
  float y = engine::Random::Range(-0.75f, 0.75f);
  float z = engine::Random::Range(-0.75f, 0.75f);
  return p + engine::Vec3(x, y, z);
}

}  // namespace

TextOverlay::TextOverlay(engine::Vec3 p, std::string m, engine::Color col, float s)
    : pos(Scatter(p)), msg(std::move(m)), scale(s), color(col), useColor(true) {
  // Raised last, when the fields are set. Callers often pass a temporary, so a subscriber must
  // copy what it wants to keep.
  onTextOverlayE.Raise(*this);
}

TextOverlay::TextOverlay(engine::Vec3 p, std::string m, float s)
    : pos(Scatter(p)), msg(std::move(m)), scale(s), useColor(false) {
  onTextOverlayE.Raise(*this);
}

}  // namespace game
