// A reaction written in data: an operation of a component of some object, called by name.
#pragma once
#include <string>
#include <vector>

#include "runtime/core/handle.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

// {"target": "Path/To/Object", "component": "TypeName", "operation": "OpName", "argument": "text"};
// the argument is passed to one-argument operations.
struct UiBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::string argument;

    static void describe(Fields<UiBinding>& f) {
        f.field("target", &UiBinding::target)
            .field("component", &UiBinding::component)
            .field("operation", &UiBinding::operation)
            .field("argument", &UiBinding::argument);
    }
};

// Calls each binding in turn on the first component of its type on its target. A missing
// target, type or operation is an error naming the owner and the list ("onClick[2]"); the other
// bindings still run. With a `value`, one-argument operations whose binding gives no argument
// receive it (a slider passes its value).
void runBindings(Component& owner, const std::vector<UiBinding>& bindings, const char* list,
                 const std::string* value = nullptr);

}  // namespace rt
