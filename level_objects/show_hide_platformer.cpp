/*
 * Counts timer down each frame and, once it has run out, moves current on by one, wrapping at the
 * end of the list, and has ShowPlatformer switch the platforms and play the sound. Setting isStop
 * freezes the countdown where it is.
 */
#include "level_objects/show_hide_platformer.hpp"

#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "runtime/time/time.hpp"

void ShowHidePlatformer::start() {
    if (platformers.empty())
        log().warning("ShowHidePlatformer on '" + gameObject().path() + "': field 'platformers' is empty");
    timer = showTime;
    current = 0;
    ShowPlatformer(0);
}

void ShowHidePlatformer::update() {
    if (isStop || platformers.empty()) return;
    if (timer > 0) {
        timer -= time().deltaTime();
        return;
    }
    timer = showTime;
    current = (current + 1) % static_cast<int>(platformers.size());
    ShowPlatformer(current);
}

void ShowHidePlatformer::ShowPlatformer(int i) {
    const int n = static_cast<int>(platformers.size());
    if (n == 0 || i < 0 || i >= n) return;
    // The neighbour wraps too: with four platforms, 0 keeps 3 and 0 on, and 1 keeps 0 and 1.
    const int previous = i == 0 ? n - 1 : i - 1;
    // Only what changes is switched: the two to show stay on when they already are.
    for (int k = 0; k < n; ++k)
        if (rt::GameObject* p = platformers[static_cast<std::size_t>(k)].get()) p->setActive(k == i || k == previous);
    if (ASource) {
        ASource->clip = sound;
        ASource->volume = 1;
        ASource->play();
    }
}

RT_REGISTER_COMPONENT(ShowHidePlatformer);
