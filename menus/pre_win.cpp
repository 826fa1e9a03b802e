/*
 * Places particle systems along the bottom of the screen and fires them in turn. Enabling converts
 * screen points to world positions through the main camera, and the routine then plays the systems
 * in list order with a sound for each.
 */
#include "menus/pre_win.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"
#include "services/sound_manager.hpp"

rt::Ref<PreWin> PreWin::instance;

void PreWin::awake() {
    instance = this;
    setCurrent(this);
}

void PreWin::onDestroy() {
    if (instance == this) instance = nullptr;
    leave(this);
}

void PreWin::onEnable() {
    const rt::Camera* cam = rt::Camera::main(engine());
    if (!cam) return;
    const int w = cam->pixelWidth();
    const int h = cam->pixelHeight();
    const float low = static_cast<float>(h / 10);
    // On a 1920 by 1080 screen the points are x = 0, 960, 960 and 1920, at a height of 108.
    const float xs[] = {0.0f, static_cast<float>(w / 2), static_cast<float>(w / 2), static_cast<float>(w)};
    for (std::size_t i = 0; i < Particle.size() && i < 4; ++i) {
        if (!Particle[i]) continue;
        rt::Vec3 p = cam->screenToWorldPoint(rt::Vec3(xs[i], low, 0));
        // The system keeps its own depth; only x and y come from the screen point.
        p.z = Particle[i]->transform().position().z;
        Particle[i]->transform().setPosition(p);
    }
}

rt::Routine PreWin::playPartc() {
    for (const rt::Ref<rt::ParticleSystem>& p : Particle) {
        if (p) p->play();
        // An empty entry still gets its sound and half-second wait, so four entries take about two
        // seconds.
        if (SoundManager* sm = SoundManager::Instance.get()) sm->playSfx(SoundManager::kSfxCelebration, 1);
        co_await rt::waitSeconds(0.5f);
    }
}

RT_REGISTER_COMPONENT(PreWin);
