/*
 * Turns a ReplayLog into JSON and back, saves and loads it as a file, and hashes the content a run
 * plays from. WriteReplay sends the log through ReplayToJson and a temporary file; ReadReplay
 * parses the text and hands it to ReplayFromJson, where one Reader fetches the fields and keeps
 * the first error. Both directions spell out the same key names, so a field changed on one side
 * has to change on the other. ContentHash stands apart and feeds file names and bytes to an Fnv1a.
 */
#include "app/replay/replay_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/replay/state_hash.h"
#include "engine/assets/assets.h"

namespace garrison {

namespace fs = std::filesystem;
using engine::Json;
using Type = engine::InputEvent::Type;

namespace {

// Indexed by the numeric value of InputEvent::Type when writing and searched for that index when
// reading, so the names must stand in the enum's order: the name at index 3 comes back as the type
// whose value is 3.
constexpr const char* kTypeNames[] = {"MouseMove", "MouseButton", "MouseWheel", "Key",
                                      "TouchDown", "TouchMove",   "TouchUp",    "TouchCancel"};

Json EventToJson(const engine::InputEvent& e) {
  Json j = {{"type", kTypeNames[static_cast<int>(e.type)]}};
  switch (e.type) {
    case Type::MouseButton:
      j["button"] = e.button;
      j["down"] = e.down;
      break;
    case Type::MouseWheel:
      j["wheel"] = e.wheel;
      break;
    case Type::Key:
      j["key"] = engine::KeyName(e.key);
      j["down"] = e.down;
      break;
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::TouchUp:
    case Type::TouchCancel:
      j["touch"] = e.touch;
      break;
    case Type::MouseMove:
      break;
  }
  // Key and wheel events are written without a position; Reader::Event then leaves e.position as
  // it was.
  if (e.type != Type::Key && e.type != Type::MouseWheel) j["position"] = {e.position.x, e.position.y};
  return j;
}

// Reading stops at the first field that is wrong; `where` is its JSON location.
struct Reader {
  // Empty until something fails; ReplayFromJson tests it to stop its loops and to decide the
  // outcome.
  std::string error;

  // Keeps the first message, so failures that follow from it don't hide the cause. The false is
  // for callers to pass straight on.
  bool Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
    return false;
  }
  template <class T>
  bool Get(const Json& j, const std::string& key, const std::string& where, T& out, bool required = true) {
    // An absent optional field counts as success and leaves `out` untouched, so the caller's
    // default stands; a present one must still convert to T.
    if (!j.is_object() || !j.contains(key)) return required ? Fail(where + "/" + key, "missing") : true;
    try {
      out = j.at(key).get<T>();
    } catch (const Json::exception&) {
      return Fail(where + "/" + key, "has the wrong type");
    }
    return true;
  }

  bool Event(const Json& j, const std::string& where, engine::InputEvent& e) {
    std::string type;
    if (!Get(j, "type", where, type)) return false;
    auto found = std::find(std::begin(kTypeNames), std::end(kTypeNames), type);
    if (found == std::end(kTypeNames)) return Fail(where + "/type", "unknown input event '" + type + "'");
    e.type = static_cast<Type>(found - std::begin(kTypeNames));
    std::vector<float> position;
    if (!Get(j, "position", where, position, false)) return false;
    // An absent position and an empty array both pass; [3] or [1, 2, 3] fails.
    if (!position.empty() && position.size() != 2) return Fail(where + "/position", "expected [x, y]");
    if (position.size() == 2) e.position = {position[0], position[1]};
    std::string key;
    if (!Get(j, "button", where, e.button, false) || !Get(j, "down", where, e.down, false) ||
        !Get(j, "wheel", where, e.wheel, false) || !Get(j, "touch", where, e.touch, false) ||
        !Get(j, "key", where, key, false))
      return false;
    // The lookup sits inside the test and runs for key events alone; Key::None marks a name that
    // was not recognised.
    if (e.type == Type::Key && (e.key = engine::KeyFromName(key.c_str())) == engine::Key::None)
      return Fail(where + "/key", "unknown key '" + key + "'");
    return true;
  }

