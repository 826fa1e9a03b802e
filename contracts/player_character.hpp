// The player as the code below it sees it: where it is and how it moves, whether it plays, and
// the operations the level's objects, enemies and cameras use on it (pushes, hearts, a speed
// boost, freezing, pausing, the kill). `Player` (in `player/`) implements it and registers
// itself as the current one when it wakes, so that folders below `player/` reach the player
// without including it. Damage reaches it through `ICanTakeDamage`, the level's notifications
// through `IListener`.
#pragma once
#include <cstdint>

#include "contracts/ican_take_damage.hpp"
#include "contracts/ilistener.hpp"
#include "contracts/registered.hpp"
#include "movement/controller_2d.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/field_traits.hpp"

class PlayerCharacter : public rt::Component,
                        public Registered<PlayerCharacter>,
                        public IListener,
                        public ICanTakeDamage {
public:
    // Whether kill-on-touch zones may end the level for the player.
    enum class GodObstacles : std::int32_t { Through = 0, GetKill = 1 };

    // current(): the player of the current scene (the newest awake); none once it is destroyed.

    // ---- state (fields of the player's data)
    // Units per second; z stays 0.
    rt::Vec3 velocity;
    // x in {-1, 0, 1}; y is -1 from a "down" press until the next move or stop.
    rt::Vec2 input;
    // Accepts moves: set when the level starts, cleared on death, finish, pause and teleport.
    bool isPlaying = false;
    GodObstacles godObstacles = GodObstacles::Through;
    // The point that enemies and bosses aim at.
    rt::Ref<rt::GameObject> centerPoint;
    rt::Ref<Controller2D> controller;

    bool isGrounded() const { return controller && controller->collisions.below; }

    // ---- operations
    // springPush: always applies and restores the jump budget.
    virtual void SetForce(rt::Vec2 force, bool springPush) = 0;
    virtual void GiveHealth(int hearthToGive, rt::GameObject* instigator) = 0;
    virtual void SpeedBoost(float Xspeed, float time, bool allowEffect) = 0;
    // No input, no physics, animator stopped.
    virtual void Frozen(bool is_enable) = 0;
    virtual void PausePlayer(bool pause) = 0;
    virtual void Kill() = 0;
};

RT_ENUM_NAMES(PlayerCharacter::GodObstacles, "Through", "GetKill");
