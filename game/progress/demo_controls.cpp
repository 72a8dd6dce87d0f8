/*
 * Exposes static test operations that write tower unlock flags to the save store or load a scene
 * by name. They keep no state of their own, and a panel already on screen shows a changed flag
 * only after its next refresh.
 */
#include "game/progress/demo_controls.h"

#include "engine/core/world.h"
#include "game/progress/key_save.h"
#include "game/progress/tower_unlock.h"
#include "platform/platform.h"

namespace game {

GARRISON_REGISTER(Democall) {
  r.StaticOp("DemoUnlock", &Democall::DemoUnlock);
  r.StaticOp("DemoLock", &Democall::DemoLock);
  r.StaticOp("CallFc", &Democall::CallFc);
}

GARRISON_REGISTER(demoTest) { r.StaticOp("GoGoFc", &demoTest::GoGoFc); }

void Democall::DemoUnlock() { UnlockAllTowers(); }

void Democall::DemoLock() {
  platform::SaveStore& saves = platform::Platform::Get().Saves();
  // Saves false instead of removing the keys; purchases and stars are left as they are, so only
  // the unlock flags change.
  for (const char* key : {KeySave::KeyUnlockIce, KeySave::KeyUnlockLighting, KeySave::KeyUnlockPower})
    saves.SaveBool(key, false);
}

// The upgrade effect belongs to the upgrade shop, which has not been built yet.
void Democall::CallFc() {}

void demoTest::GoGoFc(const std::string& NameLv) { engine::SceneManager::Load(NameLv); }

}  // namespace game