  bool Hash(const std::string& text, const std::string& where, std::uint64_t& out) {
    // Checked before stoull, which would accept a sign, leading spaces or a 0x prefix, and throws
    // when it finds no digits. Sixteen hex digits fit 64 bits exactly, so the conversion cannot
    // overflow.
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
      return Fail(where, "expected 16 hex digits");
    out = std::stoull(text, nullptr, 16);
    return true;
  }
};

}  // namespace

Json ReplayToJson(const ReplayLog& log) {
  Json start = {{"scene", log.start.scene},
                {"seed", log.start.seed},
                {"screen", {log.start.screenWidth, log.start.screenHeight}},
                {"touch", log.start.touch},
                {"upgrades", log.start.upgrades}};
  if (!log.start.sceneFile.empty()) start["sceneFile"] = log.start.sceneFile;
  // [count, seconds] for each run of equal frame times: a headless run is one entry.
  Json frames = Json::array();
  // i jumps from the start of one run to the next: 0.5, 0.5, 0.25 gives [2, 0.5] and [1, 0.25],
  // which ReplayFromJson expands to three entries again. The comparison is exact, so folding
  // alters no time step.
  for (std::size_t i = 0; i < log.frameTimes.size();) {
    std::size_t j = i;
    while (j < log.frameTimes.size() && log.frameTimes[j] == log.frameTimes[i]) ++j;
    frames.push_back({j - i, log.frameTimes[i]});
    i = j;
  }
  Json input = Json::array();
  for (const ReplayInput& in : log.input) {
    Json e = EventToJson(in.event);
    e["frame"] = in.frame;
    input.push_back(e);
  }
  Json checks = Json::array();
  for (const ReplayCheck& c : log.checks)
    checks.push_back({{"frame", c.frame}, {"wave", c.wave}, {"hash", HashText(c.hash)}});
  Json j = {{"replay", ReplayLog::kFormat},
            {"version", log.version},
            {"content", log.contentHash},
            {"start", start},
            {"frames", frames},
            {"input", input},
            {"checks", checks}};
  // Left out at their defaults; the optional lookups in ReplayFromJson then keep -1, false and the
  // empty result.
  if (log.botFrame >= 0) j["botFrame"] = log.botFrame;
  if (log.botThroughInterface) j["botThroughInterface"] = true;
  if (!log.result.empty()) j["result"] = log.result;
  return j;
}

