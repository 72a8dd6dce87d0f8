/*
 * Visits the interface tree in draw order and hands each object to a callback with its resolved
 * placement, opacity and hit-test state. WalkInterface sorts the canvases and starts a Walker on
 * each enabled outermost one; Visit then recurses, passing placements down so that no object has
 * to climb to its canvas. Scratch buffers live in the current world and are shared by successive
 * walks. RaycastInterface is one such walk that remembers the last hit.
 */
#include "engine/gui/gui_walk.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/gui/gui_canvas.h"
#include "engine/gui/gui_graphics.h"
#include "engine/gui/gui_group.h"
#include "engine/gui/gui_layout.h"

namespace engine {

namespace {

// Reused between walks so a warm frame allocates nothing.
struct GuiScratch : WorldSystem {
  std::vector<Component*> canvases;
  // Used as a stack: each level of the walk appends its cells and removes them when its children
  // are done.
  std::vector<GuiLayoutCell> cells;
  // How many walks are running; above zero, a further walk must not touch these buffers.
  int depth = 0;
};

// The interface components of one object, found in one pass over its components.
struct Parts {
  const GuiCanvas* canvas = nullptr;
  const GuiRect* rect = nullptr;
  const GuiGroup* group = nullptr;
  const GuiLayoutGroup* layout = nullptr;
  const GuiImage* image = nullptr;
  const GuiText* text = nullptr;

  // Classes are compared exactly, which is cheap, except for layouts: their base is abstract, so a
  // concrete one is only found through IsA. The first component of each kind wins.
  explicit Parts(const SceneObject& object) {
    static const ClassInfo& canvasClass = GuiCanvas::StaticClass();
    static const ClassInfo& rectClass = GuiRect::StaticClass();
    static const ClassInfo& groupClass = GuiGroup::StaticClass();
    static const ClassInfo& layoutClass = GuiLayoutGroup::StaticClass();
    static const ClassInfo& imageClass = GuiImage::StaticClass();
    static const ClassInfo& textClass = GuiText::StaticClass();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      const Component* c = object.GetComponentAt(i);
      const ClassInfo* cls = &c->Class();
      if (cls == &rectClass) {
        if (!rect) rect = static_cast<const GuiRect*>(c);
      } else if (cls == &imageClass) {
        if (!image) image = static_cast<const GuiImage*>(c);
      } else if (cls == &textClass) {
        if (!text) text = static_cast<const GuiText*>(c);
      } else if (cls == &groupClass) {
        if (!group) group = static_cast<const GuiGroup*>(c);
      } else if (cls == &canvasClass) {
        if (!canvas) canvas = static_cast<const GuiCanvas*>(c);
      } else if (cls->IsA(layoutClass)) {
        if (!layout) layout = static_cast<const GuiLayoutGroup*>(c);
      }
    }
  }
};

struct Walker {
  GuiScratch& s;
  void* user;
  GuiVisitor visitor;
  int order;

  // Calls the visitor for the object first and for its children after, which is what makes parents
  // draw behind children.
  void Visit(const SceneObject& object, const Parts& parts, const GuiPlacement& placement, float opacity,
             bool receives) {
    if (parts.group && parts.group->Enabled()) {
      // Groups multiply: 0.5 inside 0.5 gives 0.25. Pointer hits can only be switched off on the
      // way down, not back on.
      opacity *= parts.group->opacity;
      receives = receives && parts.group->receivesPointer;
    }
    GuiVisit visit{&object, &placement, opacity, receives, order};
    visit.image = parts.image && parts.image->Enabled() ? parts.image : nullptr;
    visit.text = parts.text && parts.text->Enabled() ? parts.text : nullptr;
    visitor(user, visit);
    // Kept as indices because deeper levels append to the same vector and may move its storage.
    std::size_t cellsStart = s.cells.size();
    if (parts.layout && parts.layout->Enabled())
      parts.layout->Arrange(placement.LocalMin(), placement.size, s.cells);
    std::size_t cellsEnd = s.cells.size();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      const SceneObject& child = *object.Child(i);
      if (!child.ActiveInHierarchy()) continue;
      Parts childParts(child);
      GuiPlacement childPlacement = placement;
      // A nested canvas is placed afresh on the screen but keeps the opacity, hit state and order
      // of the tree around it.
      if (childParts.canvas) {
        childPlacement = CanvasPlacement(*childParts.canvas);
      } else if (childParts.rect) {
        const GuiLayoutCell* cell = nullptr;
        for (std::size_t c = cellsStart; c < cellsEnd; ++c) {
          if (s.cells[c].child == &child) cell = &s.cells[c];
        }
        childPlacement = cell ? CellPlacement(placement, *childParts.rect, *cell)
                              : ChildPlacement(placement, *childParts.rect);
      }
      Visit(child, childParts, childPlacement, opacity, receives);
    }
    // Drops this level's cells, so the parent's loop finds its own range intact.
    s.cells.resize(cellsStart);
  }
};

// Nested canvases are reached through their outer canvas, so they must not start a walk too.
// Enabled state isn't looked at, so a disabled outer canvas hides the nested ones with it.
bool HasCanvasAbove(const SceneObject& object) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
    if (o->Get<GuiCanvas>()) return true;
  }
  return false;
}

}  // namespace

void WalkInterface(void* user, GuiVisitor visitor) {
  if (!World::HasCurrent()) return;
  GuiScratch& shared = World::Current().System<GuiScratch>();
  // A visitor that walks again (a query from inside a walk) gets buffers of its own.
  GuiScratch local;
  GuiScratch& s = shared.depth == 0 ? shared : local;
  ++shared.depth;
  s.canvases.clear();
  Scene::FindAll(GuiCanvas::StaticClass(), s.canvases);
  // By order, ties in hierarchy order: an insertion sort, which keeps ties and (unlike a stable
  // sort's buffer) allocates nothing; a level has a handful of canvases.
  for (std::size_t i = 1; i < s.canvases.size(); ++i) {
    // Only strictly greater orders move up: 5, 1, 5 becomes 1, 5, 5 with the first 5 still ahead
    // of the second.
    Component* c = s.canvases[i];
    const int order = static_cast<GuiCanvas*>(c)->order;
    std::size_t j = i;
    for (; j > 0 && static_cast<GuiCanvas*>(s.canvases[j - 1])->order > order; --j)
      s.canvases[j] = s.canvases[j - 1];
    s.canvases[j] = c;
  }
  for (Component* c : s.canvases) {
    auto* canvas = static_cast<GuiCanvas*>(c);
    if (!canvas->Enabled() || HasCanvasAbove(canvas->Object())) continue;
    GuiPlacement placement = CanvasPlacement(*canvas);
    Walker{s, user, visitor, canvas->order}.Visit(canvas->Object(), Parts(canvas->Object()), placement, 1,
                                                  true);
  }
  --shared.depth;
}

// The walk runs back to front, so each later hit replaces the earlier one and the last is the
// topmost. It can't stop at the first hit.
SceneObject* RaycastInterface(Vec2 point) {
  SceneObject* top = nullptr;
  WalkInterface([&](const GuiVisit& v) {
    if (!v.receivesPointer) return;
    bool target = (v.image && v.image->receivesPointer) || (v.text && v.text->receivesPointer);
    if (target && v.placement->Contains(point)) top = const_cast<SceneObject*>(v.object);
  });
  return top;
}

}  // namespace engine
