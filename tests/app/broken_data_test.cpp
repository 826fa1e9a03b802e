// Broken asset folders, one fault each: the data checker names the file and the field, and the
// game loads the same folder and plays on without the broken piece, never crashing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/check_data.hpp"
#include "app/engine_setup.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"

namespace fs = std::filesystem;

namespace {

// Plain printable text (and the ± sign): no raw bytes of a broken file reach the report.
bool printable(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast makes bytes from 0x80 up compare as large numbers; where char is signed they
        // would be negative.
        const unsigned char u = static_cast<unsigned char>(text[i]);
        // Newline is the only control character let through, so a tab or a carriage return in a
        // report counts as unprintable.
        if (u == '\n' || (u >= 0x20 && u < 0x7f)) continue;
        // In UTF-8 the ± sign is the byte pair 0xc2 0xb1. The length check comes before the second
        // byte is read, so a text that ends in a lone 0xc2 is refused and not read past its end.
        // Both bytes are then skipped together, since 0xb1 alone would be refused.
        if (u == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xb1) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

// sceneOpened stays false when the scene list cannot be read, is empty, or its first scene fails
// to load. The log is filled in all of these cases, so a failed start can still be searched for
// its message.
struct RunResult {
    bool sceneOpened = false;
    std::string log;
};

// What the game does with the folder: opens its first scene and plays some frames headless.
RunResult play(const std::string& folder, int frames = 90) {
    rt::Engine engine(rt::EngineConfig{.assetsDir = folder, .echoLog = false});
    app::installLayers(engine, app::EngineSetup{});
    RunResult r;
    // The order of the conditions matters: the list must have been read, and must not be empty,
    // before its front entry is taken.
    if (engine.scenes().readList() && !engine.scenes().list().empty())
        r.sceneOpened = engine.scenes().loadNow(engine.scenes().list().front().name);
    // Without an open scene no frame is run at all.
    for (int i = 0; i < frames && r.sceneOpened; ++i) engine.frame();
    // Drained once, after the last frame, so that messages from loading and from playing end up in
    // one text. The newline keeps a searched fragment from matching across two messages.
    for (const auto& e : engine.log().drain()) r.log += e.message + "\n";
    return r;
}

// One row makes one test. A folder may stand in several rows, one for each message expected of it,
// and each row runs the checker and the game afresh.
struct BrokenCase {
    const char* folder;
    // Matched as a fragment anywhere in the report, so a row may leave out the file name or the
    // end of a message, such as a limit's value.
    const char* reported;      // what the checker says, file and field included
    // With nullptr the first scene need not even open: the run then only has to finish without
    // crashing. With a text, the scene must open and the text must be in the log.
    const char* runReports;    // what the running game says of it too (nullptr: the checker alone)
};

// A row's position is part of its test's name, so a row inserted in the middle renames the tests
// after it; new rows at the end leave the names alone. Checker and game may word the same fault
// differently, which is why each has its own text: for body_mass_zero the checker's fragment ends
// in "(got 0)", while the game's stops at "(got 0" and leaves open what follows the digit.
const BrokenCase kCases[] = {
    {"component_type_number", "scenes/Main.json: object 'A', field 'type': expected a component class name", nullptr},
    {"number_beyond_double", "scenes/Main.json: unreadable JSON: [json.exception.out_of_range.406]", nullptr},
    {"number_beyond_double", "prefabs/Thing.json: unreadable JSON", nullptr},
    {"position_beyond_float", "scenes/Main.json: object 'Box', field 'position': expected [x, y, z], element 0 (1e+39)",
     nullptr},
    {"position_far_negative", "object 'Box', field 'position': expected [x, y, z], element 0 (-1e+300)", nullptr},
    {"position_beyond_world", "object 'Box', field 'position': must be a finite number within", nullptr},
    {"body_speed_beyond_float", "object 'Box', component Body, field 'velocity'", nullptr},
    {"range_attack_without_dart", "object 'Thrower', component RangeAttack: field 'bouncingBullet': none; no dart is thrown",
     nullptr},
    {"range_attack_without_dart",
     "object 'WrongDart', component RangeAttack: field 'bouncingBullet': the template has no BouncingBullet", nullptr},
    {"body_mass_zero", "object 'Box', component Body: field 'mass' must be at least 0.0001 (got 0)",
     "Body on 'Box': field 'mass' must be at least 0.0001 (got 0"},
    {"body_mass_zero", "object 'Box', component Body: field 'gravityScale' must be a finite number within", nullptr},
    {"collider_beyond_world", "object 'Wall', component BoxCollider: the shape's size must be a finite number within",
     "BoxCollider on 'Wall': the shape's size must be a finite number within"},
    {"pool_preload_huge", "object 'Pool', component SpawnSystemHelper: field 'objectsToPreloadTimes[0]': 1000000000",
     "field 'objectsToPreloadTimes[0]': 1000000000 copies is more than a pool makes"},
    {"svg_too_large", "sprites/huge.svg: the picture is 40000x40000 pixels", "sprites/huge.svg: the picture is"},
    {"svg_raster_scale", "sprites/sky.svg: the picture is 25600x14400 pixels, more than a sprite may have (8192 a side, "
                         "16777216 in all) at rasterScale 16",
     nullptr},
    {"svg_without_size", "sprites/nosize.svg: the SVG document gives no width and height", nullptr},
    {"svg_unparseable", "sprites/flat.svg: not a valid SVG document", nullptr},
    {"sprite_grid_below_a_pixel", "sprites/strip.svg.json: field 'grid': expected [cellWidth, cellHeight] of 1 to 8192",
     nullptr},
    {"png_too_large", "sprites/huge.png: the picture is 40000x40000 pixels", nullptr},
    {"tilemap_legend", "component TileMap: field 'legend[0].collider' \"solidd\" is not one of", nullptr},
    {"tilemap_legend", "component TileMap: field 'legend[1].symbol' must be one character", nullptr},
    {"tilemap_legend", "component TileMap: field 'legend[2].layer': unknown layer \"Nowhere\"",
     "TileMap on 'Map': field 'legend[2].layer': unknown layer \"Nowhere\""},
    {"tilemap_legend", "rows[0] column 1: no legend entry for '?' (and 69 more of it)",
     "TileMap on 'Map': rows[0] column 1: no legend entry for '?' (and 69 more of it)"},
    {"tilemap_tile_size_zero", "component TileMap: field 'tileSize' 0 must be above 0",
     "TileMap on 'Map': field 'tileSize' 0 must be above 0"},
    {"tilemap_tile_size_negative", "component TileMap: field 'tileSize' -1 must be above 0", nullptr},
    {"tilemap_without_through_tag", "component TileMap: field 'legend[0].tag': unknown tag \"Through\"", nullptr},
    {"tilemap_without_through_tag", "settings.json: field 'tags': the game looks for objects tagged \"Through\"",
     nullptr},
    {"polygon_two_points", "component PolygonCollider: field 'points': needs at least 3 distinct points",
     "PolygonCollider on 'Outline': field 'points': needs at least 3 distinct points"},
    {"polygon_crossing", "component PolygonCollider: field 'points': the outline crosses itself", nullptr},
    {"particle_values", "component ParticleSystem: field 'duration' -1 must be above 0; using 1",
     "ParticleSystem on 'Puff': field 'duration' -1 must be above 0; using 1"},
    {"particle_values", "component ParticleSystem: field 'startLifetime' [2, 1] has its minimum above its maximum",
     nullptr},
    {"particle_values", "component ParticleSystem: field 'maxParticles' 1000000000 must be 0 to 100000", nullptr},
    {"level_record_without_level", "resources/LevelsData/World1/Level1.json: the root object has no Level component",
     "no level record (a Level component)"},
    {"level_record_bad_values", "resources/LevelsData/World1/Level1.json: object 'Level1', component Level: field "
                                "'Time' 0 must be above 0 seconds",
     "field 'Time' 0 must be above 0 seconds"},
    {"level_record_bad_values", "component Level: field 'pos': needs at least 3 distinct points", nullptr},
    {"level_without_start_point", "resources/Levels/World1/Level1.json: no object tagged \"StartPoint\"",
     "no object tagged \"StartPoint\""},
    {"level_layout_without_record",
     "resources/Levels/World1/Level1.json: a level layout without its record resources/LevelsData/World1/Level1.json",
     nullptr},
    {"game_scene_without_pool", "scenes/Main.json: a game scene needs a pool (a SpawnSystemHelper)",
     "GameManager: a game scene needs a pool (a SpawnSystemHelper)"},
    {"game_scene_without_sound_manager", "scenes/Main.json: a game scene needs a SoundManager",
     "GameManager: a game scene needs a SoundManager"},
    {"game_handler_world_overflow",
     "object 'Handler', component GameHandler: field 'worldN' 2147483647 is not a world index (0 to 998)",
     "GameManager: GameHandler field 'worldN' 2147483647 is not a world index"},
    {"settings_not_a_record", "settings.json: expected a record of tags, layers, ignoreCollisions and sortingLayers",
     "settings.json: expected a record"},
    {"settings_layer_beyond_int", "settings.json: field 'layers.Ground': expected a number 0..31", nullptr},
    {"settings_without_tags", "settings.json: field 'tags': the game looks for objects tagged \"StartPoint\"", nullptr},
    {"sfx_binary", "sounds/beep.sfx: not a text of 'key = value' lines (it holds binary bytes)",
     "sounds/beep.sfx: not a text of 'key = value' lines"},
};

// Empty because it only ties the parameter type to the suite; the work is done in the test body.
class BrokenData : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenData, TheCheckerNamesTheFaultAndTheGamePlaysOn) {
    const BrokenCase& c = GetParam();
    const std::string folder = std::string(PLATFORMER_TEST_DATA) + "/broken/" + c.folder;
    // Fatal, because the checker also reports an error for a folder that does not exist, and the
    // checks below would then complain about the wrong thing.
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::ostringstream out;
    const int errors = app::checkData(folder, out);
    const std::string report = out.str();
    // At least one and not exactly one, since a folder may give several messages: tilemap_legend
    // has four rows, each looking for a different one.
    EXPECT_GE(errors, 1) << report;
    EXPECT_NE(report.find(c.reported), std::string::npos) << "expected: " << c.reported << "\n" << report;
    EXPECT_TRUE(printable(report)) << report;
    // Each fault once: an asset that a scene already failed to load is not reported again.
    EXPECT_EQ(report.find("could not be loaded earlier"), std::string::npos) << report;

