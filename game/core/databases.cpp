/*
 * Loads database roots, logs failed reads and registers the lists for reflection. LoadDB calls
 * Root first and ReportNoComponent only when a root came back without the component, so a failed
 * read logs one error, not two.
 */
#include "game/core/databases.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace game {

engine::SceneObject* database::Root(const char* path) {
  engine::SceneObject* root = engine::Assets::Load(path);
  if (!root) engine::Log::Error(std::string("Database ") + path + " is missing: read as an empty list");
  return root;
}

void database::ReportNoComponent(const char* path, const std::string& className) {
  engine::Log::Error(std::string("Database ") + path + " has no " + className +
                     " component: read as an empty list");
}

// Scenarios read the stored lists as values.
GARRISON_REGISTER(AbilityDB) { RegisterItemDatabase(r, "abilityList"); }
GARRISON_REGISTER(PerkDB) { RegisterItemDatabase(r, "perkList"); }
GARRISON_REGISTER(ResourceDB) { RegisterItemDatabase(r, "rscList"); }

// RegisterItemDatabase needs a single kList; with two lists, the fields are registered by hand and
// there is no Load or LoadClone.
GARRISON_REGISTER(DamageTableDB) {
  r.Field("armorTypeList", &DamageTableDB::armorTypeList);
  r.Field("damageTypeList", &DamageTableDB::damageTypeList);
  r.StaticOp("LoadDB", &DamageTableDB::LoadDB);
}

}  // namespace game