std::optional<ReplayLog> ReplayFromJson(const Json& j, std::string& error) {
  Reader r;
  ReplayLog log;
  int format = 0;
  if (!j.is_object()) {
    error = "/: expected a replay object";
    return std::nullopt;
  }
  // A missing or mistyped format already has its message from Get, so the comparison runs only on
  // a number that was read.
  if (r.Get(j, "replay", "", format) && format != ReplayLog::kFormat)
    r.Fail("/replay", "format " + std::to_string(format) + " is not one this game reads");
  r.Get(j, "version", "", log.version);
  r.Get(j, "content", "", log.contentHash);
  Json start;
  if (r.Get(j, "start", "", start)) {
    r.Get(start, "scene", "/start", log.start.scene);
    r.Get(start, "sceneFile", "/start", log.start.sceneFile, false);
    r.Get(start, "seed", "/start", log.start.seed);
    std::vector<int> screen;
    if (r.Get(start, "screen", "/start", screen) && (screen.size() != 2 || screen[0] <= 0 || screen[1] <= 0))
      r.Fail("/start/screen", "expected [width, height]");
    // The size is tested again because a wrong one has only been noted as an error so far, and the
    // code runs on.
    if (screen.size() == 2) log.start.screenWidth = screen[0], log.start.screenHeight = screen[1];
    r.Get(start, "touch", "/start", log.start.touch, false);
    r.Get(start, "upgrades", "/start", log.start.upgrades, false);
  }
  Json frames = Json::array(), input = Json::array(), checks = Json::array();
  r.Get(j, "frames", "", frames);
  for (std::size_t i = 0; r.error.empty() && i < frames.size(); ++i) {
    const std::string where = "/frames/" + std::to_string(i);
    const Json& run = frames[i];
    // The array and length tests come first, since the later ones index into the run.
    if (!run.is_array() || run.size() != 2 || !run[0].is_number_unsigned() || !run[1].is_number() ||
        run[1].get<double>() <= 0) {
      r.Fail(where, "expected [frame count, seconds above 0]");
      break;
    }
    log.frameTimes.insert(log.frameTimes.end(), run[0].get<std::size_t>(), run[1].get<double>());
  }
  r.Get(j, "input", "", input, false);
  for (std::size_t i = 0; r.error.empty() && i < input.size(); ++i) {
    const std::string where = "/input/" + std::to_string(i);
    ReplayInput in;
    if (r.Get(input[i], "frame", where, in.frame) && r.Event(input[i], where, in.event))
      log.input.push_back(in);
  }
  r.Get(j, "botFrame", "", log.botFrame, false);
  r.Get(j, "botThroughInterface", "", log.botThroughInterface, false);
  r.Get(j, "checks", "", checks, false);
  for (std::size_t i = 0; r.error.empty() && i < checks.size(); ++i) {
    const std::string where = "/checks/" + std::to_string(i);
    ReplayCheck c;
    std::string hash;
    // Chained so that a check joins the log only once all three fields were read and the hash text
    // was converted.
    if (r.Get(checks[i], "frame", where, c.frame) && r.Get(checks[i], "wave", where, c.wave) &&
        r.Get(checks[i], "hash", where, hash) && r.Hash(hash, where + "/hash", c.hash))
      log.checks.push_back(c);
  }
  r.Get(j, "result", "", log.result, false);
  if (!r.error.empty()) {
    error = r.error;
    return std::nullopt;
  }
  return log;
}

bool WriteReplay(const std::string& file, const ReplayLog& log, std::string& error) {
  // Beside the target, and so in the same folder, which lets the rename replace the old file
  // without copying data.
  const std::string temporary = file + ".part";
  {
    // The block closes the file before the rename below. A failed open is caught by the flush test
    // too, as the stream is then already in a failed state.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << ReplayToJson(log).dump() << '\n';
    // Buffered bytes may fail to reach the disk only at the flush, so success is judged after it.
    if (!out.flush()) {
      error = file + ": cannot be written";
      std::error_code ec;
      fs::remove(temporary, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    // The message is built before remove reuses ec and overwrites the reason.
    error = file + ": cannot be written: " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

std::optional<ReplayLog> ReadReplay(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json json;
  try {
    json = Json::parse(text.str());
  } catch (const Json::exception& e) {
    error = file + ": is not valid JSON: " + e.what();
    return std::nullopt;
  }
  std::string why;
  auto log = ReplayFromJson(json, why);
  // Puts the file before the field, as in "run.json: /start/seed: missing".
  if (!log) error = file + ": " + why;
  return log;
}

std::string ContentHash() {
  const fs::path root = engine::Assets::Root();
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that cannot be opened sets ec, which ends its loop: it adds no files and raises no
  // error.
  for (const char* folder : {"scenes", "resources"}) {
    for (auto it = fs::recursive_directory_iterator(root / folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file()) files.push_back(it->path());
    }
  }
  for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory iteration has no promised order, so without the sort the same content could hash
  // differently.
  std::sort(files.begin(), files.end());
  Fnv1a h;
  for (const fs::path& file : files) {
    const std::string name = file.lexically_relative(root).generic_string();
    // The extra byte is the string's closing zero. It parts name from content: without it, name
    // "ab" with data "c" would hash like name "a" with data "bc".
    h.Add(name.data(), name.size() + 1);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    h.Add(data.data(), data.size());
  }
  return HashText(h.Value());
}

}  // namespace garrison
