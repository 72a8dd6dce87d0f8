// What the in-level interface costs a frame on Level 01 with every panel open: the heads-up
// display, the build menu on a tile with its tooltip, the tower panel on a tower, three messages
// on screen, and 200 hurt units each with its health bar following it. The game is stopped (time
// scale 0) so that what remains of a frame is the interface's own work (its per-frame hooks, the
// pointer hit test, the fades and the bars) and the interface's draw list is built each frame as
// the renderer would. The same level with the interface switched off is the baseline: the
// difference between the two is the interface's cost. Allocations are counted over the warm loop.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui_draw.h"
#include "engine/harness/test_world.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/combat/unit.h"
#include "game/core/garn.h"
#include "game/ui/ui_build_button.h"
#include "game/ui/ui_message.h"
#include "game/ui/ui_tower_view.h"
#include "game/ui/ui_unit_overlay.h"

namespace {

constexpr int kHurtUnits = 200;
constexpr double kFrame = 1.0 / 60;

// Opens every panel and hurts the units; false when Level 01 is not there.
bool OpenEverything(engine::TestWorld& world) {
  if (!world.Load("Level 01")) return false;
  world.Frames(2, kFrame);
  game::BuildInfo tile = game::BuildManager::CheckBuildPointAt({0.75f, 0.05f, 7.75f}, -1);
  if (!game::BuildManager::BuildTower(0, &tile).empty()) return false;
  world.Frames(240, kFrame);
  game::UnitTower* tower = nullptr;
  for (game::UnitTower* t : engine::Scene::FindAll<game::UnitTower>())
    if (!t->IsSampleTower()) tower = t;
  game::UITowerView::Show(tower);
  game::BuildInfo other = game::BuildManager::CheckBuildPointAt({-0.75f, 0.05f, -6.25f}, -1);
  game::UIBuildButton::Show(&other);
  game::UIBuildButton* menu = game::UIBuildButton::Instance();
  menu->ShowTooltip(game::BuildManager::GetSampleTower(0));
  for (int i = 0; i < kHurtUnits; ++i) {
    engine::SceneObject* object = engine::SceneObject::Create("Hurt " + std::to_string(i));
    object->GetTransform().SetPosition(
        {-20.0f + 0.2f * static_cast<float>(i), 0, -4.0f + 0.04f * static_cast<float>(i)});
    game::Unit* unit = object->Add<game::Unit>();
    unit->defaultShield = unit->shield = i % 2 == 0 ? 4.0f : 0.0f;
    unit->HP = unit->defaultHP / 2;
    game::GARN::OnUnitDamaged(unit);
  }
  engine::Time::SetTimeScale(0);
  world.Frames(30, kFrame);  // every fade done, every bar placed
  return true;
}

void Run(benchmark::State& state, bool interfaceOn) {
  engine::TestWorld world;
  if (!OpenEverything(world)) {
    state.SkipWithError("Level 01 cannot be set up");
    return;
  }
  if (!interfaceOn) engine::SceneManager::ActiveScene()->FindPath("Canvas")->SetActive(false);
  std::vector<engine::GuiDrawItem> items;
  const std::vector<std::string> texts = {"Insufficient Resource", "Tower is at maximum level!",
                                          "Invalid target for ability"};
  auto messages = [&texts] {
    for (const std::string& text : texts) game::UIMessage::DisplayMessage(text);
  };
  // Warm: the pools, the coroutine frames and the draw list have grown.
  for (int i = 0; i < 300; ++i) {
    if (i % 100 == 0) messages();
    world.Frames(1, kFrame);
    engine::CollectInterfaceDrawList(items);
  }
  int frame = 0;

  const long long before = bench::Allocations();
  for (auto _ : state) {
    // Messages keep coming, as on a busy screen: one batch every 100 frames lives about 114.
    if (++frame % 100 == 0) messages();
    world.Frames(1, kFrame);
    engine::CollectInterfaceDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(frame);
  state.counters["items"] = static_cast<double>(items.size());
  int bars = 0;
  if (game::UIUnitOverlayManager* overlay = game::UIUnitOverlayManager::GetInstance())
    bars = static_cast<int>(overlay->unitList.size());
  state.counters["health bars"] = bars;
}

void BM_InterfaceLevelFrame(benchmark::State& state) { Run(state, true); }
void BM_InterfaceLevelFrameOff(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_InterfaceLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterfaceLevelFrameOff)->Unit(benchmark::kMicrosecond);

}  // namespace
