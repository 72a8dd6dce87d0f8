/*
 * Joins file, pointer and expectation with colons, dropping an empty pointer.
 */
#include "platform/content_error.h"

namespace platform {

std::string ContentError::Message() const {
  std::string text = file + ": ";
  if (!pointer.empty()) text += pointer + ": ";
  return text + expected;
}

}  // namespace platform
