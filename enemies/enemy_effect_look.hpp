// How a status effect shows on an enemy: a tint over its sprites (through the material colour,
// so the animations keep their own colour) and an effect object shown while the effect lasts
// (ice crystals, flames, sparks). The enemy tells it when its effect changes; nothing runs
// per frame.
#pragma once
#include <vector>

#include "contracts/status_effects.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {
class SpriteRenderer;
}

class EnemyEffectLook : public rt::Component {
public:
    rt::Color freezeTint{0.55f, 0.8f, 1, 1};
    rt::Color burnTint{1, 0.55f, 0.3f, 1};
    rt::Color shockTint{1, 1, 0.45f, 1};
    // Shown while the effect lasts (children of the enemy, usually particle systems).
    rt::Ref<rt::GameObject> freezeObj;
    rt::Ref<rt::GameObject> burnObj;
    rt::Ref<rt::GameObject> shockObj;

    void Show(ENEMYEFFECT effect);

    void awake() override;

    static void describe(rt::ComponentClass<EnemyEffectLook>& c) {
        c.field("freezeTint", &EnemyEffectLook::freezeTint)
            .field("burnTint", &EnemyEffectLook::burnTint)
            .field("shockTint", &EnemyEffectLook::shockTint)
            .field("freezeObj", &EnemyEffectLook::freezeObj)
            .field("burnObj", &EnemyEffectLook::burnObj)
            .field("shockObj", &EnemyEffectLook::shockObj);
    }

private:
    std::vector<rt::Ref<rt::SpriteRenderer>> sprites_;
    std::vector<rt::Color> plain_;
};
