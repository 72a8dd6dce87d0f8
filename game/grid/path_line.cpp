/*
 * Draws a path by walking its sections in order and copying line and marker templates under one
 * root object. The end of the last drawn section is carried in last, so each section can be joined
 * to the one before it. Platform sections contribute only their entry and exit nodes, other
 * sections all their points.
 */
#include "game/grid/path_line.h"

#include "engine/assets/assets.h"
#include "engine/display/line_strip.h"
#include "game/grid/path_td.h"
#include "game/grid/platform_td.h"

namespace game {

void PathLine::SetSegment(engine::SceneObject& piece, engine::Vec3 a, engine::Vec3 b) {
  engine::LineStrip* line = piece.Get<engine::LineStrip>();
  // Adds the strip only when the piece has none, so the call can be repeated on the same piece to
  // move its ends.
  if (!line) line = piece.Add<engine::LineStrip>();
  line->SetPositionCount(2);
  line->SetPosition(0, a);
  line->SetPosition(1, b);
}

void PathLine::Draw(PathTD& path) {
  engine::SceneObject* lineTemplate = engine::Assets::Load("ScenePrefab/PathLine");
  engine::SceneObject* pointTemplate = engine::Assets::Load("ScenePrefab/PathPoint");
  engine::SceneObject* root = engine::SceneObject::Create("PathLine", &path.Object());

  auto line = [&](engine::Vec3 a, engine::Vec3 b) {
    if (!lineTemplate) return;
    engine::SceneObject* piece = engine::Scene::Copy(*lineTemplate, root);
    SetSegment(*piece, a, b);
  };
  auto marker = [&](engine::Vec3 at) {
    if (pointTemplate) engine::Scene::Copy(*pointTemplate, at, engine::kIdentity, root);
  };

  engine::Vec3 last{0, 0, 0};
  for (std::size_t i = 0; i < path.wpSectionList.size(); ++i) {
    const WPSection& section = path.wpSectionList[i];
    if (section.isPlatform) {
      PlatformTD* platform = section.platform.Get();
      SubPath* sub = platform ? platform->GetSubPath(section.pathIDOnPlatform) : nullptr;
      NodeTD* startN = sub ? sub->StartNode() : nullptr;
      NodeTD* endN = sub ? sub->EndNode() : nullptr;
      // A skipped section leaves last unchanged, so the next joining line spans the gap.
      if (!startN || !endN) continue;
      marker(startN->pos);
      marker(endN->pos);
      // Only the joining line is drawn; the stretch across the platform between the two markers
      // stays open.
      if (i > 0) line(last, startN->pos);
      last = endN->pos;
      continue;
    }
    const std::vector<engine::Vec3> points = section.GetPosList();
    if (points.empty()) continue;
    for (std::size_t k = 1; k < points.size(); ++k) line(points[k - 1], points[k]);
    // Must run before last is overwritten, as it still holds the previous section's end.
    if (i > 0) line(last, points.front());
    last = points.back();
  }
}

}  // namespace game
