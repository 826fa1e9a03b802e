/*
 * Turns asset paths such as "hero.png#3" into sprites in two stages. The part before '#' is loaded
 * through the asset manager as a sheet: the picture plus the settings of its sidecar. The part
 * after it then picks a rectangle of that sheet by name, list index or grid cell, and the
 * resulting sprite shares the sheet's picture. Sheet measurements stay in the file's own pixels
 * until the sprite is built, where the raster scale converts them to pixels of the loaded picture.
 */
#include "runtime/render/sprite.hpp"

#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"

namespace rt {

Sprite::Sprite(std::shared_ptr<const Image> img, float ppu, Vec2 pv)
    : image(std::move(img)), pixelsPerUnit(ppu), pivot(pv) {
    // Without a picture the rectangle keeps its default instead of reading a size through a null
    // pointer.
    if (image) rect = Rect(0, 0, static_cast<float>(image->width()), static_cast<float>(image->height()));
}

Sprite::Sprite(std::shared_ptr<const Image> img, Rect r, float ppu, Vec2 pv)
    : image(std::move(img)), rect(r), pixelsPerUnit(ppu), pivot(pv) {}

Vec2 Sprite::worldSize() const {
    // Zero would divide by zero and a negative value would turn the size negative, so both fall
    // back to 100: a rectangle 200 pixels wide is then 2 units wide.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {rect.width / ppu, rect.height / ppu};
}

// The pivot is the local origin, so the corner lies that fraction of the size below and left of
// it: a 2 by 1 sprite with pivot (0.5, 0) runs from (-1, 0) to (1, 1).
Vec2 Sprite::localMin() const {
    Vec2 s = worldSize();
    return {-pivot.x * s.x, -pivot.y * s.y};
}

Vec2 Sprite::localMax() const {
    Vec2 s = worldSize();
    return {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y};
}

namespace {

// A picture file with the settings of its sidecar: every sprite cut from the same file shares
// it, so a sheet is read and rasterised once per engine (it sits in the asset cache).
class SpriteSheet : public Asset {
public:
    struct Frame {
        Rect rect;  // in the file's own pixels (before the raster scale)
        // Empty when the frame names no pivot of its own; loadSprite then takes the sheet's.
        std::optional<Vec2> pivot;
    };
    std::shared_ptr<const Image> image;
    // Pixels of the loaded picture per pixel of the file; loadSheet forces it to 1 for a PNG.
    float rasterScale = 1;
    // Counted in the file's own pixels. loadSprite multiplies it by the raster scale, so a finer
    // raster sharpens a sprite without changing its size in the world.
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    Sampling sampling = Sampling::Bilinear;
    std::optional<Vec2> grid;  // cell size in the file's own pixels
    Vec4 border;               // left, bottom, right, top in the file's own pixels
    // The sidecar's "frames" is either a list or a record, so at most one of these two containers
    // is filled.
    std::vector<Frame> frameList;
    std::map<std::string, Frame> namedFrames;
};

// Only the characters of s are lowered, so the suffix must be passed in lower case; "HERO.PNG"
// then matches ".png".
bool endsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

// The output is overwritten before the finite test can fail, so callers pass a scratch variable
// and copy it once the result is true.
bool readNumber(const Json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return std::isfinite(out);
}

// Writes the output only when both numbers are good. readSidecar relies on this when it passes the
// sheet's pivot directly: a bad value leaves the default in place.
bool readVec2(const Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2) return false;
    Vec2 v;
    if (!readNumber(j[0], v.x) || !readNumber(j[1], v.y)) return false;
    out = v;
    return true;
}

bool readRect(const Json& j, Rect& out) {
    if (!j.is_array() || j.size() != 4) return false;
    float v[4];
    for (std::size_t i = 0; i < 4; ++i)
        if (!readNumber(j[i], v[i])) return false;
    // A frame that was read therefore has a positive size, which lets a width of 0 mark a bad list
    // entry later.
    if (v[2] <= 0 || v[3] <= 0) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

// A frame is [x, y, w, h] or {"rect": [x, y, w, h], "pivot": [px, py]}.
bool readFrame(const Json& j, SpriteSheet::Frame& out, const std::string& where, Log& log) {
    if (j.is_array()) {
        if (readRect(j, out.rect)) return true;
    } else if (j.is_object() && j.contains("rect") && readRect(j["rect"], out.rect)) {
        // A bad pivot is reported but does not cost the frame its rectangle.
        if (j.contains("pivot")) {
            Vec2 p;
            if (readVec2(j["pivot"], p)) out.pivot = p;
            else log.error(where + ".pivot': expected [x, y] numbers; the sheet's pivot is used");
        }
        return true;
    }
    // Reached by a bad array, an object without a usable "rect" and any other kind of value. The
    // message closes the quote that the caller's text left open.
    log.error(where + "': expected [x, y, width, height] with a positive size, or {\"rect\": [...], \"pivot\": [x, y]}");
    return false;
}

// Reads the settings of "<file>.json". Bad values are reported and left at their defaults so
// that the picture still shows; only a sidecar that is not JSON at all fails the load.
bool readSidecar(Engine& engine, const std::string& file, SpriteSheet& sheet, std::string& error) {
    const std::string sidecar = file + ".json";
    // A picture needs no sidecar: the sheet's initial values serve as its settings.
    if (!engine.assets().exists(sidecar)) return true;
    Json j;
    if (!engine.assets().readJson(sidecar, j, error)) return false;
    if (!j.is_object()) {
        error = sidecar + ": expected a record of sprite settings";
        return false;
    }
    Log& log = engine.log();
    // Leaves the quote before the name open, so each message has to begin by closing it; readFrame
    // adds ".pivot" inside the quote first.
    auto field = [&](const std::string& name) { return sidecar + ": field '" + name; };
    static const std::set<std::string> known{"pixelsPerUnit", "pivot", "rasterScale", "sampling", "grid", "frames",
                                             "border"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key()))
            log.warning(field(it.key()) + "' is not a sprite setting (known: pixelsPerUnit, pivot, rasterScale, "
                                          "sampling, grid, frames, border)");
    if (j.contains("pixelsPerUnit")) {
        float v = 0;
        if (readNumber(j["pixelsPerUnit"], v) && v > 0) sheet.pixelsPerUnit = v;
        else log.error(field("pixelsPerUnit") + "': expected a number above 0; 100 is used");
    }
    if (j.contains("pivot") && !readVec2(j["pivot"], sheet.pivot))
        log.error(field("pivot") + "': expected [x, y] numbers (0..1); the centre is used");
    if (j.contains("rasterScale")) {
        float v = 0;
        if (readNumber(j["rasterScale"], v) && v > 0 && v <= 16) sheet.rasterScale = v;
        else log.error(field("rasterScale") + "': expected a number above 0 and at most 16; 1 is used");
    }
    if (j.contains("sampling")) {
        const Json& s = j["sampling"];
        // A value that is not a string equals neither word and ends in the error branch, with
        // bilinear kept.
        if (s == "bilinear") sheet.sampling = Sampling::Bilinear;
        else if (s == "nearest") sheet.sampling = Sampling::Nearest;
        else log.error(field("sampling") + "': expected \"bilinear\" or \"nearest\"");
    }
    if (j.contains("grid")) {
        Vec2 g;
        // Cells are counted as whole numbers of cells across the picture: smaller than a pixel
        // they would be more than can be counted.
        if (readVec2(j["grid"], g) && g.x >= 1 && g.y >= 1 && g.x <= Image::kMaxSide && g.y <= Image::kMaxSide)
            sheet.grid = g;
        else log.error(field("grid") + "': expected [cellWidth, cellHeight] of 1 to " +
                       std::to_string(Image::kMaxSide) + " pixels");
    }
    if (j.contains("border")) {
        const Json& b = j["border"];
        float v[4] = {0, 0, 0, 0};
        bool ok = b.is_array() && b.size() == 4;
        // The loop stops at the first bad number, and the border is assigned only if all four
        // passed.
        for (std::size_t i = 0; ok && i < 4; ++i) ok = readNumber(b[i], v[i]) && v[i] >= 0;
        if (ok) sheet.border = Vec4(v[0], v[1], v[2], v[3]);
        else log.error(field("border") + "': expected [left, bottom, right, top] pixels of 0 or more; no border is used");
    }
    if (j.contains("frames")) {
        const Json& f = j["frames"];
        if (f.is_array()) {
            for (std::size_t i = 0; i < f.size(); ++i) {
                SpriteSheet::Frame fr;
                // A bad entry keeps its place (as the whole picture) so later indices stay right.
                if (!readFrame(f[i], fr, field("frames[" + std::to_string(i) + "]"), log)) fr.rect = Rect();
                sheet.frameList.push_back(fr);
            }
        } else if (f.is_object()) {
            for (auto it = f.begin(); it != f.end(); ++it) {
                SpriteSheet::Frame fr;
                // Unlike a list entry, a bad named frame is dropped, since no other frame's name
                // depends on its place.
                if (readFrame(it.value(), fr, field("frames." + it.key()), log)) sheet.namedFrames[it.key()] = fr;
            }
        } else {
            log.error(field("frames") + "': expected a list of [x, y, w, h] or a record of name to [x, y, w, h]");
        }
    }
    return true;
}

std::shared_ptr<SpriteSheet> loadSheet(Engine& engine, const std::string& file, std::string& error) {
    const bool svg = endsWith(file, ".svg");
    if (!svg && !endsWith(file, ".png")) {
        error = file + ": a sprite is a .png or .svg file";
        return nullptr;
    }
    // The disk path is needed by the image loaders below; the other asset calls here take the
    // game's own path.
    auto path = engine.assets().filePath(file);
    if (!path) {
        error = file + ": not a path inside the assets folder";
        return nullptr;
    }
    if (!engine.assets().exists(file)) {
        error = file + ": missing file";
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    // Read before the picture, because the sidecar's raster scale decides the size at which an SVG
    // is rasterised.
    if (!readSidecar(engine, file, *sheet, error)) return nullptr;
    std::string why;
    // A PNG is used at its own pixels; the raster scale only concerns vector pictures.
    if (!svg) sheet->rasterScale = 1;
    auto img = svg ? Image::loadSvg(*path, sheet->rasterScale, &why) : Image::loadPng(*path, &why);
    if (!img) {
        // The message names the file as the game knows it, not the full disk path.
        const std::string prefix = *path + ": ";
        // The file name is already put in front, so a leading disk path is cut from the loader's
        // message; a message without that prefix is kept whole.
        error = file + ": " + (why.rfind(prefix, 0) == 0 ? why.substr(prefix.size()) : why);
        return nullptr;
    }
    sheet->image = std::make_shared<const Image>(std::move(*img));
    return sheet;
}

std::shared_ptr<Sprite> loadSprite(Engine& engine, const std::string& path, std::string& error) {
    const std::size_t hash = path.find('#');
    // Without a '#', the position is npos and substr returns the entire path.
    const std::string file = path.substr(0, hash);
    std::string sheetError;
    // This goes back through the asset manager instead of calling loadSheet, so frames of one file
    // can share a single sheet. The type given here must match the cast below.
    auto asset = engine.assets().load(typeid(SpriteSheet), file, sheetError);
    if (!asset) {
        error = sheetError.empty() ? file + ": could not be loaded" : sheetError;
        return nullptr;
    }
    auto sheet = std::static_pointer_cast<SpriteSheet>(asset);
    const float scale = sheet->rasterScale;
    const Image& img = *sheet->image;
    // Dividing by the scale brings the whole picture back to the file's pixels, the unit of the
    // frame rectangles: 200 raster pixels at scale 2 count as 100.
    SpriteSheet::Frame frame{Rect(0, 0, static_cast<float>(img.width()) / scale,
                                  static_cast<float>(img.height()) / scale), std::nullopt};
    if (hash != std::string::npos) {
        const std::string name = path.substr(hash + 1);
        // An empty name, as in "hero.png#", is not numeric and so cannot be taken for frame 0.
        const bool numeric = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
        // Names are tried before numbers, so a frame that the record calls "3" wins over the cell
        // with index 3.
        if (auto it = sheet->namedFrames.find(name); it != sheet->namedFrames.end()) {
            frame = it->second;
        } else if (numeric) {
            // Nine digits fit even a 32-bit unsigned long; anything longer is replaced by
            // 999999999, because stoul throws when a number is out of range.
            const std::size_t n = std::stoul(name.size() > 9 ? std::string("999999999") : name);
            if (!sheet->frameList.empty()) {
                if (n >= sheet->frameList.size()) {
                    error = path + ": frame " + name + " is past the " + std::to_string(sheet->frameList.size()) +
                            " frames listed in " + file + ".json";
                    return nullptr;
                }
                frame = sheet->frameList[n];
                // readSidecar stores a default rectangle for an entry it could not read, so the
                // bad frame fails here while its neighbours keep their indices.
                if (frame.rect.width <= 0) {
                    error = path + ": frame " + name + " of " + file + ".json is malformed";
                    return nullptr;
                }
            } else {
                // Without a frame list the picture is a grid of cells numbered row by row from
                // the top-left; without a grid, a strip of square cells as tall as the picture.
                const Vec2 cell = sheet->grid.value_or(Vec2{frame.rect.height, frame.rect.height});
                // The small addition keeps a quotient such as 2.99999, left by float division,
                // from losing a column. A 384 by 128 picture without a grid has 128-pixel cells,
                // giving 3 columns and 1 row; a remainder too narrow for a cell is ignored.
                const int columns = static_cast<int>(std::floor(frame.rect.width / cell.x + 1e-4f));
                const int rows = static_cast<int>(std::floor(frame.rect.height / cell.y + 1e-4f));
                // Zero columns or rows must be refused here, since the modulo and division below
                // would otherwise divide by zero.
                if (columns <= 0 || rows <= 0 || n >= static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
                    error = path + ": frame " + name + " is past the " +
                            std::to_string(std::max(0LL, static_cast<long long>(columns) * rows)) +
                            " cells of the picture";
                    return nullptr;
                }
                // With 4 columns of 32-pixel cells, frame 6 falls in column 2, row 1, so its
                // rectangle starts at (64, 32).
                const int col = static_cast<int>(n % static_cast<std::size_t>(columns));
                const int row = static_cast<int>(n / static_cast<std::size_t>(columns));
                frame.rect = Rect(static_cast<float>(col) * cell.x, static_cast<float>(row) * cell.y, cell.x, cell.y);
            }
        } else {
            error = path + ": no frame named '" + name + "' in " + file + ".json";
            return nullptr;
        }
    }
    // From here on the rectangle is in pixels of the loaded picture, the unit a sprite's rect
    // uses.
    Rect r(frame.rect.x * scale, frame.rect.y * scale, frame.rect.width * scale, frame.rect.height * scale);
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    // Half a pixel of slack: rasterised sizes are rounded.
    if (r.x < -0.5f || r.y < -0.5f || r.xMax() > w + 0.5f || r.yMax() > h + 0.5f) {
        error = path + ": the frame rectangle lies outside the " + std::to_string(img.width()) + "x" +
                std::to_string(img.height()) + " picture";
        return nullptr;
    }
    // Trims what the slack let through, so the sprite's rectangle does not reach past the
    // picture's edges.
    r = Rect::minMax({std::max(r.x, 0.0f), std::max(r.y, 0.0f)}, {std::min(r.xMax(), w), std::min(r.yMax(), h)});
    // Rectangle and pixels per unit grow by the same factor: 100 file pixels at 100 per unit
    // become 200 at 200 with scale 2, still 1 unit.
    auto sprite = std::make_shared<Sprite>(sheet->image, r, sheet->pixelsPerUnit * scale, frame.pivot.value_or(sheet->pivot));
    sprite->sampling = sheet->sampling;
    // The border is measured in picture pixels as well, so it needs the same scaling as the
    // rectangle.
    sprite->border = sheet->border * scale;
    return sprite;
}

}  // namespace

// Both loaders are required, because loading a sprite asks the asset manager for its sheet. That
// request happens only when a sprite is loaded, so the order of the two registrations does not
// matter.
void registerSpriteLoader(Engine& engine) {
    engine.assets().registerLoader<SpriteSheet>(
        [](Engine& e, const std::string& p, std::string& err) { return loadSheet(e, p, err); });
    engine.assets().registerLoader<Sprite>(
        [](Engine& e, const std::string& p, std::string& err) { return loadSprite(e, p, err); });
}

}  // namespace rt
