// A row of platforms that appear in turn on a timer: every `showTime` seconds the next one
// appears and the one before the previous goes, so two neighbours stand at any time.
#pragma once
#include <memory>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/reflect/component_class.hpp"

class ShowHidePlatformer : public rt::Component {
public:
    std::shared_ptr<rt::AudioClip> sound;
    std::vector<rt::Ref<rt::GameObject>> platformers;
    float showTime = 1;
    float timer = 0;
    int current = 0;
    rt::Ref<rt::AudioSource> ASource;
    bool isStop = false;

    void start() override;
    void update() override;
    void ShowPlatformer(int i);

    static void describe(rt::ComponentClass<ShowHidePlatformer>& c) {
        c.field("sound", &ShowHidePlatformer::sound)
            .field("platformers", &ShowHidePlatformer::platformers)
            .field("showTime", &ShowHidePlatformer::showTime)
            .field("timer", &ShowHidePlatformer::timer)
            .field("current", &ShowHidePlatformer::current)
            .field("ASource", &ShowHidePlatformer::ASource)
            .field("isStop", &ShowHidePlatformer::isStop);
        c.op("ShowPlatformer", &ShowHidePlatformer::ShowPlatformer);
    }
};
