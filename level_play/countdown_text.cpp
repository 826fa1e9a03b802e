#include "level_play/countdown_text.hpp"

#include <cmath>
#include <cstdio>

std::string countdownText(float secondsLeft) {
    int minutes = static_cast<int>(std::floor(secondsLeft / 60.0f));
    // nearbyint rounds halves to even under the default rounding mode.
    int seconds = static_cast<int>(std::nearbyint(std::fmod(secondsLeft, 60.0f)));
    if (seconds == 60) {
        seconds = 0;
        ++minutes;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}
