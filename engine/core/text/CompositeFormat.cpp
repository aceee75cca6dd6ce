// Composite formatting: the items of a format string filled with the arguments, numbers written
// digit by digit in the standard or custom numeric formats.
//
// Sections:
//   digits            a number as significant digits and a scale, made from integers and doubles
//   standard formats  fixed, grouped, percent, scientific and general notation; reading "F2"-like specs
//   custom formats    ";" sections of "0", "#", ".", "," and "%" placeholders and the digits put in
//   values            integers, doubles, strings and bools through those formats (hexadecimal too)
//   format strings    the "{index,alignment:format}" items parsed, aligned and joined

#include "engine/core/text/CompositeFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
namespace {

// Limits of an item's index and width, as in .NET: larger values are a malformed item.
constexpr int kItemNumberLimit = 1'000'000;
// The largest precision of a standard format ("F999").
constexpr int kMaxPrecision = 999;
// Significant digits a custom format gets from a double, as in .NET.
constexpr int kCustomFormatDoubleDigits = 15;
// The exponent at which the default double format switches to "E" notation.
constexpr int kDefaultDoublePrecision = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// ---- digits ----

// A decimal number as significant digits: value = 0.d1d2d3... x 10^scale. No leading or trailing
// zeros are kept; zero has no digits.
struct DecimalDigits {
    std::string digits;
    int scale = 0;
    bool negative = false;

    // The digit at i, or '\0' past the end.
    char At(std::size_t i) const { return i < digits.size() ? digits[i] : '\0'; }
    char At(int i) const { return i >= 0 ? At(static_cast<std::size_t>(i)) : '\0'; }

    void Trim() {
        const auto first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            digits.clear();
            scale = 0;
            return;
        }
        digits.erase(0, first);
        scale -= static_cast<int>(first);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // Keeps the first `count` digits, rounding a dropped part of one half or more away from zero.
    void RoundTo(int count) {
        if (count < 0) {
            digits.clear();
            scale = 0;
            return;
        }
        const auto keep = static_cast<std::size_t>(count);
        if (keep >= digits.size()) {
            return;
        }
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            std::size_t i = keep;
            while (i > 0 && digits[i - 1] == '9') {
                --i;
            }
            digits.resize(i);
            if (i == 0) {
                digits = "1";
                ++scale;
            } else {
                ++digits[i - 1];
            }
        }
        Trim();
    }

    bool IsZero() const { return digits.empty(); }
};

DecimalDigits FromInteger(int64_t value) {
    DecimalDigits number;
    number.negative = value < 0;
    // The magnitude as unsigned, which holds that of INT64_MIN too.
    const uint64_t magnitude =
        number.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    number.digits = std::to_string(magnitude);
    number.scale = static_cast<int>(number.digits.size());
    number.Trim();
    return number;
}

// Reads "ddd.ddd" (digits with an optional point) into digits and scale.
DecimalDigits FromFixedText(std::string_view text, bool negative) {
    DecimalDigits number;
    number.negative = negative;
    const auto point = text.find('.');
    number.scale = static_cast<int>(point == std::string_view::npos ? text.size() : point);
    number.digits.reserve(text.size());
    for (const char c : text) {
        if (IsDigit(c)) {
            number.digits += c;
        }
    }
    number.Trim();
    return number;
}

// The exact decimal value of a finite double: every binary fraction has a finite decimal one, with
// as many fraction digits as the value has binary ones.
DecimalDigits FromDoubleExact(double value) {
    const double magnitude = std::fabs(value);
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int fractionDigits = std::clamp(53 - exponent, 0, 1074);
    std::array<char, 1500> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::fixed, fractionDigits);
    return FromFixedText(
        std::string_view(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())),
        std::signbit(value));
}

// The shortest digits that read back as the same double.
DecimalDigits FromDoubleShortest(double value) {
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                       std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const auto e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    DecimalDigits number = FromFixedText(text.substr(0, e), std::signbit(value));
    if (!number.IsZero()) {
        number.scale = exponent + 1;
    }
    return number;
}

// ---- standard formats ----

void AppendSign(std::string& out, const DecimalDigits& number) {
    if (number.negative && !number.IsZero()) {
        out += '-';
    }
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(digits.size()))), '0');
    out += digits;
}

