/*
 * Owns the store behind Preferences, an in-memory one created on first use.
 */
#include "engine/prefs/preference_store.h"

namespace engine {

namespace {
std::unique_ptr<PreferenceStore>& Installed() {
  static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
  return store;
}
}  // namespace

PreferenceStore& Preferences::Store() { return *Installed(); }

// Destroys the previous store, ending references obtained from Store(); null installs an empty
// in-memory store.
void Preferences::Install(std::unique_ptr<PreferenceStore> store) {
  Installed() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

}  // namespace engine
