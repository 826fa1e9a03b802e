// Which of three looks an effect takes: the level data picks one per placed object (a flame, a
// boss attack, a burst) so that one template serves three styles.
#pragma once
#include <cstdint>

#include "runtime/reflect/field_traits.hpp"

enum class EffectType : std::int32_t { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

RT_ENUM_NAMES(EffectType, "Effect1", "Effect2", "Effect3");
