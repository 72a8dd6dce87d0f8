#pragma once
// One event of the game's hub: an ordered list of handlers, called synchronously in subscription
// order. A raise calls the handlers subscribed when it began; handlers subscribed or unsubscribed
// during a raise count from the next raise on. A raise holds the list it began with; a change
// while some raise holds it makes a new list, any other change edits the list in place (so
// thousands of creeps coming and going do not copy it each time), and a raise allocates nothing.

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

  // The list to change: this one when no raise holds it, else a copy that replaces it.
  std::vector<Handler>& Editable() {
    if (!handlers_) {
      handlers_ = std::make_shared<std::vector<Handler>>();
    } else if (handlers_.use_count() > 1) {
      handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
    }
    return *handlers_;
  }

  void Add(const Handler& handler) { Editable().push_back(handler); }
  // Like removing a delegate: the latest matching subscription goes.
  void Remove(const Handler& handler) {
    if (!handlers_) return;
    auto found = std::find(handlers_->rbegin(), handlers_->rend(), handler);
    if (found == handlers_->rend()) return;
    const auto at = handlers_->rend() - found - 1;
    std::vector<Handler>& list = Editable();
    list.erase(list.begin() + at);
    if (list.empty()) handlers_.reset();
  }

  std::shared_ptr<std::vector<Handler>> handlers_;
};

}  // namespace game
