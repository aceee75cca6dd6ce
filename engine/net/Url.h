#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Small URL facts the HTTP layer and the publisher services need; not a general URL parser.
namespace Engine::Url {

// The scheme in lower case ("https", "file"...), "" when the text has none.
std::string Scheme(std::string_view url);

// The host in lower case, without user information, port or IPv6 brackets; "" when none.
std::string Host(std::string_view url);

// localhost, an address of 127.0.0.0/8, or ::1.
bool IsLoopbackHost(std::string_view host);

// https, or http to a loopback host (local play and tests): what may carry a secret header.
bool IsSecureOrLoopback(std::string_view url);

// %XX sequences decoded; a malformed sequence is kept as it is.
std::string PercentDecode(std::string_view text);

// The local path of a file:// URL (host empty or "localhost"), percent-decoded; none for any
// other URL or a path with a NUL byte.
std::optional<std::filesystem::path> FilePath(std::string_view url);

}  // namespace Engine::Url
