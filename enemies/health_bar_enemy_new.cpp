/*
 * Drives the bar through the alpha of two sprites and the x scale of the fill. UpdateValue sets
 * the fill, brings back the saved colours and schedules HideBar, which fades both sprites out. A
 * new value cancels that schedule and a fade already running, so the bar stays up for a full
 * showTime after the latest hit.
 */
#include "enemies/health_bar_enemy_new.hpp"

#include <algorithm>

#include "runtime/core/engine.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "services/mm_fade.hpp"

namespace {
rt::Color transparent(rt::Color c) { return {c.r, c.g, c.b, 0}; }
}  // namespace

void HealthBarEnemyNew::start() {
    // Runs once, whether the engine or UpdateValue gets here first. A second pass would save the
    // already transparent colours as the originals, and show() could no longer make the bar
    // visible.
    if (started_) return;
    started_ = true;
    if (healthBar) {
        const rt::Vec3 s = healthBar->transform().localScale();
        healthBar->transform().setLocalScale({1, s.y, s.z});
    }
    if (backgroundImage) {
        oriBGImage = backgroundImage->color;
        backgroundImage->color = transparent(oriBGImage);
    }
    if (barImage) {
        oriBarImage = barImage->color;
        barImage->color = transparent(oriBarImage);
    }
}

void HealthBarEnemyNew::Init(rt::GameObject* follow, rt::Vec3 atOffset) {
    target = follow;
    offset = atOffset;
}

void HealthBarEnemyNew::update() {
    if (!target) return;
    const rt::Vec3 want = target->transform().position() + offset;
    if (transform().position() != want) transform().setPosition(want);
}

void HealthBarEnemyNew::show() {
    if (backgroundImage) backgroundImage->color = oriBGImage;
    if (barImage) barImage->color = oriBarImage;
}

void HealthBarEnemyNew::UpdateValue(float value) {
    // A hit before the bar's first frame must still find its colours remembered.
    start();
    // The old fade has to stop before show(), or it would go on lowering the alpha just restored;
    // the pending HideBar would likewise cut the new showTime short.
    stopAllRoutines();
    cancelInvoke();
    show();
    if (healthBar) {
        const rt::Vec3 s = healthBar->transform().localScale();
        // A value below nothing, such as -0.2, becomes 0, since a negative scale would mirror the
        // fill.
        healthBar->transform().setLocalScale({std::max(0.0f, value), s.y, s.z});
    }
    if (value > 0) invoke("HideBar", showTime);
    else engine().destroy(&gameObject());
}

void HealthBarEnemyNew::HideBar() {
    startRoutine(MMFade::FadeSpriteRenderer(backgroundImage, hideSpeed, transparent(oriBGImage)), "HideBar");
    startRoutine(MMFade::FadeSpriteRenderer(barImage, hideSpeed, transparent(oriBarImage)), "HideBar");
}

void HealthBarEnemyNew::describe(rt::ComponentClass<HealthBarEnemyNew>& c) {
    c.field("healthBar", &HealthBarEnemyNew::healthBar)
        .field("showTime", &HealthBarEnemyNew::showTime)
        .field("hideSpeed", &HealthBarEnemyNew::hideSpeed)
        .field("backgroundImage", &HealthBarEnemyNew::backgroundImage)
        .field("barImage", &HealthBarEnemyNew::barImage)
        .field("oriBGImage", &HealthBarEnemyNew::oriBGImage)
        .field("oriBarImage", &HealthBarEnemyNew::oriBarImage)
        .field("target", &HealthBarEnemyNew::target)
        .field("offset", &HealthBarEnemyNew::offset);
    c.op("HideBar", &HealthBarEnemyNew::HideBar);
}

RT_REGISTER_COMPONENT(HealthBarEnemyNew);
