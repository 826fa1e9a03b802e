// A crumbling platform: first contact cracks it, `timeLive` seconds later it breaks (debris,
// no sprite, no collider) and `goBackIn` seconds after that it is whole again. Contact while
// cracked or gone is ignored.
#pragma once
#include <memory>

#include "level_objects/istand_on_event.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

class DestroyPlatform : public rt::Component, public IStandOnEvent {
public:
    std::shared_ptr<rt::Sprite> crackedImage;
    float timeLive = 2;
    // Created where it breaks; required.
    rt::Ref<rt::GameObject> destroyFX;
    // Pooled, shown at first contact; optional.
    rt::Ref<rt::GameObject> smokeFX;
    std::shared_ptr<rt::AudioClip> contactSound;
    bool isWorking = false;
    float goBackIn = 3;
    std::shared_ptr<rt::Sprite> oriSprite;
    rt::Ref<rt::SpriteRenderer> spriteRen;
    rt::Ref<rt::Collider> col;

    void start() override;
    void StandOnEvent(rt::GameObject* instigator) override;
    void GoBack();
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<DestroyPlatform>& c) {
        c.field("crackedImage", &DestroyPlatform::crackedImage)
            .field("timeLive", &DestroyPlatform::timeLive)
            .field("destroyFX", &DestroyPlatform::destroyFX)
            .field("smokeFX", &DestroyPlatform::smokeFX)
            .field("contactSound", &DestroyPlatform::contactSound)
            .field("isWorking", &DestroyPlatform::isWorking)
            .field("goBackIn", &DestroyPlatform::goBackIn)
            .field("oriSprite", &DestroyPlatform::oriSprite)
            .field("spriteRen", &DestroyPlatform::spriteRen)
            .field("col", &DestroyPlatform::col);
        c.op("GoBack", &DestroyPlatform::GoBack);
    }

private:
    rt::Routine WorkCo();
};
