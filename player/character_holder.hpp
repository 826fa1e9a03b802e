// Knows the playable character templates and which one the player picked; the level play
// controller puts a copy of the pick in place of the level's own player. One lives for the
// whole run: the first registers as Instance and is kept across scene loads, later copies
// remove themselves.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

class CharacterHolder : public rt::Component {
public:
    static rt::Ref<CharacterHolder> Instance;

    // The picked character template, or none (levels then keep their own player).
    rt::Ref<rt::GameObject> CharacterPicked;
    // Every playable character template; the first is the default pick.
    std::vector<rt::Ref<rt::GameObject>> Characters;

    // Re-reads the stored pick: the template whose instance identifier was stored, the first
    // template when nothing was stored, none when the stored one matches no template.
    void GetPickedCharacter();

    void awake() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<CharacterHolder>& c) {
        c.field("CharacterPicked", &CharacterHolder::CharacterPicked)
            .field("Characters", &CharacterHolder::Characters);
        c.op("GetPickedCharacter", &CharacterHolder::GetPickedCharacter);
    }
};
