#pragma once
// Saves in the browser: the page keeps the data directory in IndexedDB, and this makes every
// commit reach it. SQLite asks for a sync when a commit must be durable; here that sync also
// copies the data directory to IndexedDB (the page coalesces copies already under way), so a
// closed tab loses nothing that was reported saved.

namespace app {

/// Wraps SQLite's default file system so that each sync of a file copies the data directory to
/// the browser's storage. Call once, before the stores open.
void InstallBrowserStorage();

}  // namespace app
