#pragma once
// The pooled carrier of an attack. Only its identity exists yet: stat blocks name the template a
// level fires; flight and hits come with the shooting code.

#include "engine/core/component.h"

namespace game {

/// An object a unit or weapon fires (a stub until the shooting code fills it).
class ShootObject : public engine::Component {
  GARRISON_CLASS(ShootObject, engine::Component)
};

}  // namespace game
