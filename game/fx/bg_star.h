#pragma once
// Background stars that stay with the view: after every camera move into or out of the
// first-person view they sit on the main camera again, at its origin.

#include "engine/core/component.h"

namespace game {

class BGStar : public engine::Component {
  GARRISON_CLASS(BGStar, engine::Component)
 public:
  /// Moves under the current main camera at local position zero; nothing without one.
  void OnFPSSwitchCamera();

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace game
