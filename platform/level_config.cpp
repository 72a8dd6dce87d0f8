/*
 * Turns the level file into a LevelConfig whose names can be looked up without ambiguity. The
 * registered records describe which members are read; loading then fills in left-out types and
 * scenes, refuses empty or repeated names, and last checks the two names that refer to other
 * entries. That order matters, because the final checks use the completed entries.
 */
#include "platform/level_config.h"

#include <set>

#include "engine/assets/json_values.h"

namespace platform {

// Only the name is required, since Complete can work out the type and the scene.
GARRISON_REGISTER_RECORD(LevelEntry) {
  r.Required("name", &LevelEntry::name);
  r.Field("type", &LevelEntry::type);
  r.Field("scene", &LevelEntry::scene);
}

GARRISON_REGISTER_RECORD(LevelGroup) {
  r.Required("name", &LevelGroup::name);
  r.Required("levels", &LevelGroup::levels);
}

GARRISON_REGISTER_RECORD(LevelConfig) {
  r.Required("groups", &LevelConfig::groups);
  r.Required("screens", &LevelConfig::screens);
  r.Required("firstUnlocked", &LevelConfig::firstUnlocked);
  r.Field("noNextLevel", &LevelConfig::noNextLevel);
}

namespace {

// Names are unique across groups and screens; a missing type is "level" in a group and "screen"
// among the screens, and a missing scene is the name.
engine::ContentResult<> Complete(std::vector<LevelEntry>& entries, const std::string& at, const char* type,
                                 std::set<std::string>& names, const std::string& file) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    LevelEntry& entry = entries[i];
    // For the third screen this is "/screens/2/name", so an error points at the exact member.
    const std::string nameAt = engine::JsonPointerJoin(engine::JsonPointerJoin(at, i), "name");
    if (entry.name.empty()) return engine::ContentError{file, nameAt, "expected a non-empty name"};
    // The set is shared by the calls for the groups and the screens, which is what makes a repeat
    // across them show up.
    if (!names.insert(entry.name).second)
      return engine::ContentError{file, nameAt, "expected a name not used before (\"" + entry.name + "\")"};
    if (entry.type.empty()) entry.type = type;
    if (entry.scene.empty()) entry.scene = entry.name;
  }
  return {};
}

}  // namespace

// The pointer leads into the config's own vectors, so it holds only while they are unchanged.
const LevelEntry* LevelConfig::Find(const std::string& name) const {
  for (const auto& group : groups)
    for (const auto& entry : group.levels)
      if (entry.name == name) return &entry;
  for (const auto& entry : screens)
    if (entry.name == name) return &entry;
  return nullptr;
}

// Group names are not part of the uniqueness check; the first match is returned.
const LevelGroup* LevelConfig::FindGroup(const std::string& name) const {
  for (const auto& group : groups)
    if (group.name == name) return &group;
  return nullptr;
}

// Screens are not searched, so a screen's name gives null.
const LevelGroup* LevelConfig::GroupOf(const std::string& levelName) const {
  for (const auto& group : groups)
    for (const auto& entry : group.levels)
      if (entry.name == levelName) return &group;
  return nullptr;
}

engine::ContentResult<LevelConfig> LoadLevelConfig(const std::string& path) {
  GARRISON_TRY_ASSIGN(const engine::Json root, engine::ReadJsonFile(path));
  LevelConfig config;
  GARRISON_TRY(engine::ReadContent(config, root, path));
  std::set<std::string> names;
  for (std::size_t i = 0; i < config.groups.size(); ++i)
    GARRISON_TRY(Complete(config.groups[i].levels,
                          engine::JsonPointerJoin(engine::JsonPointerJoin("/groups", i), "levels"), "level",
                          names, path));
  GARRISON_TRY(Complete(config.screens, "/screens", "screen", names, path));
  const LevelEntry* first = config.Find(config.firstUnlocked);
  // Find also matches screens, and a screen may carry the type "level", so GroupOf has to confirm
  // that the entry sits in a group.
  if (!first || first->type != "level" || !config.GroupOf(config.firstUnlocked))
    return engine::ContentError{
        path, "/firstUnlocked",
        "expected the name of a level of type \"level\" in a group (\"" + config.firstUnlocked + "\")"};
  // The default is checked as well: a file that leaves this member out still needs an entry named
  // "Level Select".
  if (!config.Find(config.noNextLevel))
    return engine::ContentError{
        path, "/noNextLevel",
        "expected the name of a configured level or screen (\"" + config.noNextLevel + "\")"};
  return config;
}

}  // namespace platform
