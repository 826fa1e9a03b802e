/*
 * One contact starts WorkCo, which cracks the platform, waits, hides it and schedules GoBack.
 * isWorking stays set for that whole cycle and blocks further contacts; GoBack clears it last.
 */
#include "level_objects/destroy_platform.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/transform.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

namespace {
const char* const kNoDestroyFX = "field 'destroyFX' is empty; the platform breaks without debris";
}

// Reports the same text that start logs; a missing effect costs only the debris.
void DestroyPlatform::checkFields(std::vector<std::string>& problems) const {
    if (!destroyFX) problems.emplace_back(kNoDestroyFX);
}

void DestroyPlatform::start() {
    if (!spriteRen) spriteRen = gameObject().getComponent<rt::SpriteRenderer>();
    // Kept before any crack, so GoBack can restore the whole look.
    if (spriteRen) oriSprite = spriteRen->sprite;
    if (!col) col = gameObject().getComponent<rt::Collider>();
    if (!destroyFX) log().warning("DestroyPlatform on '" + gameObject().path() + "': " + kNoDestroyFX);
}

void DestroyPlatform::StandOnEvent(rt::GameObject*) {
    if (isWorking) return;
    startRoutine(WorkCo(), "WorkCo");
}

rt::Routine DestroyPlatform::WorkCo() {
    isWorking = true;
    SoundManager::PlaySfx(contactSound);
    if (spriteRen && crackedImage) spriteRen->sprite = crackedImage;
    const rt::Vec3 p = transform().position();
    if (smokeFX) SpawnSystemHelper::GetNextObject(smokeFX.get(), true, rt::Vec2(p.x, p.y));
    co_await rt::waitSeconds(timeLive);

    if (destroyFX) engine().instantiate(*destroyFX, transform().position());
    // Sprite and collider are switched off instead of destroying the object, because GoBack must
    // still run on it. With the default times it is whole again 5 seconds after contact: 2
    // cracked, 3 gone.
    if (spriteRen) spriteRen->setEnabled(false);
    if (col) col->setEnabled(false);
    invoke("GoBack", goBackIn);
}

void DestroyPlatform::GoBack() {
    if (spriteRen) {
        spriteRen->sprite = oriSprite;
        spriteRen->setEnabled(true);
    }
    if (col) col->setEnabled(true);
    isWorking = false;
}

RT_REGISTER_COMPONENT(DestroyPlatform);
