#include "level_objects/item_type.hpp"

#include <algorithm>

#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/circle_collider.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

namespace {
constexpr float kArriveDistance = 0.5f;
// On the first step of a flight the aim is this many screen units right of the counter, so
// coins taken together fan out instead of stacking.
constexpr float kFirstStepNudge = 2;
}  // namespace

void ItemType::start() { startRoutine(lifeCo(), "lifeCo"); }

void ItemType::Init(bool useGravity, rt::Vec2 pushForce) {
    gravity = useGravity;
    if (pushForce != rt::Vec2(0, 0)) forceSpawn = pushForce;
}

rt::Routine ItemType::lifeCo() {
    if (!cam) cam = rt::Camera::main(engine());
    if (const LevelController* level = LevelController::current(); !target && level) target = level->coinPos;
    if (isInstiated) startCoinMove(transform().position(), addOneCoin);

    rt::Collider* col = gameObject().getComponent<rt::Collider>();
    if (!col)
        log().warning("ItemType on '" + gameObject().path() +
                      "': the object has no collider, so the player can never touch and take it");
    if (!gravity) {
        if (col) col->isTrigger = true;
        allowCollect = true;
        co_return;
    }
    rt::Body* body = gameObject().getComponent<rt::Body>();
    if (!body) body = gameObject().addComponent<rt::Body>();
    body->fixedRotation = true;
    body->velocity = rt::Vec2(random().range(-forceSpawn.x, forceSpawn.x), forceSpawn.y);
    if (col) {
        // The item's own shape lands on the ground; a trigger of the same size beside it lets
        // the player take it.
        col->isTrigger = false;
        rt::CircleCollider* reach = gameObject().addComponent<rt::CircleCollider>();
        const rt::Bounds b = col->bounds();
        reach->radius = std::max(b.extents.x, b.extents.y);
        reach->offset = col->offset;
        reach->isTrigger = true;
    }
    co_await rt::waitSeconds(0.1f);
    while (body && body->velocity.y > 0) co_await rt::nextFrame();
    allowCollect = true;
    co_await rt::waitSeconds(timeLiveAfterSpawned);
    engine().destroy(&gameObject());
}

void ItemType::Collect() {
    if (!allowCollect || isCollected) return;
    isCollected = true;
    switch (itemType) {
        case Type::hearth:
            if (PlayerCharacter* p = PlayerCharacter::current()) p->GiveHealth(amount, &gameObject());
            break;
        case Type::bullet:
            if (LevelController* gm = LevelController::current()) gm->AddBullet(amount);
            break;
        case Type::coin:
            startCoinMove(transform().position(), addOneCoin);
            break;
    }
    SoundManager::PlaySfx(sound, soundVol);
    if (effect) {
        const rt::Vec3 p = transform().position();
        SpawnSystemHelper::GetNextObject(effect.get(), true, rt::Vec2(p.x, p.y));
    }
    // A taken heart or bundle of darts goes at once: left in place it would look untaken.
    if (itemType != Type::coin) engine().destroy(&gameObject());
}

void ItemType::addOneCoin() {
    if (LevelController* gm = LevelController::current()) gm->updateUi("Coins");
}

void ItemType::startCoinMove(rt::Vec3 _intial, std::function<void()> onComplete) {
    // One flight per coin: a dropped coin that is also touched on its way counts once.
    if (flying_) return;
    flying_ = true;
    startRoutine(movecoinTrans(_intial, std::move(onComplete)), "movecoinTrans");
}

rt::Vec3 ItemType::counterInWorld(float nudge) const {
    if (!cam || !target) return transform().position();
    rt::Vec2 screen;
    if (const rt::RectTransform* rect = target->getComponent<rt::RectTransform>()) {
        screen = rect->screenRect().center();
    } else {
        const rt::Vec3 p = target->transform().position();
        screen = {p.x, p.y};
    }
    const float camZ = cam->transform().position().z;
    rt::Vec3 world = cam->screenToWorldPoint(rt::Vec3(screen.x + nudge, screen.y, -camZ));
    world.z = transform().position().z;
    return world;
}

rt::Routine ItemType::movecoinTrans(rt::Vec3 startpos, std::function<void()> onComplete) {
    transform().setPosition(startpos);
    // The flight carries the coin over everything: nothing may take or stop it on its way.
    if (rt::Collider* col = gameObject().getComponent<rt::Collider>()) col->setEnabled(false);
    if (rt::Body* body = gameObject().getComponent<rt::Body>()) body->setEnabled(false);
    bool first = true;
    for (;;) {
        const rt::Vec3 destination = counterInWorld(first ? kFirstStepNudge : 0);
        first = false;
        const rt::Vec3 at = transform().position();
        const rt::Vec3 toward = destination - at;
        const float distance = toward.length();
        if (distance <= kArriveDistance) break;
        const float step = std::min(distance, speed * time().deltaTime());
        transform().setPosition(at + toward * (step / distance));
        co_await rt::endOfFrame();
    }
    if (onComplete) onComplete();
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(ItemType);
