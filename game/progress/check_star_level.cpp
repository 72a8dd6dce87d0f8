/*
 * Fills a star counter's text once, at creation, and then opens the lockable towers. The static
 * operations hand their work to the shared star and start-control functions and need no instance.
 */
#include "game/progress/check_star_level.h"

#include "engine/gui/gui_graphics.h"
#include "game/progress/stars.h"
#include "game/progress/start_control.h"
#include "game/progress/tower_unlock.h"

namespace game {

GARRISON_REGISTER(CheckStarLevel) {
  r.Field("StarNum", &CheckStarLevel::StarNum);
  r.Field("GroupName", &CheckStarLevel::GroupName);
  r.StaticOp("CountAcquiredStars", &CheckStarLevel::CountAcquiredStars);
  r.StaticOp("CountAvailableStars", &CheckStarLevel::CountAvailableStars);
  r.StaticOp("checkLastLvUnlock", &CheckStarLevel::checkLastLvUnlock);
}

int CheckStarLevel::CountAcquiredStars(const std::string& groupName) {
  // The game:: qualifier is needed: without it the name finds this member, which would call itself
  // without end.
  return game::CountAcquiredStars(groupName);
}

int CheckStarLevel::CountAvailableStars(const std::string& groupName) {
  return game::CountAvailableStars(groupName);
}

int CheckStarLevel::checkLastLvUnlock() { return StartControl::checkLastLvUnlock(); }

void CheckStarLevel::OnCreate() {
  if (StarNum) StarNum->text = StarCountText(GroupName);
  // Runs even when no text object is assigned, so the unlock does not depend on the counter being
  // visible.
  UnlockAllTowers();
}

}  // namespace game
