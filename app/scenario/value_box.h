#pragma once
// Storage for one operation argument or result of a reflected type, so `call` steps can convert
// JSON into real values without knowing the C++ type at compile time.

#include <memory>
#include <string>

#include "engine/core/reflection.h"

namespace garrison {

class ValueBox {
 public:
  virtual ~ValueBox() = default;
  virtual void* Get() = 0;
  /// A default value of that type, or null (with `error`) for types a scenario cannot write.
  static std::unique_ptr<ValueBox> Make(const engine::TypeInfo& type, std::string& error);
};

}  // namespace garrison