// Integer digits with "," every three from the right when grouping.
void AppendIntegerPart(std::string& out, const DecimalDigits& number, bool grouping) {
    if (number.scale <= 0) {
        out += '0';
        return;
    }
    for (int i = 0; i < number.scale; ++i) {
        const char digit = number.At(i);
        out += digit != '\0' ? digit : '0';
        const int remaining = number.scale - 1 - i;
        if (grouping && remaining > 0 && remaining % 3 == 0) {
            out += ',';
        }
    }
}

void AppendFraction(std::string& out, const DecimalDigits& number, int decimals) {
    if (decimals <= 0) {
        return;
    }
    out += '.';
    for (int k = 0; k < decimals; ++k) {
        const char digit = number.At(number.scale + k);
        out += digit != '\0' ? digit : '0';
    }
}

std::string FormatFixed(DecimalDigits number, int decimals, bool grouping) {
    number.RoundTo(number.scale + decimals);
    std::string out;
    AppendSign(out, number);
    AppendIntegerPart(out, number, grouping);
    AppendFraction(out, number, decimals);
    return out;
}

std::string FormatPercent(DecimalDigits number, int decimals) {
    if (!number.IsZero()) {
        number.scale += 2;
    }
    return FormatFixed(std::move(number), decimals, true) + " %";
}

std::string FormatScientific(DecimalDigits number, int decimals, char letter) {
    number.RoundTo(decimals + 1);
    std::string out;
    AppendSign(out, number);
    const char first = number.At(0);
    out += first != '\0' ? first : '0';
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k) {
            const char digit = number.At(k);
            out += digit != '\0' ? digit : '0';
        }
    }
    AppendExponent(out, number.IsZero() ? 0 : number.scale - 1, letter, 3);
    return out;
}

// The general format of digits already rounded: plain unless the point lies beyond `precision`
// digits or more than three zeros right of it, then one digit before the point and "E+dd".
std::string FormatGeneral(const DecimalDigits& number, int precision, char letter) {
    std::string out;
    AppendSign(out, number);
    int pointPosition = number.scale;
    const bool scientific = pointPosition > precision || pointPosition < -3;
    if (scientific) {
        pointPosition = 1;
    }
    int next = 0;
    if (pointPosition > 0) {
        for (; next < pointPosition; ++next) {
            const char digit = number.At(next);
            out += digit != '\0' ? digit : '0';
        }
    } else {
        out += '0';
    }
    if (number.At(next) != '\0' || pointPosition < 0) {
        out += '.';
        out.append(static_cast<std::size_t>(std::max(0, -pointPosition)), '0');
        out.append(number.digits, static_cast<std::size_t>(next));
    }
    if (scientific) {
        AppendExponent(out, number.scale - 1, letter, 2);
    }
    return out;
}

// A standard format: one letter and an optional precision.
struct StandardSpec {
    char letter = '\0';  // as written; '\0' for a custom format
    int precision = -1;  // -1 when none is given
};

std::optional<StandardSpec> ParseStandard(std::string_view format) {
    if (format.empty() || !IsAsciiLetter(format[0])) {
        return std::nullopt;
    }
    const std::string_view digits = format.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return std::nullopt;
    }
    StandardSpec spec{format[0], -1};
    if (!digits.empty()) {
        spec.precision = 0;
        for (const char c : digits) {
            spec.precision = std::min(spec.precision * 10 + (c - '0'), kMaxPrecision + 1);
        }
    }
    return spec;
}

// ---- custom formats ----

// Splits a custom format into its ";" sections, respecting quotes and backslash escapes.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const auto close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(std::min(start, format.size())));
    return sections;
}

// The section for positive (0), negative (1) or zero (2) values; a missing or empty one falls
// back to the first.
std::size_t PickSection(const std::vector<std::string_view>& sections, std::size_t wanted) {
    return wanted < sections.size() && !sections[wanted].empty() ? wanted : 0;
}

// What the placeholders of one section ask for.
struct SectionLayout {
    int digitCount = 0;       // "0" and "#" placeholders
    int decimalPos = -1;      // placeholders before the point
    int firstZero = INT_MAX;  // index of the first "0" placeholder
    int lastZero = 0;         // index after the last "0" placeholder
    int scaleAdjust = 0;      // powers of ten added by "%" and removed by trailing ","
    bool groupSeparators = false;
};

