/*
 * Recomputes a beam in update with ray queries and draws it through a line renderer. The type
 * picks normalBeam or reflectBeam; both pass their end points to setPoint, switch contact effects
 * through showContact and report hits to hurtIfPlayer. start prepares the line and one effect per
 * possible segment. Segment n, counted from 0, ends at line point n + 1 and uses effect n
 * throughout.
 */
#include "level_objects/laser_obstacle.hpp"

#include <cmath>

#include "level_objects/trap_player.hpp"
#include "contracts/player_character.hpp"
#include "runtime/log/log.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"

namespace {

// The start of the next segment lies this share of the reflected vector beyond the mirror, so
// that the next ray does not find the mirror it leaves at distance 0.
constexpr float kLeaveMirror = 0.1f;

// Beams pass through trigger areas (the level's bounds, pickups, the player's magnet reach):
// only solid things stop or turn them.

rt::Vec2 reflect(rt::Vec2 v, rt::Vec2 n) {
    // d is the part of v along the normal; taking it off twice turns that part round and, for a
    // unit normal, keeps the length. v = (3, -4) on n = (0, 1) gives d = -4 and the result (3, 4).
    const float d = v.x * n.x + v.y * n.y;
    return {v.x - 2 * d * n.x, v.y - 2 * d * n.y};
}

}  // namespace

void LaserObstacle::checkFields(std::vector<std::string>& problems) const {
    if (!laserContactFX) problems.push_back("laserContactFX: no contact effect template");
    if (numberReflect < 1) problems.push_back("numberReflect: must be at least 1");
    if (!startPoint) problems.push_back("startPoint: not set");
    if (type == Type::Normal && !endPoint) problems.push_back("endPoint: not set for a straight beam");
}

void LaserObstacle::start() {
    if (!lineRen) lineRen = gameObject().getComponent<rt::LineRenderer>();
    if (!lineRen) lineRen = gameObject().addComponent<rt::LineRenderer>();
    lineRen->useWorldSpace = true;
    lineRen->setWidth(lineWidth);
    lineRen->numCornerVertices = lineCorner;
    lineRen->material = lineMat;
    lineRen->textureMode = rt::LineTextureMode::Tile;
    lineRen->setPositionCount(0);
    contactFXList.clear();
    // Without a template the effect list stays empty and the beam still runs: setPoint and
    // showContact skip an index outside the list.
    if (!laserContactFX) {
        log().error("LaserObstacle on \"" + gameObject().name() + "\": laserContactFX is not set");
        return;
    }
    const rt::Vec3 here = transform().position();
    for (int i = 0; i < numberReflect; ++i)
        contactFXList.emplace_back(engine().instantiate(*laserContactFX, here, laserContactFX->transform().rotation()));
}

void LaserObstacle::update() {
    if (!startPoint || !lineRen) return;
    if (type == Type::Normal) normalBeam();
    else reflectBeam();
}

void LaserObstacle::setPoint(int k, rt::Vec2 p) {
    // reflectBeam calls this with k = 1, 2, 3 in turn, so the line is cut back to two points at
    // the first segment and gains one with each further segment.
    if (lineRen->positionCount() != k + 1) lineRen->setPositionCount(k + 1);
    lineRen->setPosition(0, startPoint->transform().position());
    lineRen->setPosition(k, rt::Vec3{p.x, p.y, 0});
    const int fx = k - 1;
    if (fx < 0 || fx >= static_cast<int>(contactFXList.size()) || !contactFXList[static_cast<std::size_t>(fx)]) return;
    rt::Transform& t = contactFXList[static_cast<std::size_t>(fx)]->transform();
    const rt::Vec3 at{p.x, p.y, t.position().z};
    if (t.position() != at) t.setPosition(at);
}

void LaserObstacle::showContact(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(contactFXList.size())) return;
    rt::GameObject* fx = contactFXList[static_cast<std::size_t>(index)].get();
    if (fx && fx->activeSelf() != shown) fx->setActive(shown);
}

void LaserObstacle::hurtIfPlayer(const rt::RaycastHit& hit) {
    PlayerCharacter* player = traps::levelPlayer();
    // In reflect mode the ray sees reflectLayer alone, so the player must be in that mask to be
    // hurt; it then also turns the beam like a mirror.
    if (!player || hit.gameObject() != &player->gameObject()) return;
    player->TakeDamage(damage, rt::Vec2{}, &gameObject(), rt::Vec3{hit.point.x, hit.point.y, 0});
    SoundManager::PlaySfx(soundKillPlayer);
}

void LaserObstacle::normalBeam() {
    auto* physics = engine().system<rt::Physics>();
    if (!physics || !endPoint) return;
    const rt::Vec2 from = startPoint->transform().position().xy();
    const rt::Vec2 to = endPoint->transform().position().xy();
    const auto hit = physics->linecast(from, to, {physics->defaultRaycastLayers(), false});
    if (hit) {
        setPoint(1, hit->point);
        showContact(0, true);
        hurtIfPlayer(*hit);
    } else {
        setPoint(1, to);
        showContact(0, false);
    }
}

void LaserObstacle::reflectBeam() {
    auto* physics = engine().system<rt::Physics>();
    if (!physics || numberReflect < 1) return;
    rt::Vec2 origin = startPoint->transform().position().xy();
    const rt::Vec3 up = startPoint->transform().up();
    rt::Vec2 direction{up.x, up.y};
    float remaining = laserLength;
    int segment = 0;
    for (; segment < numberReflect; ++segment) {
        const float len = direction.length();
        const auto hit = len > 0 && remaining > 0
                             ? physics->raycast(origin, direction, remaining, {reflectLayer, false})
                             : std::optional<rt::RaycastHit>{};
        if (!hit) {
            const rt::Vec2 unit = len > 0 ? direction * (1 / len) : rt::Vec2{};
            setPoint(segment + 1, origin + unit * std::max(0.0f, remaining));
            showContact(segment, false);
            // This segment's effect is already hidden, so it counts as done. If segment 1 of 3
            // misses, segment becomes 2 and the loop below hides effect 2, leaving effect 0 shown
            // at the mirror.
            ++segment;
            break;
        }
        hurtIfPlayer(*hit);
        setPoint(segment + 1, hit->point);
        showContact(segment, true);
        // The reflected vector keeps the length of the segment just traced, so the step off the
        // mirror scales with it: after a segment of 5 units the next ray starts 0.5 beyond the
        // hit.
        direction = reflect(hit->point - origin, hit->normal);
        origin = hit->point + direction * kLeaveMirror;
        // Hits at 12 and then 10 units leave 8 of a laserLength of 30 for the third segment.
        remaining -= hit->distance;
    }
    // Effects of segments the beam did not reach this frame.
    for (int i = segment; i < static_cast<int>(contactFXList.size()); ++i) showContact(i, false);
}

RT_REGISTER_COMPONENT(LaserObstacle);
