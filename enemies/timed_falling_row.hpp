// The clock of a row of falling bullets: each shot makes a copy of the row template where the
// turret stands (the row centres itself there), tuned by this placement, which hangs for
// `hangTime` and then falls. The row stays where the level put it, so a player learns its beat
// and crosses between two drops.
#pragma once
#include "enemies/timed_turret.hpp"

class TimedFallingRow : public TimedTurret {
public:
    // Template with a FallingProjectileBullet.
    rt::Ref<rt::GameObject> row;
    int numberBullet = 4;
    float space = 1.5f;
    // Seconds the row hangs still before it falls.
    float hangTime = 1;
    float fallSpeed = 10;
    // The last row made; put away when the next one comes (its bullets live on their own).
    rt::Ref<rt::GameObject> lastRow;

    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<TimedFallingRow>& c) {
        c.inherit<TimedTurret>();
        c.field("row", &TimedFallingRow::row)
            .field("numberBullet", &TimedFallingRow::numberBullet)
            .field("space", &TimedFallingRow::space)
            .field("hangTime", &TimedFallingRow::hangTime)
            .field("fallSpeed", &TimedFallingRow::fallSpeed)
            .field("lastRow", &TimedFallingRow::lastRow);
    }

protected:
    bool Fire(PlayerCharacter& player) override;

private:
    float lastRowTime_ = 0;
};