    // Played for every row, also those without a text for the game, so that a crash on any of the
    // folders shows up here.
    const RunResult run = play(folder);
    if (c.runReports) {
        EXPECT_TRUE(run.sceneOpened) << run.log;
        EXPECT_NE(run.log.find(c.runReports), std::string::npos) << "expected: " << c.runReports << "\n" << run.log;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, BrokenData, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             // GoogleTest wants parameter names that are unique and made of
                             // letters, digits and underscores, so a folder name with a dash or a
                             // dot would not do. The index tells apart rows that share a folder:
                             // number_beyond_double stands in rows 1 and 2, counted from 0, and
                             // gives number_beyond_double_1 and number_beyond_double_2.
                             return std::string(info.param.folder) + "_" + std::to_string(info.index);
                         });

// Cases too large to keep as files: written into a fresh folder beside a minimal scene list.
class GeneratedBrokenData : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The test's name and the process id together keep tests that run at the same time, in one
        // build or several, out of each other's folders.
        dir = fs::temp_directory_path() /
              ("broken_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        // A run that crashed never reached TearDown, and process ids are reused, so a folder of
        // this name may still be there with old files in it.
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        write("settings.json", "{\"tags\": [\"Untagged\"], \"layers\": {\"Default\": 0}}");
        // The only scene listed, and so the one that play() opens. Its file is not written here:
        // each test has to write scenes/Main.json itself before it checks or plays the folder.
        write("scenes.json", "{\"scenes\": [{\"name\": \"Main\", \"file\": \"scenes/Main.json\"}]}");
    }
    // GoogleTest also calls this after a failed assertion, so a failing test leaves no files
    // behind; its output has to show what went wrong.
    void TearDown() override { fs::remove_all(dir); }
    // Makes the parent folders as needed and replaces a file that is already there. Binary mode
    // writes the bytes exactly as given, and the unnamed stream closes at the end of its
    // statement, so the file is complete before anything reads it.
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    std::string check() {
        std::ostringstream out;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a string.
        EXPECT_GE(app::checkData(dir.string(), out), 1);
        return out.str();
    }
};

