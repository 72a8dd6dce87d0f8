#pragma once
// A scene made by code for the window to show while no level is loaded: terrain, a road, grid
// platforms with towers, creeps walking a loop, a beam, sparks and a small interface. "Showcase Crowd"
// walks 2,000 creeps, to see that they cost a few draw calls, not thousands.

#include <string_view>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/render/render_frame.h"

namespace app {

class ShowcaseScene {
 public:
  /// The showcase scene of that name ("Showcase" or "Showcase Crowd"); false for other names.
  static bool Known(std::string_view name);
  explicit ShowcaseScene(std::string_view name);

  /// Moves everything on by `seconds`; Space pauses, a click adds a spark.
  void Update(double seconds, const engine::InputEvents& input);
  /// Writes the scene's draw list for a screen of `width` × `height` pixels.
  void Fill(engine::RenderFrame& frame, int width, int height) const;
  int CreepCount() const { return creepCount_; }

 private:
  int creepCount_;
  double time_ = 0;
  bool paused_ = false;
  int panelSprite_ = -1;
  std::vector<engine::Vec3> path_;
};

}  // namespace app
