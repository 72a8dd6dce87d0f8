#include "engine/math/text_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {

std::optional<std::string> NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return std::nullopt;
}

// True when v lies exactly halfway between two numbers with `decimals` digits: v * 2 * 10^d is an
// odd integer, which (5^d being odd) means v is an odd integer times 2^-(d+1).
bool IsExactHalf(double v, int decimals) {
  if (v == 0.0) return false;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(v), &exponent);  // v = fraction * 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
  return lowestBit == -(decimals + 1);
}

// Adds one unit in the last place to a decimal string's magnitude ("-9.9" -> "-10.0").
void IncrementMagnitude(std::string& text) {
  std::size_t i = text.size();
  while (i > 0) {
    --i;
    char& c = text[i];
    if (c == '.') continue;
    if (c == '-') break;
    if (c != '9') {
      ++c;
      return;
    }
    c = '0';
  }
  text.insert(text[0] == '-' ? 1 : 0, 1, '1');
}

}  // namespace

std::string FormatFixed(double v, int decimals) {
  if (auto text = NonFinite(v)) return *text;
  decimals = std::clamp(decimals, 0, 99);
  char buffer[512];  // the largest double has 309 integer digits
  if (!IsExactHalf(v, decimals)) {
    // The library rounds the exact binary value; only exact halves need the away-from-zero rule.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
  }
  // One more digit shows the half exactly ("2.5", "0.125"); drop it and round the magnitude up.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals + 1);
  std::string text(buffer, result.ptr - 1);
  if (text.back() == '.') text.pop_back();
  IncrementMagnitude(text);
  return text;
}

std::string FormatPadded(int v, int digits) {
  const long long magnitude = std::llabs(static_cast<long long>(v));
  std::string number = std::to_string(magnitude);
  if (static_cast<int>(number.size()) < digits) number.insert(0, digits - number.size(), '0');
  return v < 0 ? "-" + number : number;
}

std::string FormatShortest(float v) {
  if (auto text = NonFinite(v)) return *text;
  if (v == 0.0f) return std::signbit(v) ? "-0" : "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
  // buffer holds "-d.ddde+XX": split it into sign, significant digits and decimal exponent.
  const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c >= '0' && c <= '9') digits += c;
  const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  const int count = static_cast<int>(digits.size());

  std::string text = v < 0 ? "-" : "";
  if (exponent > -5 && exponent < std::max(7, count)) {
    if (exponent >= 0) {
      const int integerDigits = exponent + 1;
      text += digits.substr(0, std::min(count, integerDigits));
      if (count < integerDigits) text.append(integerDigits - count, '0');
      if (count > integerDigits) text += "." + digits.substr(integerDigits);
    } else {
      text += "0." + std::string(-exponent - 1, '0') + digits;
    }
    return text;
  }
  text += digits[0];
  if (count > 1) text += "." + digits.substr(1);
  text += exponent < 0 ? "E-" : "E+";
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

std::string FormatBool(bool v) { return v ? "True" : "False"; }

std::optional<int> ParseIntLenient(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> LastThreeDigitsNumber(std::string_view name) {
  if (name.size() < 3) return std::nullopt;
  return ParseIntLenient(name.substr(name.size() - 3));
}

}  // namespace engine