TEST_F(GeneratedBrokenData, DeepNestingIsCutWithAMessage) {
    // Deep enough to overflow the stack of a recursive build, copy or destruction.
    for (int depth : {3000, 60000}) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            // Each turn opens two brackets, the object and its list of children, and close gains
            // the matching two. A depth of 2 gives {"name": "N", "children": [{"name": "N",
            // "children": []}]}, which is well-formed JSON, so only the depth is at fault.
            open += "{\"name\": \"N\", \"children\": [";
            close += "]}";
        }
        // The second depth overwrites the file of the first, and both lie far above the limit of
        // 100 levels.
        write("scenes/Main.json", "{\"objects\": [" + open + close + "]}");
        const std::string report = check();
        EXPECT_NE(report.find("objects nest more than 100 levels deep; the children are left out"), std::string::npos)
            << report.substr(0, 2000);
        const RunResult run = play(dir.string(), 3);
        // Cutting the children must not cost the scene: it still opens with the levels that are
        // kept.
        EXPECT_TRUE(run.sceneOpened);
        EXPECT_NE(run.log.find("objects nest more than 100 levels deep"), std::string::npos);
    }
}

TEST_F(GeneratedBrokenData, AnSvgOfTooManyPointsIsRefusedBeforeItIsDrawn) {
    std::string points;
    // 300,000 points are 600,000 coordinates, sixty times the 10,000 numbers a sprite may have.
    // The remainders keep x within 0 to 96 and y within 0 to 88, inside the 100x100 picture, so
    // that it is the amount that is wrong and not the place.
    for (int i = 0; i < 300000; ++i) points += std::to_string(i % 97) + "," + std::to_string((i * 7) % 89) + " ";
    write("sprites/spiky.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><polygon points=\"" +
                                   points + "\" fill=\"#000\"/></svg>");
    // A renderer in the scene names the picture, so the checker meets it as an asset in use.
    write("scenes/Main.json",
          "{\"objects\": [{\"name\": \"P\", \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": "
          "\"sprites/spiky.svg\"}]}]}");
    const std::string report = check();
    EXPECT_NE(report.find("sprites/spiky.svg: the SVG document holds 600001 numbers, more than a sprite may have (10000)"),
              std::string::npos)
        << report;
}

