#pragma once
// The display components that are active right now, kept by the components themselves as they
// activate and deactivate, so the renderer walks them without searching the scene or allocating.

#include <cstdint>
#include <vector>

namespace engine {

/// Members in no particular order; each member remembers its slot.
template <class T>
class ActiveList {
 public:
  void Add(T* item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(item);
    serials_.push_back(nextSerial_++);
  }
  void Remove(int& slot) {
    if (slot < 0) return;
    auto last = items_.size() - 1;
    if (static_cast<std::size_t>(slot) != last) {
      items_[slot] = items_[last];
      serials_[slot] = serials_[last];
      SlotOf(items_[slot]) = slot;
    }
    items_.pop_back();
    serials_.pop_back();
    slot = -1;
  }
  const std::vector<T*>& Items() const { return items_; }
  /// When the member at `index` was added: smaller is earlier.
  std::uint64_t Serial(std::size_t index) const { return serials_[index]; }
  void Clear() {
    for (T* item : items_) SlotOf(item) = -1;
    items_.clear();
    serials_.clear();
  }

 private:
  static int& SlotOf(T* item) { return item->activeSlot_; }
  std::vector<T*> items_;
  std::vector<std::uint64_t> serials_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
