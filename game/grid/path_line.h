#pragma once
// The path as the player sees it before the first wave: a line piece between each pair of
// consecutive points and a marker where the path enters and leaves each platform. Pieces are
// copies of the templates "ScenePrefab/PathLine" and "ScenePrefab/PathPoint", under a child
// "PathLine" of the path.

#include "engine/core/scene_object.h"

namespace game {

class PathTD;

class PathLine {
 public:
  /// Builds the line of one path; nothing when the templates are missing.
  static void Draw(PathTD& path);
  /// Gives a line piece (its line strip) its two ends.
  static void SetSegment(engine::SceneObject& piece, engine::Vec3 a, engine::Vec3 b);
};

}  // namespace game
