// A cover over a hidden room (or a darkness that falls over a passage): while the player is
// inside its trigger area the cover fades away (`ToTransparent`) or in (`ToFill`) over half a
// second, and back when the player leaves. It fades its own sprite and its own tile map, each if
// it has one.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/tiles/tile_map.hpp"

class DarkRoomTrigger : public rt::Component {
public:
    enum class Type { ToTransparent = 0, ToFill = 1 };

    Type type = Type::ToTransparent;
    // Draw the cover above the player (sorting layer "Top").
    bool overPlayer = false;
    rt::Ref<rt::SpriteRenderer> sprite;
    rt::Ref<rt::TileMap> tileMap;
    // White with the alpha the cover shows or is fading to.
    rt::Color oriColor = rt::Color::white();

    static constexpr float kFadeTime = 0.5f;

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;
    void onTriggerExit(rt::Collider& other) override;

    static void describe(rt::ComponentClass<DarkRoomTrigger>& c) {
        c.field("type", &DarkRoomTrigger::type)
            .field("overPlayer", &DarkRoomTrigger::overPlayer)
            .field("sprite", &DarkRoomTrigger::sprite)
            .field("tileMap", &DarkRoomTrigger::tileMap)
            .field("oriColor", &DarkRoomTrigger::oriColor);
    }

private:
    bool isVisitor(const rt::Collider& other) const;
    void fadeTo(float alpha);
    int playerLayer_ = -1;
    int ignoreAllLayer_ = -1;
};

RT_ENUM_NAMES(DarkRoomTrigger::Type, "ToTransparent", "ToFill");
