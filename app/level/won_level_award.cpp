#include "app/level/won_level_award.h"

#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/progress/stars.h"
#include "platform/platform.h"

namespace garrison {

namespace {

void AwardWin(bool won) {
  if (!won) return;
  // Try-out and endless levels, and test scenes, earn no stars.
  if (!game::IsRegularLevel(platform::Platform::Get().Levels().CurrentLevelName())) return;
  game::AddStar(game::GameControl::GetPlayerLife());
}

}  // namespace

void KeepWonLevels() {
  game::GARN::onGameOverE.Unsubscribe(&AwardWin);
  game::GARN::onGameOverE.Subscribe(&AwardWin);
}

}  // namespace garrison
