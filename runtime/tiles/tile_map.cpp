/*
 * Builds the child objects of a tile map from its rows and legend. awake and Rebuild both lead to
 * build, which logs what checkFields finds and stops when sizeUsable refuses the size. It then
 * turns the characters into a Grid of legend indices and passes over that grid for pictures, solid
 * rectangles, one-way strips and slopes. The passes share the grid and a table of shapes that runs
 * parallel to the legend. build skips bad characters without a word because checkFields has
 * reported them, so both must read the data by the same rules.
 */
#include "runtime/tiles/tile_map.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/polygon_collider.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace rt {

namespace {

// Unknown is kept apart from None so that checkFields can report a misspelt name. build then
// treats it as None: the tile keeps its picture and gets no collider.
enum class Shape { None, Solid, Through, SlopeUp, SlopeDown, SteepUp, SteepDown, Unknown };

// The match is exact and case-sensitive, so "Solid" gives Unknown.
Shape shapeOf(const std::string& s) {
    if (s == "none") return Shape::None;
    if (s == "solid") return Shape::Solid;
    if (s == "through") return Shape::Through;
    if (s == "slope_up") return Shape::SlopeUp;
    if (s == "slope_down") return Shape::SlopeDown;
    if (s == "steep_up") return Shape::SteepUp;
    if (s == "steep_down") return Shape::SteepDown;
    return Shape::Unknown;
}

// Row 0 is the bottom row here, while row 0 of the map's text is the top one.
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<int> kind;  // index into the legend, -1 empty
    // Outside the grid this gives -1, so the run scans in build stop at the edges without bounds
    // checks of their own. With width 5, at(5, 0) is -1 and not the first cell of row 1.
    int at(int c, int r) const { return (c < 0 || r < 0 || c >= width || r >= height) ? -1 : kind[r * width + c]; }
};

}  // namespace

void TileMap::awake() { build(); }

// Changes to rows or legend have no effect on the built objects until this runs. The old root goes
// first, otherwise its tiles would stay beside the new ones.
void TileMap::Rebuild() {
    if (GameObject* old = built_.get()) engine().destroy(old);
    built_.reset();
    build();
}

namespace {

// Text for the error message only. It has to be kept in step with the names shapeOf accepts.
const char* const kColliderNames = "none, solid, through, slope_up, slope_down, steep_up, steep_down";

}  // namespace

bool TileMap::sizeUsable() const {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(tileSize > 0) || !limits::withinWorld(tileSize)) return false;
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    // Short rows count at full width: 2000 rows with a longest row of 2000 make exactly 4,000,000
    // and pass, 2001 rows do not. The product is taken in size_t here, and this limit is what
    // keeps the int arithmetic on cells in build from overflowing.
    return rows.size() * width <= kMaxTiles &&
           limits::withinWorld(static_cast<float>(std::max(width, rows.size())) * tileSize);
}

