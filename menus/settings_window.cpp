/*
 * Shows the key bindings and the two volume sliders, and applies slider changes at once. Enabling
 * fills the sliders from the store under a flag that makes the setters return early. After that,
 * each setter passes its value to the sound side, if present, and stores it under the key that
 * enabling reads.
 */
#include "menus/settings_window.hpp"

#include "game_data/key_map.hpp"
#include "menus/keys_text.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"
#include "services/sound_manager.hpp"

void SettingsWindow::onEnable() {
    showPopup();
    if (keysLabel) keysLabel->text = keysText(currentKeyMap());
    // Showing the stored values is not a change to store back.
    loading_ = true;
    if (soundVolume) soundVolume->setValue(engine().store().getFloat("SoundVolume", 1.0f));
    if (musicVolume) musicVolume->setValue(engine().store().getFloat("MusicVolume", 1.0f));
    loading_ = false;
}

void SettingsWindow::hideWindow() {
    SoundManager::Click();
    hidePopup([self = rt::Ref<SettingsWindow>(this)] {
        if (self) self->engine().destroy(&self->gameObject());
    });
}

void SettingsWindow::setSoundVolume() {
    if (loading_ || !soundVolume) return;
    if (SoundManager* sm = SoundManager::Instance.get()) sm->setSoundVolume(soundVolume->value());
    engine().store().setFloat("SoundVolume", soundVolume->value());
}

void SettingsWindow::setMusicVolume() {
    if (loading_ || !musicVolume) return;
    // The value is stored even without a sound manager or music source, so the choice still shows
    // at the next opening.
    if (SoundManager* sm = SoundManager::Instance.get())
        if (sm->Music) sm->Music->volume = musicVolume->value();
    engine().store().setFloat("MusicVolume", musicVolume->value());
}

RT_REGISTER_COMPONENT(SettingsWindow);
