#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Kavora::Nrbf {

// The code library the game's classes are declared in, as its class records name it.
inline constexpr std::string_view kGameLibrary =
    "GameCode, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The binary form of a record that a file holds as its root, specialised for each such record
// (GameConfigBinary.h, TrackingEventListBinary.h). A specialisation gives:
//   static constexpr std::string_view kRootClass;  // the root class a stream must have
//   static std::vector<std::uint8_t> Encode(const T&);
//   static std::optional<T> Decode(std::span<const std::uint8_t>);  // none for a null root
template <class T>
struct BinaryRecord;

// One stream holding `root`.
template <class T>
std::vector<std::uint8_t> Encode(const T& root) {
    return BinaryRecord<T>::Encode(root);
}

// The root of the stream at the start of `bytes` (later bytes ignored); none for a null root.
// Throws Error for a stream that is truncated, malformed, or whose root is of another class.
template <class T>
std::optional<T> Decode(std::span<const std::uint8_t> bytes) {
    return BinaryRecord<T>::Decode(bytes);
}

}  // namespace Kavora::Nrbf