// A bad size ends the check early, because build stops there too and the remaining messages would
// concern tiles that are not made.
void TileMap::checkFields(std::vector<std::string>& problems) const {
    if (!(tileSize > 0) || !limits::withinWorld(tileSize)) {
        problems.push_back("field 'tileSize' " + numberText(tileSize) +
                           " must be above 0 (world units); the map builds nothing");
        return;
    }
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    if (!sizeUsable()) {
        problems.push_back("field 'rows': " + std::to_string(width) + " x " + std::to_string(rows.size()) +
                           " tiles is more than a map holds (" + std::to_string(kMaxTiles) +
                           " tiles, within the world's range); the map builds nothing");
        return;
    }
    // Without an engine there are no settings to compare with, so layer and tag names go unchecked
    // while the other checks still run.
    Engine* e = gameObject().enginePtr();
    const Settings* settings = e ? &e->assets().settings() : nullptr;
    std::vector<std::string> unknownLayers;
    // An unknown layer is reported once, under the first field that names it, even when several
    // entries share it.
    auto checkLayer = [&](const std::string& name, const std::string& field) {
        if (!settings || settings->layer(name)) return;
        if (std::find(unknownLayers.begin(), unknownLayers.end(), name) != unknownLayers.end()) return;
        unknownLayers.push_back(name);
        problems.push_back("field '" + field + "': unknown layer \"" + name + "\"; layer 0 is used");
    };
    auto checkTag = [&](const std::string& tag, const std::string& field) {
        if (settings && !tag.empty() && !settings->hasTag(tag))
            problems.push_back("field '" + field + "': unknown tag \"" + tag + "\"; the tiles are untagged");
    };
    bool anyDefaultLayer = false;
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const TileKind& k = legend[i];
        const std::string at = "legend[" + std::to_string(i) + "]";
        // The size counts bytes, so a character that takes two bytes in UTF-8 is refused, as is an
        // empty symbol.
        if (k.symbol.size() != 1) problems.push_back("field '" + at + ".symbol' must be one character");
        const Shape shape = shapeOf(k.collider);
        if (shape == Shape::Unknown)
            problems.push_back("field '" + at + ".collider' \"" + k.collider + "\" is not one of " + kColliderNames);
        // Entries without a collider make no use of their layer or tag, so those are not checked.
        if (shape == Shape::None || shape == Shape::Unknown) continue;
        if (k.layer.empty()) anyDefaultLayer = true;
        else checkLayer(k.layer, at + ".layer");
        checkTag(shape == Shape::Through && k.tag.empty() ? std::string("Through") : k.tag, at + ".tag");
    }
    // Checked once after the loop, and only if some colliding entry leaves its layer empty;
    // otherwise colliderLayer is not used.
    if (anyDefaultLayer) checkLayer(colliderLayer, "colliderLayer");
    // One message for each character without an entry, however often it appears.
    std::string missing;
    for (std::size_t ri = 0; ri < rows.size(); ++ri)
        for (std::size_t c = 0; c < rows[ri].size(); ++c) {
            const char ch = rows[ri][c];
            // Space and dot mean an empty cell even if the legend has an entry for them; build
            // skips them in the same way.
            if (ch == ' ' || ch == '.' || missing.find(ch) != std::string::npos) continue;
            bool found = false;
            for (const TileKind& k : legend) found = found || (k.symbol.size() == 1 && k.symbol[0] == ch);
            if (found) continue;
            missing += ch;
            std::size_t more = 0;
            for (std::size_t r2 = ri; r2 < rows.size(); ++r2)
                for (std::size_t c2 = r2 == ri ? c + 1 : 0; c2 < rows[r2].size(); ++c2) more += rows[r2][c2] == ch;
            // char may be signed: without the cast, byte 195 would be shown as -61.
            const unsigned char u = static_cast<unsigned char>(ch);
            const std::string shown = u >= 0x20 && u < 0x7f ? "'" + std::string(1, ch) + "'"
                                                            : "byte " + std::to_string(static_cast<int>(u));
            problems.push_back("rows[" + std::to_string(ri) + "] column " + std::to_string(c) +
                               ": no legend entry for " + shown +
                               (more ? " (and " + std::to_string(more) + " more of it)" : std::string()) +
                               "; left empty");
        }
}

