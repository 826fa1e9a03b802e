// The small bar over a hurt enemy or boss: hidden until a hit sets its fill, shown for a moment
// and then faded out; removed when the fill reaches nothing. It may follow a target.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {
class SpriteRenderer;
}

class HealthBarEnemyNew : public rt::Component {
public:
    // The fill, scaled in x.
    rt::Ref<rt::GameObject> healthBar;
    float showTime = 1;
    float hideSpeed = 0.5f;
    rt::Ref<rt::SpriteRenderer> backgroundImage;
    rt::Ref<rt::SpriteRenderer> barImage;
    // Remembered when it starts.
    rt::Color oriBGImage, oriBarImage;
    rt::Ref<rt::GameObject> target;
    rt::Vec3 offset;

    void Init(rt::GameObject* follow, rt::Vec3 atOffset);
    // Fill fraction 0..1.
    void UpdateValue(float value);
    void HideBar();

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<HealthBarEnemyNew>& c);

private:
    void show();
    bool started_ = false;
};
