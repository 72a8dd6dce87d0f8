/*
 * Loads one scene into a test world, lets it run a few frames and then inspects the live objects
 * for what would break in play. CheckLevel first asks IsLevelCandidate whether the file counts as
 * a level, then runs the path, wave, tower and camera checks in turn. They all add to one Problems
 * list, which is handed back at the end. The checks find their objects through the scene and the
 * game's singletons, so they work only while the test world is alive and after it has loaded.
 */
#include "app/validate/level_checks.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/display/camera.h"
#include "engine/display/screen.h"
#include "engine/harness/test_world.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/core/game_control.h"
#include "game/grid/path_td.h"
#include "game/grid/platform_td.h"
#include "game/waves/spawn_manager.h"
#include "game/waves/unit_creep.h"
#include "platform/level_config.h"

namespace garrison {

namespace {

// CheckLevel sets the screen to this size and CheckCamera tests against the same numbers, so the
// two must stay in step.
constexpr int kScreenWidth = 1280, kScreenHeight = 720;
// Frames for the crossings' first route searches to come back.
constexpr int kSettleFrames = 10;

// Collects the messages, each with the scene file in front. Take moves the list out, so it is
// called once, after the last check.
class Problems {
 public:
  explicit Problems(std::string file) : file_(std::move(file)) {}
  void Add(const std::string& field, const std::string& what) {
    lines_.push_back(file_ + ": " + field + ": " + what);
  }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::string file_;
  std::vector<std::string> lines_;
};

// False for null as well, so an empty waypoint slot counts as a plain neighbour in CheckPaths and
// is reported once, as a missing waypoint.
bool IsPlatform(const engine::SceneObject* o) { return o && o->Get<game::PlatformTD>(); }

// Looks at the waypoints each path lists, then at the crossings each platform holds. The second
// part depends on the frames CheckLevel has run, since the route searches need them to come back.
void CheckPaths(Problems& problems) {
  for (game::PathTD* path : engine::Scene::FindAll<game::PathTD>()) {
    const std::string field = path->Object().Path() + "#PathTD.wpList";
    const auto& wps = path->wpList;
    if (wps.size() < 2) problems.Add(field, "a path needs a spawn point and a destination");
    for (std::size_t i = 0; i < wps.size(); ++i) {
      const std::string at = field + "[" + std::to_string(i) + "]";
      if (!wps[i]) {
        problems.Add(at, "no waypoint");
        continue;
      }
      if (!IsPlatform(wps[i].Get())) continue;
      const std::string name = "the platform '" + wps[i]->Name() + "'";
      // With waypoints A, P, Q, B where P and Q are platforms, P is reported for what follows it
      // and Q for what precedes it; A, P, B passes. The tests for the first and last index come
      // first and keep the neighbour lookup inside the list.
      if (i == 0 || IsPlatform(wps[i - 1].Get()))
        problems.Add(at, name + " needs a plain waypoint before it");
      if (i + 1 == wps.size() || IsPlatform(wps[i + 1].Get()))
        problems.Add(at, name + " needs a plain waypoint after it");
    }
  }
  for (game::PlatformTD* platform : engine::Scene::FindAll<game::PlatformTD>()) {
    for (std::size_t i = 0; i < platform->subPathList.size(); ++i) {
      const game::SubPath& sub = platform->subPathList[i];
      const std::string field =
          platform->Object().Path() + "#PlatformTD.subPathList[" + std::to_string(i) + "]";
      const std::string crossing =
          sub.parentPath ? "the path '" + sub.parentPath->Object().Name() + "'" : "a path";
      // A negative index marks an end without a tile. Such a crossing gets this message alone,
      // because a missing route would only follow from it.
      if (sub.startN < 0 || sub.endN < 0) {
        problems.Add(field, crossing + " enters or leaves the platform where it has no tile");
      } else if (sub.path.size() < 2) {
        problems.Add(field, "no route across the platform for " + crossing);
      }
    }
  }
}

// A scene without a spawner yields no problem here. An endless level is judged by its generator's
// creep types and returns before the wave list, which may then be empty.
void CheckWaves(Problems& problems) {
  game::SpawnManager* spawner = game::SpawnManager::Instance();
  if (!spawner) return;
  const std::string field = spawner->Object().Path() + "#SpawnManager.";
  if (!spawner->defaultPath) problems.Add(field + "defaultPath", "no default path");
  if (spawner->spawnLimit == game::SpawnLimit_::Infinite) {
    const auto& units = spawner->waveGenerator.unitSettingList;
    if (units.empty())
      problems.Add(field + "waveGenerator.unitSettingList", "an endless level needs creep types");
    for (std::size_t i = 0; i < units.size(); ++i) {
      // The slot may be empty or hold an object without the creep component; both give the same
      // message, and the null test must come first.
      if (!units[i].unit || !units[i].unit->Get<game::UnitCreep>())
        problems.Add(field + "waveGenerator.unitSettingList[" + std::to_string(i) + "].unit",
                     "no creep template");
    }
    return;
  }
  if (spawner->waveList.empty()) problems.Add(field + "waveList", "a level needs waves");
  for (std::size_t w = 0; w < spawner->waveList.size(); ++w) {
    const game::Wave& wave = spawner->waveList[w];
    const std::string at = field + "waveList[" + std::to_string(w) + "]";
    if (wave.rscGainList.empty())
      problems.Add(at + ".rscGainList", "empty; the clear reward needs an entry for each resource");
    if (wave.subWaveList.empty()) problems.Add(at + ".subWaveList", "a wave needs creeps");
    for (std::size_t s = 0; s < wave.subWaveList.size(); ++s) {
      const game::SubWave& sub = wave.subWaveList[s];
      if (!sub.unit || !sub.unit->Get<game::UnitCreep>())
        problems.Add(at + ".subWaveList[" + std::to_string(s) + "].unit", "no creep template");
    }
  }
}

// Towers without a platform are recognised by the text the game logs, so that message and the
// string searched for here must change together.
void CheckTowers(Problems& problems, const engine::LogCapture& log) {
  if (game::BuildManager* builder = game::BuildManager::GetInstance()) {
    const std::string field = builder->Object().Path() + "#BuildManager.towerList";
    if (builder->towerList.empty()) problems.Add(field, "no tower type to build");
    for (std::size_t i = 0; i < builder->towerList.size(); ++i)
      if (!builder->towerList[i]) problems.Add(field + "[" + std::to_string(i) + "]", "no tower template");
  }
  if (log.Contains("no platform found for pre-placed tower"))
    problems.Add("UnitTower", "a pre-placed tower stands on no platform");
}

// Every corner of every platform's top inside the picture of a 16:9 screen.
void CheckCamera(Problems& problems) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    problems.Add("Camera", "no main camera");
    return;
  }
  const std::string field = camera->Object().Path() + "#Camera";
  // The depth test drops points behind the camera, whose projected x and y could still land inside
  // the screen. The borders count as inside, so x = 1280 passes.
  auto inPicture = [camera](engine::Vec3 world) {
    const engine::Vec3 p = camera->WorldToScreenPoint(world);
    return p.z > 0 && p.x >= 0 && p.x <= kScreenWidth && p.y >= 0 && p.y <= kScreenHeight;
  };
  for (game::PlatformTD* platform : engine::Scene::FindAll<game::PlatformTD>()) {
    const engine::Transform& t = platform->GetTransform();
    const engine::Vec3 centre = t.Position(), scale = t.LossyScale();
    bool seen = true;
    // The corners are those of a unit cube's top face, scaled, then turned, then moved. A platform
    // scaled to (4, 1, 6) has them at x = -2 or 2, y = 0.5 and z = -3 or 3 before the rotation.
    // One corner outside is enough to report the platform, and it is reported once.
    for (float sx : {-0.5f, 0.5f})
      for (float sz : {-0.5f, 0.5f})
        seen = seen &&
               inPicture(centre + t.Rotation() * engine::Vec3{sx * scale.x, 0.5f * scale.y, sz * scale.z});
    if (!seen)
      problems.Add(field, "the platform '" + platform->Object().Name() + "' is not all in the picture at " +
                              std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight));
  }
}

