/*
 * Checks that a registered record can be read from JSON, written back and operated on through its
 * TypeInfo alone. Charge is the sample: its registration names the fields and operations, and the
 * tests reach them through type-erased pointers, as a caller without the C++ type would.
 */
#include <gtest/gtest.h>

#include "engine/assets/json_values.h"
#include "engine/core/reflection.h"

namespace engine {

namespace {

struct Charge {
  GARRISON_RECORD(Charge)
  float amount = 0;
  int uses = 1;
  float Total() const { return amount * static_cast<float>(uses); }
  void Spend() { --uses; }
};

GARRISON_REGISTER_RECORD(Charge) {
  r.Field("amount", &Charge::amount);
  r.Field("uses", &Charge::uses);
  r.Op("Total", &Charge::Total);
  r.Op("Spend", &Charge::Spend);
}

// The -1 lets a test tell a null pointer from a real total.
float TotalOf(Charge* charge) { return charge ? charge->Total() : -1; }
Charge* Pick(bool any) {
  // Static, because the returned pointer must outlive the call.
  static Charge kept{3, 2};
  return any ? &kept : nullptr;
}

}  // namespace

TEST(Reflection, RecordsByPointerReadAndWriteAsTheirFieldsOrNull) {
  const TypeInfo& type = TypeOf<Charge*>();
  ASSERT_EQ(type.kind, TypeKind::ValuePointer);
  JsonReadContext ctx;
  // A made value points at a record of its own, so a scenario can fill it or make it null.
  std::shared_ptr<void> made = type.make();
  ReadValue(type, made.get(), Json::parse(R"({"amount": 2.5, "uses": 4})"), "/args/0", ctx);
  // 2.5 * 4 = 10, so both fields arrived.
  EXPECT_EQ(TotalOf(*static_cast<Charge**>(made.get())), 10);
  EXPECT_EQ(WriteValue(type, made.get()), Json::parse(R"({"amount": 2.5, "uses": 4})"));
  ReadValue(type, made.get(), Json(nullptr), "/args/0", ctx);
  EXPECT_EQ(TotalOf(*static_cast<Charge**>(made.get())), -1);
  EXPECT_EQ(WriteValue(type, made.get()), Json(nullptr));
  // A pointer with nowhere to put a record (a content field) takes only null.
  Charge* none = nullptr;
  EXPECT_THROW(ReadValue(type, &none, Json::parse(R"({"uses": 1})"), "/x", ctx), ContentException);
  Charge* kept = Pick(true);
  EXPECT_EQ(WriteValue(type, &kept), Json::parse(R"({"amount": 3.0, "uses": 2})"));
}

TEST(Reflection, RecordOperationsAreFoundByNameAndRunOnTheRecord) {
  const TypeInfo* type = Registry::FindRecord("Charge");
  // Lookup by name and by C++ type must give the very same TypeInfo object.
  ASSERT_EQ(type, &TypeOf<Charge>());
  Charge charge{4, 3};
  float total = 0;
  // The result goes out through the last pointer; Spend returns nothing and gets null there.
  type->FindOp("Total", 0)->invoke(&charge, nullptr, &total);
  EXPECT_EQ(total, 12);
  type->FindOp("Spend", 0)->invoke(&charge, nullptr, nullptr);
  EXPECT_EQ(charge.uses, 2);
  // The argument count is part of the lookup, so the right name with one argument finds nothing.
  EXPECT_EQ(type->FindOp("Total", 1), nullptr);
  EXPECT_TRUE(type->HasOp("Total"));
}

}  // namespace engine
