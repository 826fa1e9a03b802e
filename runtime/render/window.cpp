#include "runtime/render/window.hpp"

#include <SDL2/SDL.h>

#include "runtime/input/input.hpp"
#include "runtime/input/keys.hpp"
#include "runtime/input/sdl_pads.hpp"
#include "runtime/render/sdl_backend.hpp"
#include "runtime/render/sdl_display.hpp"

namespace rt {

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: no display is available (") + SDL_GetError() + ")";
        return nullptr;
    }
    auto display = std::make_shared<SdlDisplay>();
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = options.width > 0 ? options.width : 1280;
    const int h = options.height > 0 ? options.height : 720;
    display->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!display->window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL batches queued draws into few calls only when asked, once a driver is named
    // (SDL_RENDER_DRIVER); the back end never draws behind SDL's back, so batching is safe.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool softwareAsked = driver && SDL_strcasecmp(driver, "software") == 0;
    // SDL's software renderer would otherwise show its frames through a GL texture: software
    // means no GL at all.
    if (softwareAsked) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    display->renderer = SDL_CreateRenderer(display->window, -1, rflags);
    // Machines without a GPU driver still get a picture.
    if (!display->renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        display->renderer = SDL_CreateRenderer(display->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!display->renderer) {
        error = std::string("cannot draw into the window (") + SDL_GetError() + ")";
        return nullptr;  // the display releases the window and the video subsystem
    }
    SDL_RendererInfo info;
    display->softwareRenderer = SDL_GetRendererInfo(display->renderer, &info) == 0 &&
                                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    std::unique_ptr<Window> win(new Window());
    win->display_ = std::move(display);
    // Pads are a bonus: without the layer the keyboard, mouse and touch still play. SDL reports
    // the pads already plugged in as added devices on the first pump.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) win->pads_ = std::make_unique<SdlPads>();
    return win;
}

Window::~Window() {
    if (pads_) {
        pads_.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

std::unique_ptr<RenderBackend> Window::createBackend() { return std::make_unique<SdlBackend>(display_); }

void Window::present() { display_->present(); }

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display_->renderer, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display_->renderer, &w, &h);
    return h;
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(display_->window, title.c_str()); }

bool Window::setVSync(bool on) { return SDL_RenderSetVSync(display_->renderer, on ? 1 : 0) == 0; }

void Window::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(display_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::setSize(int width, int height) {
    if (width > 0 && height > 0) SDL_SetWindowSize(display_->window, width, height);
}

int Window::pointerFor(std::int64_t fingerId, bool create) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free number, so that ids stay small as fingers come and go.
    int id = 1;
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [f, p] : fingers_)
            if (p == id) { taken = true; ++id; break; }
    }
    fingers_[fingerId] = id;
    return id;
}

WindowEvents Window::pumpEvents(Input& input) {
    WindowEvents out;
    // Components that draw their own pointer hide the system one through the input flag.
    const int wantCursor = input.cursorVisible() ? SDL_ENABLE : SDL_DISABLE;
    if (SDL_ShowCursor(SDL_QUERY) != wantCursor) SDL_ShowCursor(wantCursor);
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(display_->window, &winW, &winH);
    SDL_GetRendererOutputSize(display_->renderer, &outW, &outH);
    // Mouse positions come in window units; the game works in drawing pixels, y up.
    const float sx = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.0f;
    const float sy = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1.0f;
    auto mousePos = [&](int x, int y) {
        return Vec2{(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(outH) - (static_cast<float>(y) + 0.5f) * sy};
    };
    auto fingerPos = [&](float x, float y) {
        return Vec2{x * static_cast<float>(outW), (1.0f - y) * static_cast<float>(outH)};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (pads_ && pads_->handle(e, input)) continue;
        switch (e.type) {
            case SDL_QUIT: out.quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.resized = true;
                    SDL_GetRendererOutputSize(display_->renderer, &out.width, &out.height);
                    SDL_GetWindowSize(display_->window, &winW, &winH);
                    outW = out.width;
                    outH = out.height;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.focusLost = true;
                    input.reset();
                    fingers_.clear();
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    out.quit = true;
                }
                break;
            case SDL_KEYDOWN:
                // The system's key repeat is not a new press.
                if (!e.key.repeat) input.keyDown(keyFromSdlKeycode(e.key.keysym.sym));
                break;
            case SDL_KEYUP: input.keyUp(keyFromSdlKeycode(e.key.keysym.sym)); break;
            case SDL_MOUSEMOTION:
                // Touches also arrive as finger events; their mouse copies would count twice.
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.pointerMove(0, mousePos(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const Vec2 p = mousePos(e.button.x, e.button.y);
                if (e.button.button == SDL_BUTTON_LEFT) {
                    if (down) input.pointerDown(0, p);
                    else input.pointerUp(0, p);
                } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                    const Key k = e.button.button == SDL_BUTTON_RIGHT ? Key::Mouse1 : Key::Mouse2;
                    if (down) input.keyDown(k);
                    else input.keyUp(k);
                }
                break;
            }
            case SDL_FINGERDOWN:
                input.pointerDown(pointerFor(e.tfinger.fingerId, true), fingerPos(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION: {
                const int id = pointerFor(e.tfinger.fingerId, false);
                if (id > 0) input.pointerMove(id, fingerPos(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERUP: {
                const int id = pointerFor(e.tfinger.fingerId, false);
                if (id > 0) input.pointerUp(id, fingerPos(e.tfinger.x, e.tfinger.y));
                fingers_.erase(e.tfinger.fingerId);
                break;
            }
            default: break;
        }
    }
    return out;
}

}  // namespace rt
