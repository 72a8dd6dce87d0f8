#pragma once
// Machine-gun muzzle flash: while shown it flickers on and off every 0.05 s, jittering about a
// point half a unit in front of the barrel.

#include "engine/core/component.h"
#include "engine/display/model.h"

namespace game {

class Blink_MGMuzzle : public engine::Component {
  GARRISON_CLASS(Blink_MGMuzzle, engine::Component)
 public:
  float posOffset = 0.025f;        // the largest jitter on each axis
  engine::Ref<engine::Model> ren;  // the flash drawn; the object's own model once started

  /// One flicker: a new jittered position and the flash's visibility flipped.
  void Blink();

  void OnStart() override;
  void OnActivate() override;

 private:
  engine::Routine Flicker();
};

}  // namespace game
