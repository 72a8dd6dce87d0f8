// What the interface costs per frame: the pointer hit test that runs every frame for the mouse,
// and the draw list, on a level-sized interface (a HUD, a tower panel and a grid of build buttons).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/gui/gui_canvas.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/gui_graphics.h"
#include "engine/gui/gui_layout.h"
#include "engine/gui/gui_rect.h"
#include "engine/gui/gui_walk.h"
#include "engine/harness/test_world.h"

namespace engine {
namespace {

// About 200 elements: 8 panels of 24 children each, one panel laid out as a grid.
void BuildInterface() {
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->Add<GuiCanvas>();
  for (int p = 0; p < 8; ++p) {
    SceneObject* panel = SceneObject::Create("Panel" + std::to_string(p), canvas);
    GuiRect* rect = panel->Add<GuiRect>();
    rect->position = {static_cast<float>(p * 100 - 400), 0};
    rect->size = {120, 600};
    panel->Add<GuiImage>();
    if (p == 0) panel->Add<GuiGridLayout>()->cellSize = {50, 50};
    for (int c = 0; c < 24; ++c) {
      SceneObject* item = SceneObject::Create("Item" + std::to_string(c), panel);
      GuiRect* r = item->Add<GuiRect>();
      r->position = {0, static_cast<float>(c * 24 - 288)};
      r->size = {100, 20};
      item->Add<GuiImage>();
      if (c % 3 == 0) item->Add<GuiText>()->text = "Label";
    }
  }
}

void BM_InterfaceRaycast(benchmark::State& state) {
  TestWorld world;
  BuildInterface();
  for (auto _ : state) benchmark::DoNotOptimize(RaycastInterface({641, 355}));
}
BENCHMARK(BM_InterfaceRaycast);

void BM_InterfaceDrawList(benchmark::State& state) {
  TestWorld world;
  BuildInterface();
  std::vector<GuiDrawItem> items;
  for (auto _ : state) {
    CollectInterfaceDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_InterfaceDrawList);

}  // namespace
}  // namespace engine
