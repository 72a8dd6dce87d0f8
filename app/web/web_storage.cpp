/*
 * Puts a thin layer over SQLite's default file system that saves the data directory to the browser
 * after a successful sync or delete. InstallBrowserStorage registers a copy of the default VFS
 * with its own Open and Delete; Open gives SQLite a File whose method table forwards calls to the
 * base file stored behind it. The base pointer is shared by all of this and must be set before a
 * file is opened.
 */
#include "app/web/web_storage.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <cstring>

namespace app {

namespace {

// Defined by the page (pre.js): copies the data directory to IndexedDB.
EM_JS(void, PersistDataDirectory, (), { Module.garrisonPersist(); });

sqlite3_vfs* base = nullptr;  // the file system SQLite had
sqlite3_vfs syncing;          // the same, with its files wrapped

// An open file: our methods first (SQLite reads them from the start), the base file after.
struct alignas(8) File {
  sqlite3_file self;
  // The base file begins right after this struct, in space that szOsFile reserves. The alignment
  // of File makes its size a multiple of 8, so the base file starts on an 8-byte boundary whenever
  // this one does.
  sqlite3_file* Base() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods* BaseMethods(sqlite3_file* f) { return Of(f)->Base()->pMethods; }

int Close(sqlite3_file* f) { return BaseMethods(f)->xClose(Of(f)->Base()); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return BaseMethods(f)->xRead(Of(f)->Base(), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  return BaseMethods(f)->xWrite(Of(f)->Base(), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return BaseMethods(f)->xTruncate(Of(f)->Base(), size); }
int Sync(sqlite3_file* f, int flags) {
  const int code = BaseMethods(f)->xSync(Of(f)->Base(), flags);
  // A failed sync starts no copy. The copy returns no result, so the code tells SQLite about the
  // base sync alone.
  if (code == SQLITE_OK) PersistDataDirectory();
  return code;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return BaseMethods(f)->xFileSize(Of(f)->Base(), size); }
int Lock(sqlite3_file* f, int level) { return BaseMethods(f)->xLock(Of(f)->Base(), level); }
int Unlock(sqlite3_file* f, int level) { return BaseMethods(f)->xUnlock(Of(f)->Base(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return BaseMethods(f)->xCheckReservedLock(Of(f)->Base(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return BaseMethods(f)->xFileControl(Of(f)->Base(), op, arg);
}
int SectorSize(sqlite3_file* f) { return BaseMethods(f)->xSectorSize(Of(f)->Base()); }
int DeviceCharacteristics(sqlite3_file* f) { return BaseMethods(f)->xDeviceCharacteristics(Of(f)->Base()); }

// Version 1 of the methods: no shared memory or memory mapping, which this file system lacks
// (the database keeps its write-ahead index in the heap).
constexpr sqlite3_io_methods kMethods = {1,
                                         Close,
                                         Read,
                                         Write,
                                         Truncate,
                                         Sync,
                                         FileSize,
                                         Lock,
                                         Unlock,
                                         CheckReservedLock,
                                         FileControl,
                                         SectorSize,
                                         DeviceCharacteristics,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = Of(f);
  // SQLite calls xClose only when pMethods is set, so it stays null until the base file is open
  // and has methods to forward to.
  file->self.pMethods = nullptr;
  const int code = base->xOpen(base, name, file->Base(), flags, outFlags);
  if (code == SQLITE_OK && file->Base()->pMethods) file->self.pMethods = &kMethods;
  return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDirectory) {
  const int code = base->xDelete(base, name, syncDirectory);
  // A journal deleted at commit ends that commit.
  if (code == SQLITE_OK) PersistDataDirectory();
  return code;
}

}  // namespace

void InstallBrowserStorage() {
  // A second call stops here; wrapping again would make the copy its own base, and Open would call
  // itself without end.
  if (base) return;
  base = sqlite3_vfs_find(nullptr);
  if (!base) return;
  syncing = *base;
  syncing.zName = "garrison-browser";
  // SQLite allocates this many bytes for an open file: the wrapper, then what the base file system
  // needs.
  syncing.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
  syncing.xOpen = Open;
  syncing.xDelete = Delete;
  syncing.pAppData = nullptr;
  // The 1 makes this the default, so databases opened without naming a VFS go through it.
  sqlite3_vfs_register(&syncing, 1);
}

}  // namespace app
