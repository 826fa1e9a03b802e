// The common base of the bosses: what starts a boss fight is asked for by name ("Play"), by
// the enemy-wave system's message or a level event, so the base lists the operation and each
// boss gives it a meaning.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class BossManager : public rt::Component {
public:
    virtual void Play() {}

    static void describe(rt::ComponentClass<BossManager>& c) { c.op("Play", &BossManager::Play); }
};
