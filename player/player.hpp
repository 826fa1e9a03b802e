// The player character: keeps its velocity, integrates gravity, smooths the running speed,
// reads the keyboard, jumps, double-jumps, slides down and jumps off walls, turns, drives the
// animator, reacts to what it stands on and what it bumps with its head, and each frame hands
// its displacement to its Controller2D. The on-screen controls call the same operations as
// the keyboard. Its hearts, hurt, death, respawn and power-ups are in player_health.cpp; the
// dart throw in player_range.cpp.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "contracts/player_character.hpp"
#include "movement/controller_2d.hpp"
#include "player/range_attack.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/ui/ui_text.hpp"

namespace rt {
class FollowCameraRig;
class Physics;
}

class Player : public PlayerCharacter {
public:
    // The player of the current scene; reads as none once it is destroyed.
    static rt::Ref<Player> Instance;

    enum class GodType : std::int32_t { Blinking = 0, FX = 1 };

    // Listeners of the player's hearts, told the new number at every change. Cleared when a
    // player is created; raising it with no listener does nothing.
    using HealthChange = std::function<void(int)>;
    class HealthChangeEvent {
    public:
        // The number to remove the listener with.
        int add(HealthChange listener);
        void remove(int id);
        void clear() { listeners_.clear(); }
        void raise(int health) const;

    private:
        std::vector<std::pair<int, HealthChange>> listeners_;
        int next_ = 1;
    };
    static HealthChangeEvent healthChangeEvent;

    // ---- hearts, hurt and power-ups
    int maxHealth = 3;
    // Shows "X :" and the hearts.
    rt::Ref<rt::UiText> healthTxt;
    int Health = 0;
    // Pooled, placed where a hit landed.
    rt::Ref<rt::GameObject> HurtEffect;
    // Invulnerable after a hit or a respawn.
    bool isBlinking = false;
    float knockbackForce = 10;
    // One at random per hit, and at death.
    std::vector<std::shared_ptr<rt::AudioClip>> hurtSound;
    float hurtSoundVolume = 0.5f;
    std::vector<std::shared_ptr<rt::AudioClip>> deadSound;
    float deadSoundVolume = 0.5f;
    // The drawn body: its material float "_Cutoff" flickers while blinking.
    rt::Ref<rt::SpriteRenderer> playerMesh;
    // Tinted in god mode, faded during a teleport.
    rt::Ref<rt::SpriteRenderer> imageCharacterSprite;
    rt::Color godBlinkColor{0.2f, 0.2f, 0.2f, 1};
    // Least seconds between two god-mode hits on enemies, and the game time of the last one.
    float godDamageRate = 0.5f;
    float lastGodDamage = 0;
    std::shared_ptr<rt::AudioClip> godSoundKeep;
    // Plays godSoundKeep looped, silent outside god mode.
    rt::Ref<rt::AudioSource> godAudioSource;
    GodType godEffectType = GodType::Blinking;
    float godTimer = 7;
    int godmodeDamage = 50;
    // The boost in progress: its multiplier and its length.
    float XXspeed = 0;
    float XXtime = 0;

    // ---- dart throw
    // One at random per throw.
    std::vector<std::shared_ptr<rt::AudioClip>> rangeVocalSound;
    float rangeVocalSoundVolume = 0.8f;
    bool allowRangeAttack = false;
    // The throwing component of the player's object, fetched at start.
    rt::Ref<::RangeAttack> rangeAttack;

