/*
 * Polls a key and has the renderer write the picture to a file. The frame update and the pause
 * notice share captureIfAsked, which lets one capture through per frame; Capture has no such limit
 * and tries on every call. A failure is logged, returns an empty string and leaves lastFile_ at
 * the last success.
 */
#include "services/screen_capt.hpp"

#include <filesystem>
#include <system_error>

#include "runtime/core/engine.hpp"
#include "runtime/render/renderer.hpp"

RT_REGISTER_COMPONENT(ScreenCapt);

namespace {
constexpr int kNameRange = 1000;  // numbers 0..999
}

void ScreenCapt::awake() { engine().keepAcrossScenes(&gameObject()); }

void ScreenCapt::update() { captureIfAsked(); }

void ScreenCapt::OnApplicationPause(bool /*paused*/) { captureIfAsked(); }

void ScreenCapt::captureIfAsked() {
    if (!input().getKeyDown(rt::Key::O)) return;
    // The pause notice and the frame step can both see the same press: one file for it.
    if (capturedFrame_ == time().frameCount()) return;
    // Marked before the attempt, so a capture that fails is not tried again in the same frame.
    capturedFrame_ = time().frameCount();
    Capture();
}

std::string ScreenCapt::Capture() {
    auto* renderer = engine().system<rt::Renderer>();
    if (!renderer) {
        log().warning("ScreenCapt on '" + gameObject().path() + "': nothing is drawn in this run; no screenshot saved");
        return {};
    }
    const std::string name = "ScreenShot" + std::to_string(random().range(0, kNameRange)) + ".png";
    std::filesystem::path path = name;
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // The error code form reports failure here instead of throwing; a folder that already
        // exists is no error.
        if (ec) {
            log().error("ScreenCapt on '" + gameObject().path() + "': cannot make the folder '" + folder +
                        "' (field 'folder'): " + ec.message());
            return {};
        }
        path = std::filesystem::path(folder) / name;
    }
    std::string error;
    if (!renderer->screenshot(path.string(), &error)) {
        log().error("ScreenCapt: " + error);
        return {};
    }
    lastFile_ = path.string();
    log().info("screenshot saved to " + lastFile_);
    return lastFile_;
}
