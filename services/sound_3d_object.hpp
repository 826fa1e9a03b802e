// Starts a looping positional sound on its own object when it first becomes active (a
// waterfall, a machine). Looping and blend are the settings of the object's audio source.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class Sound3DObject : public rt::Component {
public:
    std::shared_ptr<rt::AudioClip> loop3DSound;
    // The object's own source, fetched when it starts.
    rt::Ref<rt::AudioSource> ascr;

    void start() override;

    static void describe(rt::ComponentClass<Sound3DObject>& c) {
        c.field("loop3DSound", &Sound3DObject::loop3DSound).field("ascr", &Sound3DObject::ascr);
    }
};
