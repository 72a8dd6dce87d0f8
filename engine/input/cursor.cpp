/*
 * Holds one process-wide visibility flag, true at start and after each static reset.
 */
#include "engine/input/cursor.h"

#include "engine/core/static_reset.h"

namespace engine {

namespace {
bool visible = true;
StaticReset reset([] { visible = true; });
}  // namespace

bool Cursor::Visible() { return visible; }
void Cursor::SetVisible(bool v) { visible = v; }

}  // namespace engine
