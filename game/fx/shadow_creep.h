#pragma once
// The ground shadow of a flying creep: it follows the flyer, offset by the flying height along
// the view's depth axis (the flyer's art is drawn for a camera looking down that way).

#include "engine/core/component.h"

namespace game {

class ShadowCreep : public engine::Component {
  GARRISON_CLASS(ShadowCreep, engine::Component)
 public:
  engine::Ref<engine::SceneObject> FatherShadow;  // the flyer casting this shadow
  float FlyHight = 1;

  void OnFrame() override;
};

}  // namespace game