    // ---- tuning and state (level data sets the tuning values per character)
    rt::Ref<rt::Animator> An;
    // False while the hurt knock-back runs; running needs it.
    bool canMove = false;
    // Number of the character, for its portrait in dialogs.
    int ID = 1;
    float moveSpeed = 3;
    // Smoothing times of the running speed, seconds.
    float accelerationTimeAirborne = 0.2f;
    float accelerationTimeGrounded = 0.1f;
    float maxJumpHeight = 3;
    float minJumpHeight = 1;
    float timeToJumpApex = 0.4f;
    // Jump budget set at take-off: 2 allows one extra jump in the air.
    int numberOfJumpMax = 1;
    int numberOfJumpLeft = 0;
    // Pooled effects placed at the player on each jump and on landing.
    rt::Ref<rt::GameObject> JumpEffect;
    rt::Ref<rt::GameObject> landingFX;
    // Allows the climbing wall jump (pushing into the wall while jumping off it).
    bool wallSlideJumpUp = false;
    // Velocities of the climbing and the leaping wall jump: x away from the wall, y up.
    rt::Vec2 wallJumpClimb;
    rt::Vec2 wallLeap;
    // Layers that count as slidable walls.
    rt::LayerMask wallLayer = 0;
    // Top sliding speeds: pushing into the wall, no input, pushing away from it.
    float wallSlideSpeedHold = 0.15f;
    float wallSlideSpeedNoHold = 0.5f;
    float wallSlideSpeedLookOtherSide = 0.3f;
    // Seconds without input before the player lets go of the wall.
    float wallStickTime = 0.25f;
    float timeToWallUnstick = 0;
    // Origins of the upper and lower wall probes.
    rt::Ref<rt::GameObject> checkWallUp;
    rt::Ref<rt::GameObject> checkWallDown;
    bool wallSliding = false;
    // Side of the touched wall: -1 left, +1 right, 0 none.
    int wallDirX = 0;
    // One is picked at random per jump.
    std::vector<std::shared_ptr<rt::AudioClip>> jumpSound;
    float jumpSoundVolume = 0.5f;
    std::shared_ptr<rt::AudioClip> landSound;
    float landSoundVolume = 0.5f;
    // Looped on the player's own source while sliding.
    std::shared_ptr<rt::AudioClip> wallSlideSound;
    float wallSlideSoundVolume = 0.5f;
    // The landing sound of the current ground contact has been played.
    bool isPlayedLandSound = false;
    // Wall sliding is possible at all.
    bool allowSlideWall = false;
    // The player's own looping wall-slide source, made when it starts.
    rt::Ref<rt::AudioSource> soundFx;
    // Computed at start from the jump heights and the time to the apex.
    float gravity = 0;
    float maxJumpVelocity = 0;
    // A released jump is cut to this; also the speed of an air jump and of the bounce off an enemy.
    float minJumpVelocity = 0;
    float velocityXSmoothing = 0;
    bool isFacingRight = true;
    bool isDead = false;
    rt::Ref<rt::Animator> anim;
    // Wall detection is on.
    bool allowCheckWall = true;
    // The wall may be grabbed (cleared while sliding; re-armed by landing, leaving the wall or
    // AllowCheckWall).
    bool firstContactWall = true;
    // After a leaping wall jump the next wall is grabbed without pushing into it.
    bool allowGrapNextWall = false;
    // Stomp detector: enabled only while standing on an enemy.
    rt::Ref<rt::Collider> checkEnemiesBoxCollider;
    // No input, no physics, animator stopped.
    bool isFrozen = false;
    // Multiplier of the running speed (the speed boost).
    float mulSpeedc = 1;
    // God mode: dead zones do not end the level.
    bool HeroMode = false;
    // Made (not pooled) where the player respawns.
    rt::Ref<rt::GameObject> respawnFX;
    std::shared_ptr<rt::AudioClip> respawnSound;
    // The rig's size when the win sequence started; the win zoom starts from it.
    float starterOrthCamSize = 0;

    // ---- operations
    void MoveLeft();
    void MoveRight();
    void StopMove();
    // Stops running and asks to drop through one-way platforms.
    void FallDown();
    void Jump();
    // Cuts a rising jump to minJumpVelocity.
    void JumpOff();
    // springPush: always applies and restores the jump budget.
    void SetForce(rt::Vec2 force, bool springPush) override;
    void AddForce(rt::Vec2 force);
    void PausePlayer(bool pause) override;
    void Frozen(bool is_enable) override;
    void Flip();
    void AllowCheckWall();
    // Throws a dart when playing, allowed and the stock and fire rate let it; `power` has no
    // effect. True when a dart was thrown.
    bool RangeAttack(bool power);
    void ResetAnimation();
    // Back at pos after a continue: playing again, animation reset.
    void RespawnAt(rt::Vec2 pos);
    // The level was finished by the level play controller: stop and cheer.
    void GameFinish();
    // The level end was reached: turn to the camera, zoom in, open the win window.
    void setWin();

    // ---- level notifications
    void IPlay() override;
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override {}

    // ---- hearts, hurt and power-ups
    // Every accepted hit costs one heart whatever its damage.
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;
    void Kill() override;
    void GiveHealth(int hearthToGive, rt::GameObject* instigator) override;
    void InitGodmode();
    void SpeedBoost(float Xspeed, float time, bool allowEffect) override;
    void Teleport(rt::Ref<rt::GameObject> newPos, float timer);
    rt::RoutineHandle BlinkingCo();
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onTriggerEnter(rt::Collider& other) override;
    void onTriggerStay(rt::Collider& other) override;

