/*
 * Turns keys into motion in two halves of a frame. The update step reads the keys into input and
 * velocity, using the contacts left by the latest move; lateUpdate checks walls against those same
 * contacts, applies the level limits, moves the controller and then reacts to the fresh contacts.
 * Velocity, input and the controller's collisions are the state both halves share. The wall state
 * (wallSliding, allowCheckWall, firstContactWall, timeToWallUnstick) is worked by CheckWall, reset
 * on the ground and released by Jump, so a change to one of them has to be followed through all
 * three.
 */
#include "player/player.hpp"

#include <cmath>

#include "level_objects/block.hpp"
#include "level_objects/broken_treasure.hpp"
#include "level_objects/istand_on_event.hpp"
#include "contracts/level_controller.hpp"
#include "game_data/key_map.hpp"
#include "player/range_attack.hpp"
#include "camera/camera_follow.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/input/input.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"
#include "services/wait_extantion.hpp"

rt::Ref<Player> Player::Instance;

namespace {

// Ray lengths in world units, measured from the wall probe objects and from the top edge of the
// player's box.
constexpr float kWallProbeLength = 0.5f;
constexpr float kHeadBumpRayLength = 0.5f;
// After a climbing wall jump the wall is left alone long enough to rise clear of the grab;
// after a leap only for a moment, so that the wall on the other side can be caught.
constexpr float kAllowCheckWallAfterClimb = 0.35f;
constexpr float kAllowCheckWallAfterLeap = 0.05f;
// After letting go of a wall the same wall is not caught again at once.
constexpr float kAllowCheckWallAfterLetGo = 0.2f;
// The bounce off a stomped enemy waits for the stomp detector to register the hit first.
constexpr float kStompBounceDelay = 0.1f;
constexpr float kDefaultTimeToJumpApex = 0.4f;

}  // namespace

// ---- lifecycle

void Player::awake() {
    Instance = this;
    setCurrent(this);
    // Dropped in awake, before the scene's own listeners register: the heart row adds its listener
    // in start and would be lost if this ran later.
    healthChangeEvent.clear();
    controller = gameObject().getComponent<Controller2D>();
    anim = gameObject().getComponent<rt::Animator>();
    if (!controller)
        log().error("Player on '" + gameObject().path() + "': the object has no Controller2D; the player cannot move");
    if (!anim)
        log().warning("Player on '" + gameObject().path() + "': the object has no Animator; nothing is animated");
}

void Player::start() {
    An = gameObject().getComponent<rt::Animator>();
    canMove = true;

    // Written as a negated test so that a not-a-number value is caught too; the time is a divisor
    // just below.
    if (!(timeToJumpApex > 0)) {
        log().error("Player on '" + gameObject().path() + "', field 'timeToJumpApex': " + std::to_string(timeToJumpApex) +
                    " must be above 0; using " + std::to_string(kDefaultTimeToJumpApex));
        timeToJumpApex = kDefaultTimeToJumpApex;
    }
    // Derived from the wanted height and rise time. With a height of 4 and a time of 0.4, gravity
    // is -8 / 0.16 = -50 and the launch speed 50 * 0.4 = 20; a minimum height of 1 gives sqrt(2 *
    // 50 * 1) = 10. Changing the heights or the time after start has no effect until these are
    // computed again.
    gravity = -(2 * maxJumpHeight) / (timeToJumpApex * timeToJumpApex);
    maxJumpVelocity = std::fabs(gravity) * timeToJumpApex;
    minJumpVelocity = std::sqrt(2 * std::fabs(gravity) * minJumpHeight);

    isFacingRight = transform().localScale().x > 0;

    Health = maxHealth;
    setHealthLabel();

    numberOfJumpLeft = numberOfJumpMax;
    rangeAttack = gameObject().getComponent<::RangeAttack>();

    soundFx = gameObject().addComponent<rt::AudioSource>();
    if (soundFx) {
        soundFx->loop = true;
        soundFx->playOnAwake = false;
        soundFx->clip = wallSlideSound;
        soundFx->volume = wallSlideSoundVolume;
    }
    godAudioSource = gameObject().addComponent<rt::AudioSource>();
    if (godAudioSource) {
        godAudioSource->playOnAwake = false;
        godAudioSource->clip = godSoundKeep;
        godAudioSource->loop = true;
        godAudioSource->volume = 0;
    }

    physics_ = engine().system<rt::Physics>();
    if (!physics_)
        log().error("Player on '" + gameObject().path() +
                    "': the physics system is not installed; walls, boxes and ground are not detected");
    const rt::Settings& settings = engine().assets().settings();
    // A missing layer is kept as -1, and the later uses test for it before shifting a bit by it or
    // comparing it with an object's layer.
    enemiesLayer_ = settings.layer("Enemies").value_or(-1);
    if (enemiesLayer_ < 0)
        log().warning("Player on '" + gameObject().path() +
                      "': the settings have no layer \"Enemies\"; the player cannot land on enemies");
    platformMask_ = settings.layerMask({"Platform"});
    if (platformMask_ == 0)
        log().warning("Player on '" + gameObject().path() +
                      "': the settings have no layer \"Platform\"; boxes cannot be bumped from below");
    // The level limits are read from the feet before the first move.
    if (controller) controller->UpdateRaycastOrigins();
}

