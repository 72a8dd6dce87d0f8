/*
 * Turns each input snapshot into pointer events. The first active GuiEvents hooks Dispatch to the
 * snapshot; Dispatch hands the mouse and each touch to Mouse or Finger, which raycast, find the
 * handler object and pass events to Send. A track per pointer remembers between frames what it
 * hovers and what it pressed, which is how exits, drags and clicks find their target. Tracks are
 * updated before the matching events go out, so handlers that query the system see the new state.
 */
#include "engine/gui/gui_events.h"

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/gui/gui_walk.h"
#include "engine/input/input.h"

namespace engine {

namespace {

enum class PointerKind { Enter, Exit, Down, Up, Click, Drag };

// Who each pointer is over and what it pressed.
struct PointerTrack {
  int pointerId = -1;
  Ref<SceneObject> hovered;
  // Set by a press and cleared by the release; drags and the release go here even when the pointer
  // has moved elsewhere.
  Ref<SceneObject> pressed;
  std::int64_t pressFrame = -1;  // the frame of its last press that landed on the interface
};

class GuiEventSystem : public WorldSystem {
 public:
  // Active GuiEvents components in this world; the listener id is valid only while this is above
  // zero.
  int users = 0;
  int listener = 0;

  void Dispatch();
  bool PressedOnInterface(int pointerId) const;

 private:
  std::size_t Track(int pointerId);
  void Mouse(const InputSystem& input);
  void Finger(const Touch& touch);

  std::vector<PointerTrack> tracks_;
};

// Delivers one event to the handlers active at the time of collection. A null object is ignored,
// so callers may pass a track's target without checking it.
void Send(SceneObject* object, PointerKind kind, const PointerEvent& e) {
  if (!object) return;
  // Collected first: a handler may add components to its object.
  std::vector<GuiPointerHandler*> handlers;
  for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* c = object->GetComponentAt(i);
    if (!c->IsActive()) continue;
    // The handler interface is not derived from Component, so finding it takes a dynamic cast
    // across to the other base.
    if (auto* h = dynamic_cast<GuiPointerHandler*>(c)) handlers.push_back(h);
  }
  for (GuiPointerHandler* h : handlers) {
    switch (kind) {
      case PointerKind::Enter:
        h->OnPointerEnter(e);
        break;
      case PointerKind::Exit:
        h->OnPointerExit(e);
        break;
      case PointerKind::Down:
        h->OnPointerDown(e);
        break;
      case PointerKind::Up:
        h->OnPointerUp(e);
        break;
      case PointerKind::Click:
        h->OnPointerClick(e);
        break;
      case PointerKind::Drag:
        h->OnPointerDrag(e);
        break;
    }
  }
}

bool HasHandler(const SceneObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    if (c->IsActive() && dynamic_cast<GuiPointerHandler*>(c)) return true;
  }
  return false;
}

// Finds or creates the pointer's track. It returns an index because adding a track can move the
// others in memory, which would break a kept reference.
std::size_t GuiEventSystem::Track(int pointerId) {
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    if (tracks_[i].pointerId == pointerId) return i;
  }
  tracks_.push_back({pointerId, nullptr, nullptr, -1});
  return tracks_.size() - 1;
}

