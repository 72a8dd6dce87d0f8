#pragma once
// Puts the collider ids a query found into ascending order. A world's ids are small numbers, so
// when the found ids span a short range a bitmap over that range orders them faster than a sort;
// otherwise they are sorted.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace engine {

class IdSorter {
 public:
  /// Forgets the ids of the last query.
  void Clear() {
    ids_.clear();
    lo_ = ~std::uint32_t{0};
    hi_ = 0;
  }
  /// Adds an id; each id at most once per query.
  void Add(std::uint32_t id) {
    ids_.push_back(id);
    lo_ = std::min(lo_, id);
    hi_ = std::max(hi_, id);
  }
  std::size_t Size() const { return ids_.size(); }

  /// Calls fn(id) for every added id, ascending.
  template <class Fn>
  void ForEachAscending(Fn&& fn) {
    if (ids_.empty()) return;
    const std::uint32_t first = lo_ >> 6, last = hi_ >> 6;
    if (last - first > 2 * ids_.size() + 16) {  // a wide, sparse span: sorting is cheaper
      std::sort(ids_.begin(), ids_.end());
      for (const std::uint32_t id : ids_) fn(id);
      return;
    }
    if (bits_.size() <= last) bits_.resize(last + 1, 0);
    for (const std::uint32_t id : ids_) bits_[id >> 6] |= std::uint64_t{1} << (id & 63);
    for (std::uint32_t w = first; w <= last; ++w) {
      std::uint64_t word = bits_[w];
      bits_[w] = 0;  // leaves the bitmap clear for the next query
      while (word != 0) {
        fn((w << 6) | static_cast<std::uint32_t>(std::countr_zero(word)));
        word &= word - 1;
      }
    }
  }

 private:
  std::vector<std::uint32_t> ids_;
  std::vector<std::uint64_t> bits_;
  std::uint32_t lo_ = ~std::uint32_t{0};
  std::uint32_t hi_ = 0;
};

}  // namespace engine
