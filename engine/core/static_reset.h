#pragma once
// Static state (instance slots, static lists, the event hub) registers how to clear itself, so
// every test and scenario starts from a clean world.

#include <functional>

namespace engine {

/// Registers a reset; keep the object alive for the program's life (a static at namespace scope).
class StaticReset {
 public:
  explicit StaticReset(std::function<void()> reset);
  /// Runs every registered reset, in registration order.
  static void ResetAll();
};

}  // namespace engine
