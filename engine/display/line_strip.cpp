/*
 * Stores a strip's points and materials, growing either list on demand when an index lies past its
 * end, and keeps the shared list of active strips. Out-of-range point reads return the origin and
 * negative point writes are ignored.
 */
#include "engine/display/line_strip.h"

#include <algorithm>

#include "engine/core/static_reset.h"

namespace engine {

GARRISON_REGISTER(LineStrip) {
  r.Field("points", &LineStrip::points);
  r.Field("width", &LineStrip::width);
  r.Field("color", &LineStrip::color);
  r.Field("worldSpace", &LineStrip::worldSpace);
  r.Field("materials", &LineStrip::materials);
  r.Op("SetPosition", &LineStrip::SetPosition);
  r.Op("GetPosition", &LineStrip::GetPosition);
  r.Op("SetPositionCount", &LineStrip::SetPositionCount);
  r.Op("PositionCount", &LineStrip::PositionCount);
}

namespace {
ActiveList<LineStrip> active;
StaticReset reset([] { active.Clear(); });
}  // namespace

void LineStrip::SetPosition(int index, Vec3 position) {
  if (index < 0) return;
  // New slots are filled with the given position: with 2 points, setting index 4 puts points 2, 3
  // and 4 all there.
  if (static_cast<int>(points.size()) <= index) points.resize(index + 1, position);
  points[index] = position;
}

Vec3 LineStrip::GetPosition(int index) const {
  if (index < 0 || index >= static_cast<int>(points.size())) return {0, 0, 0};
  return points[index];
}

// Shrinking drops points from the end, and a negative count empties the strip.
void LineStrip::SetPositionCount(int count) { points.resize(std::max(0, count), Vec3(0, 0, 0)); }

Material& LineStrip::GetMaterial(int index) {
  if (index < 0) index = 0;
  // Growing may reallocate the vector, so a reference from an earlier call can dangle afterwards.
  if (static_cast<int>(materials.size()) <= index) materials.resize(index + 1);
  return materials[index];
}

const ActiveList<LineStrip>& LineStrip::Active() { return active; }
void LineStrip::OnActivate() { active.Add(this, activeSlot_); }
void LineStrip::OnDeactivate() { active.Remove(activeSlot_); }

}  // namespace engine
