/*
 * Turns JSON files under one asset root into object trees, either as templates cached per world or
 * as the roots of a scene. Template loading checks the cache, reads the file, refuses circular
 * includes, builds the tree, hands it to the world's resource scene, and resolves references last.
 * Scene building gives its roots to the caller instead and is reached through the callback
 * installed on a world. Failures on both paths end up in the log and in the cache's last error.
 */
#include "engine/assets/assets.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/scene_builder.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::string& RootDir() {
  static std::string root = GARRISON_SOURCE_ASSETS;
  return root;
}

// Looked up on each call, so templates, scene mappings and the last error belong to whichever
// world is current.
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

namespace {

// Reduces different spellings of one file to the same string so the include check can compare
// them; if that fails, the spelling given is used.
std::string FileIdentity(const std::string& file) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
  return ec ? file : canonical.string();
}

}  // namespace

// Returns an empty string when the include is allowed. With A, B and C being built, asking for B
// matches at index 1 and reports 'B' -> 'C' -> 'B'.
std::string Assets::IncludeProblem(const std::string& path) {
  const auto& building = Cache().building;
  const std::string file = FileIdentity(ResourceFile(path));
  for (std::size_t i = 0; i < building.size(); ++i) {
    if (building[i].file != file) continue;
    std::string chain;
    for (std::size_t j = i; j < building.size(); ++j) chain += "'" + building[j].path + "' -> ";
    return "template '" + path + "' includes itself: " + chain + "'" + path + "'";
  }
  if (building.size() >= static_cast<std::size_t>(kMaxObjectDepth))
    return "templates include one another more than " + std::to_string(kMaxObjectDepth) + " deep, from '" +
           building.front().path + "'";
  return {};
}

SceneObject* Assets::Load(const std::string& path) {
  AssetCache& cache = Cache();
  auto cached = cache.templates.find(path);
  if (cached != cache.templates.end()) {
    // A template whose load failed keeps failing, with its error.
    return cached->second && Tracked::Resolve(cached->second->GetHandle()) ? cached->second : nullptr;
  }
  const std::string file = ResourceFile(path);
  // The null entry makes later loads of this path return null without reading the file again.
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
  // A template met again while it is still being built would be built forever.
  if (std::string problem = IncludeProblem(path); !problem.empty()) {
    // No null entry is stored here, unlike in fail: the path may still be under construction by an
    // outer call, or may only be too deep on this particular chain.
    cache.lastError = ContentError{file, "", problem};
    Log::Error(cache.lastError->ToString());
    return nullptr;
  }
  try {
    SceneBuilder builder(file);
    std::unique_ptr<SceneObject> root;
    {
      // On the chain while its own tree is built; its references resolve after, off the chain.
      cache.building.push_back({path, FileIdentity(file)});
      // Pops on a throw too, before the handlers below run, so there a non-empty chain means an
      // outer template is still being built.
      struct Unwind {
        AssetCache& cache;
        ~Unwind() { cache.building.pop_back(); }
      } unwind{cache};
      root = builder.BuildObject(json["object"], "/object");
    }
    SceneObject* raw = root.get();
    World::Current().AddRoot(World::Current().ResourceScene(), std::move(root));
    // Cached before references resolve, so templates that name each other (tier 1 <-> tier 2) work.
    cache.templates[path] = raw;
    try {
      builder.ResolveReferences({raw}, true);
    } catch (...) {
      // Drops the entry so that a tree with unresolved references is not served from the cache.
      cache.templates.erase(path);
      throw;
    }
    return raw;
  } catch (const TemplateChainError& e) {
    // Every template on the chain is broken; the outermost one reports it.
    if (!cache.building.empty()) {
      cache.templates[path] = nullptr;
      throw;
    }
    return fail(e.error);
  } catch (const ContentException& e) {
    return fail(e.error);
  }
}

// Appends to roots, but a content error empties the whole vector, so the caller never receives
// part of a scene.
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
    // References resolve only once every root exists, so an object can refer to one later in the
    // file.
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
