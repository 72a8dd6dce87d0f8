#pragma once
// How scenarios compare what they saw with what they expect.

#include <string>

#include "engine/core/reflection.h"

namespace garrison {

/// Equality as scenarios mean it: numbers within a float's rounding, lists element by element,
/// an object (written as its path) by that path.
bool JsonEquals(const engine::Json& actual, const engine::Json& expected);

/// Checks `actual` against the expectation keys of a step (`equals`, `near` + `tolerance`,
/// `atLeast`, `atMost`, `isNull`). False with `why` describing the mismatch; a step with none of
/// those keys is a mismatch too.
bool MatchExpectation(const engine::Json& actual, const engine::Json& step, std::string& why);

/// True when the step carries an expectation key.
bool HasExpectation(const engine::Json& step);

/// An event or log argument list against the expected one: a string matches an object's (or
/// item's) name, an object the keys it gives, numbers within rounding.
bool ArgsMatch(const engine::Json& actual, const engine::Json& expected);

/// Compact JSON for messages.
std::string Show(const engine::Json& json);

}  // namespace garrison
