// Game pads through SDL's game-controller layer: opens each pad as it is plugged in (SDL also
// reports the pads present when the layer starts), closes it when it is pulled out, and turns
// its buttons, d-pad and left stick into rt::Input pad events. The window front end passes
// every SDL event through `handle`; tests pass synthetic events and their own opener, so no
// device is needed.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

union SDL_Event;

namespace rt {

class Input;

class SdlPads {
public:
    // Opens the pad at a device index and gives its joystick instance id (what later events
    // name it by), or nothing when it cannot be opened. The default opens it through SDL.
    using Opener = std::function<std::optional<std::int32_t>(int deviceIndex)>;
    using Closer = std::function<void(std::int32_t instanceId)>;

    SdlPads();
    SdlPads(Opener open, Closer close);
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    // True when the event was a pad's (and was fed to input).
    bool handle(const SDL_Event& event, Input& input);
    // Pads open now.
    int openCount() const { return static_cast<int>(pads_.size()); }

private:
    int freeNumber() const;

    Opener open_;
    Closer close_;
    // Joystick instance id → the small pad number the game sees.
    std::map<std::int32_t, int> pads_;
};

}  // namespace rt