void Player::onDestroy() {
    // A newer player may already have registered itself; only the current one clears the
    // reference.
    if (Instance == this) Instance = nullptr;
    leave(this);
}

// ---- per frame

void Player::update() {
    if (isFrozen || !controller) return;
    HandleInput();

    // A reference to the controller's live contacts. At this point they still describe the latest
    // move, not the one this frame will make.
    const Controller2D::CollisionInfo& col = controller->collisions;
    if (anim) {
        anim->setFloat("speed", std::fabs(velocity.x));
        anim->setFloat("height_speed", velocity.y);
        anim->setBool("isGrounded", col.below);
        anim->setBool("isWall", wallSliding);
    }

    const float dt = time().deltaTime();
    // The wanted speed is approached gradually, with a separate time for ground and air;
    // velocityXSmoothing carries the rate of change from frame to frame and must not be shared
    // with another value.
    const float targetVelocityX = input.x * moveSpeed * mulSpeedc;
    velocity.x = rt::smoothDamp(velocity.x, targetVelocityX, velocityXSmoothing,
                                col.below ? accelerationTimeGrounded : accelerationTimeAirborne, dt);
    // Applied on the ground as well, so that the next move still presses downwards. The speed does
    // not build up there, because lateUpdate sets it back to 0 after each grounded move: at -50
    // and a frame of 0.02 s it is -1 at each move.
    velocity.y += gravity * dt;

    // The flag limits the sound and effect to one per landing; leaving the ground arms it again.
    if (col.below && !isPlayedLandSound) {
        isPlayedLandSound = true;
        SoundManager::PlaySfx(landSound, landSoundVolume);
        if (landingFX)
            if (rt::GameObject* fx = SpawnSystemHelper::GetNextObject(landingFX.get(), true))
                fx->transform().setPosition(transform().position());
    }
    if (!col.below) isPlayedLandSound = false;

    if (col.above) CheckBlock();
}

void Player::lateUpdate() {
    if (isFrozen || !controller) return;
    // Must come before the move: it decides from the previous contacts whether this move is a
    // slide, and so limits the fall speed that the move will use.
    if (!isDead) CheckWall();
    // Holding the direction away from the wall therefore does not pull the player off it; a jump
    // or the end of the stick time does.
    if (wallSliding) velocity.x = 0;

    if (const CameraFollow* cam = CameraFollow::Instance.get()) {
        const RaycastController::RaycastOrigins& feet = controller->raycastOrigins;
        // Only outward speed is stopped, so a player already past a limit can still walk back in.
        if ((feet.bottomLeft.x < cam->_min.x && velocity.x < 0) || (feet.bottomRight.x > cam->_max.x && velocity.x > 0))
            velocity.x = 0;
        if (feet.bottomLeft.y < cam->_min.y) requestGameOver();
    }

    controller->Move(velocity * time().deltaTime(), input, false);

    Controller2D::CollisionInfo& col = controller->collisions;
    // Without this a blocked player would keep the old speed: hanging under a ceiling until
    // gravity used it up, or gathering fall speed while standing.
    if (col.above || col.below) velocity.y = 0;

    // Zero when the layer is missing, which leaves the collision mask unchanged in both branches
    // below.
    const rt::LayerMask enemiesBit = enemiesLayer_ >= 0 ? (rt::LayerMask{1} << enemiesLayer_) : 0;
    if (col.below) {
        timeToWallUnstick = 0;
        // Standing gives no air jumps; a ground jump grants them. Walking off a ledge leaves 0,
        // the next press makes it -1 and is refused. A jump made in the update step keeps its
        // count, since the move has already lifted the player clear when this is tested.
        numberOfJumpLeft = 0;
        allowGrapNextWall = false;
        allowCheckWall = true;
        firstContactWall = true;
        CheckBelow();
        // On the ground the player walks through enemies; from the air it lands on them.
        controller->collisionMask &= ~enemiesBit;
    } else {
        controller->collisionMask |= enemiesBit;
    }
}