bool IsLevelCandidate(const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path path(file);
  if (path.extension() != ".json") return false;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Parsing with exceptions off gives a discarded value for broken text, which is not an object,
  // so such a file is turned away on the next line.
  const engine::Json json = engine::Json::parse(text.str(), nullptr, false);
  if (!json.is_object() || !json.contains("objects")) return false;
  std::error_code ec;
  // Both sides are made canonical before they are compared, so a relative path or a symbolic link
  // to the scenes folder is still recognised as that folder.
  const fs::path scenes = fs::weakly_canonical(fs::path(engine::Assets::Root()) / "scenes", ec);
  if (fs::weakly_canonical(path, ec).parent_path() != scenes) return true;
  auto config = platform::LoadLevelConfig(engine::Assets::Root() + "/levels.json");
  if (!config) return false;
  // An entry without a scene of its own goes by its name: name "Hill" with an empty scene matches
  // Hill.json.
  for (const platform::LevelGroup& group : config.Value().groups)
    for (const platform::LevelEntry& entry : group.levels)
      if ((entry.scene.empty() ? entry.name : entry.scene) == path.stem().string()) return true;
  return false;
}

}  // namespace

std::vector<std::string> CheckLevel(const std::string& sceneFile) {
  if (!IsLevelCandidate(sceneFile)) return {};
  Problems problems(sceneFile);
  engine::TestWorld world;
  engine::Screen::SetSize(kScreenWidth, kScreenHeight);
  const std::string scene = std::filesystem::path(sceneFile).stem().string();
  // The scene is loaded by its bare name, so the name is tied to this very file first; that lets a
  // file from outside the scenes folder load too.
  engine::Assets::MapSceneFile(scene, sceneFile);
  // The capture has to exist before Load, or CheckTowers would miss what is logged while the
  // towers are set up.
  engine::LogCapture log;
  if (!world.Load(scene) || !game::GameControl::Instance()) return {};
  world.Frames(kSettleFrames);
  CheckPaths(problems);
  CheckWaves(problems);
  CheckTowers(problems, log);
  CheckCamera(problems);
  return problems.Take();
}

}  // namespace garrison
