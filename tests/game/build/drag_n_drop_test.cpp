/*
 * Drives the build manager's drag-and-drop mode with scripted pointer input and checks what the
 * player would see, pay and be told. A test starts a drag with BuildTower, queues mouse, finger or
 * key events, then runs world frames, since queued input takes effect only when a frame is run.
 * The results are read from the preview tower, the tile markers, the resource list and the
 * platform's node graph. Announcements land in one shared log, which the set-up empties, so their
 * order can be compared too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/vector_math.h"
#include "engine/physics/colliders.h"
#include "game/build/build_manager.h"
#include "game/build/indicator_control.h"
#include "game/build/platform_scene.h"
#include "game/build/unit_tower.h"
#include "game/core/garn.h"
#include "game/resources/resource_manager.h"

namespace game {
namespace {

using engine::InputEvent;
using engine::Vec3;

// The handlers below are plain functions with no object to write to, so they share this log. It
// lives as long as the program and not just one test, which is why SetUp clears it.
std::vector<std::string>& Heard() {
  static std::vector<std::string> v;
  return v;
}
void OnDrag(bool on) { Heard().push_back(on ? "drag on" : "drag off"); }
void OnMessage(const std::string& text) { Heard().push_back(text); }
void OnNewType(UnitTower* t) { Heard().push_back("new type " + std::to_string(t->prefabID)); }

// The 4 x 3 crossing seen from above, 100 gold and no crystal, the tile markers of the indicator
// display, a rock on tile (3, 2), an interface button over tile (3, 0), and the build manager in
// drag-and-drop mode. The pointer is scripted through the
// engine's input queue, one frame at a time.
class DragNDropTest : public testing::PlatformFixture {
 protected:
  // The level must exist before the singletons are initialised, and the mode is changed once
  // BuildManager::Init has run inside Level. The extra objects begin with a comma because
  // PlatformScene pastes them straight after its last object. The rock at (1.5, 0.5, 1) stands on
  // tile (3, 2), as 3 - 4 / 2 + 0.5 = 1.5 and 2 - 3 / 2 + 0.5 = 1.
  void SetUp() override {
    PlatformFixture::SetUp();
    Level(4, 3, std::string(testing::kTopCamera) + R"(,
      {"name": "Resources", "components": [{"class": "ResourceManager", "startingValueList": [100, 0]}]},
      {"name": "Marks", "active": false, "children": [{"name": "Cursor"}, {"name": "Tile"}, {"name": "Selected"}]},
      {"name": "Indicators", "components": [{"class": "IndicatorControl", "indicatorCursor": {"ref": "Marks/Cursor"},
        "indicatorBuildTile": {"ref": "Marks/Tile"}, "indicatorSelected": {"ref": "Marks/Selected"}}]},
      {"name": "Rock", "position": [1.5, 0.5, 1], "components": [{"class": "BoxCollider", "size": [0.5, 1, 0.5]}]},
      {"name": "Canvas", "components": [{"class": "GuiCanvas"}, {"class": "GuiEvents"}], "children": [
        {"name": "Button", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "position": [687, 329], "size": [30, 30]},
         "components": [{"class": "GuiImage"}]}]})");
    ResourceManager::Init();
    IndicatorControl::Init();
    manager = BuildManager::GetInstance();
    manager->buildMode = BuildMode::DragNDrop;
    world.Frames(1);  // the level starts: masks and previews
    Heard().clear();
    Listen(GARN::onDragNDropE, &OnDrag);
    Listen(GARN::onGameMessageE, &OnMessage);
    Listen(GARN::onNewBuildableTowerE, &OnNewType);
  }

  // Unsubscribes first, because the events outlive a test and a handler still attached from the
  // last one would log each announcement twice.
  template <class E, class F>
  static void Listen(E& event, F f) {
    event.Unsubscribe(f);
    event.Subscribe(f);
  }

  static int Rsc(int i) { return ResourceManager::GetResourceList().at(static_cast<std::size_t>(i)).value; }
  int ClosedNodes() const {
    int n = 0;
    for (const NodeTD& node : platform->nodeGraph) n += node.walkable ? 0 : 1;
    return n;
  }
  // Previews are UnitTower objects too and have to be left out. The count is 0 right after set-up,
  // so the templates under the inactive Types object do not add to it either.
  int Built() const {
    int n = 0;
    for (UnitTower* t : engine::Scene::FindAll<UnitTower>()) n += t->IsSampleTower() ? 0 : 1;
    return n;
  }
  static void Mouse(Vec3 world) {
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.position = ScreenAt(world);
    engine::Input::Queue(e);
  }
  // One frame after this call only the press has been seen. The mouse drag test relies on that to
  // show that the button going down does the building.
  static void Press(int button) {
    for (bool down : {true, false}) {  // the release arrives a frame later
      InputEvent e;
      e.type = InputEvent::Type::MouseButton;
      e.button = button;
      e.down = down;
      engine::Input::Queue(e);
    }
  }
  // The touch id 7 differs from the 0 that the touch test passes to BuildTower, and the drag still
  // follows this finger, so the two numbers need not be equal.
  static void Finger(InputEvent::Type type, Vec3 world) {
    InputEvent e;
    e.type = type;
    e.touch = 7;
    e.position = ScreenAt(world);
    engine::Input::Queue(e);
  }
  static void Key(engine::Key key) {
    for (bool down : {true, false}) {
      InputEvent e;
      e.type = InputEvent::Type::Key;
      e.key = key;
      e.down = down;
      engine::Input::Queue(e);
    }
  }
  engine::SceneObject* Marker(const char* name) const {
    for (std::size_t i = 0; i < IndicatorControl::Instance()->Object().ChildCount(); ++i) {
      engine::SceneObject* c = IndicatorControl::Instance()->Object().Child(i);
      if (c->Name() == name) return c;
    }
    return nullptr;
  }
  static void ExpectAt(const UnitTower& t, Vec3 at) {
    EXPECT_NEAR(t.GetTransform().Position().x, at.x, 1e-4);
    EXPECT_NEAR(t.GetTransform().Position().z, at.z, 1e-4);
  }
  /// Builds with a tap and the menu, as in point-and-build mode.
  void BuildAt(int type, Vec3 at) {
    // The mode is switched so that BuildTower puts the tower up from the checked tile without a
    // drag, and it is switched back for the rest of the test.
    manager->buildMode = BuildMode::PointNBuild;
    BuildInfo info = BuildManager::CheckBuildPoint(ScreenAt(at), -1);
    ASSERT_EQ(BuildManager::BuildTower(type, &info), "");
    manager->buildMode = BuildMode::DragNDrop;
  }

  BuildManager* manager = nullptr;
};

TEST_F(DragNDropTest, APreviewIsAColliderFreeInactiveCopyParkedUnderTheBuildManager) {
  ASSERT_EQ(manager->sampleTowerList.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    UnitTower* sample = BuildManager::GetSampleTower(i);
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->IsSampleTower());
    EXPECT_EQ(sample->srcTower.Get(), manager->towerList[static_cast<std::size_t>(i)].Get());
    EXPECT_FALSE(sample->Object().ActiveSelf());
    EXPECT_EQ(sample->Object().Parent(), &manager->Object());
    EXPECT_TRUE(sample->Object().GetAllInChildren<engine::Collider>(true).empty());
    // The templates list a single price, such as [30], while the level has two resources, so a
    // length of 2 shows that the preview's list was extended.
    EXPECT_EQ(sample->stats[0].cost.size(), 2u) << "one price per resource";
  }
  EXPECT_EQ(BuildManager::GetSampleTower(manager->towerList[2].Get()), BuildManager::GetSampleTower(2));
  EXPECT_EQ(BuildManager::GetSampleTower(3), nullptr);
  EXPECT_EQ(Built(), 0) << "previews are not towers of the level";

  // A type unlocked later gets its preview and is announced once.
  engine::SceneObject* obj = engine::SceneObject::Create("Extra");
  obj->Add<engine::SphereCollider>();
  UnitTower* extra = obj->Add<UnitTower>();
  extra->prefabID = 9;
  obj->SetActive(false);
  BuildManager::AddNewTower(extra);
  // Adding the same tower again has to change nothing: the log below holds a single entry, and the
  // one new preview takes index 3.
  BuildManager::AddNewTower(extra);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"new type 9"}));
  ASSERT_NE(BuildManager::GetSampleTower(3), nullptr);
  EXPECT_EQ(BuildManager::GetSampleTower(3)->srcTower.Get(), extra);
}

TEST_F(DragNDropTest, ShowingAPreviewPlacesItOnTheTileAndClearingHidesIt) {
  manager->buildMode = BuildMode::PointNBuild;
  BuildInfo info = BuildManager::CheckBuildPoint(ScreenAt(Tile(2, 2)), -1);
  BuildManager::ShowSampleTower(0, &info);
  UnitTower* turret = BuildManager::GetSampleTower(0);
  EXPECT_TRUE(turret->Object().ActiveSelf());
  ExpectAt(*turret, Tile(2, 2));
  EXPECT_EQ(IndicatorControl::Instance()->currentTower.Get(), turret) << "the tower panel shows the preview";

  BuildManager::ShowSampleTower(2, &info);
  EXPECT_FALSE(turret->Object().ActiveSelf()) << "one preview at a time";
  EXPECT_EQ(manager->currentSampleID, 2);
  BuildManager::ShowSampleTower(0, nullptr);
  EXPECT_EQ(manager->currentSampleID, 2) << "no tile, no change";
  BuildManager::ClearSampleTower();
  EXPECT_EQ(manager->currentSampleID, -1);
  EXPECT_FALSE(BuildManager::GetSampleTower(2)->Object().ActiveSelf());
}

TEST_F(DragNDropTest, AMouseDragFollowsTheTilesAndBuildsWhereTheButtonGoesDown) {
  // In this mode a null BuildInfo starts a drag in place of a build, and the empty string means it
  // was not refused. The preview is active straight away, while the drag announcement is looked
  // for after a frame. The -1 makes the drag follow the mouse; the touch test passes 0.
  ASSERT_EQ(BuildManager::BuildTower(0, nullptr, -1), "");
  UnitTower* preview = BuildManager::GetSampleTower(0);
  EXPECT_TRUE(preview->Object().ActiveSelf());
  EXPECT_TRUE(IndicatorControl::Instance()->inDragNDropPhase);
  world.Frames(1);
  EXPECT_TRUE(BuildManager::InDragNDrop());
  EXPECT_EQ(Heard(), (std::vector<std::string>{"drag on"}));

  // The pointer is off centre at (0.8, 0, 0.8), but still inside the 1 x 1 tile around (0.5, 0,
  // 1), so the preview must snap to that centre.
  Mouse(Tile(2, 2) + Vec3{0.3f, 0, -0.2f});
  world.Frames(1);
  ExpectAt(*preview, Tile(2, 2));
  EXPECT_FALSE(Marker("TileIndicator_Cursor")->ActiveSelf()) << "no cursor while dragging";
  ASSERT_TRUE(Marker("TileIndicator_Selected")->ActiveSelf());
  EXPECT_NEAR(Marker("TileIndicator_Selected")->GetTransform().Position().x, Tile(2, 2).x, 1e-4);

  // Off the platforms the preview hangs where the pointer ray ends: on the rock, else in the air.
  Mouse({8, 0, 3});
  world.Frames(1);
  // The ray passes the point (8, 0, 3) after about 21.7 units without hitting anything and runs
  // on, so the preview ends up below y = 0. The extra 0.3 is the stretch from the camera at height
  // 20 to the near plane.
  EXPECT_NEAR(engine::Distance(preview->GetTransform().Position(), Vec3{0, 20, 0}), 30.3, 0.1)
      << "30 units down the ray from the near plane";
  EXPECT_FALSE(Marker("TileIndicator_Selected")->ActiveSelf());

  const int closed = ClosedNodes();
  Mouse(Tile(0, 2));
  world.Frames(1);
  Press(0);
  world.Frames(1);
  EXPECT_EQ(Rsc(0), 70);
  EXPECT_EQ(Built(), 1);
  EXPECT_EQ(ClosedNodes(), closed + 1);
  EXPECT_EQ(BuildManager::CheckBuildPointAt(Tile(0, 2), 0).status, TileStatus_::NoPlatform);
  EXPECT_FALSE(preview->Object().ActiveSelf());
  EXPECT_FALSE(BuildManager::InDragNDrop());
  EXPECT_FALSE(IndicatorControl::Instance()->inDragNDropPhase);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"drag on", "drag off"}));
}

TEST_F(DragNDropTest, ATouchDragBuildsWhereTheFingerLifts) {
  ASSERT_EQ(BuildManager::BuildTower(2, nullptr, 0), "");  // the finger is still on its way
  world.Frames(2);
  EXPECT_TRUE(BuildManager::InDragNDrop()) << "waits for its finger";
  Finger(InputEvent::Type::TouchDown, {-6, 0, 4});
  world.Frames(1);
  Finger(InputEvent::Type::TouchMove, Tile(3, 1));
  world.Frames(1);
  ExpectAt(*BuildManager::GetSampleTower(2), Tile(3, 1));
  Mouse(Tile(0, 0));  // the mouse plays no part in a touch drag
  Press(0);
  world.Frames(1);
  EXPECT_EQ(Built(), 0);
  // Lifting the finger is what builds. The mine costs 10, which leaves 90 of the 100 gold.
  Finger(InputEvent::Type::TouchUp, Tile(3, 1));
  world.Frames(2);
  EXPECT_EQ(Built(), 1);
  EXPECT_EQ(Rsc(0), 90);
  EXPECT_FALSE(BuildManager::InDragNDrop());
}

// Every way a drag can end without a build: nothing spent, no node closed, the preview hidden.
TEST_F(DragNDropTest, ACancelledOrRefusedDropChangesNothing) {
  // These two towers leave tile (1, 1) as the only gap in column 1, so a third one there would cut
  // the path. They cost 60 of the 100 gold, and the 40 left still cover another turret at 30, so
  // no case below fails for lack of money.
  BuildAt(0, Tile(1, 0));
  BuildAt(0, Tile(1, 2));
  const int gold = Rsc(0);
  const int closed = ClosedNodes();
  const std::size_t route = Crossing().path.size();
  struct Case {
    const char* name;
    Vec3 at;
    void (*end)(DragNDropTest&);
    const char* message;  // what the player is told, "" for nothing
  };
  const Case cases[] = {
      {"escape", Tile(2, 0), [](DragNDropTest&) { Key(engine::Key::Escape); }, ""},
      {"right button", Tile(2, 0), [](DragNDropTest&) { Press(1); }, ""},
      {"from outside", Tile(2, 0), [](DragNDropTest&) { UnitTower::ExitDragNDrop(); }, ""},
      {"the preview taken away", Tile(2, 0),
       [](DragNDropTest&) { BuildManager::GetSampleTower(0)->Object().SetActive(false); }, ""},
      {"a tile that would cut the path", Tile(1, 1), [](DragNDropTest&) { Press(0); },
       "Invalid build position"},
      {"a tile with a tower", Tile(1, 0), [](DragNDropTest&) { Press(0); }, "Invalid build position"},
      {"an obstacle", Vec3{1.5f, 0, 1}, [](DragNDropTest&) { Press(0); }, "Invalid build position"},
      {"over the interface", Tile(3, 0), [](DragNDropTest&) { Press(0); }, ""},
      {"off the platforms", Vec3{7, 0, 0}, [](DragNDropTest&) { Press(0); }, "Invalid build position"},
  };
  for (const Case& c : cases) {
    Heard().clear();
    ASSERT_EQ(BuildManager::BuildTower(0, nullptr, -1), "") << c.name;
    world.Frames(1);
    Mouse(c.at);
    world.Frames(1);
    c.end(*this);
    // Two frames, so that the release of a pressed button or key is used up before the next case
    // starts a new drag.
    world.Frames(2);
    std::vector<std::string> expected{"drag on"};
    // A refusal is announced while the drag is still on, so its message comes between the two drag
    // entries.
    if (*c.message) expected.emplace_back(c.message);
    expected.emplace_back("drag off");
    EXPECT_EQ(Heard(), expected) << c.name;
    EXPECT_FALSE(BuildManager::InDragNDrop()) << c.name;
    EXPECT_FALSE(BuildManager::GetSampleTower(0)->Object().ActiveSelf()) << c.name;
    EXPECT_EQ(Rsc(0), gold) << c.name;
    EXPECT_EQ(ClosedNodes(), closed) << c.name;
    EXPECT_EQ(Built(), 2) << c.name;
    EXPECT_EQ(Crossing().path.size(), route) << c.name << ": creeps keep their route";
  }
}

TEST_F(DragNDropTest, ADragThatCantBeginSaysWhyAndShowsNothing) {
  UnitTower* sample = BuildManager::GetSampleTower(0);
  sample->stats[0].cost = {30, 5};  // the price lives on the preview
  // 100 gold cover the 30, but there is none of resource 1 to cover the 5, and the message ends in
  // the index of the resource that falls short.
  EXPECT_EQ(BuildManager::BuildTower(0, nullptr, -1), "Insufficient Resource   1");
  sample->type = TowerType_::Resource;
  // The price is still out of reach, so this answer shows that the spawn check comes before the
  // price check.
  EXPECT_EQ(BuildManager::BuildTower(0, nullptr, -1), "Cant Build Tower before spawn start");
  world.Frames(2);
  EXPECT_FALSE(sample->Object().ActiveSelf());
  EXPECT_FALSE(BuildManager::InDragNDrop());
  EXPECT_FALSE(IndicatorControl::Instance()->inDragNDropPhase);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(Rsc(0), 100);
}

TEST_F(DragNDropTest, ANewDragEndsTheOneRunning) {
  ASSERT_EQ(BuildManager::BuildTower(0, nullptr, -1), "");
  world.Frames(1);
  // No input ends the first drag. Starting the second one does, and its drag off is heard before
  // the new drag on.
  ASSERT_EQ(BuildManager::BuildTower(2, nullptr, -1), "");
  world.Frames(1);
  EXPECT_FALSE(BuildManager::GetSampleTower(0)->Object().ActiveSelf());
  EXPECT_TRUE(BuildManager::GetSampleTower(2)->Object().ActiveSelf());
  EXPECT_TRUE(BuildManager::InDragNDrop());
  EXPECT_EQ(Heard(), (std::vector<std::string>{"drag on", "drag off", "drag on"}));
}

TEST_F(DragNDropTest, TheTileCursorShowsOverFreeTilesAndTowersButNotOverObstacles) {
  engine::SceneObject* cursor = Marker("TileIndicator_Cursor");
  ASSERT_NE(cursor, nullptr);
  BuildAt(0, Tile(0, 0));
  struct Case {
    const char* name;
    Vec3 at;
    bool shown;
  } const cases[] = {
      {"free tile", Tile(2, 0) + Vec3{0.2f, 0, 0.3f}, true},
      {"a tower's tile", Tile(0, 0), true},
      {"the rock", Vec3{1.5f, 0, 1}, false},
      {"off the platform", Vec3{7, 0, 0}, false},
  };
  for (const Case& c : cases) {
    Mouse(c.at);
    world.Frames(1);  // the display moves the cursor every frame
    EXPECT_EQ(cursor->ActiveSelf(), c.shown) << c.name;
    // The first pointer (0.7, 0, -0.7) belongs to the tile centred on (0.5, 0, -1), which is where
    // the cursor must sit. A hidden cursor may be anywhere, so its position is not checked.
    if (c.shown) {
      const Vec3 tile = BuildManager::GetTilePos(*platform, c.at);
      EXPECT_NEAR(cursor->GetTransform().Position().x, tile.x, 1e-4) << c.name;
      EXPECT_NEAR(cursor->GetTransform().Position().z, tile.z, 1e-4) << c.name;
    }
  }
}

}  // namespace
}  // namespace game
