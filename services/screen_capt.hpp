// Saves a screenshot when the O key is pressed: "ScreenShot<n>.png" with n a random number
// 0..999, in the current directory (or in `folder` when one is given). Its object is kept
// across scene loads so that one copy serves the whole run.
#pragma once
#include <cstdint>
#include <string>

#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class ScreenCapt : public rt::Component {
public:
    // Where the files go; empty: the current directory. Created when missing.
    std::string folder;

    void awake() override;
    void update() override;
    // The application was paused or resumed: a press of the key in that frame still counts.
    void OnApplicationPause(bool paused);
    // Saves one screenshot now; the path written, or empty after logging why not.
    std::string Capture();
    // The path of the last screenshot saved (empty before the first).
    const std::string& lastFile() const { return lastFile_; }

    static void describe(rt::ComponentClass<ScreenCapt>& c) {
        c.field("folder", &ScreenCapt::folder);
        c.op("OnApplicationPause", &ScreenCapt::OnApplicationPause).op("Capture", &ScreenCapt::Capture);
    }

private:
    void captureIfAsked();

    std::string lastFile_;
    std::int64_t capturedFrame_ = -1;
};
