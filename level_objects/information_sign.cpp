/*
 * A repeating check compares whether the player is in the zone with playerInArea, and acts only
 * when the two differ, so sound, fade and panel change once per entry or exit. The first entry can
 * also start a second repeating call that keeps one pickup on offer.
 */
#include "level_objects/information_sign.hpp"

#include "level_play/game_manager.hpp"
#include "menus/controller_input.hpp"
#include "menus/touch_controls.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/physics.hpp"
#include "services/mm_fade.hpp"
#include "services/sound_manager.hpp"

void InformationSign::start() {
    showVariant();
    // The button stays off until the first entry; leaving the zone does not turn it off again.
    turnButton(false);
    if (spriteRenderer) {
        // The sprite's colour must be saved before it is made transparent: both fades use these
        // two colours as their goals.
        oriColor = spriteRenderer->color;
        colorTransparent = rt::Color{oriColor.r, oriColor.g, oriColor.b, 0};
        spriteRenderer->color = colorTransparent;
    }
    // First check after one second, then ten a second.
    invokeRepeating("CheckPlayerInRange", 1, 0.1f);
}

void InformationSign::showVariant() const {
    // The touch variant while the on-screen buttons show, the keyboard one otherwise.
    const TouchControls* touch = engine().findObjectOfType<TouchControls>();
    const bool mobile = touch && touch->shown;
    // A sign without a keyboard variant shows the touch one in either case.
    if (mobileTut) mobileTut->setActive(mobile || !windowsTut);
    if (windowsTut) windowsTut->setActive(!mobile);
}

void InformationSign::turnButton(bool on) const {
    ControllerInput* input = ControllerInput::Instance.get();
    if (!input) return;
    if (activeButton == SetButton::Jump) input->TurnJump(on);
    if (activeButton == SetButton::Weapon) input->TurnRange(on);
}

bool InformationSign::playerFound() const {
    rt::Physics* physics = engine().system<rt::Physics>();
    GameManager* gm = GameManager::Instance.get();
    if (!physics || !gm) return false;
    const rt::Vec3 p = transform().position();
    if (detectZone == DetectZone::Box) return physics->overlapBox({p.x, p.y}, {1, detectHigh}, 0, gm->playerLayer);
    return physics->overlapCircle({p.x, p.y}, radius, gm->playerLayer);
}

void InformationSign::CheckPlayerInRange() {
    // The check is a scheduled call, which runs on while the sign is switched off.
    if (!gameObject().activeInHierarchy()) return;
    if (playerFound()) {
        if (playerInArea) return;
        SoundManager::PlaySfx(sound);
        // Ends a fade still under way, so that a quick exit and return does not leave two routines
        // writing the same colour.
        stopAllRoutines();
        if (spriteRenderer) startRoutine(MMFade::FadeSpriteRenderer(spriteRenderer, kFadeTime, oriColor), "Fade");
        showVariant();
        if (inforContainer) inforContainer->setActive(true);
        turnButton(true);
        if (spawnItem && !isSpawning && item) {
            // Nothing here resets this, so later entries cannot schedule a second repeat; the
            // first goes on after the player leaves.
            isSpawning = true;
            invokeRepeating("SpawnDartHelperInvoke", 0, spawnDelay);
        }
        playerInArea = true;
    } else if (playerInArea) {
        stopAllRoutines();
        if (spriteRenderer)
            startRoutine(MMFade::FadeSpriteRenderer(spriteRenderer, kFadeTime, colorTransparent), "Fade");
        if (inforContainer) inforContainer->setActive(false);
        playerInArea = false;
    }
}

void InformationSign::SpawnDartHelperInvoke() {
    if (!item) return;
    // While the last pickup is still there, this turn makes nothing. Once it is taken or expires,
    // the next turn, at most spawnDelay seconds later, replaces it.
    if (currentItemAvailable && currentItemAvailable->gameObject().activeInHierarchy()) return;
    const rt::Vec3 p = transform().position();
    rt::GameObject* copy = engine().instantiate(item->gameObject(), rt::Vec3{p.x + localOffset.x, p.y + localOffset.y, p.z});
    if (!copy) return;
    ItemType* pickup = copy->getComponent<ItemType>();
    // Thrown straight up at 5 with no sideways spread; with gravity on, it also expires if nobody
    // takes it.
    if (pickup) pickup->Init(true, {0, 5});
    currentItemAvailable = pickup;
}

RT_REGISTER_COMPONENT(InformationSign);
