// The settings of a first run: on the very first start of the game both volumes are set to
// full (the stored default of a fresh store is silence), and the first start is remembered.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class FirstRunSettings : public rt::Component {
public:
    void awake() override;

    static void describe(rt::ComponentClass<FirstRunSettings>&) {}
};
