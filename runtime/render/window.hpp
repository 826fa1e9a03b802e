// The game's window: opened through SDL, it turns the system's events into rt::Input (keys,
// the mouse as pointer 0, touches as pointers 1 and up, positions in pixels from the bottom-
// left, game pads through SdlPads) and shows the frames of the SDL back end it creates.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace rt {

class Input;
class RenderBackend;
class SdlPads;
struct SdlDisplay;

struct WindowOptions {
    std::string title = "Platformer";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

// What happened since the last pump, besides the input.
struct WindowEvents {
    bool quit = false;
    bool resized = false;   // width and height are the new drawing size
    bool focusLost = false;
    int width = 0;
    int height = 0;
};

class Window {
public:
    // Nothing, with a readable reason in `error`, when there is no display or the window cannot
    // be made. Nothing is printed: the caller decides what to do.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A back end drawing into this window (install it with rt::Renderer::install).
    std::unique_ptr<RenderBackend> createBackend();
    // Feeds every pending event to input. Losing the focus resets input, as the releases of
    // held keys would never arrive.
    WindowEvents pumpEvents(Input& input);
    // Shows the last drawn frame.
    void present();

    // Drawing size in pixels (may differ from the window size on high-density screens).
    int width() const;
    int height() const;
    void setTitle(const std::string& title);
    void setFullscreen(bool fullscreen);
    // Turns waiting for the display's refresh on or off; false when the driver cannot.
    bool setVSync(bool on);
    // The window's size in window units (a full-screen window keeps the screen's).
    void setSize(int width, int height);

private:
    Window() = default;
    int pointerFor(std::int64_t fingerId, bool create);

    std::shared_ptr<SdlDisplay> display_;
    // None when the game-controller layer could not start: the game is played without pads.
    std::unique_ptr<SdlPads> pads_;
    // SDL finger ids are arbitrary numbers; the game sees small ones from 1 up.
    std::map<std::int64_t, int> fingers_;
};

}  // namespace rt
