#pragma once
// A small level with the shipped interface, played with pointer events: a camera straight above
// a 6 x 4 build pad (tiles of 1.5) beside a road, the shipped Gun and Slow towers, 200 gold and
// 10 crystal, two rounds of runners, and the interface template with the overrides a test asks
// for ("#UIMainControl.touchMode": true, ...).

#include <gtest/gtest.h>

#include <string>

#include "../../engine/core/scene_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/display/camera.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/gui_group.h"
#include "engine/gui/gui_rect.h"
#include "engine/input/input.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/resources/resource_manager.h"

namespace game::testing {

class UiFixture : public engine::SceneFixture {
 protected:
  /// Tiles of the pad: column 0..5 from the west, row 0..3 from the south.
  static engine::Vec3 Tile(int column, int row) {
    return {-3.75f + 1.5f * column, 0.05f, 2.25f + 1.5f * row};
  }

  /// Loads the level; `canvas` is the interface instance's "overrides" object.
  void Level(const std::string& canvas = "{}", const std::string& buildMode = "PointNBuild",
             const std::string& spawn = R"("spawnMode": "Round")") {
    ASSERT_TRUE(LoadScene("ui level", R"({"objects": [
      {"name": "Camera", "position": [0, 24, 4.5], "rotation": [90, 0, 0],
       "components": [{"class": "Camera", "main": true, "fieldOfView": 45}]},
      {"name": "GameControl", "components": [{"class": "GameControl", "playerLife": 10}]},
      {"name": "Spawner", "components": [{"class": "SpawnManager", )" +
                                          spawn + R"(, "defaultPath": {"ref": "Road", "component": "PathTD"},
        "waveList": [{"subWaveList": [{"unit": {"resource": "Creeps/Runner"}, "count": 2, "interval": 1}], "rscGainList": [5, 0]},
                     {"subWaveList": [{"unit": {"resource": "Creeps/Runner"}, "count": 2, "interval": 1}], "rscGainList": [5, 0]}]}]},
      {"name": "Resources", "components": [{"class": "ResourceManager", "startingValueList": [200, 10]}]},
      {"name": "Builder", "components": [{"class": "BuildManager", "gridSize": 1.5, "buildMode": ")" +
                                          buildMode + R"(",
        "towerList": [{"resource": "Towers/Gun/Gun Tower 1", "component": "UnitTower"},
                      {"resource": "Towers/Slow/Slow Tower 1", "component": "UnitTower"}]}]},
      {"name": "Indicators", "components": [{"class": "IndicatorControl",
        "indicatorSelected": {"resource": "Indicators/SelectedIndicator"},
        "rangeIndicator": {"resource": "Indicators/RangeIndicator"},
        "rangeIndicatorCone": {"resource": "Indicators/RangeIndicatorCone"},
        "indicatorCursor": {"resource": "Levels/TileCursor"},
        "indicatorBuildTile": {"resource": "Levels/TileSelected"}}]},
      {"name": "West", "position": [-12, 0, 0]},
      {"name": "East", "position": [12, 0, 0]},
      {"name": "Road", "components": [{"class": "PathTD", "createPathLine": false,
        "wpList": [{"ref": "West"}, {"ref": "East"}]}]},
      {"template": "Levels/BuildPad", "name": "Pad", "position": [0, -0.45, 4.5], "scale": [9, 1, 6]},
      {"name": "Ground", "layer": 26, "position": [0, -0.02, 0], "scale": [60, 1, 40],
       "components": [{"class": "BoxCollider", "size": [1, 0.04, 1]}]},
      {"template": "UI/LevelInterface", "name": "Canvas", "overrides": )" +
                                          canvas + R"(}
    ]})"));
    Frames(2);
  }

  void Frames(int n) { world.Frames(n); }

  static engine::SceneObject* Find(const std::string& path) {
    return engine::SceneManager::ActiveScene()->FindPath(path);
  }
  template <class T>
  static T* Get(const std::string& path) {
    engine::SceneObject* object = Find(path);
    return object ? object->Get<T>() : nullptr;
  }

  static engine::Vec2 ScreenOf(engine::Vec3 world) {
    const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static engine::Vec2 CentreOf(const std::string& path) {
    engine::Vec2 centre;
    std::string error;
    EXPECT_TRUE(engine::GuiEvents::ScreenCentreOf(path, centre, error)) << error;
    return centre;
  }

  // Pointer events, each taking effect in the next frame.
  void Queue(engine::InputEvent::Type type, engine::Vec2 at, bool down = false, std::int64_t finger = 1) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    e.down = down;
    e.button = 0;
    e.touch = finger;
    engine::Input::Queue(e);
  }
  /// Mouse: move there, press, next frame release. Touch: a finger down and up.
  void Tap(engine::Vec2 at, bool touch = false) {
    if (touch) {
      Queue(engine::InputEvent::Type::TouchDown, at);
      Frames(1);
      Queue(engine::InputEvent::Type::TouchUp, at);
    } else {
      Queue(engine::InputEvent::Type::MouseMove, at);
      Queue(engine::InputEvent::Type::MouseButton, at, true);
      Frames(1);
      Queue(engine::InputEvent::Type::MouseButton, at, false);
    }
    Frames(1);
  }
  void TapTile(int column, int row, bool touch = false) { Tap(ScreenOf(Tile(column, row)), touch); }
  void Click(const std::string& path, bool touch = false) { Tap(CentreOf(path), touch); }
  void Hover(const std::string& path) {
    Queue(engine::InputEvent::Type::MouseMove, CentreOf(path));
    Frames(1);
  }
  void Key(engine::Key key) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Key;
    e.key = key;
    e.down = true;
    engine::Input::Queue(e);
    Frames(1);
    e.down = false;
    engine::Input::Queue(e);
    Frames(1);
  }
  /// Lets the game run so many seconds of its time (fades, construction).
  void Seconds(double s) { world.Frames(static_cast<int>(s / engine::TestWorld::kDefaultFrameTime + 0.5)); }

  static float OpacityOf(const std::string& path) { return engine::GuiGroup::OpacityAt(*Find(path)); }
  static int Gold() { return ResourceManager::GetResourceList().at(0).value; }
  /// The towers standing on the pad.
  static std::vector<UnitTower*> Towers() {
    std::vector<UnitTower*> out;
    for (UnitTower* t : engine::Scene::FindAll<UnitTower>())
      if (!t->IsSampleTower() && !t->destroyed) out.push_back(t);
    return out;
  }
};

}  // namespace game::testing
