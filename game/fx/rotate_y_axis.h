#pragma once
// A steady spin about the world's up axis: radar dishes, rotors, floating pick-ups.

#include "engine/core/component.h"

namespace game {

class RotateYaxis : public engine::Component {
  GARRISON_CLASS(RotateYaxis, engine::Component)
 public:
  float speed = 5;  // in units of 35 degrees a second

  void OnFrame() override;
};

}  // namespace game
