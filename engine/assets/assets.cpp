#include "engine/assets/assets.h"

#include <fstream>

#include "engine/assets/scene_builder.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::string& RootDir() {
  static std::string root = GARRISON_SOURCE_ASSETS;
  return root;
}

AssetCache& Cache() { return World::Current().System<AssetCache>(); }

}  // namespace

void Assets::SetRoot(std::string root) { RootDir() = std::move(root); }
const std::string& Assets::Root() { return RootDir(); }
std::string Assets::ResourceFile(const std::string& path) { return Root() + "/resources/" + path + ".json"; }
std::string Assets::SceneFile(const std::string& name) {
  auto& files = Cache().sceneFiles;
  auto it = files.find(name);
  return it != files.end() ? it->second : Root() + "/scenes/" + name + ".json";
}

bool Assets::ResourceExists(const std::string& path) {
  std::ifstream in(ResourceFile(path));
  return static_cast<bool>(in);
}

std::optional<ContentError> Assets::LastError() { return Cache().lastError; }

SceneObject* Assets::Load(const std::string& path) {
  AssetCache& cache = Cache();
  auto cached = cache.templates.find(path);
  if (cached != cache.templates.end()) {
    // A template whose load failed keeps failing, with its error.
    return cached->second && Tracked::Resolve(cached->second->GetHandle()) ? cached->second : nullptr;
  }
  const std::string file = ResourceFile(path);
  auto fail = [&](ContentError error) -> SceneObject* {
    Log::Error(error.ToString());
    cache.lastError = error;
    cache.templates[path] = nullptr;
    return nullptr;
  };
  ContentResult<Json> read = ReadJsonFile(file);
  if (!read) return fail(read.Error());
  const Json& json = read.Value();
  if (!json.is_object() || !json.contains("object")) return fail({file, "", "expected {\"object\": ...}"});
  try {
    SceneBuilder builder(file);
    std::unique_ptr<SceneObject> root = builder.BuildObject(json["object"], "/object");
    SceneObject* raw = root.get();
    World::Current().AddRoot(World::Current().ResourceScene(), std::move(root));
    // Cached before references resolve, so templates that name each other (tier 1 <-> tier 2) work.
    cache.templates[path] = raw;
    try {
      builder.ResolveReferences({raw}, true);
    } catch (...) {
      cache.templates.erase(path);
      throw;
    }
    return raw;
  } catch (const ContentException& e) {
    return fail(e.error);
  }
}

ContentResult<> Assets::BuildSceneFile(const std::string& file,
                                       std::vector<std::unique_ptr<SceneObject>>& roots) {
  GARRISON_TRY_ASSIGN(const Json json, ReadJsonFile(file));
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
    return ContentError{file, "", "expected {\"objects\": [...]}"};
  }
  try {
    SceneBuilder builder(file);
    const Json& objects = json["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
      roots.push_back(builder.BuildObject(objects[i], JsonPointerJoin("/objects", i)));
    }
    std::vector<SceneObject*> raw;
    for (auto& r : roots) raw.push_back(r.get());
    builder.ResolveReferences(raw, false);
  } catch (const ContentException& e) {
    roots.clear();
    return e.error;
  }
  return {};
}

void Assets::MapSceneFile(const std::string& name, const std::string& file) {
  Cache().sceneFiles[name] = file;
}

void Assets::InstallSceneSource(World& world) {
  world.SetSceneSource([](const std::string& name, std::vector<std::unique_ptr<SceneObject>>& roots) {
    if (ContentResult<> built = BuildSceneFile(SceneFile(name), roots); !built) {
      Log::Error(built.Error().ToString());
      Cache().lastError = built.Error();
      return false;
    }
    return true;
  });
}

}  // namespace engine