void GuiEventSystem::Dispatch() {
  const InputSystem& input = World::Current().System<InputSystem>();
  // With mouseAsTouch set, the mouse is not dispatched as pointer -1.
  if (!input.mouseAsTouch && input.MouseSeen()) Mouse(input);
  for (const Touch& touch : input.Touches()) Finger(touch);
  // Fingers that have ended are forgotten.
  for (std::size_t i = tracks_.size(); i-- > 0;) {
    // Going from the back keeps the indices still to be visited right after an erase. The mouse's
    // negative id is exempt, so its hover and press last from frame to frame.
    const PointerTrack& t = tracks_[i];
    if (t.pointerId >= 0 && !input.FindTouch(t.pointerId))
      tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Compares frame numbers, so a press counts only in its own frame and nothing has to reset it.
bool GuiEventSystem::PressedOnInterface(int pointerId) const {
  for (const PointerTrack& t : tracks_) {
    if (t.pointerId == pointerId) return t.pressFrame == Time::FrameCount();
  }
  return false;
}

void GuiEventSystem::Mouse(const InputSystem& input) {
  std::size_t index = Track(-1);
  Vec2 position = input.MousePosition();
  SceneObject* hit = RaycastInterface(position);
  SceneObject* handler = GuiEvents::HandlerFor(hit);
  PointerEvent e{-1, position, hit};
  SceneObject* hovered = tracks_[index].hovered.Get();
  // The raycast is repeated on each dispatch, so an object that moves or hides under a resting
  // mouse also causes an exit or enter. Two children under one handler cause neither.
  if (handler != hovered) {
    tracks_[index].hovered = handler;
    Send(hovered, PointerKind::Exit, e);
    Send(handler, PointerKind::Enter, e);
  }
  if (input.ButtonDown(0)) {
    tracks_[index].pressed = handler;
    // Depends on the hit and not on the handler: a press on a plain picture with no handler still
    // counts as landing on the interface.
    if (hit) tracks_[index].pressFrame = Time::FrameCount();
    Send(handler, PointerKind::Down, e);
  } else if (input.Button(0) && input.MouseDelta() != Vec2(0, 0)) {
    // The event's hit object is what lies under the mouse now, which may differ from the pressed
    // object receiving the drag.
    Send(tracks_[index].pressed.Get(), PointerKind::Drag, e);
  }
  // Tested apart from the press, so if both are reported in one frame the handler gets Down, Up
  // and Click in that order.
  if (input.ButtonUp(0)) {
    SceneObject* pressed = tracks_[index].pressed.Get();
    tracks_[index].pressed = nullptr;
    Send(pressed, PointerKind::Up, e);
    // Pressing one button and releasing over another gives the first an Up and neither a Click.
    // The null check matters, since both are null over empty space.
    if (pressed && pressed == handler) Send(pressed, PointerKind::Click, e);
  }
}

// Unlike the mouse, a finger's hovered object is fixed when it begins: sliding off sends no Exit
// until the finger ends.
void GuiEventSystem::Finger(const Touch& touch) {
  std::size_t index = Track(touch.fingerId);
  switch (touch.phase) {
    case TouchPhase::Began: {
      SceneObject* hit = RaycastInterface(touch.position);
      SceneObject* handler = GuiEvents::HandlerFor(hit);
      PointerEvent e{touch.fingerId, touch.position, hit};
      tracks_[index].hovered = handler;
      tracks_[index].pressed = handler;
      if (hit) tracks_[index].pressFrame = Time::FrameCount();
      Send(handler, PointerKind::Enter, e);
      Send(handler, PointerKind::Down, e);
      return;
    }
    case TouchPhase::Moved:
      if (SceneObject* pressed = tracks_[index].pressed.Get())
        Send(pressed, PointerKind::Drag, {touch.fingerId, touch.position, RaycastInterface(touch.position)});
      return;
    case TouchPhase::Stationary:
      return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      SceneObject* hit = RaycastInterface(touch.position);
      SceneObject* handler = GuiEvents::HandlerFor(hit);
      PointerEvent e{touch.fingerId, touch.position, hit};
      SceneObject* pressed = tracks_[index].pressed.Get();
      SceneObject* hovered = tracks_[index].hovered.Get();
      tracks_[index].pressed = nullptr;
      tracks_[index].hovered = nullptr;
      Send(pressed, PointerKind::Up, e);
      // A cancelled touch still sends Up and Exit, so handlers can undo their pressed look, but no
      // Click.
      if (touch.phase == TouchPhase::Ended && pressed && pressed == handler)
        Send(pressed, PointerKind::Click, e);
      Send(hovered, PointerKind::Exit, e);
      return;
    }
  }
}

}  // namespace

