/*
 * Writes starting volumes into the store once, guarded by a stored marker; any nonzero marker
 * leaves the volumes untouched.
 */
#include "level_play/first_run_settings.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"

RT_REGISTER_COMPONENT(FirstRunSettings);

void FirstRunSettings::awake() {
    rt::Store& store = engine().store();
    if (store.getInt("FirstTimeGameRun", 0) != 0) return;
    store.setFloat("MusicVolume", 1.0f);
    store.setFloat("SoundVolume", 1.0f);
    store.setInt("FirstTimeGameRun", 1);
}
