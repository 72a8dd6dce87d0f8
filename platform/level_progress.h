#pragma once
// The level-progress package: which levels exist and in what order, what the player achieved in
// each (named booleans such as "star_1" and the completed flag), which one is being played, and
// loading a level by its configured name through the engine's scene loader.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/callback_queue.h"
#include "platform/level_config.h"

namespace platform {

class Database;

/// How a level load is asked of the engine.
enum class LoadMode { Direct, Async };

/// Level names, per-level flags, the current level and level loading.
class LevelProgress {
 public:
  /// The group whose levels the game counts.
  static constexpr const char* kDefaultGroup = "Level TD Config";
  /// The flag name under which the completed mark is stored.
  static constexpr const char* kCompletedFlag = "completed";
  /// Loads a scene by engine name; `async` asks for a load that completes in a later frame.
  using SceneLoader = std::function<void(const std::string& sceneName, bool async)>;

  LevelProgress(LevelConfig config, std::shared_ptr<Database> db, CallbackQueue& queue);

  const LevelConfig& Config() const { return config_; }
  /// The names of a group's levels of type "level", in configuration order.
  std::vector<std::string> LevelNames(const std::string& group = kDefaultGroup) const;

  /// A named boolean of a level; false when never set.
  bool GetBool(const std::string& level, const std::string& flag);
  void SetBool(const std::string& level, const std::string& flag, bool value);
  /// The completed flag.
  void MarkCompleted(const std::string& level) { SetBool(level, kCompletedFlag, true); }
  bool IsCompleted(const std::string& level) { return GetBool(level, kCompletedFlag); }
  /// The first level is open from the start; every other opens once the level before it is done.
  bool IsUnlocked(const std::string& level);
  /// The last open level of the group, in order.
  std::string LastUnlockedLevelName(const std::string& group = kDefaultGroup);

  /// The configured name of what is showing ("" before the first load).
  const std::string& CurrentLevelName() const { return current_; }
  /// Whether a regular level follows the current one in its group.
  bool HasNextLevel() const;
  /// That level's name, or the configured "no next level" screen ("Level Select").
  std::string NextLevelName() const;

  /// Asks the engine to load a configured name. Direct goes to the loader at once (the engine
  /// replaces the scene at the end of the frame); Async goes at the next pump. False, with a
  /// warning, for a name the configuration does not have.
  bool LoadLevel(const std::string& name, LoadMode mode);
  /// Loads the current level again, asynchronously.
  bool ReloadCurrentLevel();

  /// Installed by the application: how scenes are loaded.
  void SetSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
  /// The engine reports every scene load here, so the current level follows direct engine loads
  /// too. Additive loads (the loading overlay) leave the current level alone.
  void OnSceneLoaded(const std::string& sceneName, bool additive = false);

 private:
  const LevelEntry* NextEntry() const;
  void SendToLoader(const std::string& name, const std::string& scene, bool async);

  LevelConfig config_;
  std::shared_ptr<Database> db_;
  CallbackQueue& queue_;
  SceneLoader loader_;
  std::string current_;
  std::string pending_;
};

}  // namespace platform
