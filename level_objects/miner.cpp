/*
 * Arms a mine and sets it off. Init, onEnable, CheckTarget and TakeDamage can all end in explode,
 * whose body runs once, guarded by exploded_: effects, camera shake, damage to the targets in the
 * circle, sound, then destruction. Two timers run by method name until then: the blink, where
 * UpdateImage re-arms itself through scheduleImage, and the repeating CheckTarget.
 */
#include "level_objects/miner.hpp"

#include "camera/camera_play.hpp"
#include "contracts/damage_rules.hpp"
#include "contracts/status_effects.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

void Miner::Init(bool blowUpImmediately, int damageMax, float damageRadius) {
    // The values are stored before explode, which reads them for the blast.
    damageFromCenter = damageMax;
    blowUpOnStart = blowUpImmediately;
    radius = damageRadius;
    if (blowUpImmediately) explode();
}

void Miner::onEnable() {
    if (blowUpOnStart) {
        explode();
        return;
    }
    // isInvoking keeps a second enable from stacking another repeating check.
    if (autoCheckPlayer && !isInvoking("CheckTarget")) invokeRepeating("CheckTarget", 0, kCheckPeriod);
}

void Miner::start() {
    if (!sprite) sprite = gameObject().getComponent<rt::SpriteRenderer>();
    if (blinking && !exploded_) scheduleImage();
}

// Each delay is the wait before entering that state: a lit mine waits delayOff (0.2 s by default)
// and a dark one delayOn (0.8 s).
void Miner::scheduleImage() { invoke("UpdateImage", isImageOn ? delayOff : delayOn); }

void Miner::UpdateImage() {
    isImageOn = !isImageOn;
    const std::shared_ptr<rt::Sprite>& shown = isImageOn ? imageOn : imageOff;
    if (sprite && shown) sprite->sprite = shown;
    scheduleImage();
}

void Miner::CheckTarget() {
    auto* physics = engine().system<rt::Physics>();
    if (!physics || exploded_) return;
    const rt::Vec3 p = transform().position();
    // Anything of the target layers but the mine itself.
    for (rt::Collider* c : physics->overlapCircleAll({p.x, p.y}, checkRadius, targetLayer))
        if (&c->gameObject() != &gameObject()) {
            explode();
            return;
        }
}

void Miner::TakeDamage(int, rt::Vec2, rt::GameObject* instigator, rt::Vec3) {
    // Its own blast finds it too.
    if (instigator == &gameObject()) return;
    // The damage amount plays no part; a hit from another object, or one with a null instigator,
    // sets the mine off.
    explode();
}

void Miner::explode() {
    // Once: a chain's later blasts find a mine that went off before (it stays in the world
    // until the end of the frame).
    if (exploded_) return;
    // Set before any damage goes out: a neighbouring mine hit below explodes inside this call, and
    // its blast may come back here.
    exploded_ = true;
    cancelInvoke();
    const rt::Vec3 p = transform().position();
    for (const rt::Ref<rt::GameObject>& fx : ExplosionFX)
        if (fx) SpawnSystemHelper::GetNextObject(fx.get(), true, rt::Vec2{p.x, p.y});
    if (playEarthQuake) CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    if (canMakeDamage) {
        if (auto* physics = engine().system<rt::Physics>()) {
            // Kept by value: a chained blast below runs its own query meanwhile.
            const std::vector<rt::RaycastHit> hits = physics->circleCastAll({p.x, p.y}, radius, {1, 0}, 0, targetLayer);
            for (const rt::RaycastHit& hit : hits) {
                rt::GameObject* target = hit.gameObject();
                if (!target) continue;
                if (canFreezeEnemy)
                    if (auto* f = target->getComponent<ICanFreeze>()) f->Freeze(&gameObject());
                // Full damage anywhere within radius, with no falloff by distance.
                if (ICanTakeDamage* d = damage::findDamageable(*target))
                    d->TakeDamage(damageFromCenter, rt::Vec2{}, &gameObject(), rt::Vec3{hit.point.x, hit.point.y, 0});
            }
        }
    }
    SoundManager::PlaySfx(soundDestroy);
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(Miner);
