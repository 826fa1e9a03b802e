#include "level_play/notify_listeners.hpp"

#include "runtime/core/engine.hpp"

int notifyListeners(rt::Engine& engine, ListenerCall call) {
    // The set is fixed before anyone is told, so listeners made during the round are left out.
    std::vector<rt::Ref<rt::Component>> listeners;
    for (IListener* l : engine.findObjectsOfType<IListener>()) listeners.emplace_back(dynamic_cast<rt::Component*>(l));
    int told = 0;
    for (auto& ref : listeners) {
        rt::Component* c = ref.get();
        if (!c) continue;  // destroyed by an earlier listener
        auto* l = dynamic_cast<IListener*>(c);
        engine.guarded(*c, "notification", [&] { (l->*call)(); });
        ++told;
    }
    return told;
}
