/*
 * Runs a list of data-written reactions in order, finding each target, component and operation by
 * name at the moment its turn comes. A binding that cannot be resolved is logged under the owner's
 * path, list name and index, then skipped.
 */
#include "runtime/ui/ui_binding.hpp"

#include "runtime/core/engine.hpp"

namespace rt {

void runBindings(Component& owner, const std::vector<UiBinding>& bindings, const char* list,
                 const std::string* value) {
    // A reaction may destroy the owner or change its lists: work on a copy.
    const std::vector<UiBinding> copy = bindings;
    const std::string who = owner.typeName() + " '" + owner.gameObject().path() + "' " + list;
    for (std::size_t i = 0; i < copy.size(); ++i) {
        const UiBinding& b = copy[i];
        const std::string where = who + "[" + std::to_string(i) + "]";
        GameObject* target = b.target.get();
        if (!target) {
            owner.log().error(where + ": the target object is missing");
            continue;
        }
        // When several components match the type, only the first is called.
        auto found = target->componentsOfType(b.component);
        if (found.empty()) {
            owner.log().error(where + ": '" + target->path() + "' has no component \"" + b.component + "\"");
            continue;
        }
        Component* c = found.front();
        const OpInfo* op = c->classInfo().op(b.operation);
        if (!op) {
            owner.log().error(where + ": " + c->typeName() + " has no operation \"" + b.operation + "\"");
            continue;
        }
        std::vector<std::string> args;
        // With a value of "0.5", a binding without an argument passes "0.5" and one with "3"
        // passes "3". If neither is given, the empty text is still passed, so the argument count
        // stays right.
        if (op->arity == 1) args.push_back(b.argument.empty() && value ? *value : b.argument);
        else if (op->arity > 1) {
            owner.log().error(where + ": " + b.operation + " takes " + std::to_string(op->arity) +
                        " arguments; a binding passes at most one");
            continue;
        } else if (!b.argument.empty()) {
            // A surplus argument is only a warning: args stays empty and the operation still runs.
            owner.log().warning(where + ": " + b.operation + " takes no argument; \"" + b.argument + "\" is ignored");
        }
        c->call(b.operation, args);
    }
}

}  // namespace rt
