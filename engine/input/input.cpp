/*
 * Turns queued input events into one steady snapshot per frame. Queued events wait until
 * BeginFrame, which clears the last frame's edges, applies the events in order, builds the touch
 * list and primary pointer, and then calls the listeners. An event that would hide an edge from
 * this frame is held back with everything behind it. The static Input functions forward to the
 * current world's InputSystem and return neutral values when there is no world.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

// Clears what lasts a single frame: wheel, down and up edges, ended touches. Held buttons and keys
// carry on.
void InputSystem::StartFrame() {
  // Touches that ended last frame leave the list now, freeing their finger ids.
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                              [](const TouchSlot& s) {
                                return s.touch.phase == TouchPhase::Ended ||
                                       s.touch.phase == TouchPhase::Canceled;
                              }),
               slots_.end());
  for (TouchSlot& s : slots_) {
    // Only a starting guess; FinishFrame changes it to Moved if the position differs from
    // frameStart.
    s.touch.phase = TouchPhase::Stationary;
    s.frameStart = s.touch.position;
  }
  mousePrevious_ = mouse_;
  wheel_ = 0;
  std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
  std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
  std::fill(std::begin(keyDown_), std::end(keyDown_), false);
  std::fill(std::begin(keyUp_), std::end(keyUp_), false);
}

// Must run once per frame before game code reads input. If a press and release of one key arrive
// together, this frame shows the press and the next shows the release, so a quick tap isn't lost.
void InputSystem::BeginFrame() {
  StartFrame();
  // Events held back from the last frame come first, then everything queued since.
  batch_.clear();
  batch_.insert(batch_.end(), carried_.begin(), carried_.end());
  batch_.insert(batch_.end(), pending_.begin(), pending_.end());
  carried_.clear();
  pending_.clear();
  for (std::size_t i = 0; i < batch_.size(); ++i) {
    if (!Apply(batch_[i])) {
      // This event would undo something that happened this frame (a release of a press that
      // began this frame): it and everything after it wait for the next frame, in order.
      carried_.assign(batch_.begin() + static_cast<std::ptrdiff_t>(i), batch_.end());
      // Stopping here, rather than skipping the one event, keeps later events from overtaking it.
      break;
    }
  }
  // The snapshot is complete before listeners run, so they read this frame's state.
  FinishFrame();
  // A listener removed while the listeners run is only marked (id 0), so none is destroyed
  // mid-call; the marked ones go before the next run.
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return l.first == 0; }),
                   listeners_.end());
  // Listeners added meanwhile start next frame; each runs from a copy, as adding may move them.
  std::size_t count = listeners_.size();
  // The count is taken beforehand, so a listener that adds another doesn't extend this loop.
  for (std::size_t i = 0; i < count; ++i) {
    if (listeners_[i].first == 0) continue;
    std::function<void()> listener = listeners_[i].second;
    listener();
  }
}

// Returns false when the event must wait. It is then applied again next frame, so a refusal must
// leave touches, buttons and pointer position as they were.
bool InputSystem::Apply(const InputEvent& e) {
  using Type = InputEvent::Type;
  if (e.type == Type::MouseMove || e.type == Type::MouseButton || e.type == Type::MouseWheel)
    mouseSeen_ = true;
  switch (e.type) {
    case Type::MouseMove:
      // The mouse has a finger only while pressed; without one a move just updates the pointer.
      if (mouseAsTouch && FindSlot(kMouseTouchId)) {
        if (!ApplyTouch(Type::TouchMove, kMouseTouchId, e.position)) return false;
      }
      mouse_ = e.position;
      return true;
    case Type::MouseButton:
      // A mouse finger pressed before the mouse stopped acting as one still ends on release.
      if (e.button == 0 && (mouseAsTouch || (!e.down && FindSlot(kMouseTouchId)))) {
        // The touch takes the position of the last applied move, not the one in the button event.
        return ApplyTouch(e.down ? Type::TouchDown : Type::TouchUp, kMouseTouchId, mouse_);
      }
      return ApplyButton(e.button, e.down);
    case Type::MouseWheel:
      // Several wheel events in one frame add up.
      wheel_ += e.wheel;
      return true;
    case Type::Key:
      return ApplyKey(e.key, e.down);
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::TouchUp:
    case Type::TouchCancel:
      return ApplyTouch(e.type, e.touch, e.position);
  }
  return true;
}

// Moves one finger through Began, Stationary or Moved, then Ended or Canceled. Began and the two
// end phases each last a whole frame, and an event that would cut one short is refused.
bool InputSystem::ApplyTouch(InputEvent::Type type, std::int64_t backendId, Vec2 position) {
  using Type = InputEvent::Type;
  TouchSlot* slot = FindSlot(backendId);
  bool ended = slot && (slot->touch.phase == TouchPhase::Ended || slot->touch.phase == TouchPhase::Canceled);
  switch (type) {
    case Type::TouchDown:
      if (ended) return false;  // the same finger again: a new touch, next frame
      if (slot) {
        slot->touch.position = position;  // a repeated press moves it
        return true;
      }
      {
        TouchSlot fresh;
        fresh.backendId = backendId;
        // Backend ids can be any number; game code sees small ones that are used again once a
        // finger has left.
        fresh.touch.fingerId = LowestFreeFinger();
        fresh.touch.position = position;
        fresh.touch.phase = TouchPhase::Began;
        fresh.frameStart = position;
        slots_.push_back(fresh);
      }
      return true;
    case Type::TouchMove:
      if (!slot) return true;
      // The finger has already ended this frame, so its final position stays and the move waits.
      if (ended) return false;
      slot->touch.position = position;
      return true;
    case Type::TouchUp:
    case Type::TouchCancel:
      // A release for an unknown or already ended finger is consumed, as there is nothing left to
      // end.
      if (!slot || ended) return true;
      if (slot->touch.phase == TouchPhase::Began) return false;  // Began keeps its whole frame
      slot->touch.position = position;
      slot->touch.phase = type == Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    default:
      return true;
  }
}

// Down and up edges can't both be set in one frame: a release after a press waits, and so does a
// press after a release. A repeated press or a stray release changes nothing, and an invalid
// button is swallowed.
bool InputSystem::ApplyButton(int button, bool down) {
  if (!Valid(button)) return true;
  if (down) {
    if (buttonUp_[button]) return false;
    if (!buttonHeld_[button]) buttonHeld_[button] = buttonDown_[button] = true;
  } else {
    if (buttonDown_[button]) return false;
    if (buttonHeld_[button]) {
      buttonHeld_[button] = false;
      buttonUp_[button] = true;
    }
  }
  return true;
}

// Same rules as ApplyButton. Index 0 is not treated as a key, and such events are consumed.
bool InputSystem::ApplyKey(Key key, bool down) {
  std::size_t k = Index(key);
  if (k == 0) return true;
  if (down) {
    if (keyUp_[k]) return false;
    if (!keyHeld_[k]) keyHeld_[k] = keyDown_[k] = true;  // key repeat is not a new press
  } else {
    if (keyDown_[k]) return false;
    if (keyHeld_[k]) {
      keyHeld_[k] = false;
      keyUp_[k] = true;
    }
  }
  return true;
}

// The pointer refers into slots_, so it must not be kept across an insertion or removal.
InputSystem::TouchSlot* InputSystem::FindSlot(std::int64_t backendId) {
  for (TouchSlot& s : slots_) {
    if (s.backendId == backendId) return &s;
  }
  return nullptr;
}

// With ids 0 and 2 in use this returns 1. It ends because only finitely many slots exist.
int InputSystem::LowestFreeFinger() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(slots_.begin(), slots_.end(),
                            [id](const TouchSlot& s) { return s.touch.fingerId == id; });
    if (!used) return id;
  }
}

// Builds what game code reads from the working slots: touches with their movement, then the
// primary pointer.
void InputSystem::FinishFrame() {
  touches_.clear();
  for (TouchSlot& s : slots_) {
    Touch& t = s.touch;
    if (t.phase == TouchPhase::Began) {
      // A touch that begins and moves in the same frame reports its latest position but no
      // movement.
      t.deltaPosition = {0, 0};
    } else {
      t.deltaPosition = t.position - s.frameStart;
      // Compares only the frame's start and end, so a finger that moves away and back still counts
      // as Stationary.
      if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2(0, 0)) t.phase = TouchPhase::Moved;
    }
    touches_.push_back(t);
  }
  // Slots are in order of arrival; sorting makes the index order follow finger ids.
  std::sort(touches_.begin(), touches_.end(),
            [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });

  PrimaryPointerState p;
  if (touchMode || mouseAsTouch) {
    p.pointerId = 0;
    // With no finger down, the pointer stays where it last was instead of jumping to the origin.
    p.position = primaryLast_;
    if (const Touch* t = FindTouch(0)) {
      p.position = t->position;
      p.down = t->phase == TouchPhase::Began;
      p.up = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
      // In the frame a touch ends, `up` is true and `held` already false.
      p.held = !p.up;
    }
  } else {
    p.pointerId = -1;
    p.position = mouse_;
    p.down = buttonDown_[0];
    p.held = buttonHeld_[0];
    p.up = buttonUp_[0];
  }
  primaryLast_ = p.position;
  primary_ = p;
}

// Searches the finished snapshot by finger id, while FindSlot searches the working slots by
// backend id.
const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

// The returned id is what RemoveSnapshotListener needs; 0 marks a removed entry.
int InputSystem::AddSnapshotListener(std::function<void()> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void InputSystem::RemoveSnapshotListener(int id) {
  for (auto& l : listeners_) {
    if (l.first == id) l.first = 0;
  }
}

namespace {

// Looked up on each call, since the current world can change or be absent.
InputSystem* System() { return World::HasCurrent() ? &World::Current().System<InputSystem>() : nullptr; }

bool Held(const InputSystem& s, Key a, Key b) { return s.KeyHeld(a) || s.KeyHeld(b); }

}  // namespace

void Input::Queue(const InputEvent& event) {
  if (InputSystem* s = System()) {
    s->Queue(event);
  } else {
    Log::Warning("Input event dropped: there is no world");
  }
}

void Input::Queue(const InputEvents& events) {
  for (const InputEvent& e : events) Queue(e);
}

int Input::TouchCount() {
  InputSystem* s = System();
  return s ? static_cast<int>(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  InputSystem* s = System();
  if (!s || index < 0 || index >= static_cast<int>(s->Touches().size())) {
    // Without a world TouchCount is 0, so any index ends here and a default Touch is returned.
    Log::Error("Input::GetTouch(" + std::to_string(index) + "): there are only " +
               std::to_string(TouchCount()) + " touches");
    return {};
  }
  return s->Touches()[static_cast<std::size_t>(index)];
}

Vec2 Input::TouchPositionOrAbsent(int fingerId) {
  InputSystem* s = System();
  const Touch* t = s ? s->FindTouch(fingerId) : nullptr;
  // kAbsentTouch lets callers poll a finger without checking first whether it is down.
  return t ? t->position : kAbsentTouch;
}

Vec2 Input::MousePosition() {
  InputSystem* s = System();
  return s ? s->MousePosition() : Vec2(0, 0);
}
bool Input::GetMouseButton(int b) { return System() && System()->Button(b); }
bool Input::GetMouseButtonDown(int b) { return System() && System()->ButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return System() && System()->ButtonUp(b); }
bool Input::GetKey(Key k) { return System() && System()->KeyHeld(k); }
bool Input::GetKeyDown(Key k) { return System() && System()->KeyDown(k); }
bool Input::GetKeyUp(Key k) { return System() && System()->KeyUp(k); }

// No smoothing: held keys give full values at once.
float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

float Input::GetAxisRaw(std::string_view name) {
  InputSystem* s = System();
  if (!s) return 0;
  // Opposite keys cancel: D alone gives 1, A alone -1, both together 0. Holding D and Right still
  // gives 1.
  if (name == "Horizontal")
    return static_cast<float>(Held(*s, Key::D, Key::Right)) - static_cast<float>(Held(*s, Key::A, Key::Left));
  if (name == "Vertical")
    return static_cast<float>(Held(*s, Key::W, Key::Up)) - static_cast<float>(Held(*s, Key::S, Key::Down));
  if (name == "Mouse X") return s->MouseDelta().x * s->mouseSensitivity;
  if (name == "Mouse Y") return s->MouseDelta().y * s->mouseSensitivity;
  if (name == "Mouse ScrollWheel") return s->Wheel() * s->wheelScale;
  // insert reports true only for a new name, so a wrong axis name polled each frame warns once.
  if (s->warnedAxes.insert(std::string(name)).second)
    Log::Warning("Input: no axis named '" + std::string(name) + "'");
  return 0;
}

// True while either direction is held, even when opposite keys bring the axis to 0. Other names
// give false without a warning.
bool Input::GetButton(std::string_view axisName) {
  InputSystem* s = System();
  if (!s) return false;
  if (axisName == "Horizontal") return Held(*s, Key::D, Key::Right) || Held(*s, Key::A, Key::Left);
  if (axisName == "Vertical") return Held(*s, Key::W, Key::Up) || Held(*s, Key::S, Key::Down);
  return false;
}

PrimaryPointerState Input::PrimaryPointer() {
  InputSystem* s = System();
  return s ? s->Primary() : PrimaryPointerState{};
}

void Input::SetTouchMode(bool on) {
  // Settings live in the world's InputSystem, so without a world this does nothing.
  if (InputSystem* s = System()) s->touchMode = on;
}
bool Input::TouchMode() { return System() && System()->touchMode; }
void Input::SetMouseAsTouch(bool on) {
  if (InputSystem* s = System()) s->mouseAsTouch = on;
}
bool Input::MouseAsTouch() { return System() && System()->mouseAsTouch; }
void Input::SetMouseSensitivity(float perPixel) {
  if (InputSystem* s = System()) s->mouseSensitivity = perPixel;
}

}  // namespace engine
