// Internal to the drawing layer: the SDL window and renderer shared by rt::Window and the SDL
// back end, freed (renderer before window) when the last of the two lets go.
#pragma once
#include <SDL2/SDL.h>

namespace rt {

struct SdlDisplay {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Frames are drawn here rather than into the window's back buffer, which SDL leaves
    // undefined after presenting: a screenshot can read the last frame at any time.
    SDL_Texture* target = nullptr;
    int targetWidth = 0;
    int targetHeight = 0;

    SdlDisplay() = default;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;
    ~SdlDisplay();

    // (Re)creates the target at that size; false (drawing straight to the window) when the
    // renderer has no render targets.
    bool makeTarget(int width, int height);
    void present();
};

}  // namespace rt
