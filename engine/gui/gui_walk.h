#pragma once
// A walk over every active interface object in draw order (back to front): canvases by order,
// then each tree depth first, a parent before its children, earlier siblings before later ones.

#include <type_traits>

#include "engine/core/scene_object.h"
#include "engine/gui/gui_rect.h"

namespace engine {

class GuiImage;
class GuiText;

/// What the walk knows at one object.
struct GuiVisit {
  const SceneObject* object = nullptr;
  const GuiPlacement* placement = nullptr;
  float opacity = 1;            // the groups' product down to here
  bool receivesPointer = true;  // false under a group that takes its subtree out of hit tests
  int canvasOrder = 0;
  const GuiImage* image = nullptr;  // the object's image and text, when it has them
  const GuiText* text = nullptr;
};

using GuiVisitor = void (*)(void* user, const GuiVisit& visit);
/// Walks the interface of the current world; allocates nothing once warm.
void WalkInterface(void* user, GuiVisitor visitor);

template <class F>
void WalkInterface(F&& f) {
  WalkInterface(&f, [](void* user, const GuiVisit& visit) {
    (*static_cast<std::remove_reference_t<F>*>(user))(visit);
  });
}

/// The topmost object under a screen point that takes pointer hits (an enabled image, or text
/// that asks for hits), or null.
SceneObject* RaycastInterface(Vec2 screenPoint);

}  // namespace engine
