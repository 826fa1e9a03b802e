// The player's hearts and what changes them: a hit (knock-back and a short flickering
// invulnerability), death, healing, god mode, the speed boost and the teleport fade.
#include <algorithm>

#include "contracts/damage_rules.hpp"
#include "contracts/level_controller.hpp"
#include "player/player.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/tween/tweens.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"
#include "services/wait_extantion.hpp"

// Keeps the hearts and the timed states around them. TakeDamage is the entry for hits: god mode
// turns a hit into a strike on the enemy, otherwise a heart goes and the hit ends in either the
// flicker or Kill. The timed states run as routines that share isPlaying, isBlinking, HeroMode and
// mulSpeedc with the rest of the player. Kill stops those routines midway, so it repeats the
// clean-up their last lines would have done.
Player::HealthChangeEvent Player::healthChangeEvent;

namespace {
constexpr float kBlinkLeg = 0.5f;
constexpr int kBlinkLegs = 3;
constexpr float kHurtNoMoveSeconds = 0.4f;
constexpr float kDeathSoundDelay = 0.3f;
constexpr float kGameOverDelay = 0.8f;
constexpr float kFastGodFlash = 0.1f;
constexpr float kSlowGodFlash = 0.3f;
constexpr int kSlowGodFlashes = 6;
constexpr float kTeleportFadeRate = 3;
}  // namespace

// Numbers only grow, even across clear(), so an outdated number can never remove somebody else's
// listener.
int Player::HealthChangeEvent::add(HealthChange listener) {
    listeners_.emplace_back(next_, std::move(listener));
    return next_++;
}

