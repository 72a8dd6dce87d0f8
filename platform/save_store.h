#pragma once
// The typed save store: booleans, integers, date-times and ordered float lists under string keys,
// kept in the game's database. Keys are stored exactly as given; "myFile.txt?tag=" + name is a
// key like any other, so Exists works on tag keys too.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/clock.h"
#include "platform/date_time.h"

namespace platform {

class Database;

/// What a key holds, for tools and scenarios that read a key without knowing its type.
using SaveValue = std::variant<bool, int, DateTime, std::vector<float>>;

/// Typed values under plain and tag keys. A key never written (or written as another type) loads
/// as false, 0, the current local time or an empty list.
class SaveStore {
 public:
  SaveStore(std::shared_ptr<Database> db, Clock& clock) : db_(std::move(db)), clock_(&clock) {}

  /// "myFile.txt?tag=" + tag: the key of a tagged list.
  static std::string TagKey(std::string_view tag) { return "myFile.txt?tag=" + std::string(tag); }

  /// True once any value was saved under exactly this key.
  bool Exists(const std::string& key);

  /// Each save replaces whatever the key held and is on disk when it returns true.
  bool SaveBool(const std::string& key, bool value);
  bool SaveInt(const std::string& key, int value);
  bool SaveDateTime(const std::string& key, const DateTime& value);
  bool SaveFloats(const std::string& key, const std::vector<float>& values);

  /// False when never written; an integer key reads as its value being non-zero.
  bool LoadBool(const std::string& key);
  /// 0 when never written; a boolean key reads as 0 or 1.
  int LoadInt(const std::string& key);
  /// The current local time when never written; a saved time without an offset reads as local.
  DateTime LoadDateTime(const std::string& key);
  /// Empty when never written.
  std::vector<float> LoadFloats(const std::string& key);

  /// Whatever the key holds, with its type; nothing when never written.
  std::optional<SaveValue> Read(const std::string& key);
  /// Stores a value of any of the four types.
  bool Save(const std::string& key, const SaveValue& value);
  /// Forgets the key (a later Exists is false).
  bool Delete(const std::string& key);

  /// Replaces the clock used for never-written date-times.
  void SetClock(Clock& clock) { clock_ = &clock; }

 private:
  bool SaveScalar(const std::string& key, const char* type, std::int64_t value);
  std::optional<std::pair<std::string, std::int64_t>> ReadScalar(const std::string& key);

  std::shared_ptr<Database> db_;
  Clock* clock_;
};

}  // namespace platform
