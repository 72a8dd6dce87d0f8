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
  std::vector<GuiLayoutCell> cells;
  int depth = 0;
};

struct Walker {
  GuiScratch& s;
  void* user;
  GuiVisitor visitor;
  int order;

  void Visit(const SceneObject& object, const GuiPlacement& placement, float opacity, bool receives) {
    if (const GuiGroup* g = object.Get<GuiGroup>(); g && g->Enabled()) {
      opacity *= g->opacity;
      receives = receives && g->receivesPointer;
    }
    visitor(user, {&object, &placement, opacity, receives, order});
    std::size_t cellsStart = s.cells.size();
    const GuiLayoutGroup* layout = object.Get<GuiLayoutGroup>();
    if (layout && layout->Enabled()) layout->Arrange(placement.LocalMin(), placement.size, s.cells);
    std::size_t cellsEnd = s.cells.size();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      const SceneObject& child = *object.Child(i);
      if (!child.ActiveInHierarchy()) continue;
      GuiPlacement childPlacement = placement;
      if (const GuiCanvas* nested = child.Get<GuiCanvas>()) {
        childPlacement = CanvasPlacement(*nested);
      } else if (const GuiRect* rect = child.Get<GuiRect>()) {
        const GuiLayoutCell* cell = nullptr;
        for (std::size_t c = cellsStart; c < cellsEnd; ++c) {
          if (s.cells[c].child == &child) cell = &s.cells[c];
        }
        childPlacement = cell ? CellPlacement(placement, *rect, *cell) : ChildPlacement(placement, *rect);
      }
      Visit(child, childPlacement, opacity, receives);
    }
    s.cells.resize(cellsStart);
  }
};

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
  std::stable_sort(s.canvases.begin(), s.canvases.end(), [](Component* a, Component* b) {
    return static_cast<GuiCanvas*>(a)->order < static_cast<GuiCanvas*>(b)->order;
  });
  for (Component* c : s.canvases) {
    auto* canvas = static_cast<GuiCanvas*>(c);
    if (!canvas->Enabled() || HasCanvasAbove(canvas->Object())) continue;
    GuiPlacement placement = CanvasPlacement(*canvas);
    Walker{s, user, visitor, canvas->order}.Visit(canvas->Object(), placement, 1, true);
  }
  --shared.depth;
}

SceneObject* RaycastInterface(Vec2 point) {
  SceneObject* top = nullptr;
  WalkInterface([&](const GuiVisit& v) {
    if (!v.receivesPointer) return;
    const GuiImage* image = v.object->Get<GuiImage>();
    const GuiText* text = v.object->Get<GuiText>();
    bool target = (image && image->Enabled() && image->receivesPointer) ||
                  (text && text->Enabled() && text->receivesPointer);
    if (target && v.placement->Contains(point)) top = const_cast<SceneObject*>(v.object);
  });
  return top;
}

}  // namespace engine
