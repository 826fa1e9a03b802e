// The enumerations of the configurable enemies: their state, how they start, act on the player,
// react to hits and die, which attack module they use and where they move (ground, water, air).
#pragma once
#include <cstdint>

#include "runtime/reflect/field_traits.hpp"

// RUN and HIT are never entered; they keep their numbers for level data.
enum class ENEMYSTATE : std::int32_t {
    SPAWNING = 0, IDLE = 1, ATTACK = 2, RUSHINTOPLAYER = 3, WALK = 4, RUN = 5, HIT = 6, DEATH = 7, EATING = 8
};
enum class STARTACTION : std::int32_t { PATROL = 0, AIMPLAYER = 1, CHASING = 2, STAND = 3 };
enum class STARTBEHAVIOR : std::int32_t { NONE = 0, EATING = 1, BURROWUP = 2, PARACHUTE = 3, JUMPUP = 4 };
enum class DIEBEHAVIOR : std::int32_t { NORMAL = 0, BLOWUP = 1, FALLOUT = 2 };
enum class HITBEHAVIOR : std::int32_t { ChasePlayer = 0, NONE = 1, CANKNOCKBACK = 2 };
enum class PLAYERDIEBEHAVIOR : std::int32_t { IDLE = 0, EATING = 1 };
enum class DETECTPLAYER : std::int32_t { WalkAndCheckAttack = 0, RunAndCheckAttack = 1, RushIntoPlayer = 2, Alarm = 3 };
enum class DISMISSDETECTPLAYER : std::int32_t { WalkAndPatrol = 0, RunAndPatrol = 1, Stand = 2 };
enum class ATTACKTYPE : std::int32_t { RANGE = 0, MELEE = 1, THROW = 2, CALLMINION = 3, BOMBER = 4, NONE = 5 };
enum class ENEMYTYPE : std::int32_t { ONGROUND = 0, INWATER = 1, FLY = 2 };

RT_ENUM_NAMES(ENEMYSTATE, "SPAWNING", "IDLE", "ATTACK", "RUSHINTOPLAYER", "WALK", "RUN", "HIT", "DEATH", "EATING");
RT_ENUM_NAMES(STARTACTION, "PATROL", "AIMPLAYER", "CHASING", "STAND");
RT_ENUM_NAMES(STARTBEHAVIOR, "NONE", "EATING", "BURROWUP", "PARACHUTE", "JUMPUP");
RT_ENUM_NAMES(DIEBEHAVIOR, "NORMAL", "BLOWUP", "FALLOUT");
RT_ENUM_NAMES(HITBEHAVIOR, "ChasePlayer", "NONE", "CANKNOCKBACK");
RT_ENUM_NAMES(PLAYERDIEBEHAVIOR, "IDLE", "EATING");
RT_ENUM_NAMES(DETECTPLAYER, "WalkAndCheckAttack", "RunAndCheckAttack", "RushIntoPlayer", "Alarm");
RT_ENUM_NAMES(DISMISSDETECTPLAYER, "WalkAndPatrol", "RunAndPatrol", "Stand");
RT_ENUM_NAMES(ATTACKTYPE, "RANGE", "MELEE", "THROW", "CALLMINION", "BOMBER", "NONE");
RT_ENUM_NAMES(ENEMYTYPE, "ONGROUND", "INWATER", "FLY");
