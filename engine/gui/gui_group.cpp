/*
 * Works out group settings for an object by climbing from it to the root, counting its own group
 * and skipping disabled ones.
 */
#include "engine/gui/gui_group.h"

namespace engine {

float GuiGroup::OpacityAt(const SceneObject& object) {
  float opacity = 1;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    const GuiGroup* g = o->Get<GuiGroup>();
    // Nested groups of 0.5 and 0.5 give 0.25; with no groups the result stays 1.
    if (g && g->Enabled()) opacity *= g->opacity;
  }
  return opacity;
}

bool GuiGroup::InteractableAt(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    const GuiGroup* g = o->Get<GuiGroup>();
    if (g && g->Enabled() && !g->interactable) return false;
  }
  return true;
}

GARRISON_REGISTER(GuiGroup) {
  r.Field("opacity", &GuiGroup::opacity);
  r.Field("interactable", &GuiGroup::interactable);
  r.Field("receivesPointer", &GuiGroup::receivesPointer);
}

}  // namespace engine
