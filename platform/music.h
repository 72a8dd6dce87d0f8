#pragma once
// The audio package's one job for the menus: play a named audio item as music. The items are
// settings; the application installs the player that turns a request into sound.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

/// One request to play an item as music.
struct MusicRequest {
  std::string item;
  std::string sound;
  float volume = 1.0f;
  float delay = 0.0f;
  bool fromStart = true;
};

/// Named audio items played as music.
class Music {
 public:
  using Player = std::function<void(const MusicRequest&)>;

  explicit Music(std::map<std::string, std::string> items) : items_(std::move(items)) {}

  /// Plays `item`; false, with a warning, for an item that does not exist.
  bool Play(const std::string& item, float volume = 1.0f, float delay = 0.0f, bool fromStart = true);
  /// Whether an item of that name exists.
  bool Has(const std::string& item) const { return items_.count(item) != 0; }
  /// Installed by the application to make the sound; without one requests are only recorded.
  void SetPlayer(Player player) { player_ = std::move(player); }
  /// Every request played, oldest first.
  const std::vector<MusicRequest>& Played() const { return played_; }

 private:
  std::map<std::string, std::string> items_;
  Player player_;
  std::vector<MusicRequest> played_;
};

}  // namespace platform
