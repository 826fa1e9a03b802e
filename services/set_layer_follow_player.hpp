// Draws an object (and its children) in the sorting layer named like the player's current
// layer, so that something the player carries or stands behind moves between the drawing
// layers with it.
#pragma once
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/particles/particle_system.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite_renderer.hpp"

class SetLayerFollowPlayer : public rt::Component {
public:
    // Filled at start with the renderers of the object and of its children.
    std::vector<rt::Ref<rt::SpriteRenderer>> listSpriteRenderer;
    std::vector<rt::Ref<rt::ParticleSystem>> listParticle;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<SetLayerFollowPlayer>& c) {
        c.field("listSpriteRenderer", &SetLayerFollowPlayer::listSpriteRenderer)
            .field("listParticle", &SetLayerFollowPlayer::listParticle);
    }

private:
    std::string warned_;
};
