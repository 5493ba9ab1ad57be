#pragma once
#include <SDL.h>

namespace zubo::host {

// Ends SDL once neither the window nor the audio uses it, so that it lets go of all it holds.
inline void QuitSdlWhenUnused() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace zubo::host
