/*
 * Times a level by polling: each observation compares the present controller with the remembered
 * one, restarts the clock when they differ, and notes when the game is first seen to be over.
 */
#include "app/level/level_clock.h"

#include "engine/core/clock.h"
#include "game/core/game_control.h"

namespace garrison {

LevelClock* LevelClock::Current() {
  if (!engine::World::HasCurrent()) return nullptr;
  return &engine::World::Current().System<LevelClock>();
}

void LevelClock::Observe() {
  game::GameControl* control = game::GameControl::Instance();
  const double now = engine::Time::GameTime();
  if (control != level_.Get()) {
    level_ = engine::Ref<game::GameControl>(control);
    start_ = now;
    end_.reset();
  }
  // Set once per level, so later observations cannot move the end.
  if (control && !end_ && game::GameControl::IsGameOver()) end_ = now;
}

double LevelClock::LevelSeconds() {
  Observe();
  return (end_ ? *end_ : engine::Time::GameTime()) - start_;
}

}  // namespace garrison
