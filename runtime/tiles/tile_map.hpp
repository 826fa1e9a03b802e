// Level geometry written as rows of characters, one tile a character, with a legend per map.
// At creation the map builds child objects: a sprite per tile, and colliders merged from the
// tiles — solid ground into as few boxes as possible, one-way platforms into thin boxes along
// the tops of their runs (carrying the tag their legend entry names, which is what the game's
// movement reads as one-way), and slopes (45 degrees, or steeper) into polygons along their runs.
//
// The map's colour multiplies every tile sprite's; it is read at each draw, so a change (a
// fade) shows in the next drawn frame without a rebuild.
//
// The first row is the top one. Tile (column c, row r counted from the bottom) covers the local
// square [c, c+1] x [r, r+1] times tileSize: the object's position is the bottom-left corner.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"

namespace rt {

struct TileKind {
    std::string symbol;                 // one character
    std::shared_ptr<Sprite> sprite;     // none: no picture
    // none | solid | through | slope_up | slope_down | steep_up | steep_down
    std::string collider = "solid";
    std::string tag;                    // the tag of the colliders built from it; empty: none
    std::string layer;                  // empty: the map's colliderLayer
    float angle = 85;                   // steepness of steep_* tiles, degrees from the ground

    static void describe(Fields<TileKind>& f) {
        f.field("symbol", &TileKind::symbol)
            .field("sprite", &TileKind::sprite)
            .field("collider", &TileKind::collider)
            .field("tag", &TileKind::tag)
            .field("layer", &TileKind::layer)
            .field("angle", &TileKind::angle);
    }
};

class TileMap : public Component {
public:
    std::vector<std::string> rows;
    std::vector<TileKind> legend;
    float tileSize = 1;
    float throughThickness = 0.2f;
    std::string colliderLayer = "Default";
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Color color = Color::white();
    // Figures of the last build, for tests and dumps.
    int spriteCount = 0;
    int colliderCount = 0;

    // The most tiles a map holds (rows times the longest row).
    static constexpr std::size_t kMaxTiles = 4'000'000;

    void awake() override;
    // Legend, rows, layers, tags and tile size as the build reads them: each problem once.
    void checkFields(std::vector<std::string>& problems) const override;
    // Removes what was built and builds again from the current rows and legend.
    void Rebuild();

    static void describe(ComponentClass<TileMap>& c) {
        c.field("rows", &TileMap::rows)
            .field("legend", &TileMap::legend)
            .field("tileSize", &TileMap::tileSize)
            .field("throughThickness", &TileMap::throughThickness)
            .field("colliderLayer", &TileMap::colliderLayer)
            .field("sortingLayerName", &TileMap::sortingLayerName)
            .field("sortingOrder", &TileMap::sortingOrder)
            .field("color", &TileMap::color)
            .field("spriteCount", &TileMap::spriteCount)
            .field("colliderCount", &TileMap::colliderCount);
        c.op("Rebuild", &TileMap::Rebuild);
    }

private:
    // A tile size above 0 and a grid within kMaxTiles and the world's range.
    bool sizeUsable() const;
    void build();
    Ref<GameObject> built_;
};

void registerTileComponents();

}  // namespace rt
