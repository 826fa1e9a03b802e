// The finish panel of a level: its buttons, and the level's scrolls shown one by one as they
// were taken (a boss level shows its boss picture instead).
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

class Menu_Gamefinish : public rt::Component {
public:
    rt::Ref<rt::GameObject> Buttons;
    rt::Ref<rt::GameObject> Next;
    rt::Ref<rt::GameObject> ScrollHolder;
    rt::Ref<rt::GameObject> BossHolder;
    rt::Ref<rt::GameObject> scroll1;
    rt::Ref<rt::GameObject> scroll2;
    rt::Ref<rt::GameObject> scroll3;
    std::shared_ptr<rt::AudioClip> soundScroll1;
    std::shared_ptr<rt::AudioClip> soundScroll2;
    std::shared_ptr<rt::AudioClip> soundScroll3;

    void awake() override;
    void start() override;

    static void describe(rt::ComponentClass<Menu_Gamefinish>& c) {
        c.field("Buttons", &Menu_Gamefinish::Buttons)
            .field("Next", &Menu_Gamefinish::Next)
            .field("ScrollHolder", &Menu_Gamefinish::ScrollHolder)
            .field("BossHolder", &Menu_Gamefinish::BossHolder)
            .field("scroll1", &Menu_Gamefinish::scroll1)
            .field("scroll2", &Menu_Gamefinish::scroll2)
            .field("scroll3", &Menu_Gamefinish::scroll3)
            .field("soundScroll1", &Menu_Gamefinish::soundScroll1)
            .field("soundScroll2", &Menu_Gamefinish::soundScroll2)
            .field("soundScroll3", &Menu_Gamefinish::soundScroll3);
    }

private:
    rt::Routine showCo();
};
