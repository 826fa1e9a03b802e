// The status effects an enemy can be put under, and the kinds of bullet that reach an enemy's
// extended damage entry. Enemies implement the three entries; the per-frame damage of a burn
// and a shock is applied by the enemy itself while the effect runs.
#pragma once
#include <cstdint>

#include "runtime/core/game_object.hpp"
#include "runtime/reflect/field_traits.hpp"

enum class BulletFeature : std::int32_t { Normal = 0, Explosion = 1, Shocking = 2 };

// At most one effect runs at a time.
enum class ENEMYEFFECT : std::int32_t { NONE = 0, BURNING = 1, FREEZE = 2, SHOKING = 3, EXPLOSION = 4 };

class ICanFreeze {
public:
    virtual ~ICanFreeze() = default;
    virtual void Freeze(rt::GameObject* instigator) = 0;
};

class ICanBurn {
public:
    virtual ~ICanBurn() = default;
    // damage: per frame while the burn lasts.
    virtual void Burning(float damage, rt::GameObject* instigator) = 0;
};

class ICanShock {
public:
    virtual ~ICanShock() = default;
    // damage: per frame while the shock lasts.
    virtual void Shoking(float damage, rt::GameObject* instigator) = 0;
};

RT_ENUM_NAMES(BulletFeature, "Normal", "Explosion", "Shocking");
RT_ENUM_NAMES(ENEMYEFFECT, "NONE", "BURNING", "FREEZE", "SHOKING", "EXPLOSION");
