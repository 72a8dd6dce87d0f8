#pragma once
// The input of one frame. Backends (the window, scenario and script steps) queue raw events at
// any time; at the start of each frame the input system turns everything queued since the last
// frame into that frame's snapshot, which then stays the same for the whole frame.
//
// Touches: a new finger takes the lowest finger id >= 0 not used by a listed touch. Began lasts
// exactly one frame; a touch that ends or is cancelled is still listed, with phase Ended or
// Canceled, in its last frame. A press and release that arrive between the same two frames are
// spread over two frames (down in the first, up in the next), so no tap is ever lost.

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_events.h"
#include "engine/math/types.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame. Positions are pixels, origin bottom-left, y up.
struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};  // since the previous frame; zero in the frame it began
  TouchPhase phase = TouchPhase::Began;
};

/// The one pointer game code follows: mouse button 0, or in touch mode finger 0.
struct PrimaryPointerState {
  int pointerId = -1;  // -1 for the mouse, 0 for finger 0
  Vec2 position{0, 0};
  bool down = false;  // went down this frame
  bool held = false;  // down now (including the frame it went down)
  bool up = false;    // went up (or was cancelled) this frame
};

/// Builds the per-frame snapshot; one per world.
class InputSystem : public WorldSystem {
 public:
  static constexpr int kMouseButtons = 3;
  /// The backend identity the mouse uses while it acts as a finger.
  static constexpr std::int64_t kMouseTouchId = std::numeric_limits<std::int64_t>::min();

  void BeginFrame() override;
  void Queue(const InputEvent& event) { pending_.push_back(event); }

  /// Called after each snapshot is made, before any component's hooks of that frame (the
  /// interface's pointer events are dispatched from here). Returns an id for removal.
  int AddSnapshotListener(std::function<void()> listener);
  void RemoveSnapshotListener(int id);

  // The snapshot.
  const std::vector<Touch>& Touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;
  Vec2 MousePosition() const { return mouse_; }
  Vec2 MouseDelta() const { return mouse_ - mousePrevious_; }
  float Wheel() const { return wheel_; }
  bool Button(int b) const { return Valid(b) && buttonHeld_[b]; }
  bool ButtonDown(int b) const { return Valid(b) && buttonDown_[b]; }
  bool ButtonUp(int b) const { return Valid(b) && buttonUp_[b]; }
  bool KeyHeld(Key k) const { return keyHeld_[Index(k)]; }
  bool KeyDown(Key k) const { return keyDown_[Index(k)]; }
  bool KeyUp(Key k) const { return keyUp_[Index(k)]; }
  const PrimaryPointerState& Primary() const { return primary_; }
  /// Whether any mouse event has arrived (a phone has no mouse to hover anything).
  bool MouseSeen() const { return mouseSeen_; }

  // Settings of this world's input.
  bool touchMode = false;         // the primary pointer follows finger 0
  bool mouseAsTouch = false;      // mouse button 0 presses finger 0 instead of the mouse button
  float mouseSensitivity = 0.1f;  // "Mouse X"/"Mouse Y" per pixel of movement
  float wheelScale = 0.1f;        // "Mouse ScrollWheel" per wheel notch
  std::set<std::string, std::less<>> warnedAxes;  // unknown axis names, warned about once

 private:
  struct TouchSlot {
    std::int64_t backendId = 0;
    Touch touch;
    Vec2 frameStart{0, 0};
  };

  static bool Valid(int b) { return b >= 0 && b < kMouseButtons; }
  static std::size_t Index(Key k) {
    auto i = static_cast<std::size_t>(k);
    return i < static_cast<std::size_t>(Key::Count) ? i : 0;
  }
  void StartFrame();
  bool Apply(const InputEvent& event);
  bool ApplyTouch(InputEvent::Type type, std::int64_t backendId, Vec2 position);
  bool ApplyButton(int button, bool down);
  bool ApplyKey(Key key, bool down);
  TouchSlot* FindSlot(std::int64_t backendId);
  int LowestFreeFinger() const;
  void FinishFrame();

  std::vector<InputEvent> pending_, carried_, batch_;
  std::vector<TouchSlot> slots_;
  std::vector<Touch> touches_;
  Vec2 mouse_{0, 0}, mousePrevious_{0, 0};
  Vec2 primaryLast_{0, 0};
  float wheel_ = 0;
  bool mouseSeen_ = false;
  bool buttonHeld_[kMouseButtons] = {}, buttonDown_[kMouseButtons] = {}, buttonUp_[kMouseButtons] = {};
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  bool keyHeld_[kKeys] = {}, keyDown_[kKeys] = {}, keyUp_[kKeys] = {};
  PrimaryPointerState primary_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
};

/// Game code's view of the current world's input. Without a world every query answers neutrally.
class Input {
 public:
  /// Queues raw events for the next frame's snapshot.
  static void Queue(const InputEvent& event);
  static void Queue(const InputEvents& events);

  static int TouchCount();
  /// The i-th touch of this frame, in finger id order.
  static Touch GetTouch(int index);
  /// The position of that finger this frame, or (0, -50) when no such finger is listed.
  static Vec2 TouchPositionOrAbsent(int fingerId);
  static constexpr Vec2 kAbsentTouch{0, -50};

  static Vec2 MousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  /// "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up): -1, 0 or 1. "Mouse X" and
  /// "Mouse Y": this frame's mouse movement in pixels times the mouse sensitivity (0.1 by default,
  /// so 10 pixels read 1). "Mouse ScrollWheel": wheel notches this frame times the wheel scale
  /// (0.1 by default), positive away from the player. Unknown names read 0.
  static float GetAxis(std::string_view name);
  /// The same values: there is no smoothing.
  static float GetAxisRaw(std::string_view name);
  /// True while any key of the axis "Horizontal" or "Vertical" is held.
  static bool GetButton(std::string_view axisName);

  /// Mouse button 0 and the mouse position, or finger 0 in touch mode (or with the mouse as a finger).
  static PrimaryPointerState PrimaryPointer();

  static void SetTouchMode(bool on);
  static bool TouchMode();
  /// The mouse's button 0 presses and drags finger 0 (playing as on a phone from a desktop).
  static void SetMouseAsTouch(bool on);
  static bool MouseAsTouch();
  static void SetMouseSensitivity(float perPixel);
};

}  // namespace engine