void Player::HealthChangeEvent::remove(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// Because the round runs over a copy, a listener removed during it may still be told once more,
// and one added during it first hears the next change.
void Player::HealthChangeEvent::raise(int health) const {
    // A listener may remove itself while being told.
    const auto copy = listeners_;
    for (const auto& [id, listener] : copy)
        if (listener) listener(health);
}

void Player::setHealthLabel() {
    if (healthTxt) healthTxt->text = "X :" + std::to_string(Health);
}

// ---- hurt

void Player::TakeDamage(int /*damage*/, rt::Vec2 /*force*/, rt::GameObject* instigator, rt::Vec3 hitPoint) {
    // Hits are dropped whole, without sound or effect, while blinking and whenever isPlaying is
    // false, as after death or during a teleport.
    if (!isPlaying || isBlinking) return;
    if (HeroMode) {
        if (instigator) godStrike(*instigator);
        return;
    }
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    if (HurtEffect) {
        rt::Vec3 at = hitPoint;
        // A hit point of exactly (0, 0, 0) counts as not given, and the instigator's position is
        // used instead.
        if (hitPoint == rt::Vec3(0, 0, 0) && instigator) at = instigator->transform().position();
        // Placed before it is switched on, so that its burst starts where the hit landed.
        SpawnSystemHelper::GetNextObject(HurtEffect.get(), true, rt::Vec2(at.x, at.y));
    }

    // Every hit costs one heart, whatever its damage.
    Health -= 1;
    setHealthLabel();
    // The bar follows every change of the hearts, a hit's included.
    healthChangeEvent.raise(Health);

    // Pushes away from the instigator: one to the right gives -1, a push to the left. Without an
    // instigator the push goes right.
    const float d = instigator && instigator->transform().position().x > transform().position().x ? -1.0f : 1.0f;
    if (Health <= 0) {
        Kill();
        // Must follow Kill, whose own SetForce would otherwise replace this launch. With
        // knockbackForce 10 it is 20 sideways and 25 up.
        if (instigator) velocity = rt::Vec3(2 * knockbackForce * d, 25, 0);
        return;
    }
    StopMove();
    canMove = false;
    SetForce(rt::Vec2(1.1f * knockbackForce * d, 20), false);
    WaitExtantion::Wait(this, kHurtNoMoveSeconds, [this] { canMove = true; });
    if (anim) anim->setTrigger("hurt");
    BlinkingCo();
}

void Player::takeDamageByName(int damage, float x, float y) {
    // A stand-in instigator at the given point, so the knock-back has a side.
    rt::GameObject* from = engine().createObject("HitFrom");
    from->transform().setPosition(rt::Vec3(x, y, 0));
    // The zero hit point makes TakeDamage place the hurt effect at the temporary object, which has
    // to exist until the call returns.
    TakeDamage(damage, {0, 0}, from, {0, 0, 0});
    engine().destroy(from);
}

// One timer serves all enemies: after a strike on one, another is spared until godDamageRate has
// passed.
void Player::godStrike(rt::GameObject& enemy) {
    if (enemiesLayer_ < 0 || enemy.layer() != enemiesLayer_) return;
    const float now = static_cast<float>(time().time());
    if (!(now > lastGodDamage + godDamageRate)) return;
    lastGodDamage = now;
    if (ICanTakeDamage* target = damage::findDamageable(enemy))
        target->TakeDamage(godmodeDamage, {0, 0}, &gameObject(), {0, 0, 0});
}

// Restarts the flicker from the beginning. The tween runs apart from the routine, so both must be
// stopped, or the old tween would keep writing the cutoff beside the new one.
rt::RoutineHandle Player::BlinkingCo() {
    stopRoutine("blinkCo");
    rt::Tweens::of(engine()).cancel(blinkTween_);
    return startRoutine(blinkCo(), "blinkCo");
}

void Player::setCutoff(float value) {
    if (playerMesh) playerMesh->setMaterialFloat("_Cutoff", value);
}

rt::Routine Player::blinkCo() {
    isBlinking = true;
    rt::Tweens& tweens = rt::Tweens::of(engine());
    rt::Ref<rt::SpriteRenderer> mesh = playerMesh;
    rt::Tween t;
    if (mesh) {
        // Three legs of 0.5 s take the cutoff 0 to 1, back to 0 and to 1 again, 1.5 s in all. The
        // odd count ends at 1, hence the reset to 0 afterwards.
        t = tweens.value(&gameObject(), [mesh] { return mesh ? mesh->materialFloat("_Cutoff") : 0.0f; },
                         [mesh](float v) {
                             if (mesh) mesh->setMaterialFloat("_Cutoff", v);
                         },
                         1.0f, kBlinkLeg)
                .loops(kBlinkLegs, rt::LoopMode::PingPong);
        blinkTween_ = t.id();
        co_await rt::waitUntil([t] { return !t.isActive(); });
    } else {
        // Without a body to flicker, the invulnerability still lasts the same 1.5 s.
        co_await rt::waitSeconds(kBlinkLeg * kBlinkLegs);
    }
    setCutoff(0);
    isBlinking = false;
}

// ---- death

void Player::Kill() {
    // Makes death happen once, and also means a teleporting player cannot be killed.
    if (!isPlaying) return;
    isPlaying = false;
    wallSliding = false;
    isDead = true;
    stopAllRoutines();
    // The flicker and the god-mode tint stop with their routines: the body falls shown whole.
    rt::Tweens::of(engine()).cancel(blinkTween_);
    setCutoff(0);
    if (imageCharacterSprite) imageCharacterSprite->color = rt::Color::white();
    StopMove();

    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    if (soundFx && soundFx->isPlaying()) soundFx->stop();
    if (anim) anim->setTrigger("dead");
    SetForce(rt::Vec2(0, 7), false);

    // A fatal hit has already lowered Health to 0 and told the listeners, so nothing is raised
    // again; a pit death with 2 hearts left raises 0 here.
    const bool healthChanged = Health != 0;
    Health = 0;
    // A death in a pit or by a kill zone empties the bar too.
    if (healthChanged) healthChangeEvent.raise(Health);
    // Re-arms wall grabbing for the next life, since RespawnAt does not touch these flags.
    allowCheckWall = true;
    firstContactWall = true;
    if (godAudioSource) {
        godAudioSource->volume = 0;
        godAudioSource->stop();
    }
    HeroMode = false;
    mulSpeedc = 1;
    SoundManager* sm = SoundManager::Instance.get();
    if (sm) sm->playMusic(false);

    // Both waits are set up after stopAllRoutines, so that call cannot cancel them.
    WaitExtantion::Wait(this, kDeathSoundDelay, [] {
        if (SoundManager* s = SoundManager::Instance.get()) s->playSfx(6, 1);
    });
    WaitExtantion::Wait(this, kGameOverDelay, [] {
        if (LevelController* gm = LevelController::current()) gm->GameOver(false);
    });
}

// ---- healing and power-ups

void Player::GiveHealth(int hearthToGive, rt::GameObject* /*instigator*/) {
    // Capped at maxHealth: 2 hearts plus 5 with a maximum of 3 gives 3. Listeners are told even
    // when nothing changed.
    Health = std::min(Health + hearthToGive, maxHealth);
    healthChangeEvent.raise(Health);
}

void Player::InitGodmode() {
    if (HeroMode) return;
    startRoutine(GodmodeCo(), "GodmodeCo");
}

rt::Routine Player::GodmodeCo() {
    HeroMode = true;
    // The loop plays only while it can be heard: a silent source running all level long would
    // be mixed for nothing.
    if (godAudioSource) {
        godAudioSource->volume = 1;
        if (godAudioSource->clip && !godAudioSource->isPlaying()) godAudioSource->play();
    }
    auto tint = [this](rt::Color c) {
        if (imageCharacterSprite) imageCharacterSprite->color = c;
    };
    if (godEffectType == GodType::FX) {
        co_await rt::waitSeconds(godTimer);
    } else {
        // With godTimer 7 this is 3.5 / 0.1 = 35 flashes of 0.2 s each, 7 s; the six slow ones add
        // 3.6 s.
        const int fast = static_cast<int>(godTimer * 0.5f / kFastGodFlash);
        for (int i = 0; i < fast; ++i) {
            tint(godBlinkColor);
            co_await rt::waitSeconds(kFastGodFlash);
            tint(rt::Color::white());
            co_await rt::waitSeconds(kFastGodFlash);
        }
        for (int i = 0; i < kSlowGodFlashes; ++i) {
            tint(godBlinkColor);
            co_await rt::waitSeconds(kSlowGodFlash);
            tint(rt::Color::white());
            co_await rt::waitSeconds(kSlowGodFlash);
        }
        tint(rt::Color::white());
    }
    if (godAudioSource) {
        godAudioSource->volume = 0;
        godAudioSource->stop();
    }
    HeroMode = false;
}

// The values travel to the routine through XXspeed and XXtime; allowEffect has no effect.
void Player::SpeedBoost(float Xspeed, float time, bool /*allowEffect*/) {
    XXspeed = Xspeed;
    XXtime = time;
    startRoutine(speedBoostCo(), "speedBoostCo");
}

rt::Routine Player::speedBoostCo() {
    mulSpeedc = XXspeed;
    co_await rt::waitSeconds(XXtime);
    mulSpeedc = 1;
}

void Player::Teleport(rt::Ref<rt::GameObject> newPos, float timer) {
    startRoutine(teleportCo(std::move(newPos), timer), "Teleport");
}

rt::Routine Player::teleportCo(rt::Ref<rt::GameObject> newPos, float timer) {
    StopMove();
    // Switches off hits, Kill and trigger contacts until the fade-in is over.
    isPlaying = false;
    rt::Ref<rt::SpriteRenderer> sprite = imageCharacterSprite;
    rt::Color color = sprite ? sprite->color : rt::Color::white();
    float alpha = 1;
    auto show = [&] {
        if (!sprite) return;
        color.a = std::clamp(alpha, 0.0f, 1.0f);
        sprite->color = color;
    };
    while (alpha > 0) {
        // At 3 per second a full fade takes about a third of a second. Alpha may overshoot 0 or 1
        // on the last step, so show() clamps it.
        alpha -= time().deltaTime() * kTeleportFadeRate;
        show();
        co_await rt::nextFrame();
    }
    // Moves only once fully faded, then stays unseen for timer seconds. If the target is gone, the
    // player reappears where it was.
    if (newPos) transform().setPosition(newPos->transform().position());
    co_await rt::waitSeconds(timer);
    while (alpha < 1) {
        alpha += time().deltaTime() * kTeleportFadeRate;
        show();
        co_await rt::nextFrame();
    }
    if (sprite) sprite->color = rt::Color::white();
    isPlaying = true;
}