SectionLayout ScanSection(std::string_view section) {
    SectionLayout layout;
    int thousandPos = -1;
    int thousandCount = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        switch (c) {
            case '#':
                ++layout.digitCount;
                break;
            case '0':
                layout.firstZero = std::min(layout.firstZero, layout.digitCount);
                ++layout.digitCount;
                layout.lastZero = layout.digitCount;
                break;
            case '.':
                if (layout.decimalPos < 0) {
                    layout.decimalPos = layout.digitCount;
                }
                break;
            case ',':
                if (layout.digitCount > 0 && layout.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == layout.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        layout.groupSeparators = true;
                    }
                    thousandPos = layout.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                layout.scaleAdjust += 2;
                break;
            case '\'':
            case '"': {
                const auto close = section.find(c, i + 1);
                i = close == std::string_view::npos ? section.size() : close;
                break;
            }
            case '\\':
                ++i;
                break;
            default:
                break;
        }
    }
    if (layout.decimalPos < 0) {
        layout.decimalPos = layout.digitCount;
    }
    if (thousandPos >= 0) {
        if (thousandPos == layout.decimalPos) {
            layout.scaleAdjust -= thousandCount * 3;
        } else {
            layout.groupSeparators = true;
        }
    }
    return layout;
}

// Writes the digits of `number` (already rounded) into the placeholders of `section`.
class CustomWriter {
public:
    CustomWriter(const DecimalDigits& number, const SectionLayout& layout)
        : number_(number),
          layout_(layout),
          firstZero_(layout.firstZero < layout.decimalPos ? layout.decimalPos - layout.firstZero : 0),
          lastZero_(layout.lastZero > layout.decimalPos ? layout.decimalPos - layout.lastZero : 0),
          position_(std::max(number.scale, layout.decimalPos)),
          excess_(number.scale - layout.decimalPos) {}

    std::string Write(std::string_view section) {
        for (std::size_t i = 0; i < section.size(); ++i) {
            const char c = section[i];
            if (excess_ > 0 && (c == '#' || c == '0' || c == '.')) {
                WriteExcessDigits();
            }
            switch (c) {
                case '#':
                case '0':
                    WritePlaceholder();
                    break;
                case '.':
                    WritePoint();
                    break;
                case ',':
                    break;
                case '\'':
                case '"': {
                    const auto close = section.find(c, i + 1);
                    const auto end = close == std::string_view::npos ? section.size() : close;
                    out_.append(section.substr(i + 1, end - i - 1));
                    i = end;
                    break;
                }
                case '\\':
                    if (i + 1 < section.size()) {
                        out_ += section[++i];
                    }
                    break;
                default:
                    out_ += c;
                    break;
            }
        }
        return std::move(out_);
    }

private:
    // Integer digits beyond the placeholders all go where the first placeholder is.
    void WriteExcessDigits() {
        while (excess_ > 0) {
            const char digit = number_.At(next_);
            if (digit != '\0') {
                ++next_;
            }
            AppendDigit(digit != '\0' ? digit : '0');
            --position_;
            --excess_;
        }
    }

    void WritePlaceholder() {
        char digit = '\0';
        if (excess_ < 0) {
            // A placeholder left of the number's first digit: a zero from the first "0" on.
            ++excess_;
            digit = position_ <= firstZero_ ? '0' : '\0';
        } else if (number_.At(next_) != '\0') {
            digit = number_.At(next_++);
        } else {
            digit = position_ > lastZero_ ? '0' : '\0';
        }
        if (digit != '\0') {
            AppendDigit(digit);
        }
        --position_;
    }

    void WritePoint() {
        if (position_ != 0 || pointWritten_) {
            return;
        }
        // Only when zeros are required after it or digits remain for its placeholders.
        if (lastZero_ < 0 || (layout_.decimalPos < layout_.digitCount && number_.At(next_) != '\0')) {
            out_ += '.';
            pointWritten_ = true;
        }
    }

    void AppendDigit(char digit) {
        out_ += digit;
        if (layout_.groupSeparators && position_ > 1 && (position_ - 1) % 3 == 0) {
            out_ += ',';
        }
    }

