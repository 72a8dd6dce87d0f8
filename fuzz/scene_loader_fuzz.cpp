// Feeds arbitrary bytes to the scene loader as a scene file: parse, build, resolve references,
// run the creation hooks and two frames, then tear the world down. Any crash, leak or undefined
// behaviour is a finding; content errors are the expected outcome for most inputs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/harness/test_world.h"
#include "fuzz/fuzz_scratch.h"

namespace fuzzing {

enum class Mode { Idle, Walking, Flying };
GARRISON_ENUM(Mode, Idle, Walking, Flying)

struct Stat {
  GARRISON_RECORD(Stat)
  float cost = 0;
  std::vector<int> levels;
  friend bool operator==(const Stat&, const Stat&) = default;  // lists of records compare their elements
};

GARRISON_REGISTER_RECORD(Stat) {
  r.Field("cost", &Stat::cost);
  r.Field("levels", &Stat::levels);
}

// One field of every kind the loader reads.
class Everything : public engine::Component {
  GARRISON_CLASS(Everything, engine::Component)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  double time = 0;
  std::string label;
  Mode mode = Mode::Idle;
  engine::Vec2 size{0, 0};
  engine::Vec3 offset{0, 0, 0};
  engine::Quat turn = engine::kIdentity;
  engine::Color tint;
  engine::LayerMask mask;
  engine::Sprite icon;
  engine::Sound sound;
  std::vector<Stat> stats;
  std::vector<engine::Vec3> points;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Everything> peer;
  std::vector<engine::Ref<engine::SceneObject>> targets;
  int frames = 0;

  void OnFrame() override { ++frames; }
};

GARRISON_REGISTER(Everything) {
  r.Field("flag", &Everything::flag);
  r.Field("count", &Everything::count);
  r.Field("speed", &Everything::speed);
  r.Field("time", &Everything::time);
  r.Field("label", &Everything::label);
  r.Field("mode", &Everything::mode);
  r.Field("size", &Everything::size);
  r.Field("offset", &Everything::offset);
  r.Field("turn", &Everything::turn);
  r.Field("tint", &Everything::tint);
  r.Field("mask", &Everything::mask);
  r.Field("icon", &Everything::icon);
  r.Field("sound", &Everything::sound);
  r.Field("stats", &Everything::stats);
  r.Field("points", &Everything::points);
  r.Field("target", &Everything::target);
  r.Field("peer", &Everything::peer);
  r.Field("targets", &Everything::targets);
}

namespace fs = std::filesystem;

// A small assets folder: templates that refer to each other, for {"resource": ...} and "template",
// and one that includes itself.
const std::string& Root() {
  static const std::string root = [] {
    const fs::path dir = ScratchDir() / "assets";
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources" / "T");
    std::ofstream(dir / "resources" / "T" / "A.json") << R"({"object": {"name": "A",
      "components": [{"class": "Everything", "peer": {"ref": ".", "component": "Everything"},
                      "target": {"resource": "T/B"}}],
      "children": [{"name": "Child", "components": [{"class": "Everything", "target": {"ref": "."}}]}]}})";
    std::ofstream(dir / "resources" / "T" / "B.json") << R"({"object": {"name": "B",
      "components": [{"class": "Everything", "target": {"resource": "T/A"}}]}})";
    std::ofstream(dir / "resources" / "T" / "Loop.json")
        << R"({"object": {"children": [{"template": "T/Loop"}]}})";
    engine::Assets::SetRoot(dir.string());
    return dir.string();
  }();
  return root;
}

}  // namespace fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& root = fuzzing::Root();
  const std::string file = root + "/scenes/Input.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::TestWorld world;
  if (world.Load("Input")) world.Frames(2);
  return 0;
}
