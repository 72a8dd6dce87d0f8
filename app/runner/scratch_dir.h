#pragma once
// A folder of its own under the system's temporary folder, removed with everything in it when
// the object goes: fresh stores for a replay or a balance run, never the player's own.

#include <string>

namespace garrison {

class ScratchDir {
 public:
  /// Makes "<tmp>/<prefix>XXXXXX"; Path() is empty when that fails.
  explicit ScratchDir(const std::string& prefix);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace garrison
