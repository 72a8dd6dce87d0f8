#pragma once
// The pictures the canvas interface draws, by id. Images come from `assets/sprites/<name>.png`
// or from code; a renderer uploads each one the first time it is drawn and again whenever its
// revision changes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// RGBA pixels, 8 bits a channel, rows from the bottom up (the way the screen's y runs).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class SpriteLibrary {
 public:
  /// Stores an image under a name (replacing one of the same name) and returns its id.
  static int Add(std::string_view name, Image image);
  /// The id of a stored image, or -1.
  static int Find(std::string_view name);
  /// Finds a stored image or loads `<directory>/<name>.png`; -1 with `error` set when that fails.
  static int Load(const std::string& directory, std::string_view name, std::string& error);
  /// The image of an id, or null.
  static const Image* Get(int id);
  /// Changes whenever the image of `id` is replaced; 0 for an unknown id.
  static std::uint64_t Revision(int id);
  static int Count();
};

}  // namespace engine
