#include "enemies/health_bar_enemy_new.hpp"

#include <algorithm>

#include "runtime/core/engine.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "services/mm_fade.hpp"

void HealthBarEnemyNew::Init(rt::Transform* _target, rt::Vec3 _offset) {
    target = _target ? &_target->gameObject() : nullptr;
    offset = _offset;
}

void HealthBarEnemyNew::start() {
    if (healthBar) {
        rt::Vec3 s = healthBar->transform().localScale();
        healthBar->transform().setLocalScale({1, s.y, s.z});
    }
    if (backgroundImage) oriBGImage = backgroundImage->color;
    if (barImage) oriBarImage = barImage->color;
    colorsKept_ = true;
    if (backgroundImage) backgroundImage->color = rt::Color{oriBGImage.r, oriBGImage.g, oriBGImage.b, 0};
    if (barImage) barImage->color = rt::Color{oriBarImage.r, oriBarImage.g, oriBarImage.b, 0};
}

void HealthBarEnemyNew::update() {
    if (!target) return;
    const rt::Vec3 want = target->transform().position() + offset;
    if (want != transform().position()) transform().setPosition(want);
}

void HealthBarEnemyNew::UpdateValue(float value) {
    stopAllRoutines();
    cancelInvoke();
    if (colorsKept_) {
        if (backgroundImage) backgroundImage->color = oriBGImage;
        if (barImage) barImage->color = oriBarImage;
    }
    if (healthBar) {
        rt::Vec3 s = healthBar->transform().localScale();
        healthBar->transform().setLocalScale({std::max(0.0f, value), s.y, s.z});
    }
    if (value > 0)
        invoke("HideBar", showTime);
    else
        engine().destroy(&gameObject());
}

void HealthBarEnemyNew::HideBar() {
    if (backgroundImage)
        startRoutine(MMFade::FadeSpriteRenderer(backgroundImage, hideSpeed,
                                                rt::Color{oriBGImage.r, oriBGImage.g, oriBGImage.b, 0}));
    if (barImage)
        startRoutine(MMFade::FadeSpriteRenderer(barImage, hideSpeed,
                                                rt::Color{oriBarImage.r, oriBarImage.g, oriBarImage.b, 0}));
}

RT_REGISTER_COMPONENT(HealthBarEnemyNew);
