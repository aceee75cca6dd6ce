#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/text/JsonDomBuilder.h"
#include "engine/core/text/Utf8.h"

namespace Engine {

// A fast parse of JSON in the plain form documents are written in: texts of well-formed UTF-8
// with the short escapes (\" \\ \/ \b \f \n \r \t), numbers that fit their type, containers no
// deeper than `maxDepth`. It gives the value JsonType::parse gives (member order, the kinds of
// numbers: unsigned when not negative, a name given twice keeping its first place and last
// value), or nothing for any text outside that form, valid or not, which the library's parser
// then reads (and whose errors it reports). The library's lexer costs several times as much per
// character.
template <class JsonType>
class JsonQuickParser {
public:
    static std::optional<JsonType> Parse(std::string_view text, int maxDepth) {
        JsonQuickParser parser(text, maxDepth);
        JsonType root;
        if (!parser.Value(root, 0)) {
            return std::nullopt;
        }
        parser.SkipSpace();
        if (parser.at_ != parser.end_) {
            return std::nullopt;
        }
        return root;
    }

private:
    using String = typename JsonType::string_t;

    JsonQuickParser(std::string_view text, int maxDepth)
        : at_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }
    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) {
            ++at_;
        }
    }
    bool Take(char c) {
        SkipSpace();
        if (at_ == end_ || *at_ != c) {
            return false;
        }
        ++at_;
        return true;
    }
    bool Literal(std::string_view word) {
        if (Left() < word.size() || std::string_view(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    // `depth` is the number of containers open around the value.
    bool Value(JsonType& into, int depth) {
        SkipSpace();
        if (at_ == end_) {
            return false;
        }
        switch (*at_) {
            case '{':
                return depth < maxDepth_ && Object(into, depth + 1);
            case '[':
                return depth < maxDepth_ && Array(into, depth + 1);
            case '"': {
                String text;
                if (!Text(text)) {
                    return false;
                }
                into = std::move(text);
                return true;
            }
            case 't':
                into = true;
                return Literal("true");
            case 'f':
                into = false;
                return Literal("false");
            case 'n':
                into = nullptr;
                return Literal("null");
            default:
                return Number(into);
        }
    }

    bool Object(JsonType& into, int depth) {
        ++at_;
        into = JsonType::object();
        auto& members = into.template get_ref<typename JsonType::object_t&>();
        if (Take('}')) {
            return true;
        }
        do {
            SkipSpace();
            String name;
            if (at_ == end_ || *at_ != '"' || !Text(name) || !Take(':') ||
                !Value(JsonDomBuilder<JsonType>::MemberOf(members, name), depth)) {
                return false;
            }
        } while (Take(','));
        return Take('}');
    }

    bool Array(JsonType& into, int depth) {
        ++at_;
        into = JsonType::array();
        auto& elements = into.template get_ref<typename JsonType::array_t&>();
        if (Take(']')) {
            return true;
        }
        do {
            if (!Value(elements.emplace_back(), depth)) {
                return false;
            }
        } while (Take(','));
        return Take(']');
    }

    bool Text(String& into) {
        ++at_;
        while (at_ != end_) {
            const char* run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80) {
                ++at_;
            }
            into.append(run, at_);
            if (at_ == end_) {
                return false;
            }
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c >= 0x80) {
                char32_t point = 0;
                const std::size_t length = Utf8::DecodeFirst(std::string_view(at_, Left()), point);
                if (length == 0) {
                    return false;
                }
                into.append(at_, length);
                at_ += length;
            } else if (c == '\\' && Left() >= 2) {
                const char escaped = Escaped(at_[1]);
                if (escaped == '\0') {
                    return false;
                }
                into += escaped;
                at_ += 2;
            } else {
                return false;  // a control character, or a "\" at the very end
            }
        }
        return false;
    }
    // The character a short escape stands for; '\0' for "\u" and anything that is no escape.
    static char Escaped(char c) {
        switch (c) {
            case '"':
            case '\\':
            case '/':
                return c;
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            default:
                return '\0';
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as an unsigned or negative whole number or
    // a finite double.
    bool Number(JsonType& into) {
        const char* start = at_;
        const bool negative = at_ != end_ && *at_ == '-';
        at_ += negative ? 1 : 0;
        if (at_ == end_ || !IsDigit(*at_)) {
            return false;
        }
        if (*at_++ != '0') {
            SkipDigits();
        }
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            whole = false;
            if (!SkipDigits()) {
                return false;
            }
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            whole = false;
            at_ += at_ != end_ && (*at_ == '+' || *at_ == '-') ? 1 : 0;
            if (!SkipDigits()) {
                return false;
            }
        }
        if (whole && negative) {
            return Convert<typename JsonType::number_integer_t>(start, into);
        }
        if (whole) {
            return Convert<typename JsonType::number_unsigned_t>(start, into);
        }
        return Convert<typename JsonType::number_float_t>(start, into);
    }
    template <class Number>
    bool Convert(const char* start, JsonType& into) const {
        Number number{};
        const auto [end, error] = std::from_chars(start, at_, number);
        if (error != std::errc() || end != at_) {
            return false;
        }
        if constexpr (std::is_floating_point_v<Number>) {
            if (!std::isfinite(number)) {
                return false;
            }
        }
        into = number;
        return true;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // Whether there was at least one.
    bool SkipDigits() {
        const char* start = at_;
        while (at_ != end_ && IsDigit(*at_)) {
            ++at_;
        }
        return at_ != start;
    }

    const char* at_;
    const char* end_;
    int maxDepth_;
};

}  // namespace Engine
