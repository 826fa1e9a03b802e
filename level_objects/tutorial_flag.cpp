/*
 * Reacts to a Player entering the trigger by handing its picture to the scene's Tutorial.
 */
#include "level_objects/tutorial_flag.hpp"

#include "level_objects/tutorial.hpp"
#include "player/player.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "runtime/physics/box_collider.hpp"

void TutorialFlag::onTriggerEnter(rt::Collider& other) {
    if (!other.gameObject().getComponent<Player>()) return;
    auto* box = gameObject().getComponent<rt::BoxCollider>();
    // A disabled box marks a flag already used; without a box nothing is remembered.
    if (box && !box->enabled()) return;
    if (Tutorial* tut = Tutorial::Instance.get())
        tut->Open(tutorialSprite);
    else
        log().warning("TutorialFlag on '" + gameObject().path() + "': no Tutorial in the scene to show the picture");
    // Also done when no Tutorial was found, so the warning is not repeated.
    if (box) box->setEnabled(false);
}

RT_REGISTER_COMPONENT(TutorialFlag);
