// A laser beam drawn as a line: straight from startPoint to endPoint (stopped by the first
// thing in the way), or from startPoint along its up axis bouncing off what reflectLayer holds,
// up to numberReflect segments over laserLength in all. Every frame the beam touches the
// player it hurts it (the player's own blinking after a hit limits how often that counts);
// a contact effect shows where each segment ends on something. Trigger areas do not stop a beam.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/render/material.hpp"

class LaserObstacle : public rt::Component {
public:
    enum class Type : std::int32_t { Normal = 0, Reflect = 1 };

    Type type = Type::Normal;
    float laserLength = 30;
    int numberReflect = 3;
    rt::Ref<rt::GameObject> laserContactFX;
    rt::Ref<rt::GameObject> startPoint, endPoint;
    rt::LayerMask reflectLayer = 0;
    int damage = 100;
    std::shared_ptr<rt::AudioClip> soundKillPlayer;
    float lineWidth = 0.2f;
    int lineCorner = 90;
    std::shared_ptr<rt::Material> lineMat;
    rt::Ref<rt::LineRenderer> lineRen;
    std::vector<rt::Ref<rt::GameObject>> contactFXList;

    void start() override;
    void update() override;
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<LaserObstacle>& c) {
        // In data the kind goes under "fields" ("type" names the class in a component record).
        c.field("type", &LaserObstacle::type)
            .field("laserLength", &LaserObstacle::laserLength)
            .field("numberReflect", &LaserObstacle::numberReflect)
            .field("laserContactFX", &LaserObstacle::laserContactFX)
            .field("startPoint", &LaserObstacle::startPoint)
            .field("endPoint", &LaserObstacle::endPoint)
            .field("reflectLayer", &LaserObstacle::reflectLayer)
            .field("damage", &LaserObstacle::damage)
            .field("soundKillPlayer", &LaserObstacle::soundKillPlayer)
            .field("lineWidth", &LaserObstacle::lineWidth)
            .field("lineCorner", &LaserObstacle::lineCorner)
            .field("lineMat", &LaserObstacle::lineMat)
            .field("lineRen", &LaserObstacle::lineRen)
            .field("contactFXList", &LaserObstacle::contactFXList);
    }

private:
    void normalBeam();
    void reflectBeam();
    // The line gets k + 1 points, from startPoint to p; contact effect k - 1 goes to p.
    void setPoint(int k, rt::Vec2 p);
    void showContact(int index, bool shown);
    void hurtIfPlayer(const rt::RaycastHit& hit);
};

RT_ENUM_NAMES(LaserObstacle::Type, "Normal", "Reflect");
