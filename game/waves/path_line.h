#pragma once
// The path as the player sees it before the first wave: a line piece between each pair of
// consecutive points and a marker where the path enters and leaves each platform. Pieces are
// copies of the templates "ScenePrefab/PathLine" and "ScenePrefab/PathPoint", under a child
// "PathLine" of the path.

#include "engine/core/component.h"

namespace game {

class PathTD;

/// The two ends of one piece of the path line. Drawing the piece is the display's business:
/// SetSegment is the one place that hands the ends on to it.
class PathLinePiece : public engine::Component {
  GARRISON_CLASS(PathLinePiece, engine::Component)
 public:
  engine::Vec3 from{0, 0, 0};
  engine::Vec3 to{0, 0, 0};
};

class PathLine {
 public:
  /// Builds the line of one path; nothing when the templates are missing.
  static void Draw(PathTD& path);
  /// Gives a line piece its two ends.
  static void SetSegment(engine::SceneObject& piece, engine::Vec3 a, engine::Vec3 b);
};

}  // namespace game
