/*
 * Checks a level's data and appends readable messages to the caller's list, changing nothing. The
 * outline tests come last, in order: coordinates in range, then the point count, then a trial
 * decomposition.
 */
#include "game_data/level.hpp"

#include <cmath>

#include "runtime/math/limits.hpp"
#include "runtime/physics/polygon_collider.hpp"
#include "runtime/physics/polygon_decompose.hpp"
#include "runtime/physics/shape_piece.hpp"

void Level::checkFields(std::vector<std::string>& problems) const {
    // Zero, negatives and NaN fail the comparison; isfinite is what turns away positive infinity.
    if (!(Time > 0) || !std::isfinite(Time))
        problems.push_back("field 'Time' " + rt::numberText(Time) +
                           " must be above 0 seconds; the level would be over as it starts");
    if (!rt::limits::withinWorld(camRightSize))
        problems.push_back("field 'camRightSize' " + rt::limits::worldRangeText());
    for (std::size_t i = 0; i < pos.size(); ++i)
        if (!rt::limits::withinWorld(pos[i])) {
            // Only the first bad point is named, and an outline with such a point is not
            // decomposed.
            problems.push_back("field 'pos[" + std::to_string(i) + "]' " + rt::limits::worldRangeText());
            return;
        }
    // The outline becomes the controller's polygon collider: what that collider would say of it.
    if (pos.size() > rt::PolygonCollider::kMaxPoints) {
        problems.push_back("field 'pos': " + std::to_string(pos.size()) + " points are more than an outline may have (" +
                           std::to_string(rt::PolygonCollider::kMaxPoints) + ")");
        return;
    }
    const auto d = rt::detail::decomposePolygon(pos, rt::detail::kMaxPieceVertices);
    if (!d.problem.empty()) problems.push_back("field 'pos': " + d.problem);
}

RT_REGISTER_COMPONENT(Level);
