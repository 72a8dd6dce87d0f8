#pragma once
// Test components that record their hooks into one shared journal.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::testing_probe {

std::vector<std::string>& Journal();

/// Records every hook as "name.Hook"; can deactivate its own object in OnCreate.
class Probe : public Component {
  GARRISON_CLASS(Probe, Component)
 public:
  std::string tag = "probe";
  bool deactivateOnCreate = false;
  Ref<SceneObject> other;
  Ref<Probe> otherProbe;
  std::vector<Ref<SceneObject>> list;
  int frames = 0;

  void OnCreate() override;
  void OnActivate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnFixedStep() override;
  void OnDeactivate() override;
  void OnDestroy() override;
};

}  // namespace engine::testing_probe
