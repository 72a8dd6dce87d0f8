/*
 * Makes a default value for a reflected type and hands it out as an untyped pointer, so a caller
 * can convert into it knowing only the TypeInfo. Make chooses the storage by kind: a typed box,
 * raw bytes for an enum, or the type's own factory for a record. The box owns its value, so a
 * pointer from Get must not be used after the box is gone.
 */
#include "app/scenario/value_box.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace garrison {

using engine::TypeKind;

namespace {

template <class T>
class TypedBox final : public ValueBox {
 public:
  void* Get() override { return &value_; }

 private:
  // The braces value-initialize, so a number starts at 0, a bool false and a pointer null.
  T value_{};
};

// A record of any type, made by its TypeInfo.
class RecordBox final : public ValueBox {
 public:
  explicit RecordBox(std::shared_ptr<void> value) : value_(std::move(value)) {}
  void* Get() override { return value_.get(); }

 private:
  // A shared_ptr<void> keeps the deleter it was created with, so the record can be released
  // without its type being known here.
  std::shared_ptr<void> value_;
};

// An enumeration is read and written through its TypeInfo as its own type; any enum fits here.
class EnumBox final : public ValueBox {
 public:
  void* Get() override { return storage_; }

 private:
  // With every byte zero the enum reads as 0 whatever the size of its underlying type, even if no
  // enumerator has that value.
  alignas(std::max_align_t) std::byte storage_[sizeof(std::max_align_t)] = {};
};

template <class T>
std::unique_ptr<ValueBox> Box() {
  return std::make_unique<TypedBox<T>>();
}

// Elements of other kinds, such as bool, enum or record, give null, which Make turns into its
// error.
std::unique_ptr<ValueBox> ListBox(const engine::TypeInfo& element) {
  switch (element.kind) {
    case TypeKind::Int:
      return Box<std::vector<int>>();
    case TypeKind::Float:
      return Box<std::vector<float>>();
    case TypeKind::Double:
      return Box<std::vector<double>>();
    case TypeKind::String:
      return Box<std::vector<std::string>>();
    case TypeKind::Vec2:
      return Box<std::vector<engine::Vec2>>();
    case TypeKind::Vec3:
      return Box<std::vector<engine::Vec3>>();
    case TypeKind::Color:
      return Box<std::vector<engine::Color>>();
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<ValueBox> ValueBox::Make(const engine::TypeInfo& type, std::string& error) {
  std::unique_ptr<ValueBox> box;
  switch (type.kind) {
    case TypeKind::Bool:
      box = Box<bool>();
      break;
    case TypeKind::Int:
      box = Box<int>();
      break;
    case TypeKind::Float:
      box = Box<float>();
      break;
    case TypeKind::Double:
      box = Box<double>();
      break;
    case TypeKind::String:
      box = Box<std::string>();
      break;
    case TypeKind::Enum:
      box = std::make_unique<EnumBox>();
      break;
    case TypeKind::Vec2:
      box = Box<engine::Vec2>();
      break;
    case TypeKind::Vec3:
      box = Box<engine::Vec3>();
      break;
    case TypeKind::Quat: {
      auto q = std::make_unique<TypedBox<engine::Quat>>();
      *static_cast<engine::Quat*>(q->Get()) = engine::kIdentity;
      box = std::move(q);
      break;
    }
    case TypeKind::Color:
      box = Box<engine::Color>();
      break;
    case TypeKind::LayerMask:
      box = Box<engine::LayerMask>();
      break;
    case TypeKind::Sprite:
      box = Box<engine::Sprite>();
      break;
    case TypeKind::Sound:
      box = Box<engine::Sound>();
      break;
    case TypeKind::Ref:
      box = Box<engine::Handle>();  // every Ref<T> is one Handle
      break;
    case TypeKind::Pointer:
      box = Box<void*>();
      break;
    case TypeKind::List:
      // A List type must have its element set, as it is dereferenced unchecked.
      box = ListBox(*type.element);
      break;
    case TypeKind::Record:
      if (type.make) box = std::make_unique<RecordBox>(type.make());
      break;
  }
  // Each unsupported case ends here with a null box; on success `error` is left untouched.
  if (!box) error = "a " + type.name + " cannot be written in a scenario";
  return box;
}

}  // namespace garrison
