#pragma once
// What the game relies on in a level and would otherwise only find out in play: a plain waypoint
// on each side of every platform a path crosses, a route across every crossing, a clear reward
// in every wave, a creep template for every sub-wave, the tower types standing, and a main camera
// that shows every platform on a 16:9 screen. Each problem names the level and the field.

#include <string>
#include <vector>

namespace garrison {

/// The level's problems, one line each ("<file>: <Object>#<Component>.<field>: what is wrong");
/// nothing for a sound level or a scene that is no level. The scene file must already load. In
/// the assets' scenes folder only the levels levels.json names count (the rest are fixtures);
/// a scene file from anywhere else is checked when it has a game controller.
std::vector<std::string> CheckLevel(const std::string& sceneFile);

}  // namespace garrison
