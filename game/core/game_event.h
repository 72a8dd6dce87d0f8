#pragma once
// One event of the game's hub: an ordered list of handlers, called synchronously in subscription
// order. A raise calls the handlers subscribed when it began; handlers subscribed or unsubscribed
// during a raise count from the next raise on. The list is replaced, never edited, when it
// changes, so a raise allocates nothing.

#include <algorithm>
#include <memory>
#include <vector>

namespace game {

template <class... Args>
class GameEvent {
 public:
  using Function = void (*)(Args...);

  /// Adds a member handler of target: `onLifeE.Subscribe<&UIHUD::OnLife>(this)`. Subscribing
  /// twice makes it run twice.
  template <auto Method, class T>
  void Subscribe(T* target) {
    Add({target, &CallMember<Method, T>, nullptr});
  }
  /// Removes one subscription (the latest) of that member handler of target.
  template <auto Method, class T>
  void Unsubscribe(T* target) {
    Remove({target, &CallMember<Method, T>, nullptr});
  }
  /// Adds a plain function as a handler.
  void Subscribe(Function function) { Add({nullptr, &CallFunction, function}); }
  /// Removes one subscription of that function.
  void Unsubscribe(Function function) { Remove({nullptr, &CallFunction, function}); }

  /// Calls every handler, in subscription order, before returning.
  void Raise(Args... args) const {
    std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) handler.call(handler, args...);
  }

  std::size_t SubscriberCount() const { return handlers_ ? handlers_->size() : 0; }
  void Clear() { handlers_.reset(); }

 private:
  struct Handler {
    void* target;
    void (*call)(const Handler&, Args...);
    Function function;
    friend bool operator==(const Handler&, const Handler&) = default;
  };

  template <auto Method, class T>
  static void CallMember(const Handler& handler, Args... args) {
    (static_cast<T*>(handler.target)->*Method)(args...);
  }
  static void CallFunction(const Handler& handler, Args... args) { handler.function(args...); }

  void Add(const Handler& handler) {
    auto next = std::make_shared<std::vector<Handler>>();
    if (handlers_) *next = *handlers_;
    next->push_back(handler);
    handlers_ = std::move(next);
  }
  // Like removing a delegate: the latest matching subscription goes.
  void Remove(const Handler& handler) {
    if (!handlers_) return;
    auto found = std::find(handlers_->rbegin(), handlers_->rend(), handler);
    if (found == handlers_->rend()) return;
    auto next = std::make_shared<std::vector<Handler>>(*handlers_);
    next->erase(next->begin() + (handlers_->rend() - found - 1));
    if (next->empty()) {
      handlers_.reset();
    } else {
      handlers_ = std::move(next);
    }
  }

  std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace game
