#include "enemies/timed_falling_row.hpp"

#include "enemies/falling_projectile_bullet.hpp"
#include "runtime/core/engine.hpp"

bool TimedFallingRow::Fire(PlayerCharacter& /*player*/) {
    FallingProjectileBullet* templ = row ? row->getComponent<FallingProjectileBullet>() : nullptr;
    if (!templ) {
        warnOnce("field 'row': no template with a FallingProjectileBullet; it drops nothing");
        return false;
    }
    // A row object only lays out and starts its bullets, which then live on their own: the one
    // before would only pile up, once it has let its bullets go (removing it sooner would leave
    // them hanging).
    const float now = static_cast<float>(time().time());
    if (lastRow && now - lastRowTime_ > hangTime) engine().destroy(lastRow.get());
    rt::GameObject* copy = engine().instantiate(*row, transform().position(), rt::Quat{});
    lastRow = copy;
    lastRowTime_ = now;
    if (!copy) return false;
    // Tuned before its start step, which lays the bullets out.
    if (auto* r = copy->getComponent<FallingProjectileBullet>()) r->Init(numberBullet, hangTime, fallSpeed, space);
    return true;
}

void TimedFallingRow::checkFields(std::vector<std::string>& problems) const {
    TimedTurret::checkFields(problems);
    if (!row) problems.push_back("field 'row': none; it drops nothing");
    if (numberBullet < 1) problems.push_back("field 'numberBullet' must be at least 1; the row is empty");
}

RT_REGISTER_COMPONENT(TimedFallingRow);
