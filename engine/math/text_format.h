#pragma once
// Number-to-text forms of the game's labels and log lines, spelled exactly as the game has always
// shown them (the forms of the usual managed runtime):
//  - FormatFixed: fixed decimals from the exact binary value; an exact half (2.5, 0.125) rounds away
//    from zero; negative values that round to zero keep their sign ("-0"), as does -0.0 itself.
//  - FormatPadded: at least `digits` digits, the sign in front of the zeros ("-007").
//  - FormatShortest: the fewest significant digits that read back as the same float; plain
//    notation while the decimal exponent e (1.5E+03 has e = 3) satisfies -5 < e < max(7, digits),
//    otherwise "d.dddE+XX" with a signed, at least two-digit exponent (1E+07, 1E-05, 1.2345679E+08).
//  - Non-finite values read "NaN", "Infinity" and "-Infinity".

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// "F0", "f1", "F2": `decimals` digits after the point (clamped to 0..99).
std::string FormatFixed(double v, int decimals);
/// "{0:000}" with `digits` zeros: 7 -> "007", -7 -> "-007", 1234 -> "1234".
std::string FormatPadded(int v, int digits);
/// The default float-to-text form: shortest round trip, "1.5", "0.1", "1E+07".
std::string FormatShortest(float v);
/// "True" or "False", the spelling used in log lines.
std::string FormatBool(bool v);

/// Integer parse that allows blanks around the number and one leading sign; nullopt when the text
/// is not a whole number in int range.
std::optional<int> ParseIntLenient(std::string_view text);
/// The number in a name's last three characters ("Level 01" -> 1, "Level 12" -> 12), nullopt when
/// they are not a number or the name is shorter than three characters.
std::optional<int> LastThreeDigitsNumber(std::string_view name);

}  // namespace engine