TEST_F(GeneratedBrokenData, AnOutlineOfTooManyPointsIsRefusedNotCut) {
    // Cutting 100,000 corners into convex pieces would take days.
    std::string points;
    for (int i = 0; i < 100000; ++i) {
        // Odd corners lie at radius 10 and even ones at 7, which makes a star with 50,000 spikes.
        // Corner 0 is (7, 0) and corner 25,000, a quarter turn on, is about (0, 7). The count is
        // even, so the alternation also holds where the last corner joins the first.
        const double a = 6.283185307 * i / 100000, r = i % 2 ? 10 : 7;
        // The separator goes before each corner but the first, because JSON allows no comma after
        // the last element.
        points += (i ? ", [" : "[") + std::to_string(r * std::cos(a)) + ", " + std::to_string(r * std::sin(a)) + "]";
    }
    write("scenes/Main.json", "{\"objects\": [{\"name\": \"Star\", \"components\": [{\"type\": \"PolygonCollider\", "
                              "\"points\": [" + points + "]}]}]}");
    const std::string report = check();
    // The message must name the full 100,000, which shows that the outline was counted whole and
    // not shortened to the 500 allowed.
    EXPECT_NE(report.find("object 'Star', component PolygonCollider: field 'points': 100000 points are more than an "
                          "outline may have (500)"),
              std::string::npos)
        << report.substr(0, 2000);
    // The game has to refuse the outline as the checker does; if it tried to cut it up, this call
    // would not come back in any useful time.
    const RunResult run = play(dir.string(), 3);
    EXPECT_TRUE(run.sceneOpened);
    EXPECT_NE(run.log.find("PolygonCollider on 'Star': field 'points': 100000 points"), std::string::npos);
}

}  // namespace
