#pragma once

#include <string_view>

namespace Engine {

// The three kinds of advertisement the ad mediation SDK serves.
enum class AdFormat { Banner, Interstitial, RewardedVideo };

// The SDK's own name of the format, as its impression data carries it ("Banner", "Interstitial",
// "Rewarded Video").
std::string_view AdFormatName(AdFormat format);

}  // namespace Engine