    static void describe(rt::ComponentClass<Player>& c) {
        c.field("An", &Player::An)
            .field("canMove", &Player::canMove)
            .field("ID", &Player::ID)
            .field("centerPoint", &Player::centerPoint)
            .field("moveSpeed", &Player::moveSpeed)
            .field("accelerationTimeAirborne", &Player::accelerationTimeAirborne)
            .field("accelerationTimeGrounded", &Player::accelerationTimeGrounded)
            .field("maxJumpHeight", &Player::maxJumpHeight)
            .field("minJumpHeight", &Player::minJumpHeight)
            .field("timeToJumpApex", &Player::timeToJumpApex)
            .field("numberOfJumpMax", &Player::numberOfJumpMax)
            .field("numberOfJumpLeft", &Player::numberOfJumpLeft)
            .field("JumpEffect", &Player::JumpEffect)
            .field("landingFX", &Player::landingFX)
            .field("wallSlideJumpUp", &Player::wallSlideJumpUp)
            .field("wallJumpClimb", &Player::wallJumpClimb)
            .field("wallLeap", &Player::wallLeap)
            .field("wallLayer", &Player::wallLayer)
            .field("wallSlideSpeedHold", &Player::wallSlideSpeedHold)
            .field("wallSlideSpeedNoHold", &Player::wallSlideSpeedNoHold)
            .field("wallSlideSpeedLookOtherSide", &Player::wallSlideSpeedLookOtherSide)
            .field("wallStickTime", &Player::wallStickTime)
            .field("timeToWallUnstick", &Player::timeToWallUnstick)
            .field("checkWallUp", &Player::checkWallUp)
            .field("checkWallDown", &Player::checkWallDown)
            .field("wallSliding", &Player::wallSliding)
            .field("wallDirX", &Player::wallDirX)
            .field("jumpSound", &Player::jumpSound)
            .field("jumpSoundVolume", &Player::jumpSoundVolume)
            .field("landSound", &Player::landSound)
            .field("landSoundVolume", &Player::landSoundVolume)
            .field("wallSlideSound", &Player::wallSlideSound)
            .field("wallSlideSoundVolume", &Player::wallSlideSoundVolume)
            .field("isPlayedLandSound", &Player::isPlayedLandSound)
            .field("allowSlideWall", &Player::allowSlideWall)
            .field("soundFx", &Player::soundFx)
            .field("gravity", &Player::gravity)
            .field("maxJumpVelocity", &Player::maxJumpVelocity)
            .field("minJumpVelocity", &Player::minJumpVelocity)
            .field("velocity", &Player::velocity)
            .field("velocityXSmoothing", &Player::velocityXSmoothing)
            .field("isFacingRight", &Player::isFacingRight)
            .field("input", &Player::input)
            .field("isDead", &Player::isDead)
            .field("controller", &Player::controller)
            .field("anim", &Player::anim)
            .field("isPlaying", &Player::isPlaying)
            .field("allowCheckWall", &Player::allowCheckWall)
            .field("firstContactWall", &Player::firstContactWall)
            .field("allowGrapNextWall", &Player::allowGrapNextWall)
            .field("checkEnemiesBoxCollider", &Player::checkEnemiesBoxCollider)
            .field("isFrozen", &Player::isFrozen)
            .field("mulSpeedc", &Player::mulSpeedc)
            .field("HeroMode", &Player::HeroMode)
            .field("respawnFX", &Player::respawnFX)
            .field("respawnSound", &Player::respawnSound)
            .field("starterOrthCamSize", &Player::starterOrthCamSize)
            .field("maxHealth", &Player::maxHealth)
            .field("healthTxt", &Player::healthTxt)
            .field("Health", &Player::Health)
            .field("HurtEffect", &Player::HurtEffect)
            .field("isBlinking", &Player::isBlinking)
            .field("knockbackForce", &Player::knockbackForce)
            .field("hurtSound", &Player::hurtSound)
            .field("hurtSoundVolume", &Player::hurtSoundVolume)
            .field("deadSound", &Player::deadSound)
            .field("deadSoundVolume", &Player::deadSoundVolume)
            .field("playerMesh", &Player::playerMesh)
            .field("imageCharacterSprite", &Player::imageCharacterSprite)
            .field("godBlinkColor", &Player::godBlinkColor)
            .field("godObstacles", &Player::godObstacles)
            .field("godDamageRate", &Player::godDamageRate)
            .field("lastGodDamage", &Player::lastGodDamage)
            .field("godSoundKeep", &Player::godSoundKeep)
            .field("godAudioSource", &Player::godAudioSource)
            .field("godEffectType", &Player::godEffectType)
            .field("godTimer", &Player::godTimer)
            .field("godmodeDamage", &Player::godmodeDamage)
            .field("XXspeed", &Player::XXspeed)
            .field("XXtime", &Player::XXtime)
            .field("rangeVocalSound", &Player::rangeVocalSound)
            .field("rangeVocalSoundVolume", &Player::rangeVocalSoundVolume)
            .field("allowRangeAttack", &Player::allowRangeAttack)
            .field("rangeAttack", &Player::rangeAttack);
        c.op("MoveLeft", &Player::MoveLeft)
            .op("MoveRight", &Player::MoveRight)
            .op("StopMove", &Player::StopMove)
            .op("FallDown", &Player::FallDown)
            .op("Jump", &Player::Jump)
            .op("JumpOff", &Player::JumpOff)
            .op("PausePlayer", &Player::PausePlayer)
            .op("Frozen", &Player::Frozen)
            .op("Flip", &Player::Flip)
            .op("AllowCheckWall", &Player::AllowCheckWall)
            .op("RangeAttack", &Player::RangeAttack)
            .op("ResetAnimation", &Player::ResetAnimation)
            .op("RespawnAt", &Player::respawnAtByName)
            .op("GameFinish", &Player::GameFinish)
            .op("setWin", &Player::setWin)
            .op("IPlay", &Player::IPlay)
            .op("ISuccess", &Player::ISuccess)
            .op("IPause", &Player::IPause)
            .op("IUnPause", &Player::IUnPause)
            .op("IGameOver", &Player::IGameOver)
            .op("IOnRespawn", &Player::IOnRespawn)
            .op("IOnStopMovingOn", &Player::IOnStopMovingOn)
            .op("IOnStopMovingOff", &Player::IOnStopMovingOff)
            .op("TakeDamage", &Player::takeDamageByName)
            .op("Kill", &Player::Kill)
            .op("GiveHealth", &Player::giveHealthByName)
            .op("InitGodmode", &Player::InitGodmode)
            .op("SpeedBoost", &Player::SpeedBoost)
            .op("BlinkingCo", &Player::blinkingByName);
    }

private:
    void respawnAtByName(float x, float y) { RespawnAt(rt::Vec2(x, y)); }
    // A hit from the point (x, y) with no instigator object (scripts and tests).
    void takeDamageByName(int damage, float x, float y);
    void giveHealthByName(int hearts) { GiveHealth(hearts, nullptr); }
    void blinkingByName() { BlinkingCo(); }
    rt::Routine blinkCo();
    rt::Routine GodmodeCo();
    rt::Routine speedBoostCo();
    rt::Routine teleportCo(rt::Ref<rt::GameObject> newPos, float timer);
    void setHealthLabel();
    // Applies god mode's strike on an enemy that touched or hit the player, at most once per
    // godDamageRate.
    void godStrike(rt::GameObject& enemy);
    void setCutoff(float value);
    std::uint64_t blinkTween_ = 0;
    rt::Routine winZoomCo();
    // The view size the win zoom closes in to.
    float winZoomSize(const rt::FollowCameraRig& rig, rt::Vec2 centre) const;
    float winZoomTo_ = 0;
    // The number a marker object is named by; logs a level-data error when it is not one.
    bool markerNumber(const rt::GameObject& marker, const char* what, int& number);
    void HandleInput();
    void CheckWall();
    void CheckBelow();
    void CheckBlock();
    void jumpEffect();
    void jumpSoundPlay();
    // Asks the level play controller, if the scene has one, for game over.
    void requestGameOver();
    // The first hit along a ray that is not one of the player's own colliders.
    std::optional<rt::RaycastHit> firstHit(rt::Vec2 origin, rt::Vec2 direction, float distance, rt::LayerMask mask);
    // One wall probe from `from` toward the wall: the object hit, or none.
    rt::GameObject* probeWall(const rt::Ref<rt::GameObject>& from, float direction, const char* field);
    void warnOnce(const std::string& message);

    rt::Physics* physics_ = nullptr;
    // Layer of enemies (-1 when the settings have none) and the layers boxes are bumped on.
    int enemiesLayer_ = -1;
    rt::LayerMask platformMask_ = 0;
    std::vector<rt::RaycastHit> hits_;
    std::set<std::string> warned_;
};

RT_ENUM_NAMES(Player::GodType, "Blinking", "FX");
