#pragma once
// Content by path. Resources ("DB_GARN/TowerDB" -> assets/resources/DB_GARN/TowerDB.json) load
// once into the world's inactive resource holder, and the same object is returned every time.
// Scenes ("Level 01" -> assets/scenes/Level 01.json) are built fresh on each load.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/content_error.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

class Assets {
 public:
  /// Where content lives (the assets/ folder).
  static void SetRoot(std::string root);
  static const std::string& Root();
  static std::string ResourceFile(const std::string& path);
  static std::string SceneFile(const std::string& name);

  /// The template at a resource path, or null (the error is logged and kept in LastError).
  static SceneObject* Load(const std::string& path);
  /// The component of that class on the template's root, or null.
  template <class T>
  static T* Load(const std::string& path) {
    SceneObject* object = Load(path);
    return object ? object->Get<T>() : nullptr;
  }
  static bool ResourceExists(const std::string& path);
  /// When building the template at `path` now would include it in itself (or nest templates past
  /// kMaxObjectDepth): what is wrong, naming the chain ("T/A -> T/B -> T/A"). Empty otherwise.
  static std::string IncludeProblem(const std::string& path);
  /// The error of the last failed resource or scene load in this world.
  static std::optional<ContentError> LastError();

  /// Builds a scene's root objects from a file; nothing runs yet.
  static ContentResult<> BuildSceneFile(const std::string& file,
                                        std::vector<std::unique_ptr<SceneObject>>& roots);
  /// Makes the world load scenes by name from the assets folder (and `extra` names from files).
  static void InstallSceneSource(World& world);
  /// Scene names that load from an explicit file (--scene-file, scenario sceneFile).
  static void MapSceneFile(const std::string& name, const std::string& file);
};

/// Objects nest at most this deep, and templates include one another at most this deep: hostile
/// or broken content is an error rather than a stack overflow. Real content nests a handful deep.
inline constexpr int kMaxObjectDepth = 128;

/// Per-world cache of loaded resources.
class AssetCache : public WorldSystem {
 public:
  std::map<std::string, SceneObject*, std::less<>> templates;  // null when it failed
  std::map<std::string, std::string, std::less<>> sceneFiles;
  std::optional<ContentError> lastError;
  /// The templates being built right now, outermost first: their paths and their files as the
  /// disk knows them (so "T/A" and "../resources/T/A" are one template).
  struct Building {
    std::string path;
    std::string file;
  };
  std::vector<Building> building;
};

/// Extra object keys a subsystem understands (the canvas interface's "rect").
using ObjectKeyReader = void (*)(SceneObject& object, const Json& value, const std::string& location,
                                 const std::string& file);
void RegisterObjectKey(const std::string& key, ObjectKeyReader reader);

}  // namespace engine