void Player::HandleInput() {
    // Each action answers to all of its keys: the bound key, its arrow and the pad's, or what
    // the player chose instead.
    const KeyMap& keys = currentKeyMap();
    // The field `input` hides Component::input(): the keyboard is reached through the engine.
    const rt::Input& in = engine().input();

    // Left wins when both are held. The release test is reached only when neither is held, so
    // letting go of one key while holding the other does not stop the player.
    if (keys.held(in, KeyAction::MoveLeft)) {
        MoveLeft();
    } else if (keys.held(in, KeyAction::MoveRight)) {
        MoveRight();
    } else if (keys.released(in, KeyAction::MoveLeft) || keys.released(in, KeyAction::MoveRight)) {
        StopMove();
    }

    if (keys.pressed(in, KeyAction::MoveDown)) input = {0, -1};
    if (keys.released(in, KeyAction::MoveDown)) StopMove();

    if (keys.pressed(in, KeyAction::Jump)) Jump();
    if (keys.released(in, KeyAction::Jump)) JumpOff();

    if (keys.pressed(in, KeyAction::NormalBullet)) RangeAttack(false);
}

// ---- moves

void Player::MoveLeft() {
    if (!isPlaying || !canMove) return;
    // Exactly -1, 0 or 1: the wall code compares input.x with == and would miss a partial value.
    input = {-1, 0};
    if (isFacingRight) Flip();
}

void Player::MoveRight() {
    if (!isPlaying || !canMove) return;
    input = {1, 0};
    if (!isFacingRight) Flip();
}

void Player::StopMove() { input = {0, 0}; }

void Player::FallDown() { input = {0, -1}; }

void Player::Jump() {
    // Before the level starts the player may already jump, but not during the hurt knock-back.
    if (!isPlaying && !canMove) return;
    if (!controller) return;

    if (wallSliding) {
        allowCheckWall = false;
        // Cleared before the leap below, because Flip does nothing while the player is sliding.
        wallSliding = false;
        numberOfJumpLeft = 0;
        timeToWallUnstick = 0;
        // Points off the wall: on a left wall wallDirX is -1, so this is 1 and a positive jump x
        // pushes right.
        const float away = static_cast<float>(-wallDirX);
        // Holding towards the wall climbs it, if that is switched on; any other input leaps
        // across. The leap also turns the player and lets the next wall be caught without a key
        // held towards it.
        if (input.x == static_cast<float>(wallDirX) && wallSlideJumpUp) {
            velocity.x = wallJumpClimb.x * away;
            velocity.y = wallJumpClimb.y;
            invoke("AllowCheckWall", kAllowCheckWallAfterClimb);
        } else {
            velocity.x = wallLeap.x * away;
            velocity.y = wallLeap.y;
            Flip();
            allowGrapNextWall = true;
            invoke("AllowCheckWall", kAllowCheckWallAfterLeap);
        }
        jumpSoundPlay();
    } else if (controller->collisions.below) {
        velocity.y = maxJumpVelocity;
        jumpEffect();
        jumpSoundPlay();
        numberOfJumpLeft = numberOfJumpMax;
    } else {
        // The count includes the jump from the ground. With a maximum of 2 the first press in the
        // air leaves 1 and jumps, the second leaves 0 and is refused.
        numberOfJumpLeft--;
        if (numberOfJumpLeft < 1) return;
        if (anim) anim->setTrigger("doubleJump");
        velocity.y = minJumpVelocity;
        jumpEffect();
        jumpSoundPlay();
    }
}

