#pragma once
// Idle wobble for towers and scenery: now and then the object picks a new angle about one axis
// and eases towards it.

#include "engine/core/component.h"

namespace game {

/// The axis a wobble turns about.
enum class Axis_ { X = 0, Y = 1, Z = 2 };
GARRISON_ENUM(Axis_, X, Y, Z)

class RandomRotate : public engine::Component {
  GARRISON_CLASS(RandomRotate, engine::Component)
 public:
  Axis_ rotateAxis = Axis_::X;
  float min = -30;  // degrees
  float max = 30;   // degrees
  engine::Quat targetRot = engine::kIdentity;
  float rotateSpeed = 0;  // fraction of the way covered per second of game time

  /// A new turn: speed 3, 4 or 5 and an angle in [min, max] about the chosen axis.
  void PickTarget();

  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine Wobble();
};

}  // namespace game
