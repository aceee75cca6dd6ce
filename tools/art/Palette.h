#pragma once

#include "Canvas.h"

// The kit's warm, limited palette: saturated fills for things, pale tones for backgrounds and a
// deep plum for text and marks that must contrast.
namespace ArtKit::Palette {

inline const Color kRed = Hex(0xEF5B56);
inline const Color kOrange = Hex(0xF7963B);
inline const Color kYellow = Hex(0xFFC93F);
inline const Color kGreen = Hex(0x6BBF5E);
inline const Color kTeal = Hex(0x3DB3A6);
inline const Color kBlue = Hex(0x4C8FDB);
inline const Color kPurple = Hex(0x9A6BCB);
inline const Color kPink = Hex(0xF48AAE);
inline const Color kBrown = Hex(0xA86B48);
inline const Color kGrey = Hex(0xA3AAB4);
inline const Color kInk = Hex(0x3E3052);
inline const Color kWhite = Hex(0xFFFFFF);
inline const Color kCream = Hex(0xFFF5E3);
inline const Color kPeach = Hex(0xFFE2C6);
inline const Color kMint = Hex(0xDDF2E2);
inline const Color kSky = Hex(0xDCEBFA);
inline const Color kLilac = Hex(0xEDE3F7);

// Outline width of a 128-pixel picture; larger pictures scale it.
constexpr float kLine = 4.0f;

}  // namespace ArtKit::Palette
