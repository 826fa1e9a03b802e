#include "level_objects/dark_room_trigger.hpp"

#include "runtime/assets/assets.hpp"
#include "runtime/assets/settings.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/collider.hpp"
#include "services/mm_fade.hpp"

void DarkRoomTrigger::start() {
    if (!sprite) sprite = gameObject().getComponent<rt::SpriteRenderer>();
    if (!tileMap) tileMap = gameObject().getComponent<rt::TileMap>();
    oriColor = rt::Color{1, 1, 1, type == Type::ToTransparent ? 1.0f : 0.0f};
    if (sprite) {
        sprite->color = oriColor;
        if (overPlayer) sprite->sortingLayerName = "Top";
        // Behind whatever else shares its layer: the cover is a backdrop there, not a lid.
        sprite->sortingOrder = -10;
    }
    if (tileMap) tileMap->color = oriColor;
    const rt::Settings& settings = engine().assets().settings();
    playerLayer_ = settings.layer("Player").value_or(-1);
    ignoreAllLayer_ = settings.layer("IgnoreAll").value_or(-1);
}

bool DarkRoomTrigger::isVisitor(const rt::Collider& other) const {
    // Only bodies: the level's own areas on those layers (the camera's bounds are a trigger on
    // "IgnoreAll" spanning the whole level) always overlap the room and would open it for good.
    if (other.isTrigger) return false;
    const int layer = other.gameObject().layer();
    return layer == playerLayer_ || layer == ignoreAllLayer_;
}

void DarkRoomTrigger::onTriggerEnter(rt::Collider& other) {
    if (!started() || !isVisitor(other)) return;
    fadeTo(type == Type::ToTransparent ? 0.0f : 1.0f);
}

void DarkRoomTrigger::onTriggerExit(rt::Collider& other) {
    if (!started() || !isVisitor(other)) return;
    fadeTo(type == Type::ToTransparent ? 1.0f : 0.0f);
}

void DarkRoomTrigger::fadeTo(float alpha) {
    oriColor = rt::Color{1, 1, 1, alpha};
    // A visit cut short turns the fade around from wherever it got to.
    stopAllRoutines();
    if (sprite) startRoutine(MMFade::FadeSpriteRenderer(sprite, kFadeTime, oriColor), "FadeSprite");
    if (tileMap) startRoutine(MMFade::FadeTileMapRenderer(tileMap, kFadeTime, oriColor), "FadeTileMap");
}

RT_REGISTER_COMPONENT(DarkRoomTrigger);
