/*
 * All the work happens once in start: the enum value indexes three template slots, and the chosen
 * template is instantiated at this object's position but with its own rotation. An empty slot or a
 * value outside 0..2 ends it there, though the timed removal is already booked by then.
 */
#include "level_objects/effect_choose_helper.hpp"

#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/quat.hpp"
#include "services/follow_object.hpp"

void EffectChooseHelper::start() {
    if (autoDestroy != 0) engine().destroy(&gameObject(), autoDestroy);
    const rt::Ref<rt::GameObject>* looks[] = {&Effect1, &Effect2, &Effect3};
    const int which = static_cast<int>(effectChoose);
    if (which < 0 || which > 2) return;  // no such look
    const rt::GameObject* look = looks[which]->get();
    if (!look) return;
    rt::GameObject* fx = engine().instantiate(*look, transform().position(), look->transform().rotation());
    if (!fx) return;
    effect = fx;
    const PlayerCharacter* player = PlayerCharacter::current();
    if (scaleWithPlayer && player && player->transform().localScale().y < 0) {
        rt::Vec3 s = fx->transform().localScale();
        s.x = -s.x;
        fx->transform().setLocalScale(s);
        // The half turn about x flips y and z on top of the x mirror: with an unrotated template,
        // a point at (1, 2, 0) from the centre lands at (-1, -2, 0), matching a player whose y
        // scale is negative.
        fx->transform().setRotation(rt::Quat::euler(180, 0, 0) * fx->transform().rotation());
    }
    if (setFxAsChild) {
        fx->transform().setParent(&transform(), true);
    } else {
        auto* follow = fx->addComponent<FollowObject>();
        follow->target = followTarget ? followTarget.get() : &gameObject();
    }
}

RT_REGISTER_COMPONENT(EffectChooseHelper);
