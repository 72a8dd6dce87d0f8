/*
 * Remembers each distinct warning text in a set and logs it on first insertion; a static reset
 * empties the set.
 */
#include "game/progress/warn_once.h"

#include <set>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace game {

namespace {

std::set<std::string> warned;
const engine::StaticReset resetWarned([] { warned.clear(); });

}  // namespace

void WarnOnce(const std::string& text) {
  if (warned.insert(text).second) engine::Log::Warning(text);
}

}  // namespace game
