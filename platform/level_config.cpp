#include "platform/level_config.h"

#include <set>

#include "platform/json_reader.h"

namespace platform {

using nlohmann::json;

namespace {

bool ReadEntry(JsonReader& reader, const json& item, const std::string& at, const char* defaultType,
               std::set<std::string>& names, LevelEntry& entry) {
  entry.type = defaultType;
  if (!reader.ExpectObject(item, at) || !reader.String(item, at, "name", entry.name, true) ||
      !reader.String(item, at, "type", entry.type, false) ||
      !reader.String(item, at, "scene", entry.scene, false))
    return false;
  if (entry.name.empty()) return reader.Fail(JsonReader::Child(at, "name"), "expected a non-empty name");
  if (entry.scene.empty()) entry.scene = entry.name;
  if (!names.insert(entry.name).second)
    return reader.Fail(JsonReader::Child(at, "name"),
                       "expected a name not used before (\"" + entry.name + "\")");
  return true;
}

bool ReadEntries(JsonReader& reader, const json& owner, const std::string& pointer, const char* key,
                 const char* defaultType, std::set<std::string>& names, std::vector<LevelEntry>& out) {
  const json* list = reader.Member(owner, pointer, key, true);
  const std::string at = JsonReader::Child(pointer, key);
  if (!list || !reader.ExpectArray(*list, at)) return false;
  for (size_t i = 0; i < list->size(); ++i) {
    LevelEntry entry;
    if (!ReadEntry(reader, (*list)[i], JsonReader::Child(at, i), defaultType, names, entry)) return false;
    out.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

const LevelEntry* LevelConfig::Find(const std::string& name) const {
  for (const auto& group : groups)
    for (const auto& entry : group.levels)
      if (entry.name == name) return &entry;
  for (const auto& entry : screens)
    if (entry.name == name) return &entry;
  return nullptr;
}

const LevelGroup* LevelConfig::FindGroup(const std::string& name) const {
  for (const auto& group : groups)
    if (group.name == name) return &group;
  return nullptr;
}

const LevelGroup* LevelConfig::GroupOf(const std::string& levelName) const {
  for (const auto& group : groups)
    for (const auto& entry : group.levels)
      if (entry.name == levelName) return &group;
  return nullptr;
}

ContentResult LoadLevelConfig(const std::string& path, LevelConfig& out) {
  json root;
  if (auto error = ParseJsonFile(path, root)) return error;
  JsonReader reader(path);
  LevelConfig config;
  std::set<std::string> names;
  if (!reader.ExpectObject(root, "")) return reader.Error();
  const json* groups = reader.Member(root, "", "groups", true);
  if (!groups || !reader.ExpectArray(*groups, "/groups")) return reader.Error();
  for (size_t i = 0; i < groups->size(); ++i) {
    const json& item = (*groups)[i];
    const std::string at = JsonReader::Child("/groups", i);
    LevelGroup group;
    if (!reader.ExpectObject(item, at) || !reader.String(item, at, "name", group.name, true) ||
        !ReadEntries(reader, item, at, "levels", "level", names, group.levels))
      return reader.Error();
    config.groups.push_back(std::move(group));
  }
  if (!ReadEntries(reader, root, "", "screens", "screen", names, config.screens) ||
      !reader.String(root, "", "firstUnlocked", config.firstUnlocked, true) ||
      !reader.String(root, "", "noNextLevel", config.noNextLevel, false))
    return reader.Error();
  const LevelEntry* first = config.Find(config.firstUnlocked);
  if (!first || first->type != "level" || !config.GroupOf(config.firstUnlocked))
    return ContentError{
        path, "/firstUnlocked",
        "expected the name of a level of type \"level\" in a group (\"" + config.firstUnlocked + "\")"};
  if (!config.Find(config.noNextLevel))
    return ContentError{path, "/noNextLevel",
                        "expected the name of a configured level or screen (\"" + config.noNextLevel + "\")"};
  out = std::move(config);
  return std::nullopt;
}

}  // namespace platform