// Each callback is tested first because calling an empty std::function throws; callbacks left
// unset just ignore their event.
void GuiPointerCallbacks::OnPointerEnter(const PointerEvent& e) {
  if (onEnter) onEnter(e);
}
void GuiPointerCallbacks::OnPointerExit(const PointerEvent& e) {
  if (onExit) onExit(e);
}
void GuiPointerCallbacks::OnPointerDown(const PointerEvent& e) {
  if (onDown) onDown(e);
}
void GuiPointerCallbacks::OnPointerUp(const PointerEvent& e) {
  if (onUp) onUp(e);
}
void GuiPointerCallbacks::OnPointerClick(const PointerEvent& e) {
  if (onClick) onClick(e);
}
void GuiPointerCallbacks::OnPointerDrag(const PointerEvent& e) {
  if (onDrag) onDrag(e);
}

// Only the first active component adds the listener, so several in a world don't dispatch the same
// input twice. The lambda looks up the current world when it runs.
void GuiEvents::OnActivate() {
  GuiEventSystem& s = World::Current().System<GuiEventSystem>();
  if (s.users++ == 0) {
    s.listener = World::Current().System<InputSystem>().AddSnapshotListener(
        [] { World::Current().System<GuiEventSystem>().Dispatch(); });
  }
}

// Each call must match an earlier OnActivate: the listener goes when the count returns to zero.
void GuiEvents::OnDeactivate() {
  GuiEventSystem& s = World::Current().System<GuiEventSystem>();
  if (--s.users == 0) World::Current().System<InputSystem>().RemoveSnapshotListener(s.listener);
}

// Raycasts against the interface as it is at the time of the call, so the answer can change within
// a frame once handlers hide or move things.
bool GuiEvents::IsPointerOverInterface(int pointerId) {
  if (!World::HasCurrent()) return false;
  const InputSystem& input = World::Current().System<InputSystem>();
  if (pointerId < 0) return input.MouseSeen() && RaycastInterface(input.MousePosition()) != nullptr;
  const Touch* touch = input.FindTouch(pointerId);
  return touch && RaycastInterface(touch->position) != nullptr;
}

bool GuiEvents::PressedOnInterface(int pointerId) {
  return World::HasCurrent() && World::Current().System<GuiEventSystem>().PressedOnInterface(pointerId);
}

SceneObject* GuiEvents::RaycastScreen(Vec2 screenPoint) { return RaycastInterface(screenPoint); }

// An object whose handlers are all inactive is passed over, and a parent's handler gets the event
// instead.
SceneObject* GuiEvents::HandlerFor(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->Parent()) {
    if (HasHandler(*o)) return o;
  }
  return nullptr;
}

// Takes the first match among the live scenes. On failure the centre is left untouched; on success
// the error is.
bool GuiEvents::ScreenCentreOf(const std::string& path, Vec2& centre, std::string& error) {
  SceneObject* found = nullptr;
  if (World::HasCurrent()) {
    World::Current().ForEachLiveScene([&](Scene& scene) {
      if (!found) found = scene.FindPath(path);
    });
  }
  if (!found) {
    error = "no interface object at '" + path + "'";
    return false;
  }
  if (!found->ActiveInHierarchy()) {
    error = "'" + path + "' is inactive";
    return false;
  }
  std::optional<GuiPlacement> placement = PlacementOf(*found);
  // An empty placement means the object exists but has no place on screen, so there is no centre
  // to give.
  if (!placement) {
    error = "'" + path + "' is not inside a canvas";
    return false;
  }
  centre = placement->Centre();
  return true;
}

GARRISON_REGISTER(GuiPointerCallbacks) {}

GARRISON_REGISTER(GuiEvents) {
  r.StaticOp("IsPointerOverInterface", &GuiEvents::IsPointerOverInterface);
  r.StaticOp("PressedOnInterface", &GuiEvents::PressedOnInterface);
}

}  // namespace engine
