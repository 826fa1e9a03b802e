// A pendulum: swings between -angle and +angle about its pivot for ever, starting from the
// middle, eased at the ends by easeAmount; a line (a chain or rope) can be drawn through the
// listed objects each frame. A hit only makes its sound once it swings.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "contracts/ican_take_damage.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/render/material.hpp"

class SmartRotationObject : public rt::Component, public ICanTakeDamage {
public:
    enum class StartDirection : std::int32_t { Left = 0, Right = 1 };

    std::shared_ptr<rt::AudioClip> soundHit;
    StartDirection startDirection = StartDirection::Left;
    bool disableColliderWhenWork = false;
    float angle = 45;
    float speed = 1;
    float easeAmount = 0;
    float from = 0, to = 0;
    bool drawLine = false;
    std::vector<rt::Ref<rt::GameObject>> objectLocalWaypoints;
    float lineWidth = 0.2f;
    std::shared_ptr<rt::Material> lineMat;
    float offsetLineZ = -1;
    rt::Ref<rt::LineRenderer> lineRen;
    float percentBetweenWaypoints = 0;
    bool isWorking = false;

    void start() override;
    void update() override;
    void Work(StartDirection d);
    float Ease(float x) const;
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;

    // A hit from a script or a button: no instigator.
    void hitByName(int damage) { TakeDamage(damage, {}, nullptr, {}); }

    static void describe(rt::ComponentClass<SmartRotationObject>& c);
};

RT_ENUM_NAMES(SmartRotationObject::StartDirection, "Left", "Right");
