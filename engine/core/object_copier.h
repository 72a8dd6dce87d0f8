#pragma once
// Deep copies of object trees: every object, component and reflected field. References that
// point inside the copied tree are remapped to the copy; outside references stay.

#include <memory>
#include <unordered_map>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"

namespace engine {

class ObjectCopier {
 public:
  /// The copy is detached: no scene, no hooks run. The root keeps the source's name.
  static std::unique_ptr<SceneObject> CopyTree(const SceneObject& source);

  /// Rewrites every reference inside a value of that type through the map.
  static void RemapRefs(const TypeInfo& type, void* value,
                        const std::unordered_map<std::uint32_t, Tracked*>& map);

 private:
  static std::unique_ptr<SceneObject> CopyStructure(const SceneObject& source,
                                                    std::unordered_map<std::uint32_t, Tracked*>& map);
  static void CopyFields(const SceneObject& source, SceneObject& copy,
                         const std::unordered_map<std::uint32_t, Tracked*>& map);
};

}  // namespace engine
