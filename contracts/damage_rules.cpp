/*
 * Tries a dynamic_cast on the components in index order, so any class deriving from ICanTakeDamage
 * matches.
 */
#include "contracts/damage_rules.hpp"

namespace damage {

ICanTakeDamage* findDamageable(const rt::GameObject& obj) {
    for (std::size_t i = 0; i < obj.componentCount(); ++i)
        if (auto* d = dynamic_cast<ICanTakeDamage*>(obj.componentAt(i))) return d;
    return nullptr;
}

}  // namespace damage
