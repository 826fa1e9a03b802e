#include "services/auto_destroy.hpp"

#include "runtime/core/engine.hpp"

RT_REGISTER_COMPONENT(AutoDestroy);

void AutoDestroy::onEnable() {
    // A routine ends with the deactivation, so each activation starts a fresh countdown.
    startRoutine(endLater(), "endLater");
}

rt::Routine AutoDestroy::endLater() {
    co_await rt::waitSeconds(destroyAfterTime);
    if (onlyDisactive) gameObject().setActive(false);
    else engine().destroy(&gameObject());
}
