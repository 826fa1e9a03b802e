/*
 * Feeds Input from SDL controller events through one map from instance ids to small pad numbers.
 * An added event opens the device and enters it in the map, button and axis events look their pad
 * up there, and a removed event closes it and takes it out. Events naming an id outside the map
 * change nothing, so a pad must be added before its input counts.
 */
#include "runtime/input/sdl_pads.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "runtime/input/input.hpp"

namespace rt {

namespace {

// SDL's stick travel is -32768..32767.
float axisValue(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }

Key padKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadDpadRight;
        default: return Key::None;
    }
}

// The device index serves just to open the pad, since it can shift as devices come and go; the
// instance id stays the same until the pad is unplugged.
std::optional<std::int32_t> openThroughSdl(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return std::nullopt;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return std::nullopt;
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

void closeThroughSdl(std::int32_t instanceId) {
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(instanceId)) SDL_GameControllerClose(pad);
}

}  // namespace

SdlPads::SdlPads() : SdlPads(openThroughSdl, closeThroughSdl) {}
SdlPads::SdlPads(Opener open, Closer close) : open_(std::move(open)), close_(std::move(close)) {}

// Pads still open are closed without a padDisconnected, as no Input is kept between calls. With
// the default closer this has to run before SDL shuts down.
SdlPads::~SdlPads() {
    for (const auto& [instance, number] : pads_) close_(instance);
}

// With numbers 0 and 2 taken this returns 1.
int SdlPads::freeNumber() const {
    // The lowest free number, so that a pad plugged back in gets its old one.
    for (int n = 0;; ++n)
        if (std::none_of(pads_.begin(), pads_.end(), [n](const auto& p) { return p.second == n; })) return n;
}

bool SdlPads::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index, for all the others an instance id.
            const std::optional<std::int32_t> instance = open_(e.cdevice.which);
            // A repeated event for a known id keeps its number and does not announce the pad
            // again.
            if (instance && !pads_.count(*instance)) {
                const int number = freeNumber();
                pads_[*instance] = number;
                input.padConnected(number);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                // The entry is erased last, because both calls before it still read the iterator.
                input.padDisconnected(it->second);
                close_(it->first);
                pads_.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            const Key key = padKey(e.cbutton.button);
            // Buttons without a game key are dropped here, yet the event still counts as handled.
            if (it != pads_.end() && key != Key::None)
                input.padButton(it->second, key, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) return true;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.padAxis(it->second, PadAxis::LeftX, axisValue(e.caxis.value));
            // SDL's y grows downwards; the game's up.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.padAxis(it->second, PadAxis::LeftY, -axisValue(e.caxis.value));
            return true;
        }
        default: return false;
    }
}

}  // namespace rt
