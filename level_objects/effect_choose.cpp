/*
 * Each slot is compared with the enum's number; an empty slot is skipped without affecting the
 * others.
 */
#include "level_objects/effect_choose.hpp"

#include "runtime/core/game_object.hpp"

void EffectChoose::start() {
    const rt::Ref<rt::GameObject>* looks[] = {&FX1, &FX2, &FX3};
    for (int i = 0; i < 3; ++i)
        if (rt::GameObject* fx = looks[i]->get()) fx->setActive(i == static_cast<int>(effectType));
}

RT_REGISTER_COMPONENT(EffectChoose);
