#pragma once
// Weak handles across objects. Anything a handle can name derives from Tracked; a Ref<T> reads as
// null once its object is gone, so "if it still exists" is `if (ref)`.

#include <cstdint>

namespace engine {

/// Slot index plus generation; index 0 is the null handle.
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

/// Base of scene objects and components: owns a slot in the handle table for its lifetime.
class Tracked {
 public:
  Tracked();
  virtual ~Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  Handle GetHandle() const { return handle_; }
  /// The live object behind a handle, or null when it is gone.
  static Tracked* Resolve(Handle handle);

 private:
  Handle handle_;
};

/// A weak reference to a scene object or component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? target->GetHandle() : Handle{}) {}

  T* Get() const { return static_cast<T*>(Tracked::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  Handle GetHandle() const { return handle_; }
  void Reset() { handle_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  Handle handle_;
};

static_assert(sizeof(Ref<Tracked>) == sizeof(Handle), "reflection treats every Ref as one Handle");

}  // namespace engine
