/*
 * Appends "tag.Hook" strings to one journal as the engine calls each hook, so a test can compare
 * exact call order. Registration lets scene JSON set the fields by name.
 */
#include "engine/core/probe.h"

namespace engine::testing_probe {

std::vector<std::string>& Journal() {
  // Lives until the process ends, so entries carry over between tests unless cleared.
  static std::vector<std::string> journal;
  return journal;
}

void Probe::OnCreate() {
  // Written before the object turns off, so Create precedes whatever that triggers.
  Journal().push_back(tag + ".Create");
  if (deactivateOnCreate) Object().SetActive(false);
}
void Probe::OnActivate() { Journal().push_back(tag + ".Activate"); }
void Probe::OnStart() { Journal().push_back(tag + ".Start"); }
void Probe::OnFrame() {
  ++frames;
  Journal().push_back(tag + ".Frame");
}
void Probe::OnFixedStep() { Journal().push_back(tag + ".Fixed"); }
void Probe::OnDeactivate() { Journal().push_back(tag + ".Deactivate"); }
void Probe::OnDestroy() { Journal().push_back(tag + ".Destroy"); }

GARRISON_REGISTER(Probe) {
  r.Field("tag", &Probe::tag);
  r.Field("deactivateOnCreate", &Probe::deactivateOnCreate);
  r.Field("other", &Probe::other);
  r.Field("otherProbe", &Probe::otherProbe);
  r.Field("list", &Probe::list);
  r.Field("frames", &Probe::frames);
}

}  // namespace engine::testing_probe
