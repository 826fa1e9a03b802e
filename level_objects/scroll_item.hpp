// One of a level's numbered scrolls. Taken once for good: the progress store remembers it, so
// in later runs it is gone as soon as play starts, and its coins and life are given only the
// first time.
#pragma once
#include <memory>

#include "contracts/ilistener.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class ScrollItem : public rt::Component, public IListener {
public:
    // The scroll's number within the level.
    int ID = 1;
    std::shared_ptr<rt::AudioClip> sound;
    // Pooled, shown where it was taken.
    rt::Ref<rt::GameObject> effect;
    int giveLive = 1;
    int giveCoin = 100;
    bool isCollected = false;

    void Collect();
    void CheckCollected();

    // The level number scrolls are remembered under: the numbered map being played, else the
    // world and level of the level play controller (world 1 level 3 gives 3, world 2 level 3
    // gives 103), so that the scrolls of different levels never share a mark.
    static int levelKeyNumber();

    void IPlay() override { CheckCollected(); }
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    static void describe(rt::ComponentClass<ScrollItem>& c) {
        c.field("ID", &ScrollItem::ID)
            .field("sound", &ScrollItem::sound)
            .field("effect", &ScrollItem::effect)
            .field("giveLive", &ScrollItem::giveLive)
            .field("giveCoin", &ScrollItem::giveCoin)
            .field("isCollected", &ScrollItem::isCollected);
        c.op("Collect", &ScrollItem::Collect)
            .op("CheckCollected", &ScrollItem::CheckCollected)
            .op("IPlay", &ScrollItem::IPlay);
    }

private:
    // Tells the heads-up scroll slots, when the scene has them.
    void showCollected(bool noAnimation);
};
