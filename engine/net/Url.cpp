/*
 * Picks URLs apart with plain text searches, to decide whether a URL is https or stays on this
 * machine and to turn file URLs into paths. Scheme and Host return lower-case text, or an empty
 * string when the part is missing or malformed, so callers can compare directly.
 * IsSecureOrLoopback combines the two, while FilePath checks scheme and host before it decodes the
 * path.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine::Url {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for bytes above 127.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return lower;
}

// The text between "//" and the path, query or fragment.
std::string_view Authority(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return {};
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsLoopbackIPv4(std::string_view host) {
    int parts = 0;
    int first = -1;
    while (!host.empty()) {
        const auto dot = host.find('.');
        const std::string_view part = host.substr(0, dot);
        int value = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use and accepts a minus sign, so the
        // end position and the lower bound are checked as well; "1x" and "-1" are refused.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0 ||
            value > 255) {
            return false;
        }
        if (parts == 0) {
            first = value;
        }
        ++parts;
        if (dot == std::string_view::npos) {
            break;
        }
        host.remove_prefix(dot + 1);
        // A trailing dot would otherwise end the loop with four valid parts, and "127.0.0.1."
        // would pass.
        if (host.empty()) {
            return false;
        }
    }
    return parts == 4 && first == 127;
}

}  // namespace

std::string Scheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    const std::string_view scheme = url.substr(0, colon);
    const bool valid = std::ranges::all_of(scheme, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
    });
    return valid && std::isalpha(static_cast<unsigned char>(scheme.front())) != 0 ? Lower(scheme)
                                                                                  : std::string();
}

std::string Host(std::string_view url) {
    std::string_view authority = Authority(url);
    // User information goes first, since its colon would be mistaken for the port separator below:
    // "user:pw@Host:80" becomes "Host:80" and then "host".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // An IPv6 address contains colons itself, so it is cut at the bracket instead: "[::1]:8080"
    // gives "::1". Without a closing bracket the host is empty.
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        return close == std::string_view::npos ? std::string() : Lower(authority.substr(1, close - 1));
    }
    return Lower(authority.substr(0, authority.find(':')));
}

bool IsLoopbackHost(std::string_view host) {
    const std::string lower = Lower(host);
    return lower == "localhost" || lower == "::1" || lower == "[::1]" || IsLoopbackIPv4(lower);
}

bool IsSecureOrLoopback(std::string_view url) {
    const std::string scheme = Scheme(url);
    return scheme == "https" || (scheme == "http" && IsLoopbackHost(Host(url)));
}

// Decodes in a single pass, so "%2541" becomes "%41" and not "A". A percent sign without two hex
// digits after it is copied as it stands.
std::string PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    return decoded;
}

std::optional<std::filesystem::path> FilePath(std::string_view url) {
    // A "file" scheme guarantees at least five characters, so taking the text from position 4
    // cannot throw.
    if (Scheme(url) != "file" || url.substr(4, 3) != "://") {
        return std::nullopt;
    }
    std::string_view rest = url.substr(7);
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string host = Lower(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") {
        return std::nullopt;
    }
    std::string_view path = rest.substr(slash);
    // The query and fragment are cut before decoding, so an encoded question mark stays in the
    // path: "/a%3Fb?x" gives "/a?b".
    path = path.substr(0, path.find_first_of("?#"));
    const std::string decoded = PercentDecode(path);
    // "%00" decodes to a null character, at which system calls taking C strings would end the path
    // early, so such a URL is refused.
    if (decoded.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return std::filesystem::path(decoded);
}

}  // namespace Engine::Url
