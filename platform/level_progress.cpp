/*
 * Stores yes/no flags per level in the database, derives from them which levels are open, and
 * follows which entry is on screen. A load request goes through the configuration to the installed
 * loader and leaves its name pending; the current entry changes only when the scene is reported as
 * loaded. The next level is then worked out from the current entry and the order within its group.
 */
#include "platform/level_progress.h"

#include "engine/core/log.h"
#include "platform/database.h"

namespace platform {

namespace {
constexpr const char* kSelect = "SELECT value FROM level_flags WHERE level = ?1 AND flag = ?2";
// Writing the same level and flag again replaces the value, so running it twice does no harm.
constexpr const char* kUpsert =
    "INSERT INTO level_flags (level, flag, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (level, flag) DO UPDATE SET value = excluded.value";
constexpr const char* kLevel = "level";
}  // namespace

LevelProgress::LevelProgress(LevelConfig config, std::shared_ptr<Database> db, CallbackQueue& queue)
    : config_(std::move(config)), db_(std::move(db)), queue_(queue) {}

std::vector<std::string> LevelProgress::LevelNames(const std::string& group) const {
  std::vector<std::string> names;
  if (const LevelGroup* found = config_.FindGroup(group))
    for (const auto& entry : found->levels)
      if (entry.type == kLevel) names.push_back(entry.name);
  return names;
}

bool LevelProgress::GetBool(const std::string& level, const std::string& flag) {
  // A flag that was never written has no row and reads as false.
  Statement& query = db_->Prepare(kSelect);
  query.Bind(1, level).Bind(2, flag);
  const bool value = query.Step() && query.Int(0) != 0;
  // Ends the read at once; a cached SELECT left on its row would keep its read transaction open.
  query.Reset();
  return value;
}

void LevelProgress::SetBool(const std::string& level, const std::string& flag, bool value) {
  db_->Write([&](Database& db) {
    // Prepares on the database passed in, because Write may run this body a second time after
    // moving to memory.
    db.Prepare(kUpsert).Bind(1, level).Bind(2, flag).Bind(3, std::int64_t{value ? 1 : 0}).Run();
  });
}

// A level opens when the one before it in its group is completed. With levels A, B and C and only
// A completed, B is open and C is not. Entries of other types are skipped, and the first level of
// a group has no predecessor to open it.
bool LevelProgress::IsUnlocked(const std::string& level) {
  if (level == config_.firstUnlocked || IsCompleted(level)) return true;
  const LevelGroup* group = config_.GroupOf(level);
  if (!group) return false;
  const LevelEntry* previous = nullptr;
  for (const auto& entry : group->levels) {
    if (entry.type != kLevel) continue;
    if (entry.name == level) return previous && IsCompleted(previous->name);
    previous = &entry;
  }
  return false;
}

std::string LevelProgress::LastUnlockedLevelName(const std::string& group) {
  std::string last;
  // The scan does not stop at a locked level, so the furthest open one wins. An unknown group
  // yields no names and falls back to the first unlocked level.
  for (const auto& name : LevelNames(group))
    if (IsUnlocked(name)) last = name;
  return last.empty() ? config_.firstUnlocked : last;
}

const LevelEntry* LevelProgress::NextEntry() const {
  const LevelGroup* group = config_.GroupOf(current_);
  if (!group) return nullptr;
  bool passed = false;
  for (const auto& entry : group->levels) {
    // Tested before the name comparison, so the current entry does not return itself.
    if (passed && entry.type == kLevel) return &entry;
    if (entry.name == current_) {
      if (entry.type != kLevel) return nullptr;  // the endless and try-out levels lead nowhere
      passed = true;
    }
  }
  return nullptr;
}

bool LevelProgress::HasNextLevel() const { return NextEntry() != nullptr; }

std::string LevelProgress::NextLevelName() const {
  const LevelEntry* next = NextEntry();
  return next ? next->name : config_.noNextLevel;
}

bool LevelProgress::LoadLevel(const std::string& name, LoadMode mode) {
  const LevelEntry* entry = config_.Find(name);
  if (!entry) {
    engine::Log::Warning("level progress: no level or screen named \"" + name +
                         "\" in the level configuration");
    return false;
  }
  if (mode == LoadMode::Direct) {
    SendToLoader(entry->name, entry->scene, false);
  } else {
    // The strings are copied because the callback runs after this call has returned.
    const std::string configured = entry->name, scene = entry->scene;
    queue_.Post([this, configured, scene] { SendToLoader(configured, scene, true); });
  }
  return true;
}

bool LevelProgress::ReloadCurrentLevel() {
  if (current_.empty()) return false;
  return LoadLevel(current_, LoadMode::Async);
}

void LevelProgress::SendToLoader(const std::string& name, const std::string& scene, bool async) {
  if (!loader_) {
    engine::Log::Warning("level progress: no scene loader installed, \"" + name + "\" is not loaded");
    return;
  }
  // Set before the loader runs, since a direct load may report its scene before the call returns.
  pending_ = name;
  loader_(scene, async);
}

void LevelProgress::OnSceneLoaded(const std::string& sceneName, bool additive) {
  if (additive) return;
  const LevelEntry* pending = config_.Find(pending_);
  // Cleared whether or not the scene matches, so an old request cannot name a later load. The
  // entry found above lives in the configuration and stays valid.
  pending_.clear();
  // "Level Select" and "LevelSelect" may share a scene: the name that was asked for wins.
  if (pending && pending->scene == sceneName) {
    current_ = pending->name;
    return;
  }
  for (const auto& group : config_.groups)
    for (const auto& entry : group.levels)
      if (entry.scene == sceneName) {
        current_ = entry.name;
        return;
      }
  for (const auto& entry : config_.screens)
    if (entry.scene == sceneName) {
      current_ = entry.name;
      return;
    }
  // A scene that no entry uses is remembered under its own name.
  current_ = sceneName;
}

}  // namespace platform
