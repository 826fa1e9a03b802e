// The one implementation of a contract that the scene has at a time: the implementing component
// registers itself when it wakes (the newest wins) and the reference reads as none once that
// component is destroyed. Contracts derive from it with their own type:
// `class LevelController : public rt::Component, public Registered<LevelController>`.
#pragma once
#include "runtime/core/handle.hpp"

template <class T>
class Registered {
public:
    static T* current() { return current_.get(); }
    // The implementation calls it when it wakes; a test that keeps its implementation asleep
    // (its object inactive, so that only its state is used) calls it by hand.
    static void setCurrent(T* implementation) { current_.reset(implementation); }

protected:
    // Leaves only when it is the registered one, so an older copy being destroyed does not
    // unregister a newer one.
    static void leave(const T* implementation) {
        if (current_.get() == implementation) current_.reset();
    }

private:
    static inline rt::Ref<T> current_;
};
