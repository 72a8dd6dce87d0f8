/*
 * Keeps named images in one program-wide list, where an image's id is its index. Load reads a file
 * only for a name not yet stored and hands the pixels to Add, which replaces or appends and stamps
 * a fresh revision. Entries are not removed one by one, so an id holds until the static reset
 * empties the list.
 */
#include "engine/render/sprite_library.h"

#include <stb_image.h>

#include "engine/core/static_reset.h"

namespace engine {

namespace {

struct Entry {
  std::string name;
  Image image;
  std::uint64_t revision = 0;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// Revisions keep growing across resets, so a renderer never mistakes a new image for an old one.
std::uint64_t nextRevision = 1;

StaticReset reset([] { Entries().clear(); });

}  // namespace

int SpriteLibrary::Add(std::string_view name, Image image) {
  int id = Find(name);
  if (id < 0) {
    Entries().push_back({std::string(name), {}, 0});
    id = static_cast<int>(Entries().size() - 1);
  }
  Entry& entry = Entries()[id];
  entry.image = std::move(image);
  entry.revision = nextRevision++;
  return id;
}

int SpriteLibrary::Find(std::string_view name) {
  const auto& entries = Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SpriteLibrary::Load(const std::string& directory, std::string_view name, std::string& error) {
  int id = Find(name);
  if (id >= 0) return id;
  std::string path = directory + "/" + std::string(name) + ".png";
  int width = 0, height = 0, channels = 0;
  // Image wants its bottom row first, while the decoder gives the top row first by default.
  stbi_set_flip_vertically_on_load(1);
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    error = path + ": cannot read the picture (" + stbi_failure_reason() + ")";
    return -1;
  }
  Image image;
  image.width = width;
  image.height = height;
  // Four channels were requested, so the size holds whatever the file stores; the cast comes first
  // to keep the product out of int.
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return Add(name, std::move(image));
}

const Image* SpriteLibrary::Get(int id) {
  if (id < 0 || id >= Count()) return nullptr;
  // Points into the list: adding a new name may move the entries and leave this pointer dangling.
  return &Entries()[id].image;
}

std::uint64_t SpriteLibrary::Revision(int id) {
  if (id < 0 || id >= Count()) return 0;
  return Entries()[id].revision;
}

int SpriteLibrary::Count() { return static_cast<int>(Entries().size()); }

}  // namespace engine
