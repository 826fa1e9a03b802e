/*
 * Keeps one holder across scenes and resolves the stored pick to a template once, when that holder
 * awakes; a later change of the stored value needs another GetPickedCharacter call.
 */
#include "player/character_holder.hpp"

#include "game_data/global_value.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"

rt::Ref<CharacterHolder> CharacterHolder::Instance;

void CharacterHolder::awake() {
    if (Instance && Instance != this) {
        engine().destroy(&gameObject());
        return;
    }
    Instance = this;
    engine().keepAcrossScenes(&gameObject());
    GetPickedCharacter();
}

void CharacterHolder::GetPickedCharacter() {
    // Cleared first, so that an identifier matching no template does not leave the previous pick
    // standing.
    CharacterPicked = nullptr;
    rt::Store& store = engine().store();
    const std::string& key = GlobalValue::ChoosenCharacterInstanceID;
    int id = 0;
    if (store.hasKey(key)) {
        id = store.getInt(key, 0);
    } else if (!Characters.empty() && Characters[0]) {
        id = Characters[0]->instanceId();
    } else {
        return;
    }
    for (const rt::Ref<rt::GameObject>& character : Characters) {
        if (character && character->instanceId() == id) {
            CharacterPicked = character;
            return;
        }
    }
}

void CharacterHolder::onDestroy() {
    // A duplicate being removed must not clear the kept holder.
    if (Instance == this) Instance = nullptr;
}

RT_REGISTER_COMPONENT(CharacterHolder);
