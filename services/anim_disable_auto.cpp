#include "services/anim_disable_auto.hpp"

#include "runtime/core/engine.hpp"
#include "services/animation_helper.hpp"

RT_REGISTER_COMPONENT(AnimDisableAuto);

void AnimDisableAuto::awake() { oriSize = transform().localScale(); }

void AnimDisableAuto::onEnable() {
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
    // A pooled copy handed out again before its last run ended must not be switched off by
    // that run's call.
    cancelInvoke();
    invoke("Disable", AnimationHelper::getAnimationLength(anim.get(), clipName));

    rt::Random& r = random();
    const float sx = r.range(minScale.x, maxScale.x);
    const float sy = r.range(minScale.y, maxScale.y);
    transform().setLocalScale({sx, sy, oriSize.z});

    if (SpriteRandom && !RandomSprite.empty()) {
        const int pick = r.range(0, static_cast<int>(RandomSprite.size()));
        SpriteRandom->sprite = RandomSprite[static_cast<std::size_t>(pick)];
    }
}

void AnimDisableAuto::Disable() { gameObject().setActive(false); }
