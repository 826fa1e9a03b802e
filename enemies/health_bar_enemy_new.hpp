// The small health bar shown over an enemy or a boss when it is hurt: it follows its target,
// shows the fill share it is given, and fades out `showTime` seconds after the last change.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {
class SpriteRenderer;
}

class HealthBarEnemyNew : public rt::Component {
public:
    // The fill, scaled in x from its left edge.
    rt::Ref<rt::GameObject> healthBar;
    float showTime = 1;
    float hideSpeed = 0.5f;
    rt::Ref<rt::SpriteRenderer> backgroundImage, barImage;
    rt::Color oriBGImage, oriBarImage;
    rt::Ref<rt::GameObject> target;
    rt::Vec3 offset;

    void Init(rt::Transform* _target, rt::Vec3 _offset);
    // The fill share, 0 to 1; at 0 the bar goes away.
    void UpdateValue(float value);
    void HideBar();

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<HealthBarEnemyNew>& c) {
        c.field("healthBar", &HealthBarEnemyNew::healthBar)
            .field("showTime", &HealthBarEnemyNew::showTime)
            .field("hideSpeed", &HealthBarEnemyNew::hideSpeed)
            .field("backgroundImage", &HealthBarEnemyNew::backgroundImage)
            .field("barImage", &HealthBarEnemyNew::barImage)
            .field("oriBGImage", &HealthBarEnemyNew::oriBGImage)
            .field("oriBarImage", &HealthBarEnemyNew::oriBarImage)
            .field("target", &HealthBarEnemyNew::target)
            .field("offset", &HealthBarEnemyNew::offset);
        c.op("UpdateValue", &HealthBarEnemyNew::UpdateValue).op("HideBar", &HealthBarEnemyNew::HideBar);
    }

private:
    bool colorsKept_ = false;
};
