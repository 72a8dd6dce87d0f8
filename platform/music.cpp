/*
 * Looks a music item up by name, records the request, and only then passes it to the installed
 * player, if there is one.
 */
#include "platform/music.h"

#include "engine/core/log.h"

namespace platform {

bool Music::Play(const std::string& item, float volume, float delay, bool fromStart) {
  auto it = items_.find(item);
  if (it == items_.end()) {
    engine::Log::Warning("music: no audio item named \"" + item + "\"");
    return false;
  }
  MusicRequest request{item, it->second, volume, delay, fromStart};
  played_.push_back(request);
  if (player_) player_(request);
  return true;
}

}  // namespace platform
