/*
 * Gathers path points at start and draws a line through them. start takes the active children of
 * Paths, derives the waypoint lists and finds or builds the renderer; update then follows the
 * points as they move or are switched off, unless start has removed the component.
 */
#include "level_objects/draw_line_helper.hpp"

#include "runtime/core/game_object.hpp"

void DrawLineHelper::start() {
    if (Paths) {
        objectLocalWaypoints.clear();
        rt::Transform& t = Paths->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            rt::GameObject& point = t.child(i)->gameObject();
            if (point.activeSelf()) objectLocalWaypoints.emplace_back(&point);
        }
    }
    // Fewer than two points make no path, so localWaypoints then keeps what it held.
    if (objectLocalWaypoints.size() >= 2) {
        localWaypoints.clear();
        for (const auto& p : objectLocalWaypoints) localWaypoints.push_back(p->transform().localPosition());
    }
    const rt::Vec3 own = transform().position();
    globalWaypoints.clear();
    for (const rt::Vec3& l : localWaypoints) globalWaypoints.push_back(l + own);
    lineRen = gameObject().getComponent<rt::LineRenderer>();
    // A renderer already on the object is used as it is; with neither that nor drawLine, lineRen
    // stays empty and update does nothing.
    if (!lineRen && drawLine) buildLine();
    if (!updateOnPlay) destroySelf();
}

// What the level's own line would have been: world space, `lineWidth` wide, in the material's
// tint, through the points just in front of them.
void DrawLineHelper::buildLine() {
    lineRen = gameObject().addComponent<rt::LineRenderer>();
    lineRen->useWorldSpace = true;
    lineRen->setWidth(lineWidth);
    if (lineMat) lineRen->startColor = lineRen->endColor = lineMat->tint;
    std::vector<rt::Vec3> points;
    for (const rt::Vec3& g : globalWaypoints) points.push_back(g - rt::Vec3{0, 0, kInFront});
    lineRen->setPositions(std::move(points));
}

void DrawLineHelper::update() {
    if (!lineRen || objectLocalWaypoints.size() < 2) return;
    std::vector<rt::Vec3> points;
    points.reserve(objectLocalWaypoints.size());
    for (const auto& ref : objectLocalWaypoints) {
        const rt::GameObject* p = ref.get();
        if (p && p->activeInHierarchy()) points.push_back(p->transform().position() - rt::Vec3{0, 0, kInFront});
    }
    // If two of three points are inactive, the one left makes no line, so the list is emptied and
    // the old line goes.
    if (points.size() < 2) points.clear();
    // Points at rest cost nothing beyond the comparison.
    if (points == lineRen->positions) return;
    // Refilled from world positions with the kInFront shift undone, whereas start fills it with
    // local ones.
    localWaypoints.clear();
    for (const rt::Vec3& p : points) localWaypoints.push_back(p + rt::Vec3{0, 0, kInFront});
    lineRen->setPositions(std::move(points));
}

RT_REGISTER_COMPONENT(DrawLineHelper);
