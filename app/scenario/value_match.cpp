/*
 * Compares JSON a scenario saw with JSON it expects, in stricter and looser ways. JsonEquals needs
 * both sides to agree in full, apart from rounding of numbers. MatchExpectation tests one value
 * against the keys of a step, all of which must hold, and reports the first that fails. ArgsMatch
 * lets the expected side give only part of what was seen, and falls back on JsonEquals for plain
 * values.
 */
#include "app/scenario/value_match.h"

#include <algorithm>
#include <cmath>

namespace garrison {

using engine::Json;

// The replace handler puts a substitute character for invalid UTF-8, where the default would throw
// while a message is being built.
std::string Show(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

namespace {

// The limit itself still counts as close. NaN matches nothing, not even another NaN.
bool NumbersClose(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// Fields are often floats: 0.1f read back is 0.100000001490116.
double RoundingTolerance(double expected) { return 1e-5 * std::max(1.0, std::fabs(expected)); }

// One absolute tolerance applies to each number at any depth: with 0.001, [1.0005, 2] is near [1,
// 2]. Strings, objects and mixed types are never near, even when equal.
bool Near(const Json& actual, const Json& expected, double tolerance) {
  if (actual.is_number() && expected.is_number())
    return NumbersClose(actual.get<double>(), expected.get<double>(), tolerance);
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!Near(actual[i], expected[i], tolerance)) return false;
    return true;
  }
  return false;
}

bool Compare(const Json& actual, const Json& expected, const char* key, std::string& why) {
  if (!actual.is_number() || !expected.is_number()) {
    why = std::string(key) + " needs numbers; saw " + Show(actual);
    return false;
  }
  double a = actual.get<double>(), e = expected.get<double>();
  // The bound is widened by rounding: atLeast 10 accepts 9.99995, since the limit becomes 9.9999.
  // Any key other than "atLeast" is treated as an upper bound.
  bool ok = std::string(key) == "atLeast" ? a >= e - RoundingTolerance(e) : a <= e + RoundingTolerance(e);
  if (!ok) why = "expected " + std::string(key) + " " + Show(expected) + ", saw " + Show(actual);
  return ok;
}

}  // namespace

bool JsonEquals(const Json& actual, const Json& expected) {
  if (actual.is_number() && expected.is_number()) {
    // The tolerance grows with the expected number but has a floor: 200 allows 0.002, while 0.1
    // allows 0.00001.
    double e = expected.get<double>();
    return NumbersClose(actual.get<double>(), e, RoundingTolerance(e));
  }
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!JsonEquals(actual[i], expected[i])) return false;
    return true;
  }
  if (actual.is_object() && expected.is_object()) {
    // Equal sizes plus every expected key being found means the key sets are the same, so no extra
    // key in `actual` goes unnoticed.
    if (actual.size() != expected.size()) return false;
    for (auto it = expected.begin(); it != expected.end(); ++it)
      if (!actual.contains(it.key()) || !JsonEquals(actual[it.key()], it.value())) return false;
    return true;
  }
  return actual == expected;
}

bool HasExpectation(const Json& step) {
  return step.contains("equals") || step.contains("near") || step.contains("atLeast") ||
         step.contains("atMost") || step.contains("isNull");
}

bool MatchExpectation(const Json& actual, const Json& step, std::string& why) {
  if (!HasExpectation(step)) {
    why = "no expectation given (equals, near, atLeast, atMost or isNull)";
    return false;
  }
  if (step.contains("equals") && !JsonEquals(actual, step["equals"])) {
    why = "expected " + Show(step["equals"]) + ", saw " + Show(actual);
    return false;
  }
  if (step.contains("near")) {
    double tolerance = step.value("tolerance", 1e-3);
    if (!Near(actual, step["near"], tolerance)) {
      why = "expected " + Show(step["near"]) + " within " + Show(tolerance) + ", saw " + Show(actual);
      return false;
    }
  }
  if (step.contains("atLeast") && !Compare(actual, step["atLeast"], "atLeast", why)) return false;
  if (step.contains("atMost") && !Compare(actual, step["atMost"], "atMost", why)) return false;
  if (step.contains("isNull")) {
    // Anything but a boolean counts as true, so only "isNull": false asks for a value.
    bool wantNull = step["isNull"].is_boolean() ? step["isNull"].get<bool>() : true;
    if (actual.is_null() != wantNull) {
      why = std::string(wantNull ? "expected null" : "expected a value") + ", saw " + Show(actual);
      return false;
    }
  }
  return true;
}

namespace {

bool ArgMatches(const Json& actual, const Json& expected) {
  if (expected.is_string() && actual.is_object()) {
    // A unit is named by its object, an ability or perk by its name.
    if (actual.contains("object") && actual["object"] == expected) return true;
    return actual.contains("name") && actual["name"] == expected;
  }
  // Keys that only `actual` has are ignored.
  if (expected.is_object() && actual.is_object()) {
    for (auto it = expected.begin(); it != expected.end(); ++it)
      if (!actual.contains(it.key()) || !ArgMatches(actual[it.key()], it.value())) return false;
    return true;
  }
  // A nested list must have the same length, unlike the outermost one, where ArgsMatch accepts
  // extra arguments at the end.
  if (expected.is_array() && actual.is_array())
    return ArgsMatch(actual, expected) && actual.size() == expected.size();
  return JsonEquals(actual, expected);
}

}  // namespace

// The expected list is a prefix: ["Gun"] matches ["Gun", 5], and [] matches any list. An
// expectation that is not a list is compared with the whole of `actual`.
bool ArgsMatch(const Json& actual, const Json& expected) {
  if (!expected.is_array()) return ArgMatches(actual, expected);
  if (!actual.is_array() || actual.size() < expected.size()) return false;
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (!ArgMatches(actual[i], expected[i])) return false;
  return true;
}

}  // namespace garrison
