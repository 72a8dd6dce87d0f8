// Input steps: each turns into raw input events and runs the frames the input takes. A pointer
// is the mouse (with its left, right or middle button) or a finger; fingers and buttons pressed
// by "press" and keys by "keyDown" stay down through later steps until released.

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenario/scenario_session.h"
#include "app/scenario/value_match.h"

namespace garrison {

using engine::InputEvent;
using engine::Json;
using engine::Vec2;

namespace {

// The button a step names ("left", "right", "middle" or 0-2); -1 when it names none that exists.
int ButtonOf(const Json& step) {
  // A step without "button" means the left one, so a plain tap or drag is a left-button action.
  if (!step.contains("button")) return 0;
  const Json& b = step["button"];
  // An integer outside 0-2 matches none of the names below either and ends as -1.
  if (b.is_number_integer() && b.get<int>() >= 0 && b.get<int>() < 3) return b.get<int>();
  if (b == "left") return 0;
  if (b == "right") return 1;
  if (b == "middle") return 2;
  return -1;
}

// Indexes the table directly, so the button must be 0-2; PointerOf turns away ButtonOf's -1 before
// a pointer gets this far.
const char* ButtonName(int button) {
  static const char* const names[] = {"left", "right", "middle"};
  return names[button];
}

}  // namespace

// On failure `out` is left as it was and `why` says what is wrong, so callers can pass `why`
// straight to their failure result.
bool ScenarioSession::InputPoint(const Json& spec, Vec2& out, std::string& why) const {
  if (spec.is_object() && spec.contains("screen") && spec["screen"].is_array() &&
      spec["screen"].size() == 2 && spec["screen"][0].is_number() && spec["screen"][1].is_number()) {
    out = {spec["screen"][0].get<float>(), spec["screen"][1].get<float>()};
    return true;
  }
  if (spec.is_object() && spec.contains("world") && spec["world"].is_array() && spec["world"].size() == 3) {
    engine::Vec3 world{spec["world"][0].get<float>(), spec["world"][1].get<float>(),
                       spec["world"][2].get<float>()};
    // A hook that is not installed and a hook that finds no screen point both end in the same
    // failure below.
    auto screen = InputHooks().worldToScreen ? InputHooks().worldToScreen(world, screen_) : std::nullopt;
    if (!screen) {
      why = "a world point needs a main camera to project through";
      return false;
    }
    out = *screen;
    return true;
  }
  why = "expected {\"screen\": [x, y]} or {\"world\": [x, y, z]}";
  return false;
}

bool ScenarioSession::PointerOf(const Json& step, Pointer& out, std::string& why) const {
  // Either key selects a finger: "touch": true alone means finger 0, and "finger": 2 needs no
  // "touch" beside it.
  const bool touch = step.value("touch", false) || step.contains("finger");
  if (touch && step.contains("button")) {
    why = "a finger has no button: say \"button\" or \"finger\"";
    return false;
  }
  if (touch) {
    const Json finger = step.value("finger", Json(0));
    if (!finger.is_number_integer() || finger.get<int>() < 0) {
      why = "'finger' must be a whole number from 0";
      return false;
    }
    out = {true, finger.get<int>()};
    return true;
  }
  // ButtonOf's -1 travels in the id just far enough to be rejected on the next line.
  out = {false, ButtonOf(step)};
  if (out.id < 0) {
    why = "'button' must be \"left\", \"right\" or \"middle\"";
    return false;
  }
  return true;
}

std::string ScenarioSession::PointerName(const Pointer& p) {
  return p.finger ? "finger " + std::to_string(p.id) : std::string("the ") + ButtonName(p.id) + " button";
}

// A finger is down while it has an entry in fingersDown_, a button while its flag is set;
// PointerPress keeps both up to date.
bool ScenarioSession::IsDown(const Pointer& p) const {
  return p.finger ? fingersDown_.count(p.id) > 0 : buttonsDown_[p.id];
}

// Stores the new position as well as sending it, so a later step starts from where this one ended.
// For a finger the store would also create an entry and so mark it as down; callers therefore move
// only fingers that are already pressed.
void ScenarioSession::PointerMove(const Pointer& p, Vec2 at) {
  InputEvent e;
  e.position = at;
  if (p.finger) {
    e.type = InputEvent::Type::TouchMove;
    e.touch = p.id;
    fingersDown_[p.id] = at;
  } else {
    e.type = InputEvent::Type::MouseMove;
    mouse_ = at;
  }
  input_.Send(e);
}

void ScenarioSession::PointerPress(const Pointer& p, bool down, Vec2 at) {
  InputEvent e;
  e.position = at;
  if (p.finger) {
    e.type = down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp;
    e.touch = p.id;
    if (down) {
      fingersDown_[p.id] = at;
    } else {
      // Dropping the entry is what makes the finger count as lifted, and its last position goes
      // with it.
      fingersDown_.erase(p.id);
    }
  } else {
    // The mouse goes there first, so the button acts where the step says.
    if (down) PointerMove(p, at);
    e.type = InputEvent::Type::MouseButton;
    e.button = p.id;
    e.down = down;
    // Lifting a button does not touch mouse_, so a caller that wants the release elsewhere has to
    // move the pointer first.
    buttonsDown_[p.id] = down;
  }
  input_.Send(e);
}

// A finger that is not down has no position and gives 0,0; the release and move steps check IsDown
// before relying on this.
Vec2 ScenarioSession::PointerAt(const Pointer& p) const {
  if (p.finger) {
    auto it = fingersDown_.find(p.id);
    return it == fingersDown_.end() ? Vec2{0, 0} : it->second;
  }
  return mouse_;
}

// Unlike pointers, keys have no record of being down here, so a repeated keyDown or a keyUp
// without a press is sent as it stands.
void ScenarioSession::KeyEvent(engine::Key key, bool down) {
  InputEvent e;
  e.type = InputEvent::Type::Key;
  e.key = key;
  e.down = down;
  input_.Send(e);
}

// Runs one step from validation to its last frame. Events are sent between calls to Frame, so
// those sent before the same call share a frame, and presses and releases are kept in different
// frames. The points, pointer and key of a step are checked before its first event, so a step that
// fails leaves nothing half pressed.
ScenarioSession::StepResult ScenarioSession::Input(const Json& step, const std::string& kind) {
  std::string why;
  auto fail = [&](std::string what) { return StepResult{false, false, std::move(what)}; };
  // Zero or negative counts become 1, which keeps the frame loops and the divisions by the count
  // valid.
  auto frames = [&](const char* key, int fallback) { return std::max(1, step.value(key, fallback)); };

  if (kind == "key" || kind == "hold" || kind == "keyDown" || kind == "keyUp") {
    const Json& name = step[kind];
    if (!name.is_string()) return fail("'" + kind + "' needs a key name");
    engine::Key key = ScenarioKeyFromName(name.get<std::string>());
    if (key == engine::Key::None) return fail("unknown key '" + name.get<std::string>() + "'");
    if (kind != "keyUp") KeyEvent(key, true);
    if (kind == "keyDown" || kind == "keyUp") {
      if (kind == "keyUp") KeyEvent(key, false);
      Frame();
    } else {
      // "hold" with "frames": 5 runs five frames with the key down, then one more after the
      // release, six in all. A plain "key" is down for a single frame and does not read "frames".
      for (int i = 0, n = kind == "hold" ? frames("frames", 1) : 1; i < n; ++i) Frame();
      KeyEvent(key, false);
      Frame();
    }
  } else if (kind == "wheel") {
    if (!step["wheel"].is_number())
      return fail("'wheel' needs a number of notches (positive away from the player)");
    // With "at" the mouse moves there first; without it the wheel turns wherever the mouse was
    // left.
    if (step.contains("at")) {
      Vec2 at;
      if (!InputPoint(step["at"], at, why)) return fail(why);
      PointerMove({false, 0}, at);
    }
    InputEvent e;
    e.type = InputEvent::Type::MouseWheel;
    e.position = mouse_;
    e.wheel = step["wheel"].get<float>();
    input_.Send(e);
    Frame();
  } else if (kind == "fingers" || kind == "pinch") {
    // Several fingers land together, move together and lift together.
    std::vector<Vec2> from, to;
    if (kind == "pinch") {
      const Json& p = step["pinch"];
      Vec2 at;
      if (!p.is_object() || !p.contains("at") || !p["from"].is_number() || !p["to"].is_number())
        return fail("'pinch' needs {\"at\": point, \"from\": distance, \"to\": distance}");
      if (!InputPoint(p["at"], at, why)) return fail(why);
      // The distances are split evenly about the centre: at 400,300 with "from" 200 and "to" 100,
      // the fingers start at x 300 and 500 and end at x 350 and 450.
      const float a = p["from"].get<float>() / 2, b = p["to"].get<float>() / 2;
      from = {at - Vec2{a, 0}, at + Vec2{a, 0}};
      to = {at - Vec2{b, 0}, at + Vec2{b, 0}};
    } else {
      const Json& list = step["fingers"];
      if (!list.is_array() || list.empty())
        return fail("'fingers' needs a list of {\"from\": point, \"to\": point}");
      for (const Json& f : list) {
        Vec2 a, b;
        if (!f.is_object() || !f.contains("from")) return fail("each finger needs \"from\" (and \"to\")");
        if (!InputPoint(f["from"], a, why) || (f.contains("to") && !InputPoint(f["to"], b, why)))
          return fail(why);
        from.push_back(a);
        // A finger without "to" stays where it landed while the others move.
        to.push_back(f.contains("to") ? b : a);
      }
    }
    std::vector<Pointer> fingers;
    // Takes the lowest ids that are not in use, so a finger held by an earlier "press" is left
    // alone. With finger 0 down, a pinch uses 1 and 2.
    for (int id = 0; fingers.size() < from.size(); ++id) {
      if (!fingersDown_.count(id)) fingers.push_back({true, id});
    }
    // A pinch has its "frames" inside its own object; "fingers" is a list, so its "frames" sits
    // beside it in the step.
    const Json& options = kind == "pinch" ? step["pinch"] : step;
    const int n = std::max(1, options.value("frames", 10));
    // All presses go out before the one Frame call, which makes the fingers land in the same
    // frame; the moves and lifts below are grouped the same way.
    for (std::size_t f = 0; f < fingers.size(); ++f) PointerPress(fingers[f], true, from[f]);
    Frame();
    for (int i = 1; i <= n; ++i) {
      // Runs from 1/n up to 1, so the last move ends at the target. With the default of 10 the
      // gesture takes twelve frames: one to land, ten to move and one to lift.
      const float t = static_cast<float>(i) / static_cast<float>(n);
      for (std::size_t f = 0; f < fingers.size(); ++f)
        PointerMove(fingers[f], from[f] + (to[f] - from[f]) * t);
      Frame();
    }
    for (std::size_t f = 0; f < fingers.size(); ++f) PointerPress(fingers[f], false, to[f]);
    Frame();
  } else {
    Pointer pointer;
    if (!PointerOf(step, pointer, why)) return fail(why);
    if (kind == "tap" || kind == "click") {
      Vec2 at;
      if (kind == "tap") {
        if (!InputPoint(step["tap"], at, why)) return fail(why);
      } else {
        if (!step["click"].is_string()) return fail("'click' needs an interface object path");
        // The hook explains its own failure in `why`; an empty `why` is left for the case where no
        // hook is installed.
        auto centre =
            InputHooks().interfaceCentre ? InputHooks().interfaceCentre(step["click"], why) : std::nullopt;
        if (!centre)
          return fail(why.empty() ? "clicking needs the canvas interface, which this build lacks" : why);
        at = *centre;
      }
      // Refused because the release at the end of the tap would also lift the pointer an earlier
      // step is holding.
      if (IsDown(pointer)) return fail(PointerName(pointer) + " is already down");
      PointerPress(pointer, true, at);
      Frame();
      PointerPress(pointer, false, at);
      Frame();
    } else if (kind == "drag") {
      const Json& d = step["drag"];
      Vec2 from, to;
      if (!d.is_object() || !d.contains("from") || !d.contains("to")) return fail("'drag' needs from and to");
      if (!InputPoint(d["from"], from, why) || !InputPoint(d["to"], to, why)) return fail(why);
      if (IsDown(pointer)) return fail(PointerName(pointer) + " is already down");
      const int n = std::max(1, d.value("frames", 10));
      PointerPress(pointer, true, from);
      Frame();
      for (int i = 1; i <= n; ++i) {
        // Ten frames from x 0 to x 100 give 10, 20 and so on up to 100. The press and the release
        // take a frame each besides these.
        PointerMove(pointer, from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
        Frame();
      }
      PointerPress(pointer, false, to);
      Frame();
    } else if (kind == "press") {
      Vec2 at;
      if (!InputPoint(step["press"], at, why)) return fail(why);
      if (IsDown(pointer)) return fail(PointerName(pointer) + " is already down");
      PointerPress(pointer, true, at);
      Frame();
    } else if (kind == "release") {
      if (!IsDown(pointer)) return fail(PointerName(pointer) + " is not down");
      // Without a point, as in "release": true, the pointer lifts where it is.
      Vec2 at = PointerAt(pointer);
      if (step["release"].is_object() && !InputPoint(step["release"], at, why)) return fail(why);
      // The move is sent before the release because lifting a mouse button does not carry the
      // mouse along.
      if (at != PointerAt(pointer)) PointerMove(pointer, at);
      PointerPress(pointer, false, at);
      Frame();
    } else {  // move
      Vec2 to;
      if (!InputPoint(step["move"], to, why)) return fail(why);
      // The mouse can move with no button pressed; a finger exists only while it touches.
      if (pointer.finger && !IsDown(pointer)) return fail(PointerName(pointer) + " is not down");
      // Taken once before the loop, since PointerMove updates the stored position; reading it
      // again in the loop would make the steps compound.
      const Vec2 from = PointerAt(pointer);
      for (int i = 1, n = frames("frames", 1); i <= n; ++i) {
        PointerMove(pointer, from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
        Frame();
      }
    }
  }
  // Set after the step's frames, so whatever raises_ gained during them lies before the mark. A
  // step that failed has returned earlier and leaves the mark where it was.
  lastWaitEnd_ = raises_.size();
  // This result sets the second flag, which tells running out of frames apart from the failures
  // made by `fail`.
  if (limitHit_)
    return {false, true, "the scenario ran past " + std::to_string(kScenarioFrameLimit) + " frames"};
  return {};
}

}  // namespace garrison
