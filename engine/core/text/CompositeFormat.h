#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/text/FormatArg.h"

namespace Engine {

struct FormatResult {
    bool ok = false;
    std::string text;   // the formatted text; empty when !ok
    std::string error;  // why formatting failed; empty when ok
};

// Composite formatting of texts with placeholders, in the syntax of .NET's String.Format:
// "{index[,alignment][:format]}", "{{" and "}}" for literal braces. Numbers are written in the
// classic "C" locale whatever the user's locale. Never throws: a bad format string or argument
// index is reported in the result.
//
// Items:
//  - index: decimal digits right after "{"; spaces may follow it. Alignment: "," then an optional
//    "-" and digits; a positive width right-aligns, a negative one left-aligns, padding with spaces
//    (the width counts Unicode code points). Format: ":" then every character up to the first "}"
//    (a "{" in it is an error, as in .NET Core; an empty format is the default one).
//  - bools print "True"/"False" and strings as they are; both ignore the format.
//  - integers: decimal by default; doubles: the shortest text that reads back as the same value,
//    switching to "E+XX" notation when the exponent is 15 or more or below -5 (like .NET's "R").
//    NaN and the infinities print "NaN", "Infinity", "-Infinity" under any format.
//
// Standard numeric formats (a letter, then optional precision digits):
//   D/d[n] integers only, at least n digits;  X/x[n] integers only, hexadecimal (negative values
//   as 64-bit two's complement), at least n digits;  F/f[n] fixed, n decimals (default 2);
//   N/n[n] like F with "," group separators;  P/p[n] times 100, then "n %";  E/e[n] one digit,
//   n decimals (default 6), exponent "E+ddd";  G/g[n] n significant digits (default: integers in
//   full, doubles shortest), exponent "E+dd" when shorter;  R/r the shortest round-trip form.
//   Any other single letter is "Format specifier was invalid.", as D or X on a double is.
// Custom numeric formats (anything else): "0" digit or zero, "#" digit if any, "." decimal
// point, "," group separator between digit placeholders or, right before the point or the end,
// divides by 1000; "%" multiplies by 100; '...', "..." and "\c" are literal; ";" separates
// sections for positive;negative;zero values; every other character is copied.
//
// Rounding: F, N, P, E and G round the exact binary value of a double to the digits shown, a
// midpoint away from zero (2.5 -> "3", 0.125 with F2 -> "0.13", while 1.005 with F2 is "1.00"
// because that double is 1.00499999...). Custom formats first round a double to 15 significant
// digits, as .NET does, so 1.005 with "0.00" gives "1.01". Unlike .NET Core, a negative value that
// rounds to zero prints without a minus sign ("0.00", not "-0.00"), and -0.0 prints "0".
class CompositeFormat {
public:
    static FormatResult Format(std::string_view format, std::span<const FormatArg> args);

    // Convenience: Format("{0}:{1:00}", minutes, seconds) with ints, floats, strings, bools.
    template <FormatArgSource... Args>
    static FormatResult Format(std::string_view format, Args&&... args) {
        const std::array<FormatArg, sizeof...(Args)> converted{MakeFormatArg(std::forward<Args>(args))...};
        return Format(format, std::span<const FormatArg>(converted));
    }

    static constexpr std::string_view kFormatError = "Input string was not in a correct format.";
    static constexpr std::string_view kIndexError =
        "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
        "list.";
    static constexpr std::string_view kSpecifierError = "Format specifier was invalid.";
    // Widths make long texts of short formats ("{0,999999}" is a million characters); a result
    // longer than this is an error instead.
    static constexpr std::size_t kMaxResultBytes = std::size_t{1} << 20;
    static constexpr std::string_view kLengthError = "The formatted text would be longer than 1 MiB.";
};

}  // namespace Engine
