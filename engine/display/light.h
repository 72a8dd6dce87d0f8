#pragma once
// The sun: a directional light shining along its object's forward, and the ambient light that
// reaches every surface. The first light to become active lights the scene.

#include "engine/core/component.h"
#include "engine/display/active_list.h"

namespace engine {

class Light final : public Component {
  GARRISON_CLASS(Light, Component)

 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  Color ambient{0.38f, 0.40f, 0.46f, 1};

  /// The light of the scene (the earliest active one), or null.
  static Light* Main();
  static const ActiveList<Light>& Active();
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class ActiveList<Light>;
  int activeSlot_ = -1;
};

}  // namespace engine
