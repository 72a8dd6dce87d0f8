/*
 * Hands out the installed node probe, or a shared flat one while none is installed; the installed
 * pointer is borrowed, and a static reset drops it.
 */
#include "game/waves/node_probe.h"

#include "engine/core/static_reset.h"

namespace game {

namespace {
FlatNodeProbe flatProbe;
NodeProbe* installed = nullptr;
const engine::StaticReset resetProbe([] { installed = nullptr; });
}  // namespace

NodeProbe& NodeProbe::Current() { return installed ? *installed : flatProbe; }

void NodeProbe::Install(NodeProbe* probe) { installed = probe; }

}  // namespace game
