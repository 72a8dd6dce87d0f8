#pragma once
// A small level for the bot: a straight road from west to east across a platform creeps walk on,
// a second platform beside the road, two tower types kept as inactive objects in the scene (a gun
// and a cheaper wall), and three rounds of runners.

#include <string>

namespace garrison::testing {

/// The level's JSON; buildMode "PointNBuild" or "DragNDrop", spawnMode as the spawner names it,
/// extraObjects more root objects (each followed by a comma).
inline std::string AutoplayLevel(const std::string& buildMode = "PointNBuild", int life = 5,
                                 const std::string& spawnMode = "Round", int startingGold = 100,
                                 const std::string& extraObjects = "") {
  return R"({"objects": [)" + extraObjects + R"(
    {"name": "GameControl", "components": [{"class": "GameControl", "playerLife": )" +
         std::to_string(life) + R"(}]},
    {"name": "Managers", "children": [
      {"name": "ResourceManager", "components": [{"class": "ResourceManager", "startingValueList": [)" +
         std::to_string(startingGold) + R"(, 0]}]},
      {"name": "BuildManager", "components": [{"class": "BuildManager", "gridSize": 1, "buildMode": ")" +
         buildMode + R"("}]}
    ]},
    {"name": "Camera", "position": [0, 24, 0], "rotation": [90, 0, 0],
     "components": [{"class": "Camera", "main": true}]},
    {"name": "West", "position": [-12, 0, 0]},
    {"name": "Crossing", "layer": 27, "position": [0, -0.5, 0], "scale": [6, 1, 3],
     "components": [{"class": "BoxCollider"}, {"class": "PlatformTD"}]},
    {"name": "East", "position": [12, 0, 0]},
    {"name": "Bank", "layer": 27, "position": [0, -0.5, 3], "scale": [10, 1, 2],
     "components": [{"class": "BoxCollider"}, {"class": "PlatformTD"}]},
    {"name": "Road", "components": [{"class": "PathTD", "createPathLine": false,
      "wpList": [{"ref": "West"}, {"ref": "Crossing"}, {"ref": "East"}]}]},
    {"name": "Gun", "active": false, "layer": 29,
     "components": [
       {"class": "SphereCollider", "radius": 0.45},
       {"class": "UnitTower", "prefabID": 900, "unitName": "Test Gun", "type": "Turret", "defaultHP": 20,
        "shootPoints": [{"ref": "Gun"}],
        "stats": [
          {"damageMin": 3, "damageMax": 4, "cooldown": 0.4, "range": 4, "hit": 1, "cost": [30, 0],
           "buildDuration": 0.5, "unBuildDuration": 0.5,
           "shootObject": {"resource": "ShootObjects/Effect", "component": "ShootObject"}},
          {"damageMin": 5, "damageMax": 6, "cooldown": 0.35, "range": 4.5, "hit": 1, "cost": [25, 0],
           "buildDuration": 0.5, "unBuildDuration": 0.5,
           "shootObject": {"resource": "ShootObjects/Effect", "component": "ShootObject"}}]}]},
    {"name": "Wall", "active": false, "layer": 29,
     "components": [
       {"class": "SphereCollider", "radius": 0.45},
       {"class": "UnitTower", "prefabID": 901, "unitName": "Test Wall", "type": "Block", "defaultHP": 20,
        "stats": [{"cost": [10, 0], "buildDuration": 0.2, "unBuildDuration": 0.2}]}]},
    {"name": "Runner", "active": false, "layer": 31,
     "components": [{"class": "UnitCreep", "unitName": "Runner", "defaultHP": 8, "moveSpeed": 2,
                     "valueRscMin": [6, 0], "valueRscMax": [7, 0]},
                    {"class": "SphereCollider", "radius": 0.4}]},
    {"name": "Spawner", "components": [{"class": "SpawnManager", "spawnMode": ")" +
         spawnMode + R"(", "allowSkip": true,
      "defaultPath": {"ref": "Road", "component": "PathTD"},
      "waveList": [
        {"duration": 6, "rscGainList": [20, 0], "subWaveList": [{"unit": {"ref": "Runner"}, "count": 3, "interval": 1}]},
        {"duration": 6, "rscGainList": [20, 0], "subWaveList": [{"unit": {"ref": "Runner"}, "count": 4, "interval": 0.8}]},
        {"duration": 6, "subWaveList": [{"unit": {"ref": "Runner"}, "count": 5, "interval": 0.7, "overrideHP": 12}]}
      ]}]}
  ]})";
}

}  // namespace garrison::testing
