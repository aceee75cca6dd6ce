/*
 * Draws a full-screen test ad with the SDL renderer, working out the whole picture from the ad's
 * state at each call. Paint goes from back to front: the dimmed background, the badge and corner
 * mark, then the card with its texts and progress bar. The wording comes from functions that look
 * only at the ad, while small helpers draw rectangles, discs, strokes and cached text in the
 * engine's colours.
 */
#include "platform/desktop/sdl/AdPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/desktop/sdl/TextCache.h"

namespace Desktop {
namespace {

constexpr Engine::Color kDim{0.08f, 0.09f, 0.13f, 0.94f};
constexpr Engine::Color kBadge{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Engine::Color kInk{0.12f, 0.13f, 0.2f, 1.0f};
constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kInterstitialCard{0.36f, 0.62f, 0.95f, 1.0f};
constexpr Engine::Color kVideoCard{0.96f, 0.55f, 0.25f, 1.0f};
constexpr Engine::Color kGranted{0.1f, 0.55f, 0.3f, 1.0f};
constexpr std::string_view kCloseHint = "Tap to close";

// NaN becomes 0 first, as clamp would let it through and converting it to an integer is undefined.
// Adding 0.5 rounds to the nearest: 0.25 gives 64.25, so 64.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Engine::Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

bool IsVideo(const Engine::FullScreenAd& ad) {
    return ad.format == Engine::AdFormat::RewardedVideo;
}

}  // namespace

std::string AdPainter::FormatName(const Engine::FullScreenAd& ad) {
    switch (ad.format) {
        case Engine::AdFormat::RewardedVideo:
            return "Rewarded video";
        case Engine::AdFormat::Banner:
            return "Banner";
        // Leaves the switch for the final return, which also serves a value outside the
        // enumerators.
        case Engine::AdFormat::Interstitial:
            break;
    }
    return "Interstitial";
}

// Rounds up, so 4.2 seconds left read "5 s" and "0 s" is not shown while time remains. The empty
// text at the end is what makes Paint show the close hint.
std::string AdPainter::CountDown(const Engine::FullScreenAd& ad) {
    if (ad.remaining <= 0.0) {
        return "";
    }
    return std::to_string(static_cast<long long>(std::ceil(ad.remaining))) + " s";
}

// The reward is looked at first, so a rewarded ad says so even with time left.
std::string AdPainter::Status(const Engine::FullScreenAd& ad) {
    if (ad.rewarded) {
        return "Reward granted";
    }
    if (ad.remaining > 0.0) {
        return IsVideo(ad) ? "Watch to the end for the reward" : "The ad can be closed when it ends";
    }
    return "Ad finished";
}

void AdPainter::Paint(const Engine::FullScreenAd& ad, int width, int height) {
    // The background and the bar's track are translucent; without blending their alpha would have
    // no effect.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Sizes are given for a window 540 wide: at 1080 the scale is 2 and px(16) is 32. The height
    // plays no part in it.
    const float scale = static_cast<float>(width) / 540.0f;
    const auto px = [scale](float units) { return static_cast<int>(std::lround(units * scale)); };
    Rect({0, 0, width, height}, kDim);

    // The badge every ad carries, top left.
    const SDL_Rect badge{px(16), px(16), px(72), px(40)};
    Rect(badge, kBadge);
    Text("Ad", px(26), {badge.x + badge.w / 2, badge.y + badge.h / 2}, kInk);

    // Top right: the close mark once the ad may be closed, the seconds left before.
    const SDL_FPoint corner{static_cast<float>(width) - 44.0f * scale, 36.0f * scale};
    if (ad.closable) {
        Disc(corner, 24.0f * scale, kWhite);
        const float arm = 9.0f * scale;
        Stroke({corner.x - arm, corner.y - arm}, {corner.x + arm, corner.y + arm}, 4.0f * scale, kInk);
        Stroke({corner.x - arm, corner.y + arm}, {corner.x + arm, corner.y - arm}, 4.0f * scale, kInk);
    } else {
        Disc(corner, 24.0f * scale, {1.0f, 1.0f, 1.0f, 0.25f});
        Text(CountDown(ad), px(20), {static_cast<int>(corner.x), static_cast<int>(corner.y)}, kWhite);
    }

    // The card: what the ad is, what it is waiting for, and how far it has played.
    const SDL_Rect card{width / 10, height / 4, width * 8 / 10, height / 2};
    Rect(card, IsVideo(ad) ? kVideoCard : kInterstitialCard);
    const int middle = card.x + card.w / 2;
    Text(FormatName(ad), px(44), {middle, card.y + card.h * 2 / 10}, kWhite);
    Text("Test ad", px(24), {middle, card.y + card.h * 32 / 100}, kWhite);
    const SDL_Point statusAt{middle, card.y + card.h * 58 / 100};
    if (ad.rewarded) {
        // The plate starts half its height above the status point, so the text sits in its middle.
        Rect({card.x + card.w / 10, statusAt.y - px(30), card.w * 8 / 10, px(60)}, kWhite);
        Text(Status(ad), px(32), statusAt, kGranted);
    } else {
        Text(Status(ad), px(24), statusAt, kWhite);
    }
    // With 7.5 of 30 seconds left this is 0.75. An ad without a length counts as fully played,
    // which avoids dividing by zero, and the clamp keeps the bar inside its track.
    const double played = ad.length > 0.0 ? std::clamp(1.0 - ad.remaining / ad.length, 0.0, 1.0) : 1.0;
    const SDL_Rect track{card.x + card.w / 10, card.y + card.h * 78 / 100, card.w * 8 / 10, px(12)};
    Rect(track, {1, 1, 1, 0.35f});
    Rect({track.x, track.y, static_cast<int>(track.w * played), track.h}, kWhite);
    const std::string left = CountDown(ad);
    Text(left.empty() ? std::string(kCloseHint) : left, px(24), {middle, track.y + track.h + px(28)}, kWhite);
}

void AdPainter::Rect(const SDL_Rect& rect, Engine::Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &rect);
}

// Each of the 32 segments is a triangle of its own, from the centre to two neighbouring rim
// points, so no index list is needed. The last one ends at a full turn, where the first began.
void AdPainter::Disc(SDL_FPoint centre, float radius, Engine::Color color) {
    constexpr int kSegments = 32;
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> fan;
    fan.reserve(kSegments * 3);
    for (int i = 0; i < kSegments; ++i) {
        const auto angle = [](int step) {
            return 2.0f * std::numbers::pi_v<float> * static_cast<float>(step) / kSegments;
        };
        fan.push_back({centre, c, {0, 0}});
        fan.push_back(
            {{centre.x + radius * std::cos(angle(i)), centre.y + radius * std::sin(angle(i))}, c, {0, 0}});
        fan.push_back(
            {{centre.x + radius * std::cos(angle(i + 1)), centre.y + radius * std::sin(angle(i + 1))},
             c,
             {0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
}

void AdPainter::Stroke(SDL_FPoint from, SDL_FPoint to, float width, Engine::Color color) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    // Two equal points have no direction, and the divisions below would be by zero.
    if (length <= 0.0f) {
        return;
    }
    // The normal of the line, half the width long. From (0, 0) to (10, 0) with width 4 it is (0,
    // 2), so the corners lie 2 above and 2 below the line.
    const float nx = -dy / length * width / 2.0f;
    const float ny = dx / length * width / 2.0f;
    const SDL_Color c = ToSdl(color);
    const std::array<SDL_Vertex, 4> corners{
        SDL_Vertex{{from.x + nx, from.y + ny}, c, {0, 0}}, SDL_Vertex{{to.x + nx, to.y + ny}, c, {0, 0}},
        SDL_Vertex{{to.x - nx, to.y - ny}, c, {0, 0}}, SDL_Vertex{{from.x - nx, from.y - ny}, c, {0, 0}}};
    // The corners run around the outline, so these two triangles share the diagonal from 0 to 2
    // and fill the whole quad.
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, corners.data(), static_cast<int>(corners.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// The colour is not part of the cache request; it is applied to the texture as a tint at drawing
// time. Text the cache has no texture for is left out, and the rest is still painted.
void AdPainter::Text(const std::string& text, int pixelSize, SDL_Point centre, Engine::Color color) {
    const RenderedText* rendered = texts_->Get(text, pixelSize, 0, LineAlignment::Center);
    if (rendered == nullptr) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(rendered->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(rendered->texture, c.a);
    const SDL_Rect placed{centre.x - rendered->width / 2, centre.y - rendered->height / 2, rendered->width,
                          rendered->height};
    SDL_RenderCopy(renderer_, rendered->texture, nullptr, &placed);
    // The texture stays with the cache, so the tint is taken off again; a later draw of the same
    // text would otherwise inherit it.
    SDL_SetTextureColorMod(rendered->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(rendered->texture, 255);
}

}  // namespace Desktop
