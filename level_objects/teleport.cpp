/*
 * Sends the player or another object from one end to the other, with otherEnd choosing the
 * destination for both. lastObj links two successive TeleportObj calls, so that an arrival is not
 * taken for a new departure.
 */
#include "level_objects/teleport.hpp"

#include "player/player.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "services/sound_manager.hpp"

void Teleport::checkFields(std::vector<std::string>& problems) const {
    if (!position1) problems.push_back("field 'position1' is empty: this teleport sends nobody anywhere");
    if (!position2) problems.push_back("field 'position2' is empty: this teleport sends nobody anywhere");
}

void Teleport::start() {
    std::vector<std::string> problems;
    checkFields(problems);
    for (const std::string& p : problems) log().error("Teleport on '" + gameObject().path() + "': " + p);
}

// The comparison is exact, so a caller must pass the position of the end itself, not that of
// whoever arrived there.
rt::GameObject* Teleport::otherEnd(rt::Vec3 currentPos) const {
    if (position1 && currentPos == position1->transform().position()) return position2.get();
    return position1.get();
}

void Teleport::TeleportPlayer(rt::Vec3 currentPos) {
    rt::GameObject* to = otherEnd(currentPos);
    Player* player = Player::Instance.get();
    // Tested before the sound, so a teleport that cannot happen stays silent.
    if (!to || !player) return;
    SoundManager::PlaySfx(sound);
    player->Teleport(to, teleportTimer);
}

void Teleport::TeleportObj(rt::Vec3 currentPos, rt::GameObject* obj) {
    if (!obj) return;
    // An object that lands on the other end arrives there too; it stays instead of bouncing back.
    if (lastObj.get() == obj) {
        // Sent from the first end to the second, an object is reported there, clears this mark and
        // stays; its next report sends it back.
        lastObj.reset();
        return;
    }
    rt::GameObject* to = otherEnd(currentPos);
    if (!to) return;
    SoundManager::PlaySfx(sound);
    obj->transform().setPosition(to->transform().position());
    lastObj = obj;
}

RT_REGISTER_COMPONENT(Teleport);
