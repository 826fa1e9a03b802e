/*
 * Each lateUpdate drops dead references and samples the owner's movement; then, on every frame
 * that the spacing lets through, it adds a copy or removes the oldest and recolours the whole
 * trail. The deque keeps the oldest copy at the front, and both removal and shading depend on that
 * order. Copies are separate engine objects, so this component has to destroy them itself when it
 * trims, clears or is disabled.
 */
#include "services/ghost_sprites.hpp"

#include <algorithm>

#include "runtime/core/engine.hpp"
#include "runtime/physics/body.hpp"

RT_REGISTER_COMPONENT(GhostSprites);

namespace {
const char* const kGhostSuffix = " - GhostSprite";
}

std::vector<rt::GameObject*> GhostSprites::ghosts() const {
    std::vector<rt::GameObject*> out;
    for (const auto& g : trail_)
        if (g) out.push_back(g.get());
    return out;
}

void GhostSprites::start() {
    if (!spriteRenderer) spriteRenderer = gameObject().getComponent<rt::SpriteRenderer>();
    if (!spriteRenderer)
        log().warning("GhostSprites on '" + gameObject().path() + "': no sprite renderer to copy; no trail is made");
}

// The position test comes first because it also catches owners moved by code; otherwise the
// object's own body is preferred to one on a parent. The limit is on the squared speed, so 1e-8
// means 0.0001 units per second.
bool GhostSprites::moving() const {
    if (movedThisFrame_) return true;
    const rt::Body* body = gameObject().getComponent<rt::Body>();
    if (!body) body = gameObject().getComponentInParent<rt::Body>();
    return body && body->isActiveAndEnabled() && body->velocity.sqrLength() > 1e-8f;
}

void GhostSprites::lateUpdate() {
    // Ghosts destroyed by someone else leave the trail.
    trail_.erase(std::remove_if(trail_.begin(), trail_.end(), [](const auto& g) { return !g; }), trail_.end());

    const rt::Vec3 p = transform().position();
    // Measured before the interval check below, so that it compares neighbouring frames and not
    // the moments of two copies. The first frame has nothing to compare with and counts as still.
    movedThisFrame_ = havePosition_ && (p - lastPosition_).sqrLength() > 1e-10f;
    lastPosition_ = p;
    havePosition_ = true;

    const int every = std::max(0, spacing) + 1;
    // With spacing 2, frames 0, 3, 6 and so on pass. A negative spacing acts as 0, which also
    // keeps the divisor at 1 or more.
    if (frame_++ % every != 0) return;

    const rt::SpriteRenderer* source = spriteRenderer.get();
    const bool make = allowGhost_ && trailSize > 0 && source && source->sprite && (!renderOnMotion || moving());
    if (make) {
        makeGhost(*source);
        while (static_cast<int>(trail_.size()) > trailSize) removeOldest();
    } else {
        removeOldest();
    }
    shade();
}

void GhostSprites::makeGhost(const rt::SpriteRenderer& source) {
    const rt::Transform& from = source.transform();
    rt::GameObject* g = engine().createObject(gameObject().name() + kGhostSuffix);
    g->setLayer(source.gameObject().layer());
    g->transform().setPosition(from.position());
    g->transform().setRotation(from.rotation());
    g->transform().setLocalScale(from.lossyScale());
    auto* r = g->addComponent<rt::SpriteRenderer>();
    r->sprite = source.sprite;
    r->flipX = source.flipX;
    // Where the picture is drawn, not only where its object is (a body settled onto a slope).
    r->drawOffset = source.drawOffset;
    r->sortingLayerName = source.sortingLayerName;
    r->sortingOrder = ghostSpriteSortingOrder;
    if (!ghostMaterial.empty()) {
        // Indexed by the copies ever made, not those alive, so the cycle goes on evenly while old
        // copies leave.
        const auto& m = ghostMaterial[made_ % ghostMaterial.size()];
        if (m) r->setMaterialColor(m->tint);
    }
    ++made_;
    trail_.emplace_back(g);
}

void GhostSprites::removeOldest() {
    if (trail_.empty()) return;
    engine().destroy(trail_.front().get());
    trail_.pop_front();
}

void GhostSprites::shade() {
    const float base = colorAlphaOverride > 0 ? colorAlphaOverride : color.a;
    const float step = alphaFluctuationOverride > 0 ? alphaFluctuationOverride
                       : alphaFluctuationDivisor > 0 ? base / alphaFluctuationDivisor
                                                     : base / static_cast<float>(std::max(1, trailSize));
    const std::size_t n = trail_.size();
    for (std::size_t i = 0; i < n; ++i) {
        rt::GameObject* g = trail_[i].get();
        auto* r = g ? g->getComponent<rt::SpriteRenderer>() : nullptr;
        if (!r) continue;
        const float age = static_cast<float>(n - 1 - i);  // 0 for the newest
        // With alpha 0.6, trailSize 5 and no overrides, step is 0.12: the newest of five copies
        // gets 0.6 and the oldest 0.12.
        r->color = {color.r, color.g, color.b, std::max(0.0f, base - age * step)};
    }
}

void GhostSprites::ClearTrail() {
    while (!trail_.empty()) removeOldest();
}

void GhostSprites::onDisable() {
    // A trail belongs to a moving owner: one switched off (a pooled effect, a removed enemy)
    // leaves none behind.
    ClearTrail();
}
