/*
 * Gathers the sprite renderers and particle systems once at start, then writes the player's layer
 * name into them every frame. Start replaces whatever the lists held, and children added later are
 * not picked up. Without a player, the last sorting layer stays.
 */
#include "services/set_layer_follow_player.hpp"

#include "contracts/player_character.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"

RT_REGISTER_COMPONENT(SetLayerFollowPlayer);

void SetLayerFollowPlayer::start() {
    listSpriteRenderer.clear();
    for (rt::SpriteRenderer* s : gameObject().getComponentsInChildren<rt::SpriteRenderer>(true))
        listSpriteRenderer.emplace_back(s);
    listParticle.clear();
    for (rt::ParticleSystem* p : gameObject().getComponentsInChildren<rt::ParticleSystem>(true))
        listParticle.emplace_back(p);
}

void SetLayerFollowPlayer::update() {
    PlayerCharacter* player = PlayerCharacter::current();
    if (!player) return;
    const rt::Settings& settings = engine().assets().settings();
    const int layer = player->gameObject().layer();
    // The mask keeps the index within 0..31.
    const std::string& name = settings.layers[static_cast<std::size_t>(layer & 31)];
    if (!settings.sortingLayer(name)) {
        // Reported once per layer the player enters, not every frame it stays there.
        if (warned_ != name) {
            // Only the latest name is remembered: switching between two unmatched layers warns at
            // each change, while returning to the same one by way of a matched layer does not.
            warned_ = name;
            log().warning("SetLayerFollowPlayer on '" + gameObject().path() + "': the player's layer '" + name +
                          "' has no sorting layer of that name (assets/settings.json, 'sortingLayers'); the drawing "
                          "layer stays");
        }
        return;
    }
    for (const auto& s : listSpriteRenderer)
        if (s) s->sortingLayerName = name;
    for (const auto& p : listParticle)
        if (p) p->sortingLayerName = name;
}
