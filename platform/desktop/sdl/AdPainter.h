#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/math/Color.h"
#include "engine/platform/ads/AdScreen.h"

namespace Desktop {

class TextCache;

// Draws the desktop ad stand-in's full-screen ad over the game the way a player knows an ad: a
// dimmed screen with an "Ad" badge in the top-left corner, a card naming the format, the time it
// has played as a bar with a count-down of the seconds left ("Tap to close" once it has ended), a ✕
// in the top-right corner once the ad may be closed (the count-down in its place before) and, for
// a rewarded video watched to its end, "Reward granted". The texts are the stand-in's own, in English, as an
// ad network's are.
class AdPainter {
public:
    AdPainter(SDL_Renderer* renderer, TextCache& texts) : renderer_(renderer), texts_(&texts) {}

    // Draws the ad over a game screen of width x height pixels (the renderer's viewport).
    void Paint(const Engine::FullScreenAd& ad, int width, int height);

    // What the ad says, for the drawing and its tests.
    static std::string FormatName(const Engine::FullScreenAd& ad);
    // The whole seconds left ("4 s"); empty once the ad has played to its end.
    static std::string CountDown(const Engine::FullScreenAd& ad);
    static std::string Status(const Engine::FullScreenAd& ad);

private:
    void Rect(const SDL_Rect& rect, Engine::Color color);
    void Disc(SDL_FPoint centre, float radius, Engine::Color color);
    void Stroke(SDL_FPoint from, SDL_FPoint to, float width, Engine::Color color);
    // The text centred on the point; nothing when no font can draw it.
    void Text(const std::string& text, int pixelSize, SDL_Point centre, Engine::Color color);

    SDL_Renderer* renderer_;
    TextCache* texts_;
};

}  // namespace Desktop
