#pragma once
// The resource tower's pump: the piece bobs down from where it was placed and back, on the game
// clock, so it stops when the game is paused.

#include "engine/core/component.h"

namespace game {

class RscTowerPump : public engine::Component {
  GARRISON_CLASS(RscTowerPump, engine::Component)
 public:
  float speed = 5;               // radians of the stroke per second
  float mag = 1;                 // depth of a stroke
  engine::Vec3 origin{0, 0, 0};  // the local position at start, the top of every stroke

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