void TileMap::build() {
    Engine& e = engine();
    const std::string where = "TileMap on '" + gameObject().path() + "'";
    // The root is made and stored before the size check, so Rebuild has something to remove even
    // after a build that stopped early.
    GameObject* root = e.createObject("Tiles", &transform(), true);
    root->hideInListing = true;
    built_ = root;
    spriteCount = colliderCount = 0;

    std::vector<std::string> problems;
    checkFields(problems);
    for (const auto& p : problems) e.log().error(where + ": " + p);
    if (!sizeUsable()) return;  // said by checkFields

    // shapes[i] belongs to legend[i], so a value from the grid indexes both.
    std::vector<Shape> shapes;
    for (const TileKind& k : legend) {
        const Shape s = shapeOf(k.collider);
        shapes.push_back(s == Shape::Unknown ? Shape::None : s);
    }

    Grid g;
    g.height = static_cast<int>(rows.size());
    for (const auto& row : rows) g.width = std::max(g.width, static_cast<int>(row.size()));
    // Cells start as -1, which leaves the missing right-hand part of short rows empty.
    g.kind.assign(static_cast<std::size_t>(g.width * g.height), -1);
    for (int ri = 0; ri < g.height; ++ri) {
        const std::string& row = rows[static_cast<std::size_t>(ri)];
        // With three rows, text row 0 becomes r = 2 and text row 2 becomes r = 0.
        int r = g.height - 1 - ri;  // bottom row is 0
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            char ch = row[static_cast<std::size_t>(c)];
            if (ch == ' ' || ch == '.') continue;
            int found = -1;
            // There is no break, so the last of several entries with the same symbol wins.
            for (std::size_t i = 0; i < legend.size(); ++i)
                if (legend[i].symbol.size() == 1 && legend[i].symbol[0] == ch) found = static_cast<int>(i);
            if (found < 0) continue;  // said by checkFields
            g.kind[static_cast<std::size_t>(r * g.width + c)] = found;
        }
    }
    auto shapeAt = [&](int c, int r) { int k = g.at(c, r); return k < 0 ? Shape::None : shapes[static_cast<std::size_t>(k)]; };
    auto layerOf = [&](int k) {
        const std::string& name = legend[static_cast<std::size_t>(k)].layer.empty() ? colliderLayer
                                                                                     : legend[static_cast<std::size_t>(k)].layer;
        return e.assets().settings().layer(name).value_or(0);  // an unknown one was said by checkFields
    };
    const float s = tileSize;

    // Pictures.
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c) {
            int k = g.at(c, r);
            if (k < 0 || !legend[static_cast<std::size_t>(k)].sprite) continue;
            const auto& sprite = legend[static_cast<std::size_t>(k)].sprite;
            GameObject* t = e.createObject("Tile", &root->transform(), true);
            Vec2 size = sprite->worldSize();
            // Shifts the object so that the picture fills the tile wherever its pivot lies. For a
            // pivot of (0.5, 0) and tileSize 1, tile (0, 0) is placed at (0.5, 0) and not at its
            // centre (0.5, 0.5).
            Vec2 pivotOffset{(sprite->pivot.x - 0.5f) * s, (sprite->pivot.y - 0.5f) * s};
            t->transform().setLocalPosition({(c + 0.5f) * s + pivotOffset.x, (r + 0.5f) * s + pivotOffset.y, 0});
            // Stretches the picture to the tile on both axes separately, so its proportions are
            // not kept: a sprite 0.5 by 1 units on a tile of 1 gets scale (2, 1). A size of 0
            // keeps scale 1 and avoids a division by zero.
            t->transform().setLocalScale({size.x > 0 ? s / size.x : 1, size.y > 0 ? s / size.y : 1, 1});
            auto* sr = t->addComponent<SpriteRenderer>();
            sr->sprite = sprite;
            sr->sortingLayerName = sortingLayerName;
            sr->sortingOrder = sortingOrder;
            // Passes a function and not a copy of the colour, so that a later change of the map's
            // colour is seen. The cast holds because the component handed over is this map.
            sr->setInheritedTint(this, [](const Component& map) { return static_cast<const TileMap&>(map).color; });
            ++spriteCount;
        }

    // Takes centre and size in local units, already multiplied by tileSize. The object is
    // activated last, when its layer, tag and box size are set.
    auto addBox = [&](const char* name, Vec2 centre, Vec2 size, int layer, const std::string& tag) {
        GameObject* o = e.createObject(name, &root->transform(), false);
        o->transform().setLocalPosition({centre.x, centre.y, 0});
        o->setLayer(layer);
        if (!tag.empty() && e.assets().settings().hasTag(tag)) o->setTag(tag);
        auto* b = o->addComponent<BoxCollider>();
        b->size = size;
        o->setActive(true);
        ++colliderCount;
    };
    // Takes points in tile units and scales them here, unlike addBox. The object gets no position
    // of its own; the points carry the place within the map.
    auto addPolygon = [&](std::vector<Vec2> pts, int layer, const std::string& tag) {
        GameObject* o = e.createObject("Slope", &root->transform(), false);
        o->setLayer(layer);
        if (!tag.empty()) {
            if (e.assets().settings().hasTag(tag)) o->setTag(tag);
            else e.log().error(where + ": unknown tag \"" + tag + "\"");
        }
        auto* p = o->addComponent<PolygonCollider>();
        for (auto& v : pts) v = v * s;
        p->points = std::move(pts);
        o->setActive(true);
        ++colliderCount;
    };

    // Solid ground: greedy rectangles, grown right then up, per legend entry (so that layers
    // and tags stay apart).
    std::vector<char> used(g.kind.size(), 0);
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c) {
            int k = g.at(c, r);
            if (k < 0 || shapes[static_cast<std::size_t>(k)] != Shape::Solid || used[static_cast<std::size_t>(r * g.width + c)]) continue;
            // Neighbours are compared by legend entry, not by shape, so two different solid
            // entries side by side give two boxes.
            int w = 1;
            while (g.at(c + w, r) == k && !used[static_cast<std::size_t>(r * g.width + c + w)]) ++w;
            int h = 1;
            // A row is added only if the whole width w matches and is free. Two tiles above the
            // left end of a row of three therefore give a 3 x 1 box and a 2 x 1 box.
            for (;; ++h) {
                bool full = true;
                for (int x = c; x < c + w && full; ++x)
                    full = g.at(x, r + h) == k && !used[static_cast<std::size_t>((r + h) * g.width + x)];
                if (!full) break;
            }
            for (int y = r; y < r + h; ++y)
                for (int x = c; x < c + w; ++x) used[static_cast<std::size_t>(y * g.width + x)] = 1;
            // A run of 3 from column 2 in row 0, one row high, has its centre at (3.5, 0.5) and
            // size (3, 1) for tileSize 1.
            addBox("Ground", {(c + w * 0.5f) * s, (r + h * 0.5f) * s}, {w * s, h * s}, layerOf(k),
                   legend[static_cast<std::size_t>(k)].tag);
        }

    // One-way platforms: a thin box along the top of each run.
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width;) {
            int k = g.at(c, r);
            if (k < 0 || shapes[static_cast<std::size_t>(k)] != Shape::Through) { ++c; continue; }
            int w = 1;
            while (g.at(c + w, r) == k) ++w;
            // The strip is at most one tile thick and hangs down from the top edge. With thickness
            // 0.2 and tileSize 1, row 0 gets a box from y = 0.8 to y = 1.
            float t = std::min(throughThickness, 1.0f) * s;
            // What makes the run one-way is its tag, which the game names in the legend.
            addBox("Through", {(c + w * 0.5f) * s, (r + 1) * s - t * 0.5f}, {w * s, t}, layerOf(k),
                   legend[static_cast<std::size_t>(k)].tag);
            // Jumping past the run replaces the used table of the other passes; runs in rows above
            // one another stay separate strips.
            c += w;
        }

    // Slopes: one polygon along each run, so that rays never meet a seam between tiles.
    std::vector<char> slopeUsed(g.kind.size(), 0);
    for (int r = g.height - 1; r >= 0; --r)
        for (int c = 0; c < g.width; ++c) {
            int k = g.at(c, r);
            if (k < 0 || slopeUsed[static_cast<std::size_t>(r * g.width + c)]) continue;
            Shape sh = shapes[static_cast<std::size_t>(k)];
            const TileKind& kind = legend[static_cast<std::size_t>(k)];
            float c0 = static_cast<float>(c), r0 = static_cast<float>(r);
            // Marked cells are passed over later, so a tile in the middle of a run does not start
            // a second polygon.
            auto mark = [&](int x, int y) { slopeUsed[static_cast<std::size_t>(y * g.width + x)] = 1; };
            if (sh == Shape::SlopeUp) {
                // Start at the lowest tile of the run: walk down-left first.
                if (shapeAt(c - 1, r - 1) == Shape::SlopeUp && g.at(c - 1, r - 1) == k) continue;
                // For tiles (2, 0) and (3, 1) n is 2 and the triangle is (2, 0), (4, 0), (4, 2).
                // It also covers cell (3, 0) under the run, whatever that cell holds.
                int n = 0;
                while (g.at(c + n, r + n) == k) mark(c + n, r + n), ++n;
                addPolygon({{c0, r0}, {c0 + n, r0}, {c0 + n, r0 + n}}, layerOf(k), kind.tag);
            } else if (sh == Shape::SlopeDown) {
                if (g.at(c - 1, r + 1) == k) continue;
                int n = 0;
                while (g.at(c + n, r - n) == k) mark(c + n, r - n), ++n;
                // The run starts at its upper left tile and goes down to the right. Tiles (0, 1)
                // and (1, 0) give n = 2, bottom = 0 and the triangle (0, 0), (2, 0), (0, 2).
                float bottom = r0 + 1 - n;
                addPolygon({{c0, bottom}, {c0 + n, bottom}, {c0, r0 + 1}}, layerOf(k), kind.tag);
            } else if (sh == Shape::SteepUp || sh == Shape::SteepDown) {
                if (g.at(c, r + 1) == k) continue;  // start from the top tile of a stack
                int n = 0;
                while (g.at(c, r - n) == k) mark(c, r - n), ++n;
                // The lower limit keeps the base no wider than the stack is high, and the upper
                // one stays clear of 90 degrees, where the tangent has no finite value.
                float angle = std::clamp(kind.angle, 45.0f, 89.5f);
                // Base width of the whole stack in tiles: 3 tiles at 85 degrees give about 0.26.
                // At 45 degrees it is 3, so the polygon reaches beyond its own column.
                float w = static_cast<float>(n) / std::tan(angle * 3.14159265f / 180.0f);
                float bottom = r0 + 1 - n;
                if (sh == Shape::SteepUp)
                    addPolygon({{c0 + 1 - w, bottom}, {c0 + 1, bottom}, {c0 + 1, r0 + 1}}, layerOf(k), kind.tag);
                else
                    addPolygon({{c0, bottom}, {c0 + w, bottom}, {c0, r0 + 1}}, layerOf(k), kind.tag);
            }
        }
}

void registerTileComponents() {
    // A function-local static is initialised once, so repeated calls register the component a
    // single time.
    static const bool done = registerComponent<TileMap>("TileMap");
    (void)done;
}

}  // namespace rt