void Player::JumpOff() {
    // Releasing the key early cuts the rise: with speeds of 20 and 10, a release at 15 drops to
    // 10, while one at 8 or during the fall changes nothing.
    if (velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
}

void Player::SetForce(rt::Vec2 force, bool springPush) {
    // A spring always pushes and gives the air jumps back; other forces are ignored while the
    // player blinks or is in hero mode. The force replaces the current velocity, where AddForce
    // adds to it.
    if (springPush) {
        numberOfJumpLeft = numberOfJumpMax;
    } else if (isBlinking || HeroMode) {
        return;
    }
    velocity = rt::Vec3{force.x, force.y, 0};
}

void Player::AddForce(rt::Vec2 force) { velocity += rt::Vec3{force.x, force.y, 0}; }

void Player::PausePlayer(bool pause) {
    // Needed because input keeps its last value and the moves go on during a pause: a direction
    // held at that moment would keep the player walking.
    StopMove();
    isPlaying = !pause;
}

void Player::Frozen(bool is_enable) {
    input = {0, 0};
    // Both frame steps are skipped while frozen, so the player later resumes from rest and not
    // with the old speed.
    velocity = {0, 0, 0};
    isFrozen = is_enable;
    if (anim) anim->setEnabled(!is_enable);
}

void Player::Flip() {
    // A player on a wall keeps facing it; it turns when it lets go or jumps off.
    if (wallSliding) return;
    rt::Vec3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().setLocalScale(scale);
    isFacingRight = scale.x > 0;
}

// Called by name through invoke after a wall jump or a let-go; renaming it means changing those
// strings too. Both flags are needed, since a new grab asks for each of them.
void Player::AllowCheckWall() {
    allowCheckWall = true;
    firstContactWall = true;
}

void Player::ResetAnimation() {
    if (!anim) return;
    anim->setFloat("speed", 0);
    anim->setFloat("height_speed", 0);
    anim->setBool("isGrounded", true);
    anim->setBool("isWall", false);
    anim->setTrigger("reset");
}

void Player::IPlay() { isPlaying = true; }

void Player::IGameOver() { Kill(); }

void Player::jumpEffect() {
    if (!JumpEffect) return;
    if (rt::GameObject* fx = SpawnSystemHelper::GetNextObject(JumpEffect.get(), true))
        fx->transform().setPosition(transform().position());
}

void Player::jumpSoundPlay() { SoundManager::PlaySfx(jumpSound, jumpSoundVolume); }

// ---- contacts

void Player::CheckWall() {
    const Controller2D::CollisionInfo& col = controller->collisions;
    // Decided anew in each call, so every early return below leaves the player not sliding.
    wallSliding = false;

    // Bridges and falling objects move under the player; they are never walls.
    if (rt::Collider* hit = col.ClosestHit.collider) {
        const rt::GameObject& obj = hit->gameObject();
        if (!obj.componentsOfType("Bridge").empty() || !obj.componentsOfType("SimpleGravityObject").empty()) return;
    }
    if (!allowCheckWall) return;

    bool onWall = false;
    if (col.left || col.right) {
        wallDirX = col.left ? -1 : 1;
        // While the stick time runs, the grab holds without the entry conditions, so the player
        // may release the key or look away. A new grab needs a fall, no ground, the player facing
        // the wall, and the key held towards it or a leap just made.
        bool grab = timeToWallUnstick > 0;
        if (!grab) {
            const bool facingIt = (col.left && !isFacingRight && (input.x == -1 || allowGrapNextWall)) ||
                                  (col.right && isFacingRight && (input.x == 1 || allowGrapNextWall));
            grab = allowSlideWall && facingIt && !col.below && velocity.y < 0 && firstContactWall;
        }
        if (grab) {
            onWall = true;
            const float towardWall = static_cast<float>(wallDirX);
            rt::GameObject* upper = probeWall(checkWallUp, towardWall, "checkWallUp");
            rt::GameObject* lower = probeWall(checkWallDown, towardWall, "checkWallDown");
            // A box in the wall is bumped, not slid on.
            if ((upper && upper->getComponent<Block>()) || (lower && lower->getComponent<Block>())) return;

            // Both probes must find the wall, so the player does not slide with the head or feet
            // past its edge.
            if (upper && lower) {
                wallSliding = true;
                firstContactWall = false;
                if (soundFx && soundFx->clip && !soundFx->isPlaying()) soundFx->play();

                // The first frame only starts the stick time; the speed limits apply from the next
                // call.
                if (timeToWallUnstick <= 0) {
                    timeToWallUnstick = wallStickTime;
                } else {
                    velocityXSmoothing = 0;
                    float limit;
                    // Either direction key renews the stick time and just selects a speed limit.
                    // With no key it runs down: a time of 0.25 s lets go after 0.25 s without
                    // input.
                    if (input.x == towardWall) {
                        limit = wallSlideSpeedHold;
                        timeToWallUnstick = wallStickTime;
                    } else if (input.x != 0) {
                        limit = wallSlideSpeedLookOtherSide;
                        timeToWallUnstick = wallStickTime;
                    } else {
                        limit = wallSlideSpeedNoHold;
                        timeToWallUnstick -= time().deltaTime();
                        if (timeToWallUnstick <= 0) {
                            // Set before the turn, which Flip would refuse during a slide. The
                            // wall cannot be caught again meanwhile, because firstContactWall
                            // stays false until the timer or a loss of contact restores it.
                            wallSliding = false;
                            invoke("AllowCheckWall", kAllowCheckWallAfterLetGo);
                            Flip();
                        }
                    }
                    // Caps the fall only: with a limit of 3, -9 becomes -3 and -2 stays.
                    if (velocity.y < -limit) velocity.y = -limit;
                }
            } else {
                // The wall ended at one probe, so the grab is dropped and the entry conditions
                // apply afresh.
                wallSliding = false;
                allowCheckWall = true;
                firstContactWall = true;
                timeToWallUnstick = 0;
            }
        }
    } else {
        wallDirX = 0;
    }

    if (!onWall && soundFx && soundFx->isPlaying()) soundFx->stop();

    // No contact on the side the controller faces means the wall is behind the player or gone, so
    // the next one may be caught at once.
    if ((!col.left && col.faceDir == -1) || (!col.right && col.faceDir == 1)) {
        wallSliding = false;
        allowCheckWall = true;
        firstContactWall = true;
    }
}

rt::GameObject* Player::probeWall(const rt::Ref<rt::GameObject>& from, float direction, const char* field) {
    // An empty probe reads as no wall, and CheckWall then refuses the slide.
    if (!from) {
        warnOnce("field '" + std::string(field) + "' is empty; the wall cannot be probed, so it is never slid on");
        return nullptr;
    }
    const rt::Vec3 origin = from->transform().position();
    const std::optional<rt::RaycastHit> hit = firstHit({origin.x, origin.y}, {direction, 0}, kWallProbeLength, wallLayer);
    return hit ? hit->gameObject() : nullptr;
}

void Player::CheckBelow() {
    // The controller's last blocking hit may be frames old: its collider reads as none once
    // destroyed.
    rt::Collider* hit = controller->collisions.ClosestHit.collider;
    if (!hit) return;
    rt::GameObject& ground = hit->gameObject();

    for (rt::Component* c : ground.components()) {
        // The interface is looked for by cast among the object's components, and the first one
        // that has it gets the event.
        if (auto* standOn = dynamic_cast<IStandOnEvent*>(c)) {
            standOn->StandOnEvent(&gameObject());
            break;
        }
    }

    const bool onEnemy = enemiesLayer_ >= 0 && ground.layer() == enemiesLayer_;
    if (!checkEnemiesBoxCollider) {
        if (onEnemy) warnOnce("field 'checkEnemiesBoxCollider' is empty; landing on an enemy neither stomps nor bounces");
        return;
    }
    // Switched on only for an enemy underfoot and off again at the next check on other ground, so
    // ordinary landings do not trigger a stomp.
    checkEnemiesBoxCollider->setEnabled(onEnemy);
    if (onEnemy) WaitExtantion::Wait(this, kStompBounceDelay, [this] { velocity.y = minJumpVelocity; });
}

void Player::CheckBlock() {
    if (!controller->boxcollider || platformMask_ == 0) return;
    const rt::Bounds box = controller->boxcollider->bounds();
    const float top = box.max().y;
    // The corner rays find a box that covers only one side of the head, which the centre ray would
    // pass by.
    const rt::Vec2 origins[] = {{box.center.x, top}, {box.min().x, top}, {box.max().x, top}};
    for (rt::Vec2 origin : origins) {
        const std::optional<rt::RaycastHit> hit = firstHit(origin, rt::Vec2::up(), kHeadBumpRayLength, platformMask_);
        if (!hit) continue;
        rt::GameObject* obj = hit->gameObject();
        // A box broken by the ray before is gone for the ones after.
        if (!obj || obj->isDestroyed()) continue;
        if (Block* block = obj->getComponent<Block>()) block->BoxHit();
        // The first BoxHit may have destroyed the object, so it is tested again before its
        // components are read.
        if (obj->isDestroyed()) continue;
        if (BrokenTreasure* treasure = obj->getComponent<BrokenTreasure>()) treasure->BoxHit();
    }
}

void Player::requestGameOver() {
    // Asked every frame the feet are below the level; the controller ignores it once dead.
    if (LevelController* gm = LevelController::current()) gm->GameOver(false);
}

std::optional<rt::RaycastHit> Player::firstHit(rt::Vec2 origin, rt::Vec2 direction, float distance,
                                              rt::LayerMask mask) {
    if (!physics_) return std::nullopt;
    // The buffer is a member reused by each call; the hit is returned as a copy, so the next ray
    // does not change it.
    physics_->raycastAll(hits_, origin, direction, distance, mask);
    for (const rt::RaycastHit& h : hits_)
        if (h.collider && &h.collider->gameObject() != &gameObject()) return h;
    return std::nullopt;
}

void Player::warnOnce(const std::string& message) {
    // The text itself is the key: the same message is logged once per player, though the checks
    // behind it run every frame.
    if (!warned_.insert(message).second) return;
    log().warning("Player on '" + gameObject().path() + "': " + message);
}

RT_REGISTER_COMPONENT(Player);
