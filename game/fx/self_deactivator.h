#pragma once
// Hit sparks, explosions, build dust: each time shown, the effect goes away on its own after a
// while, back to its pool or destroyed.

#include "engine/core/component.h"

namespace game {

class SelfDeactivator : public engine::Component {
  GARRISON_CLASS(SelfDeactivator, engine::Component)
 public:
  bool useObjectPool = true;  // parked in its pool; otherwise destroyed
  float duration = 1;         // seconds of game time shown

  /// Parks or destroys the object now.
  void Deactivate();

  void OnActivate() override;

 private:
  engine::Routine DeactivateLater();
};

}  // namespace game
