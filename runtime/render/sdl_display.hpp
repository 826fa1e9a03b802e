// Internal to the drawing layer: the SDL window and renderer shared by rt::Window and the SDL
// back end, freed (renderer before window) when the last of the two lets go.
#pragma once
#include <SDL2/SDL.h>

namespace rt {

struct SdlDisplay {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // SDL's own software renderer (no GL): it rasterises triangles pixel by pixel but copies
    // rectangles with its fast blitters, so the back end draws upright quads as rectangles.
    bool softwareRenderer = false;
    // Frames are drawn straight into the window's back buffer: an extra render target would
    // cost a full-screen clear and copy every frame. SDL leaves the back buffer undefined once
    // it is shown, so a frame can be read back only until it is presented.
    bool presented = true;

    SdlDisplay() = default;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;
    ~SdlDisplay();

    void present();
};

}  // namespace rt
