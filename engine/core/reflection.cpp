/*
 * Holds the name tables for reflected classes and records, the lookups within one description, and
 * the splitter that turns an enum's source text into names. Registration objects in other source
 * files fill the class table during static initialisation, and later lookups by name read it.
 */
#include "engine/core/reflection.h"

#include <map>

#include "engine/core/component.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registration works whatever order the source
// files are initialised in. std::less<> lets find take a string_view without building a string.
std::map<std::string, const ClassInfo*, std::less<>>& Classes() {
  static std::map<std::string, const ClassInfo*, std::less<>> classes;
  return classes;
}
std::map<std::string, const TypeInfo*, std::less<>>& Records() {
  static std::map<std::string, const TypeInfo*, std::less<>> records;
  return records;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    // Compares addresses, not names, so each class must have a single ClassInfo. A class counts as
    // its own kind.
    if (c == &other) return true;
  }
  return false;
}

const FieldInfo* ClassInfo::FindStatic(std::string_view fieldName) const {
  for (const FieldInfo& f : statics) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view opName, int argCount) const {
  for (const OpInfo& op : ops) {
    // Operations may share a name if their argument counts differ; argument types play no part in
    // the choice.
    if (op.name == opName && static_cast<int>(op.ArgCount()) == argCount) return &op;
  }
  return nullptr;
}

bool TypeInfo::HasOp(std::string_view opName) const {
  for (const OpInfo& op : ops) {
    if (op.name == opName) return true;
  }
  return false;
}

// Stores only the address, so the description must live as long as the registry. A second class
// with the same name replaces the first.
void Registry::Add(const ClassInfo& info) { Classes()[info.name] = &info; }

const ClassInfo* Registry::Find(std::string_view name) {
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : it->second;
}

// The result is in name order, since it follows the map.
std::vector<const ClassInfo*> Registry::All() {
  std::vector<const ClassInfo*> out;
  for (auto& [name, info] : Classes()) out.push_back(info);
  return out;
}

void Registry::AddRecord(const TypeInfo& info) { Records()[info.name] = &info; }

const TypeInfo* Registry::FindRecord(std::string_view name) {
  auto it = Records().find(name);
  return it == Records().end() ? nullptr : it->second;
}

// Splits on commas and keeps only the names: "Idle, Walk = 1," gives "Idle" and "Walk". The
// written values are dropped, so a name's position equals its value only when the values run 0, 1,
// 2 and so on.
std::vector<std::string> SplitEnumNames(const char* text) {
  std::vector<std::string> names;
  std::string current;
  // There is no end condition because the terminating null must still pass through the body to
  // store the last name.
  for (const char* p = text;; ++p) {
    if (*p == ',' || *p == '\0') {
      // Trim blanks and any "= value" part.
      auto eq = current.find('=');
      if (eq != std::string::npos) current.resize(eq);
      auto first = current.find_first_not_of(" \t\n");
      auto last = current.find_last_not_of(" \t\n");
      // A blank piece, such as the one after a trailing comma, adds no name.
      if (first != std::string::npos) names.push_back(current.substr(first, last - first + 1));
      current.clear();
      if (*p == '\0') break;
    } else {
      current += *p;
    }
  }
  return names;
}

}  // namespace engine
