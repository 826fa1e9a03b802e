// Ends its object a while after each activation: pooled effects are only deactivated (so the
// pool can hand them out again), anything else is destroyed.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class AutoDestroy : public rt::Component {
public:
    bool onlyDisactive = false;
    float destroyAfterTime = 3;

    void onEnable() override;

    static void describe(rt::ComponentClass<AutoDestroy>& c) {
        c.field("onlyDisactive", &AutoDestroy::onlyDisactive).field("destroyAfterTime", &AutoDestroy::destroyAfterTime);
    }

private:
    rt::Routine endLater();
};
