/*
 * Runs the platform attached to an engine world, so that scene loads, frames and scenario calls
 * reach it through the engine. Scene loads made by the engine set the current level, while
 * LoadLevel goes the other way and asks the engine for a scene. Purchase outcomes wait in the
 * platform until the world steps a frame. Operations are looked up in the engine's registry by
 * class, name and argument count.
 */
#include "platform/engine_link.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/harness/test_world.h"
#include "platform_fixture.h"

namespace platform {
namespace {

class EngineLink : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* scene : {"Level 03", "Level 04", "Level Select", "Loading"})
      engine::Assets::MapSceneFile(
          scene, dir.Write(std::string(scene) + ".json", R"({"objects": [{"name": "Root"}]})"));
    Platform::OpenInMemory(test::Assets());
    AttachToWorld(world.Get());
    AttachToWorld(world.Get());  // a second call changes nothing
  }
  // Runs before the fixture's members are destroyed, so the platform closes while the world it is
  // attached to still exists.
  void TearDown() override { Platform::Close(); }
  // Declared before the world and so destroyed after it: the scene files outlast the engine that
  // loads them.
  test::ScratchDir dir;
  engine::TestWorld world;  // resets static state, so the platform is opened after it
};

TEST_F(EngineLink, TheCurrentLevelFollowsEngineLoadsAndLevelLoadsGoThroughTheEngine) {
  ASSERT_TRUE(world.Load("Level 03"));
  LevelProgress& levels = Platform::Get().Levels();
  EXPECT_EQ(levels.CurrentLevelName(), "Level 03");
  EXPECT_EQ(levels.NextLevelName(), "Level 04");

  engine::SceneManager::LoadAsync("Loading", engine::LoadMode::Additive);
  world.Frames(3);
  EXPECT_EQ(levels.CurrentLevelName(), "Level 03") << "the overlay is additive";

  ASSERT_TRUE(levels.LoadLevel("Level 04", LoadMode::Async));
  // An asynchronous level load first waits for a pump and then for the engine's own load, so it
  // gets several frames where the direct load below gets one.
  world.Frames(4);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Level 04");
  EXPECT_EQ(levels.CurrentLevelName(), "Level 04");

  ASSERT_TRUE(levels.LoadLevel("LevelSelect", LoadMode::Direct));
  world.Frames(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Level Select");
  // Two configured names share this scene. The engine reports the scene's name, but the level code
  // keeps the name it was asked for.
  EXPECT_EQ(levels.CurrentLevelName(), "LevelSelect");
}

TEST_F(EngineLink, PurchaseEventsArriveDuringTheNextFrame) {
  ASSERT_TRUE(world.Load("Level 03"));
  std::vector<std::string> told;
  Platform::Get().Purchasing().Subscribe(
      [&](const PurchaseEvent& event) { told.push_back(event.productId); });
  Platform::Get().Purchasing().Purchase("coin_pack1");
  EXPECT_TRUE(told.empty());
  world.Frames(1);
  EXPECT_EQ(told, std::vector<std::string>{"coin_pack1"});
  EXPECT_EQ(Platform::Get().Purchasing().Balance(), 2000);
}

// Calls a registered static operation the way a scenario "call" step does.
engine::Json Call(const char* cls, const char* op, std::vector<void*> args,
                  const engine::TypeInfo*& resultType, void* result) {
  // Gives back a null Json on success and a short text when the lookup fails; resultType is set
  // only on success.
  const engine::ClassInfo* info = engine::Registry::Find(cls);
  if (!info) return "no class";
  const engine::OpInfo* found = info->FindOp(op, static_cast<int>(args.size()));
  if (!found || !found->isStatic) return "no op";
  resultType = found->ResultType();
  // The call is untyped: args must point to variables of the operation's parameter types, in
  // order, and result to one of its result type. A static operation takes no object, hence the
  // first nullptr.
  found->invoke(nullptr, args.data(), result);
  return nullptr;
}

TEST_F(EngineLink, ThePackagesOperationsAreRegisteredForScenarioCalls) {
  const engine::TypeInfo* resultType = nullptr;
  std::string product = "gun_range1";
  Platform::Get().Data().SetBalance(kCoins, 100);
  EXPECT_EQ(Call("Purchases", "Purchase", {&product}, resultType, nullptr), nullptr);
  // The purchase is only queued by the call. This frame completes it and charges 90 of the 100
  // coins, which leaves 10.
  world.Frames(1);
  int balance = 0;
  EXPECT_EQ(Call("Purchases", "Balance", {}, resultType, &balance), nullptr);
  EXPECT_EQ(balance, 10);
  ASSERT_NE(resultType, nullptr);
  EXPECT_EQ(resultType->kind, engine::TypeKind::Int);

  std::string next;
  ASSERT_TRUE(world.Load("Level 03"));
  EXPECT_EQ(Call("LevelProgress", "NextLevelName", {}, resultType, &next), nullptr);
  EXPECT_EQ(next, "Level 04");

  std::string key = "KeyVipLv";
  int value = 5;
  bool saved = false;
  EXPECT_EQ(Call("SaveStore", "SaveInt", {&key, &value}, resultType, &saved), nullptr);
  EXPECT_TRUE(saved);
  EXPECT_EQ(Platform::Get().Saves().LoadInt("KeyVipLv"), 5);

  for (const auto& [cls, op, count] :
       std::vector<std::tuple<const char*, const char*, int>>{{"Ads", "Initialize", 0},
                                                              {"Ads", "IsInterstitialReady", 0},
                                                              {"Music", "Play", 1},
                                                              {"Music", "Play", 4},
                                                              {"Purchases", "SetProvider", 1},
                                                              {"LevelProgress", "LoadLevelAsync", 1},
                                                              {"SaveStore", "Exists", 1}}) {
    const engine::ClassInfo* info = engine::Registry::Find(cls);
    ASSERT_NE(info, nullptr) << cls;
    EXPECT_NE(info->FindOp(op, count), nullptr) << cls << "." << op;
  }
}

}  // namespace
}  // namespace platform
