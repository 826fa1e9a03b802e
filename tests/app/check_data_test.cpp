// The data checker on the shipped assets and on a folder of broken ones.
#include <gtest/gtest.h>

#include <sstream>

#include "app/check_data.hpp"

namespace {

TEST(CheckData, ShippedAssetsAreClean) {
    std::ostringstream out;
    // A single error fails the test, and the report is printed with it, so the output already
    // names the file and field to mend.
    EXPECT_EQ(app::checkData(PLATFORMER_SOURCE_ASSETS, out), 0) << out.str();
}

TEST(CheckData, BrokenAssetsNameFileAndField) {
    std::ostringstream out;
    int errors = app::checkData(std::string(PLATFORMER_TEST_DATA) + "/broken_assets", out);
    const std::string text = out.str();
    // A floor and not an exact count: the folder also holds the faults that the tests further down
    // look for.
    EXPECT_GE(errors, 8) << text;
    const char* expected[] = {
        "scenes/Broken.json: object 'A': unknown component type \"NoSuchComponent\"",
        "scenes/Broken.json: object 'B', component Probe, field 'speed': expected a number, got text \"fast\"",
        "scenes/Broken.json: object 'B', component Probe: unknown field \"colour\"",
        "scenes/Broken.json: object 'C', field 'layer': unknown layer \"Nowhere\"",
        "scenes/Broken.json: object 'C', field 'tag': unknown tag \"NoTag\"",
        "scenes/Broken.json: object 'C', component Probe, field 'poolTemplate': no object \"Nobody/Here\" in this file",
        "missing template asset \"prefabs/Gone\"",
        "prefabs/Malformed.json:4: malformed JSON",
        "scenes/Missing.json: cannot be read",
    };
    // Each fragment is looked for on its own, so the order of the report does not matter and one
    // run lists all that are missing.
    for (const char* e : expected) EXPECT_NE(text.find(e), std::string::npos) << "missing: " << e << "\n" << text;
}

TEST(CheckData, ASoundManagerWithoutANumberedEffectTheGamePlaysIsReported) {
    std::ostringstream out;
    app::checkData(std::string(PLATFORMER_TEST_DATA) + "/broken_assets", out);
    const std::string text = out.str();
    const std::string field = "prefabs/ShortSounds.json: object 'Sounds/Manager', component SoundManager, field 'sfxSounds': ";
    // Entries count from 0. The list has four, 0 to 3, of which the last is empty, so entry 3 is
    // reported as empty and 4, 5 and 6 as not there.
    for (const std::string& e : {field + "entry 3 is empty", field + "has no entry 4 (it has 4)",
                                field + "has no entry 5 (it has 4)", field + "has no entry 6 (it has 4)"})
        EXPECT_NE(text.find(e), std::string::npos) << "missing: " << e << "\n" << text;
    // A full list, and a copy of a template that keeps the template's list, are fine.
    EXPECT_EQ(text.find("FullSounds.json: object"), std::string::npos) << text;
    // The quotes belong to the search: they match this object's whole path and not a longer one
    // that begins the same way.
    EXPECT_EQ(text.find("'Sounds/Copy'"), std::string::npos) << text;
}

TEST(CheckData, MissingFolderIsAnError) {
    std::ostringstream out;
    // Only a result other than 0 is asked for, as there is no file here whose errors could be
    // counted.
    EXPECT_NE(app::checkData("/nonexistent/assets/folder", out), 0);
    EXPECT_NE(out.str().find("does not exist"), std::string::npos);
}

}  // namespace

namespace {

TEST(CheckData, ASwimmerALayoutPlacesOutsideItsWaterIsReported) {
    std::ostringstream out;
    app::checkData(std::string(PLATFORMER_TEST_DATA) + "/broken_assets", out);
    const std::string text = out.str();
    const std::string file = "resources/Levels/World1/Pools.json: object ";
    for (const char* name : {"Stray", "Elsewhere"}) {
        // The object's name comes twice, once in its path and once within the message, so both
        // places are checked for each swimmer.
        const std::string e = file + "'Pools/" + name + "', component SmartEnemyGrounded, field 'waterLayer': " +
                              "YOU NEED PLACE THIS: " + name + " TO A WATER ZONE";
        EXPECT_NE(text.find(e), std::string::npos) << "missing: " << e << "\n" << text;
    }
    // The counterpart: a check that reported every swimmer, well placed or not, would pass the
    // loop above but fail here.
    EXPECT_EQ(text.find("'Pools/Fish'"), std::string::npos) << "the fish in the pool is fine\n" << text;
}

}  // namespace
