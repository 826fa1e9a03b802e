// One end of a teleport: the player walking into it (while it plays) is sent to the other end.
#pragma once
#include "level_objects/teleport.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class TeleportPoint : public rt::Component {
public:
    rt::Ref<::Teleport> Teleport;

    void onTriggerEnter(rt::Collider& other) override;
    // A placed end without its teleport is said when it runs (the template leaves it to the
    // layout, so the data check cannot tell).
    void start() override;

    static void describe(rt::ComponentClass<TeleportPoint>& c) { c.field("Teleport", &TeleportPoint::Teleport); }
};
