/*
 * Maps handles to live objects through one table of slots. A Tracked object takes a slot when
 * constructed and gives it back when destroyed; the generation tells successive users of one slot
 * apart. Freed slots form a linked list inside the table itself.
 */
#include "engine/core/handle.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
  Tracked* target = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
};

struct HandleTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays null
  // 0 means the free list is empty, which works because slot 0 is never given out.
  std::uint32_t firstFree = 0;

  Handle Add(Tracked* target) {
    std::uint32_t index = firstFree;
    if (index != 0) {
      firstFree = slots[index].nextFree;
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[index].target = target;
    return {index, slots[index].generation};
  }

  void Remove(Handle handle) {
    Slot& slot = slots[handle.index];
    slot.target = nullptr;
    // This makes old handles stale. The first object in slot 1 gets {1, 1}; after its removal the
    // next gets {1, 2}, and {1, 1} resolves to null.
    ++slot.generation;
    slot.nextFree = firstFree;
    firstFree = handle.index;
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}
}  // namespace

Tracked::Tracked() : handle_(Table().Add(this)) {}

// Runs after the derived destructors, so the handle still resolves while they execute.
Tracked::~Tracked() { Table().Remove(handle_); }

Tracked* Tracked::Resolve(Handle handle) {
  if (handle.index == 0) return nullptr;
  HandleTable& table = Table();
  if (handle.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[handle.index];
  return slot.generation == handle.generation ? slot.target : nullptr;
}

}  // namespace engine
