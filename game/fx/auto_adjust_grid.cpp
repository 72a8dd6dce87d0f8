/*
 * Sets the texture repeats from the object's world scale on activation; a later stretch needs
 * another Adjust.
 */
#include "game/fx/auto_adjust_grid.h"

#include "engine/core/transform.h"
#include "engine/display/model.h"

namespace game {

GARRISON_REGISTER(AutoAdjustGrid) {
  r.Field("gridSize", &AutoAdjustGrid::gridSize);
  r.Op("Adjust", &AutoAdjustGrid::Adjust);
}

void AutoAdjustGrid::OnActivate() { Adjust(); }

void AutoAdjustGrid::Adjust() {
  engine::Model* model = Get<engine::Model>();
  if (!model) return;
  engine::Vec3 scale = GetTransform().LossyScale();
  // World scale 10 by 6 with gridSize 2 gives 5 by 3 repeats.
  model->GetMaterial(0).SetTextureScale("_MainTex", {scale.x / gridSize, scale.z / gridSize});
}

}  // namespace game
