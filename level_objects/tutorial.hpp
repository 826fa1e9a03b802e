// The picture tutorial: one panel in the level that shows a picture while the game's time stands
// still, until its close button (or its keys) gives the time back. `TutorialFlag`s open it.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/ui_image.hpp"

class Tutorial : public rt::Component {
public:
    static rt::Ref<Tutorial> Instance;

    rt::Ref<rt::UiImage> ImageTut;
    rt::Ref<rt::GameObject> Panel;
    std::shared_ptr<rt::AudioClip> sound;

    void Open(const std::shared_ptr<rt::Sprite>& image);
    void Close();

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<Tutorial>& c) {
        c.field("ImageTut", &Tutorial::ImageTut).field("Panel", &Tutorial::Panel).field("sound", &Tutorial::sound);
        c.op("Close", &Tutorial::Close);
    }

private:
    // Open put the level from playing to waiting, and Close gives it back.
    bool heldLevel_ = false;
};
