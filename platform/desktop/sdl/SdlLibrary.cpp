#include "platform/desktop/sdl/SdlLibrary.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace Desktop {

std::shared_ptr<SdlLibrary> SdlLibrary::Start() {
    // The engine owns the process's signals and its frame loop; SDL should not take SIGINT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        Engine::Log::Error(std::string("SDL does not start: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<SdlLibrary>(Key());
}

SdlLibrary::~SdlLibrary() {
    SDL_Quit();
}

}  // namespace Desktop
