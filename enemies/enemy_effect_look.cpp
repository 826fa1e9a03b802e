/*
 * Recolours an enemy's sprites from a snapshot of their plain colours and switches the matching
 * effect object. awake takes the snapshot, so it has to run before the first Show; each Show
 * starts again from it, so tints never pile up.
 */
#include "enemies/enemy_effect_look.hpp"

#include "runtime/core/game_object.hpp"
#include "runtime/render/sprite_renderer.hpp"

void EnemyEffectLook::awake() {
    // The body's own sprites only: its bar, alert icon and effect objects keep their colours.
    for (rt::SpriteRenderer* s : gameObject().getComponents<rt::SpriteRenderer>()) {
        sprites_.push_back(s);
        plain_.push_back(s->materialColor());
    }
    for (auto* fx : {freezeObj.get(), burnObj.get(), shockObj.get()})
        if (fx) fx->setActive(false);
}

void EnemyEffectLook::Show(ENEMYEFFECT effect) {
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        // sprites_ and plain_ share an index, so a vanished sprite is skipped, not erased.
        if (!sprites_[i]) continue;
        rt::Color c = plain_[i];
        const rt::Color* tint = effect == ENEMYEFFECT::FREEZE    ? &freezeTint
                                : effect == ENEMYEFFECT::BURNING ? &burnTint
                                : effect == ENEMYEFFECT::SHOKING ? &shockTint
                                                                 : nullptr;
        // A plain (0.5, 1, 1, 1) under the default burnTint becomes (0.5, 0.55, 0.3, 1). With no
        // tint, the plain colour is written back.
        if (tint) c = {c.r * tint->r, c.g * tint->g, c.b * tint->b, c.a * tint->a};
        sprites_[i]->setMaterialColor(c);
    }
    if (freezeObj) freezeObj->setActive(effect == ENEMYEFFECT::FREEZE);
    if (burnObj) burnObj->setActive(effect == ENEMYEFFECT::BURNING);
    if (shockObj) shockObj->setActive(effect == ENEMYEFFECT::SHOKING);
}

RT_REGISTER_COMPONENT(EnemyEffectLook);