    const DecimalDigits& number_;
    const SectionLayout& layout_;
    const int firstZero_;  // integer positions, counted from the point, that "0" forces
    const int lastZero_;   // minus the fraction positions that "0" forces
    int position_;         // places left of the point still to write (<= 0 in the fraction)
    int excess_;           // integer digits beyond the placeholders (< 0: placeholders beyond digits)
    int next_ = 0;         // next digit of the number to write
    bool pointWritten_ = false;
    std::string out_;
};

std::string FormatCustom(DecimalDigits number, std::string_view format) {
    const std::vector<std::string_view> sections = SplitSections(format);
    std::size_t section = PickSection(sections, number.IsZero() ? 2 : number.negative ? 1 : 0);
    SectionLayout layout = ScanSection(sections[section]);
    if (!number.IsZero()) {
        number.scale += layout.scaleAdjust;
        number.RoundTo(number.scale + layout.digitCount - layout.decimalPos);
        const std::size_t zeroSection = PickSection(sections, 2);
        if (number.IsZero() && zeroSection != section) {
            section = zeroSection;
            layout = ScanSection(sections[section]);
        }
    }
    std::string text = CustomWriter(number, layout).Write(sections[section]);
    // A negative section writes its own sign; the first one gets a minus.
    if (section == 0 && number.negative && !number.IsZero() && !text.empty()) {
        text.insert(text.begin(), '-');
    }
    return text;
}

// ---- values ----

std::string HexDigits(uint64_t value, bool upper, int minDigits) {
    std::array<char, 16> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, 16);
    std::string digits(buffer.data(), written.ptr);
    if (upper) {
        std::transform(digits.begin(), digits.end(), digits.begin(), ToUpper);
    }
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    return digits;
}

