/*
 * The swing is kept in a range shifted up by angle: from and to hold 0 and twice angle,
 * percentBetweenWaypoints is the fraction covered between them, and update takes angle off again
 * when it sets the rotation. Work prepares this state, called by start once the line renderer is
 * set up, and update swaps from and to at each end. The line is redrawn whether or not the object
 * swings.
 */
#include "level_objects/smart_rotation_object.hpp"

#include <cmath>
#include <utility>

#include "level_objects/waypoint_path.hpp"
#include "runtime/time/time.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/collider.hpp"
#include "services/sound_manager.hpp"

void SmartRotationObject::start() {
    if (!lineRen) lineRen = gameObject().getComponent<rt::LineRenderer>();
    if (drawLine && !lineRen) lineRen = gameObject().addComponent<rt::LineRenderer>();
    if (lineRen) {
        // The points set in update are the listed objects' own positions, so they must not be
        // taken as relative to this turning object.
        lineRen->useWorldSpace = true;
        lineRen->setPositionCount(static_cast<int>(objectLocalWaypoints.size()));
        lineRen->setWidth(lineWidth);
        lineRen->material = lineMat;
        lineRen->textureMode = rt::LineTextureMode::Tile;
    }
    Work(startDirection);
}

void SmartRotationObject::Work(StartDirection d) {
    // Half way is the hanging position for both directions: with angle 45 the range is 0 to 90,
    // its middle 45, and 45 less gives 0.
    percentBetweenWaypoints = 0.5f;
    if (d == StartDirection::Left) {
        from = 2 * angle;
        to = 0;
    } else {
        from = 0;
        to = 2 * angle;
    }
    isWorking = true;
    if (disableColliderWhenWork)
        for (rt::Collider* c : gameObject().getComponents<rt::Collider>()) c->setEnabled(false);
}

float SmartRotationObject::Ease(float x) const { return waypoint_path::Ease(x, easeAmount); }

void SmartRotationObject::update() {
    if (drawLine && lineRen && objectLocalWaypoints.size() >= 2) {
        for (std::size_t i = 0; i < objectLocalWaypoints.size(); ++i) {
            // A missing object is skipped without closing the gap, so the later points keep their
            // indices.
            if (!objectLocalWaypoints[i]) continue;
            const rt::Vec3 p = objectLocalWaypoints[i]->transform().position();
            lineRen->setPosition(static_cast<int>(i), {p.x, p.y, p.z + offsetLineZ});
        }
    }
    if (!isWorking) return;
    const float span = std::fabs(from - to);
    // Dividing by the span makes speed an average in degrees per second: a full sweep of 90 at
    // speed 45 takes two seconds. A zero angle has no span to divide by and counts as finished.
    percentBetweenWaypoints = span > 0 ? rt::clamp01(percentBetweenWaypoints + time().deltaTime() * speed / span) : 1;
    const float a = rt::lerp(from, to, Ease(percentBetweenWaypoints));
    // The angle for this frame is already worked out, so the end is still shown before the way
    // back begins.
    if (percentBetweenWaypoints >= 1) {
        percentBetweenWaypoints = 0;
        std::swap(from, to);
    }
    transform().setLocalEulerAngles({0, 0, a - angle});
}

void SmartRotationObject::TakeDamage(int, rt::Vec2, rt::GameObject* instigator, rt::Vec3) {
    SoundManager::PlaySfx(soundHit);
    if (isWorking) return;
    const bool rightOfInstigator = instigator && transform().position().x > instigator->transform().position().x;
    Work(rightOfInstigator ? StartDirection::Right : StartDirection::Left);
}

void SmartRotationObject::describe(rt::ComponentClass<SmartRotationObject>& c) {
    c.field("soundHit", &SmartRotationObject::soundHit)
        .field("startDirection", &SmartRotationObject::startDirection)
        .field("disableColliderWhenWork", &SmartRotationObject::disableColliderWhenWork)
        .field("angle", &SmartRotationObject::angle)
        .field("speed", &SmartRotationObject::speed)
        .field("easeAmount", &SmartRotationObject::easeAmount)
        .field("from", &SmartRotationObject::from)
        .field("to", &SmartRotationObject::to)
        .field("drawLine", &SmartRotationObject::drawLine)
        .field("objectLocalWaypoints", &SmartRotationObject::objectLocalWaypoints)
        .field("lineWidth", &SmartRotationObject::lineWidth)
        .field("lineMat", &SmartRotationObject::lineMat)
        .field("offsetLineZ", &SmartRotationObject::offsetLineZ)
        .field("lineRen", &SmartRotationObject::lineRen)
        .field("percentBetweenWaypoints", &SmartRotationObject::percentBetweenWaypoints)
        .field("isWorking", &SmartRotationObject::isWorking);
    c.op("TakeDamage", &SmartRotationObject::hitByName);
}

RT_REGISTER_COMPONENT(SmartRotationObject);
