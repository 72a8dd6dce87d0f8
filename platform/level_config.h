#pragma once
// The level configuration in assets/levels.json: groups of levels in play order (only entries of
// type "level" count for stars and progress), the other named screens, and the scene each name
// opens.

#include <string>
#include <vector>

#include "engine/assets/content_error.h"
#include "engine/core/reflection.h"

namespace platform {

/// A named destination and the scene that shows it.
struct LevelEntry {
  GARRISON_RECORD(LevelEntry)
  std::string name;
  std::string type;  // "level" for regular levels; "endless", "tryout", "screen"...
  std::string scene;

  friend bool operator==(const LevelEntry&, const LevelEntry&) = default;
};

/// A group of levels in order ("Level TD Config").
struct LevelGroup {
  GARRISON_RECORD(LevelGroup)
  std::string name;
  std::vector<LevelEntry> levels;

  friend bool operator==(const LevelGroup&, const LevelGroup&) = default;
};

/// Everything levels.json says.
struct LevelConfig {
  GARRISON_RECORD(LevelConfig)
  std::vector<LevelGroup> groups;
  std::vector<LevelEntry> screens;
  /// The level open from the first run on.
  std::string firstUnlocked;
  /// What "next level" names when there is none after the current one.
  std::string noNextLevel = "Level Select";

  /// A level or screen by name, or null.
  const LevelEntry* Find(const std::string& name) const;
  /// A group by name, or null.
  const LevelGroup* FindGroup(const std::string& name) const;
  /// The group holding a level, or null.
  const LevelGroup* GroupOf(const std::string& levelName) const;
};

/// Reads a level configuration; the first problem is returned with its file and JSON location.
engine::ContentResult<LevelConfig> LoadLevelConfig(const std::string& path);

}  // namespace platform
