#include "app/check_water.hpp"

#include <cmath>

#include "enemies/enemy.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/log/log.hpp"
#include "runtime/physics/box_collider.hpp"

namespace app {

namespace {

// Whether the box lies around `p`, read from the layout as loaded (the check runs no physics):
// its object's position and scale with the box's offset and size, upright as water areas are.
bool holds(const rt::BoxCollider& box, rt::Vec2 p) {
    const rt::Transform& t = box.transform();
    const rt::Vec3 at = t.position(), scale = t.lossyScale();
    const float cx = at.x + box.offset.x * scale.x, cy = at.y + box.offset.y * scale.y;
    const float hw = std::fabs(box.size.x * scale.x) / 2, hh = std::fabs(box.size.y * scale.y) / 2;
    return p.x >= cx - hw && p.x <= cx + hw && p.y >= cy - hh && p.y <= cy + hh;
}

}  // namespace

void checkSwimmersInWater(const std::string& file, const std::vector<const rt::GameObject*>& objects, rt::Log& log) {
    for (const rt::GameObject* o : objects) {
        const Enemy* e = o->getComponent<Enemy>();
        if (!e || e->enemyType != ENEMYTYPE::INWATER) continue;
        const rt::Vec3 p = o->transform().position();
        bool inWater = false;
        for (const rt::GameObject* w : objects) {
            if (w->layer() < 0 || w->layer() > 31 || !(e->waterLayer & (1u << w->layer()))) continue;
            for (const rt::BoxCollider* box : w->getComponents<rt::BoxCollider>())
                if (holds(*box, {p.x, p.y})) inWater = true;
        }
        if (!inWater)
            log.error(file + ": object '" + o->path() + "', component " + e->typeName() +
                      ", field 'waterLayer': YOU NEED PLACE THIS: " + o->name() +
                      " TO A WATER ZONE (no box on its water layers holds its position)");
    }
}

}  // namespace app
