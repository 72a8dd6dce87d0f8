/*
 * Passes each raised event to a list of observers, in the order they were added. Callers build
 * JSON arguments with the helper methods, which take names and numbers at once and keep no pointer
 * to the object.
 */
#include "engine/core/event_trace.h"

#include <utility>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

namespace {

struct ObserverEntry {
  int id;
  EventTrace::Observer observer;
};

std::vector<ObserverEntry>& Observers() {
  static std::vector<ObserverEntry> observers;
  return observers;
}

// Ids count upwards and are not handed out again after a removal, so an old id cannot remove a
// newer observer.
int nextObserverId = 1;

}  // namespace

void EventTrace::Raise(const std::string& name, const Json& args) {
  if (Observers().empty()) return;
  // A copy, so an observer may remove itself (or add another) while being told.
  std::vector<ObserverEntry> observers = Observers();
  // An observer removed by an earlier one during this raise is still called, because it is in the
  // copy; one added now first hears the next raise.
  for (auto& entry : observers) entry.observer(name, args);
}

bool EventTrace::Observed() { return !Observers().empty(); }

int EventTrace::AddObserver(Observer observer) {
  int id = nextObserverId++;
  Observers().push_back({id, std::move(observer)});
  return id;
}

void EventTrace::RemoveObserver(int id) {
  std::erase_if(Observers(), [id](const ObserverEntry& e) { return e.id == id; });
}

Json EventTrace::ObjectArg(const SceneObject* object) {
  if (!object) return nullptr;
  // instanceID is the slot index without its generation, so a later object that reuses the slot
  // can show the same number.
  return Json{{"object", object->Name()}, {"instanceID", object->GetHandle().index}};
}

Json EventTrace::UnitArg(const SceneObject* object, const std::string& unitName) {
  if (!object) return nullptr;
  return Json{{"object", object->Name()}, {"unitName", unitName}, {"instanceID", object->GetHandle().index}};
}

Json EventTrace::ItemArg(int id, const std::string& name) { return Json{{"ID", id}, {"name", name}}; }

}  // namespace engine
