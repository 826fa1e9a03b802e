// The first boss's special attacks, as the fight script and the level data name them.
#pragma once
#include <cstdint>

#include "runtime/reflect/field_traits.hpp"

enum class Attacks : std::int32_t {
    None = 0,
    Disappear = 1,
    ThrowStone = 2,
    SpeedAttack = 3,
    SuperAttack = 4,
    FallingObjAttack = 5,
    FlyingAttack = 6,
    FlyingThrow = 7,
    FlyingSpreadBullet = 8,
    TornadoAttack = 9,
    Boomerang = 10,
};
RT_ENUM_NAMES(Attacks, "None", "Disappear", "ThrowStone", "SpeedAttack", "SuperAttack", "FallingObjAttack",
              "FlyingAttack", "FlyingThrow", "FlyingSpreadBullet", "TornadoAttack", "Boomerang");
