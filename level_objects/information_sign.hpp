// A sign that lights up while the player is near it and shows its information (the touch or the
// keyboard variant, whichever the player is using); it can hold back an on-screen button until
// the player has read it, and can keep a dart pickup on offer beside it.
#pragma once
#include <memory>

#include "level_objects/item_type.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite_renderer.hpp"

class InformationSign : public rt::Component {
public:
    enum class SetButton { None = 0, Jump = 1, Weapon = 2 };
    enum class DetectZone { Circle = 0, Box = 1 };

    SetButton activeButton = SetButton::None;
    DetectZone detectZone = DetectZone::Circle;
    float radius = 1;
    // Height of the box zone, which is one unit wide.
    float detectHigh = 3;
    std::shared_ptr<rt::AudioClip> sound;
    rt::Ref<rt::SpriteRenderer> spriteRenderer;
    rt::Ref<rt::GameObject> inforContainer;
    rt::Color oriColor = rt::Color::white();
    rt::Color colorTransparent{1, 1, 1, 0};
    bool playerInArea = false;
    rt::Ref<rt::GameObject> mobileTut;
    rt::Ref<rt::GameObject> windowsTut;
    bool spawnItem = false;
    rt::Ref<ItemType> item;
    float spawnDelay = 2;
    rt::Vec2 localOffset{0, 0.5f};
    rt::Ref<ItemType> currentItemAvailable;
    bool isSpawning = false;

    static constexpr float kFadeTime = 0.2f;

    void CheckPlayerInRange();
    void SpawnDartHelperInvoke();

    void start() override;

    static void describe(rt::ComponentClass<InformationSign>& c) {
        c.field("activeButton", &InformationSign::activeButton)
            .field("detectZone", &InformationSign::detectZone)
            .field("radius", &InformationSign::radius)
            .field("detectHigh", &InformationSign::detectHigh)
            .field("sound", &InformationSign::sound)
            .field("spriteRenderer", &InformationSign::spriteRenderer)
            .field("inforContainer", &InformationSign::inforContainer)
            .field("oriColor", &InformationSign::oriColor)
            .field("colorTransparent", &InformationSign::colorTransparent)
            .field("playerInArea", &InformationSign::playerInArea)
            .field("mobileTut", &InformationSign::mobileTut)
            .field("windowsTut", &InformationSign::windowsTut)
            .field("spawnItem", &InformationSign::spawnItem)
            .field("item", &InformationSign::item)
            .field("spawnDelay", &InformationSign::spawnDelay)
            .field("localOffset", &InformationSign::localOffset)
            .field("currentItemAvailable", &InformationSign::currentItemAvailable)
            .field("isSpawning", &InformationSign::isSpawning);
        c.op("CheckPlayerInRange", &InformationSign::CheckPlayerInRange)
            .op("SpawnDartHelperInvoke", &InformationSign::SpawnDartHelperInvoke);
    }

private:
    bool playerFound() const;
    void turnButton(bool on) const;
    void showVariant() const;
};

RT_ENUM_NAMES(InformationSign::SetButton, "None", "Jump", "Weapon");
RT_ENUM_NAMES(InformationSign::DetectZone, "Circle", "Box");
