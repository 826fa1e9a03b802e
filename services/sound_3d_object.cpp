/*
 * Finds the audio source on its own object, gives it the configured clip and starts it, or logs
 * why nothing can play.
 */
#include "services/sound_3d_object.hpp"

#include "runtime/core/game_object.hpp"
#include "runtime/log/log.hpp"

void Sound3DObject::start() {
    ascr = gameObject().getComponent<rt::AudioSource>();
    if (!ascr) {
        log().error("Sound3DObject on '" + gameObject().path() + "': the object has no AudioSource to play 'loop3DSound' on");
        return;
    }
    if (!loop3DSound) {
        log().warning("Sound3DObject on '" + gameObject().path() + "', field 'loop3DSound': no clip; nothing plays");
        return;
    }
    // play takes no clip, so the source must hold it first.
    ascr->clip = loop3DSound;
    ascr->play();
}

RT_REGISTER_COMPONENT(Sound3DObject);