// The standard formats both kinds of number share; nullopt for an unknown letter.
std::optional<std::string> FormatStandardNumber(const DecimalDigits& number, StandardSpec spec) {
    const char letter = ToUpper(spec.letter);
    switch (letter) {
        case 'F':
            return FormatFixed(number, spec.precision < 0 ? 2 : spec.precision, false);
        case 'N':
            return FormatFixed(number, spec.precision < 0 ? 2 : spec.precision, true);
        case 'P':
            return FormatPercent(number, spec.precision < 0 ? 2 : spec.precision);
        case 'E':
            return FormatScientific(number, spec.precision < 0 ? 6 : spec.precision,
                                    spec.letter == 'e' ? 'e' : 'E');
        case 'G': {
            DecimalDigits rounded = number;
            rounded.RoundTo(spec.precision);
            return FormatGeneral(rounded, spec.precision, spec.letter == 'g' ? 'e' : 'E');
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> FormatInteger(int64_t value, std::string_view format) {
    const std::optional<StandardSpec> spec = ParseStandard(format);
    if (!spec) {
        return FormatCustom(FromInteger(value), format);
    }
    if (spec->precision > kMaxPrecision) {
        return std::nullopt;
    }
    const char letter = ToUpper(spec->letter);
    if (letter == 'D' || ((letter == 'G' || letter == 'R') && spec->precision <= 0)) {
        const DecimalDigits number = FromInteger(value);
        std::string out;
        AppendSign(out, number);
        const int width = std::max(spec->precision, std::max(number.scale, 1));
        out.append(static_cast<std::size_t>(width - number.scale), '0');
        out += number.digits;
        // The digits hold no trailing zeros: 10 is "1" at scale 2.
        out.append(static_cast<std::size_t>(number.scale) - number.digits.size(), '0');
        return out;
    }
    if (letter == 'X') {
        return HexDigits(static_cast<uint64_t>(value), spec->letter == 'X', spec->precision);
    }
    return FormatStandardNumber(FromInteger(value), *spec);
}

std::optional<std::string> FormatDouble(double value, std::string_view format) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    const std::optional<StandardSpec> spec = ParseStandard(format);
    if (!spec) {
        DecimalDigits number = FromDoubleExact(value);
        number.RoundTo(kCustomFormatDoubleDigits);
        return FormatCustom(std::move(number), format);
    }
    if (spec->precision > kMaxPrecision) {
        return std::nullopt;
    }
    const char letter = ToUpper(spec->letter);
    if (letter == 'R' || (letter == 'G' && spec->precision <= 0)) {
        return FormatGeneral(FromDoubleShortest(value), kDefaultDoublePrecision,
                             spec->letter == 'g' ? 'e' : 'E');
    }
    return FormatStandardNumber(FromDoubleExact(value), *spec);
}

struct ArgFormatter {
    std::string_view format;

    std::optional<std::string> operator()(int64_t value) const {
        return FormatInteger(value, format.empty() ? "G" : format);
    }
    std::optional<std::string> operator()(double value) const {
        return FormatDouble(value, format.empty() ? "R" : format);
    }
    std::optional<std::string> operator()(const std::string& value) const { return value; }
    std::optional<std::string> operator()(bool value) const { return value ? "True" : "False"; }
};

// ---- format strings ----

std::size_t CodePointCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// One "{index[,alignment][:format]}" item, parsed.
struct Item {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view format;
};

class ItemParser {
public:
    ItemParser(std::string_view text, std::size_t position) : text_(text), position_(position) {}

    // Parses the item whose "{" is just before the position; nullopt when it is malformed.
    std::optional<Item> Parse() {
        Item item;
        const std::optional<int> index = ReadNumber();
        if (!index) {
            return std::nullopt;
        }
        item.index = static_cast<std::size_t>(*index);
        SkipSpaces();
        if (Peek() == ',') {
            ++position_;
            SkipSpaces();
            const bool left = Peek() == '-';
            if (left) {
                ++position_;
            }
            const std::optional<int> width = ReadNumber();
            if (!width) {
                return std::nullopt;
            }
            item.alignment = left ? -*width : *width;
            SkipSpaces();
        }
        if (Peek() == ':') {
            const std::size_t start = ++position_;
            while (position_ < text_.size() && text_[position_] != '}') {
                if (text_[position_] == '{') {
                    return std::nullopt;
                }
                ++position_;
            }
            item.format = text_.substr(start, position_ - start);
        }
        if (Peek() != '}') {
            return std::nullopt;
        }
        ++position_;
        return item;
    }

    std::size_t Position() const { return position_; }

private:
    char Peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }

    void SkipSpaces() {
        while (Peek() == ' ') {
            ++position_;
        }
    }

    std::optional<int> ReadNumber() {
        if (!IsDigit(Peek())) {
            return std::nullopt;
        }
        int value = 0;
        while (IsDigit(Peek())) {
            value = value * 10 + (text_[position_++] - '0');
            if (value >= kItemNumberLimit) {
                return std::nullopt;
            }
        }
        return value;
    }

    std::string_view text_;
    std::size_t position_;
};

void AppendAligned(std::string& out, const std::string& text, int alignment) {
    const auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = CodePointCount(text);
    const std::size_t padding = width > length ? width - length : 0;
    if (alignment > 0) {
        out.append(padding, ' ');
    }
    out += text;
    if (alignment < 0) {
        out.append(padding, ' ');
    }
}

FormatResult Failure(std::string_view error) {
    return FormatResult{false, {}, std::string(error)};
}

}  // namespace

FormatResult CompositeFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    std::size_t position = 0;
    while (position < format.size()) {
        const char c = format[position];
        const bool doubled = position + 1 < format.size() && format[position + 1] == c;
        if (c == '}') {
            if (!doubled) {
                return Failure(kFormatError);
            }
            out += '}';
            position += 2;
        } else if (c == '{' && doubled) {
            out += '{';
            position += 2;
        } else if (c == '{') {
            ItemParser parser(format, position + 1);
            const std::optional<Item> item = parser.Parse();
            if (!item) {
                return Failure(kFormatError);
            }
            if (item->index >= args.size()) {
                return Failure(kIndexError);
            }
            const std::optional<std::string> text = std::visit(ArgFormatter{item->format}, args[item->index]);
            if (!text) {
                return Failure(kSpecifierError);
            }
            const auto width =
                static_cast<std::size_t>(item->alignment < 0 ? -item->alignment : item->alignment);
            if (out.size() + text->size() + width > kMaxResultBytes) {
                return Failure(kLengthError);
            }
            AppendAligned(out, *text, item->alignment);
            position = parser.Position();
        } else {
            out += c;
            ++position;
        }
    }
    return FormatResult{true, std::move(out), {}};
}

}  // namespace Engine
