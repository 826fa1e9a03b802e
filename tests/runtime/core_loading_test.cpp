// Loading objects from data files: every kind of field, and broken files that must be
// reported with their file, object, component and field while the rest still loads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/assets/assets.hpp"
#include "runtime/assets/object_loader.hpp"
#include "runtime/reflect/data.hpp"
#include "runtime/reflect/load_context.hpp"
#include "tests/runtime/core_probe.hpp"

namespace coretest {
enum class CoreMood { Calm, Angry };
enum class CoreLevel { Low, Mid, High };  // no names: data gives the number
}  // namespace coretest
// The names stand in the order of the enumerators: "Angry" in a data file loads as
// CoreMood::Angry, a dump writes the name back, and the error for an unknown value lists both.
RT_ENUM_NAMES(coretest::CoreMood, "Calm", "Angry");

namespace coretest {

// Made by the loader that the CoreLoading constructor registers. It holds the file's text
// unchanged, so a newline at the end of the file stays in it.
struct CoreNote : rt::Asset {
    std::string text;
};

// "type" and "enabled" are ordinary names inside a record.
struct CoreWave {
    std::string type;
    int count = 0;
    bool enabled = true;
    static void describe(rt::Fields<CoreWave>& f) {
        f.field("type", &CoreWave::type).field("count", &CoreWave::count).field("enabled", &CoreWave::enabled);
    }
};

// The initial values are part of the tests: a rejected value must leave its field as it was, so
// changing a default here changes what those tests expect.
class CoreAllFields : public rt::Component {
public:
    bool flag = false;
    int count = 0;
    unsigned big = 0;
    long long huge = 0;
    float ratio = 0;
    double precise = 0;
    std::string text = "default";
    rt::Vec2 v2;
    rt::Vec3 v3;
    rt::Vec4 v4;
    rt::Quat turn;
    rt::Color tint;
    rt::Color shade;
    rt::Rect area;
    CoreMood mood = CoreMood::Calm;
    CoreLevel level = CoreLevel::Low;
    rt::Key jump = rt::Key::None;
    std::vector<int> ints;
    std::vector<bool> bools;
    std::vector<std::string> words;
    std::vector<rt::Vec2> points;
    rt::Ref<rt::GameObject> buddy;
    rt::Ref<CoreAllFields> buddyPart;
    // In all_fields.json this names the second CoreAllFields on Holder/Kid, while buddyPart names
    // the first. A lookup that stops at the first component of the class would give both the same
    // one.
    rt::Ref<CoreAllFields> secondPart;
    std::shared_ptr<CoreNote> note;
    CoreWave wave;
    std::vector<CoreWave> waves;
    // Refers to the template itself, not to a copy of it in the world.
    rt::Ref<rt::GameObject> prefab;

    // The strings are the keys in the data files, in dumps and in the error messages, so renaming
    // one means changing the JSON files and the expected texts with it.
    static void describe(rt::ComponentClass<CoreAllFields>& c) {
        c.field("flag", &CoreAllFields::flag)
            .field("count", &CoreAllFields::count)
            .field("big", &CoreAllFields::big)
            .field("huge", &CoreAllFields::huge)
            .field("ratio", &CoreAllFields::ratio)
            .field("precise", &CoreAllFields::precise)
            .field("text", &CoreAllFields::text)
            .field("v2", &CoreAllFields::v2)
            .field("v3", &CoreAllFields::v3)
            .field("v4", &CoreAllFields::v4)
            .field("turn", &CoreAllFields::turn)
            .field("tint", &CoreAllFields::tint)
            .field("shade", &CoreAllFields::shade)
            .field("area", &CoreAllFields::area)
            .field("mood", &CoreAllFields::mood)
            .field("level", &CoreAllFields::level)
            .field("jump", &CoreAllFields::jump)
            .field("ints", &CoreAllFields::ints)
            .field("bools", &CoreAllFields::bools)
            .field("words", &CoreAllFields::words)
            .field("points", &CoreAllFields::points)
            .field("buddy", &CoreAllFields::buddy)
            .field("buddyPart", &CoreAllFields::buddyPart)
            .field("secondPart", &CoreAllFields::secondPart)
            .field("note", &CoreAllFields::note)
            .field("wave", &CoreAllFields::wave)
            .field("waves", &CoreAllFields::waves)
            .field("prefab", &CoreAllFields::prefab);
    }
};
// Registers the class under its bare name, without the namespace. The "type" entries in data and
// addComponent("CoreAllFields") find it that way; otherwise they would report an unknown component
// type.
RT_REGISTER_COMPONENT(CoreAllFields);

// A component whose fields are named like the record's own keys.
class CoreKinded : public rt::Component {
public:
    // The default differs from both the class name and the "fancy" of the test, so the test can
    // tell a field left alone from one that took the record's own "type".
    std::string type = "plain";
    int size = 0;
    static void describe(rt::ComponentClass<CoreKinded>& c) {
        c.field("type", &CoreKinded::type).field("size", &CoreKinded::size);
    }
};
RT_REGISTER_COMPONENT(CoreKinded);

namespace {

// PLATFORMER_TEST_DATA must be a string literal, because the compiler joins it with "/core".
const std::string kData = PLATFORMER_TEST_DATA "/core";

class CoreLoading : public ::testing::Test {
protected:
    // The engine member is complete before this body runs, so the loader can be registered here,
    // ahead of any file that names a note. The journal is cleared here as well as in the
    // destructor, because the engine is destroyed after the destructor's body and probes could
    // still write lines then.
    CoreLoading() {
        journal().clear();
        engine.assets().registerLoader<CoreNote>(
            [](rt::Engine& e, const std::string& path, std::string& error) -> std::shared_ptr<CoreNote> {
                // When the file cannot be read, the reason goes into error and null is returned.
                // Only the text is set here; the tests expect the path of the finished note to be
                // filled in by the asset code that calls this loader.
                auto text = e.assets().readText(path, &error);
                if (!text) return nullptr;
                auto n = std::make_shared<CoreNote>();
                n->text = *text;
                return n;
            });
    }
    ~CoreLoading() override { journal().clear(); }

    // Reads a scene-like file and joins its objects to the world; returns the errors.
    std::vector<std::string> load(const std::string& file) {
        rt::Json j;
        std::string err;
        // A file that cannot be read or parsed gives exactly one error, and nothing is built or
        // added to the world.
        if (!engine.assets().readJson(file, j, err)) return {err};
        rt::LoadContext ctx;
        ctx.engine = &engine;
        // The errors collected in ctx begin with this name, which the expected texts such as
        // "bad/unknown_type.json: object ..." depend on.
        ctx.file = file;
        // A scene file is an object with its list under "objects"; a file whose top level is not
        // an object is passed on as it is.
        rt::BuiltObjects built = rt::buildObjects(engine, j.is_object() ? j["objects"] : j, ctx, false);
        // Hands the built objects over to the engine, so that they outlive built and can be found
        // through engine.objects() and engine.find().
        engine.adopt(built.roots, std::move(built.owned));
        return ctx.errors;
    }
    // The index counts the CoreAllFields on the first object with this path; a later object with
    // the same path is not looked at. The result is null both when no object has the path and when
    // the object has too few such components.
    CoreAllFields* fieldsOf(const std::string& path, std::size_t index = 0) {
        for (const auto& o : engine.objects())
            if (o->path() == path) {
                auto all = o->getComponents<CoreAllFields>();
                return index < all.size() ? all[index] : nullptr;
            }
        return nullptr;
    }

    // Takes the pending messages of every level, unlike CoreTest::errors(), which keeps just the
    // error level, and leaves them in the log.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& e : engine.log().pending()) out.push_back(e.message);
        return out;
    }

    rt::Engine engine{rt::EngineConfig{.assetsDir = kData, .echoLog = false}};
};

::testing::AssertionResult hasError(const std::vector<std::string>& errors, const std::string& fragment) {
    // Part of a message is enough, so a test may leave out the file and object in front. On
    // failure all errors are listed, which shows at once whether the wording changed or the error
    // is absent.
    for (const auto& e : errors)
        if (e.find(fragment) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no error with \"" << fragment << "\" among:\n  " << [&] {
        std::string s;
        for (const auto& e : errors) s += e + "\n  ";
        return s;
    }();
}

TEST_F(CoreLoading, EveryKindOfFieldIsRead) {
    auto errors = load("scenes/all_fields.json");
    EXPECT_TRUE(errors.empty()) << joined(errors);
    CoreAllFields* f = fieldsOf("Holder");
    ASSERT_NE(f, nullptr);
    rt::GameObject& h = f->gameObject();
    EXPECT_EQ(h.tag(), "Pickup");
    EXPECT_EQ(h.layer(), 9);
    EXPECT_EQ(h.transform().localPosition(), (rt::Vec3{1, 2, 3}));
    EXPECT_NEAR(h.transform().localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(h.transform().localScale(), (rt::Vec3{2, 2, 2}));

    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->count, -5);
    // 4000000000 is above the largest 32-bit signed value, 2147483647, and the next number needs
    // more than 32 bits. Both would come out wrong if whole numbers were read through an int.
    EXPECT_EQ(f->big, 4000000000u);
    EXPECT_EQ(f->huge, 9000000000000LL);
    EXPECT_EQ(f->ratio, 0.25f);
    EXPECT_EQ(f->precise, 0.125);
    EXPECT_EQ(f->text, "hello");
    EXPECT_EQ(f->v2, (rt::Vec2{1, 2}));
    EXPECT_EQ(f->v3, (rt::Vec3{1, 2, 3}));
    EXPECT_EQ(f->v4, (rt::Vec4{1, 2, 3, 4}));
    // The data asks for a half turn about y, which takes (1, 0, 0) to (-1, 0, 0). Testing the
    // effect avoids comparing the four parts, since a quaternion and its negative are the same
    // rotation.
    rt::Vec3 mirrored = f->turn * rt::Vec3{1, 0, 0};
    EXPECT_NEAR(mirrored.x, -1, 1e-5);
    EXPECT_NEAR(f->tint.r, 1, 1e-6);
    EXPECT_NEAR(f->tint.g, 0, 1e-6);
    // An alpha of 128 out of 255 is about 0.50196; the tolerance of 0.001 is small enough to tell
    // it from a plain 0.5.
    EXPECT_NEAR(f->tint.a, 128 / 255.0, 1e-3);
    EXPECT_EQ(f->shade.b, 1);
    EXPECT_EQ(f->shade.a, 1) << "alpha defaults to opaque";
    EXPECT_EQ(f->area.width, 2);
    EXPECT_EQ(f->area.height, 3);
    EXPECT_EQ(f->mood, CoreMood::Angry);
    EXPECT_EQ(f->level, CoreLevel::High);
    EXPECT_EQ(f->jump, rt::Key::Space);
    EXPECT_EQ(f->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f->bools, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(f->words, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(f->points.size(), 2u);
    EXPECT_EQ(f->points[1], (rt::Vec2{3, 4}));

    CoreAllFields* kid1 = fieldsOf("Holder/Kid", 0);
    CoreAllFields* kid2 = fieldsOf("Holder/Kid", 1);
    ASSERT_TRUE(kid1 && kid2);
    EXPECT_EQ(f->buddy, &kid1->gameObject());
    EXPECT_EQ(f->buddyPart, kid1);
    EXPECT_EQ(f->secondPart, kid2);
    EXPECT_FALSE(kid2->enabled());
    EXPECT_FALSE(kid1->gameObject().activeSelf());
    ASSERT_NE(f->note, nullptr);
    EXPECT_EQ(f->note->text, "a note\n");
    EXPECT_EQ(f->note->path(), "notes/hello.txt");
    EXPECT_EQ(f->wave.type, "bat");
    EXPECT_EQ(f->wave.count, 3);
    ASSERT_EQ(f->waves.size(), 2u);
    EXPECT_EQ(f->waves[0].type, "rat");
    EXPECT_TRUE(f->waves[0].enabled);
    EXPECT_FALSE(f->waves[1].enabled);
    // Asking for the template again must give the same object, so templates are loaded once and
    // shared. Two nulls would also compare equal, which is why the next line is needed.
    EXPECT_EQ(f->prefab, engine.assets().loadTemplate("prefabs/Crate"));
    ASSERT_NE(f->prefab, nullptr);
    EXPECT_TRUE(f->prefab->isTemplate());
}

// Dumps the loaded component, loads that dump into a new one and compares the second dump with the
// first. The few values checked by hand fix the written form, which a comparison of two dumps
// alone would not.
TEST_F(CoreLoading, ADumpReadsBackToTheSameValues) {
    ASSERT_TRUE(load("scenes/all_fields.json").empty());
    CoreAllFields* f = fieldsOf("Holder");
    ASSERT_NE(f, nullptr);
    rt::Json dump;
    f->classInfo().dump(f, dump);
    EXPECT_EQ(dump["mood"], "Angry");
    EXPECT_EQ(dump["jump"], "Space");
    // A rotation is written as three angles in degrees, not as the four parts of the quaternion.
    EXPECT_EQ(dump["turn"], rt::Json::parse("[0, 180, 0]"));
    EXPECT_EQ(dump["buddy"], "Holder/Kid");
    EXPECT_EQ(dump["note"], "notes/hello.txt");
    EXPECT_EQ(dump["wave"]["type"], "bat");

    // Into a fresh component (references left out: they name objects of another file).
    for (const char* ref : {"buddy", "buddyPart", "secondPart", "prefab"}) dump.erase(ref);
    rt::GameObject* o = engine.createObject("Fresh");
    auto* g = o->addComponent<CoreAllFields>();
    rt::LoadContext ctx;
    ctx.engine = &engine;
    // Loads the fields straight into the component, without building objects. The note can stay in
    // the dump because its path is looked up in the assets, not among the objects of a file.
    rt::data::loadFields(g->classInfo(), g, dump, ctx, "a component");
    EXPECT_TRUE(ctx.errors.empty()) << joined(ctx.errors);
    rt::Json again;
    g->classInfo().dump(g, again);
    // The new component still has these references unset but its dump lists them, while the first
    // dump had them erased. They must go from both sides before comparing.
    for (const char* ref : {"buddy", "buddyPart", "secondPart", "prefab"}) again.erase(ref);
    EXPECT_EQ(again, dump);
}

TEST_F(CoreLoading, TemplateCopyInASceneTakesItsOverrides) {
    ASSERT_TRUE(load("scenes/all_fields.json").empty());
    rt::GameObject* copy = engine.find("Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf()) << "the scene switches the inactive template's copy on";
    EXPECT_EQ(copy->transform().position(), (rt::Vec3{5, 0, 0}));
    ASSERT_EQ(copy->getComponents<CoreProbe>().size(), 1u) << "a component of the template's type is overridden";
    EXPECT_EQ(copy->getComponent<CoreProbe>()->label, "overridden");
    // A probe writes its label when it has one, so awake under "overridden." proves that the
    // scene's value was in place before awake ran. The exact list also shows that each step ran
    // just once.
    EXPECT_EQ(journalOf("overridden."), (std::vector<std::string>{"overridden.awake", "overridden.onEnable"}));

    // Without a name of its own, a copy keeps the template's.
    rt::GameObject* unnamed = nullptr;
    // Searched by position, because its name is the very thing under test and is shared with the
    // template.
    for (const auto& o : engine.objects())
        if (o->transform().position() == rt::Vec3{7, 0, 0}) unnamed = o.get();
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->name(), "Crate");
}

TEST_F(CoreLoading, MalformedJsonNamesTheFileAndLine) {
    auto errors = load("bad/malformed.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(hasError(errors, "bad/malformed.json:4: malformed JSON"));
    EXPECT_TRUE(engine.objects().empty());
    EXPECT_TRUE(hasError(load("bad/absent.json"), "bad/absent.json: cannot be read"));
    // A path that climbs out of the assets folder is refused with a message of its own, not
    // reported as a file that cannot be read.
    EXPECT_TRUE(hasError(load("../outside.json"), "not a path inside the assets folder"));
}

// Each file holds faults next to good entries. The listed errors must all be present, though
// further ones do not fail a case. The counts show that loading went on: {"Next", 6} is an object
// beside the broken 'Root', and must still have its component with count 6.
TEST_F(CoreLoading, BrokenEntriesAreReportedWithTheirPlaceAndTheRestLoads) {
    struct Case {
        const char* file;
        std::vector<std::string> errors;
        std::vector<std::pair<std::string, int>> counts;  // object path, count of its first CoreAllFields
    };
    const Case cases[] = {
        {"bad/unknown_type.json",
         {"bad/unknown_type.json: object 'Root/Kid': unknown component type \"NoSuchThing\"",
          "bad/unknown_type.json: object 'Root/Untyped': a component without \"type\""},
         {{"Root/Kid", 5}, {"Next", 6}}},
        {"bad/unknown_field.json",
         {"bad/unknown_field.json: object 'Root': unknown object entry \"colour\"",
          "bad/unknown_field.json: object 'Root', component CoreAllFields: unknown field \"countt\"",
          "object 'Root', component CoreAllFields, field 'wave': unknown field \"kind\""},
         {{"Root", 4}}},
        {"bad/wrong_type.json",
         {"bad/wrong_type.json: object 'Root', field 'layer': layer must be 0..31",
          "object 'Root', field 'tag': unknown tag \"Nobody\"",
          "object 'Root', component CoreAllFields, field 'count': expected a whole number, got text \"three\"",
          "field 'flag': expected true or false, got a whole number",
          "field 'ints[1]': expected a whole number, got text \"x\"",
          "field 'v3': expected [x, y, z], got a list",
          "field 'tint': expected a colour",
          "field 'mood': unknown value \"Furious\" (expected one of Calm, Angry)",
          "field 'jump': unknown key name \"NoKey\"",
          "field 'big': whole number -1 is out of range",
          "field 'waves[0].count': expected a whole number, got a number",
          "field 'enabled': expected true or false, got text \"yes\"",
          "object 'Other', field 'position': expected [x, y, z], got text \"here\"",
          "object 'Other': \"components\" must be a list",
          "bad/wrong_type.json: object 'GameObject', field 'name': expected text, got a whole number"},
         {}},
        {"bad/missing_ref.json",
         {"bad/missing_ref.json: object 'Root', component CoreAllFields, field 'buddy': no object \"Root/Nope\" in this file",
          "field 'buddyPart': object 'Root/Plain' has no such component"},
         {{"Root", 8}}},
        {"bad/missing_template.json",
         {"prefabs/Nope.json: cannot be read", "bad/missing_template.json: object 'Ghost': missing template \"prefabs/Nope\"",
          "prefabs/Gone.json: cannot be read",
          "object 'Root', component CoreAllFields, field 'prefab': missing template asset \"prefabs/Gone\"",
          "field 'note': missing asset \"notes/missing.txt\""},
         {{"Root", 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Several files name their object "Root" and fieldsOf() takes the first match. With the
        // earlier scene still loaded, the missing_ref case could find the Root with count 4
        // instead of its own with 8.
        engine.unloadScene();
        auto errors = load(c.file);
        for (const auto& e : c.errors) EXPECT_TRUE(hasError(errors, e));
        for (const auto& [path, count] : c.counts) {
            CoreAllFields* f = fieldsOf(path);
            // A failed ASSERT leaves the whole test, so the cases after it do not run.
            ASSERT_NE(f, nullptr) << path;
            EXPECT_EQ(f->count, count) << path;
        }
    }
}

TEST_F(CoreLoading, WrongValuesLeaveTheDefaultsAndTheGoodValuesLoad) {
    load("bad/wrong_type.json");
    CoreAllFields* f = fieldsOf("Root");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->count, 0);
    EXPECT_FALSE(f->flag);
    // The unreadable element at index 1 becomes 0 but keeps its place, so the 3 stays at index 2.
    // Dropping it would shift the elements behind it.
    EXPECT_EQ(f->ints, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(f->mood, CoreMood::Calm);
    EXPECT_EQ(f->jump, rt::Key::None);
    EXPECT_EQ(f->text, "still read");
    // The reverse does not hold: a number with a fraction is refused for a whole-number field, as
    // the error for 'waves[0].count' in the test above shows.
    EXPECT_EQ(f->ratio, 1.0f) << "a whole number is a fine number";
    EXPECT_TRUE(f->enabled());
    EXPECT_EQ(f->gameObject().layer(), 0);
    EXPECT_EQ(f->gameObject().tag(), "Untagged");
    // Both the position and the component list of this object are wrong, yet the object itself
    // must exist.
    ASSERT_NE(engine.find("Other"), nullptr);
}

// The limits are those of the member's type. 4294967296 is 2^32, and cut to 32 bits it would be 0,
// the same as the default of count, so the error must be checked as well as the value.
// 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit number. 1e39 is a valid double but
// above the largest float, about 3.4e38.
TEST_F(CoreLoading, NumbersBeyondTheirFieldAreErrorsAndKeepTheDefault) {
    struct Case {
        const char* field;
        const char* value;
        const char* said;
    } cases[] = {
        {"count", "4294967296", "whole number 4294967296 is out of range"},
        {"big", "-1", "whole number -1 is out of range"},
        {"huge", "18446744073709551615", "whole number 18446744073709551615 is out of range"},
        {"ratio", "1e39", "the number 1e+39 is beyond the range of a number here"},
        {"ratio", "-3.5e38", "is beyond the range of a number here"},
        {"v2", "[0, 1e39]", "element 1 (1e+39) is beyond the range of a number here"},
        {"v3", "[-1e300, 0, 0]", "element 0 (-1e+300) is beyond the range"},
    };
    for (const auto& c : cases) {
        rt::Json j = rt::Json::parse(std::string("{\"name\": \"N\", \"components\": [{\"type\": \"CoreAllFields\", \"") +
                                     c.field + "\": " + c.value + "}]}");
        rt::LoadContext ctx;
        ctx.engine = &engine;
        ctx.file = "inline.json";
        // A single object is accepted as well as a list. The result is not adopted here, so the
        // component found below may be used only while built exists, which is to the end of this
        // turn of the loop.
        rt::BuiltObjects built = rt::buildObjects(engine, j, ctx, false);
        EXPECT_TRUE(hasError(ctx.errors, std::string("field '") + c.field + "': ")) << c.field << " " << c.value;
        EXPECT_TRUE(hasError(ctx.errors, c.said)) << c.value;
        ASSERT_EQ(built.roots.size(), 1u);
        auto* f = built.roots.front()->getComponent<CoreAllFields>();
        ASSERT_NE(f, nullptr);
        // All six fields are checked whichever one the case sets, so a value that ends up in the
        // wrong field is noticed too.
        EXPECT_EQ(f->count, 0);
        EXPECT_EQ(f->big, 0u);
        EXPECT_EQ(f->huge, 0);
        EXPECT_EQ(f->ratio, 0.0f);
        EXPECT_EQ(f->v2, rt::Vec2{});
        EXPECT_EQ(f->v3, rt::Vec3{});
    }
}

// In a component's record "type" chooses the class, so a field of that name can be set only inside
// "fields". Other fields may stay beside it: "size" is read from the outer record and "type" from
// the inner one.
TEST_F(CoreLoading, FieldsNamedLikeTheRecordsKeysAreWrittenUnderFields) {
    rt::Json j = rt::Json::parse(R"({"name": "N", "components": [
        {"type": "CoreKinded", "size": 2, "fields": {"type": "fancy", "nosuch": 1}}]})");
    rt::LoadContext ctx;
    ctx.engine = &engine;
    ctx.file = "inline.json";
    rt::BuiltObjects built = rt::buildObjects(engine, j, ctx, false);
    ASSERT_EQ(built.roots.size(), 1u);
    auto* k = built.roots.front()->getComponent<CoreKinded>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->type, "fancy");
    EXPECT_EQ(k->size, 2);
    EXPECT_TRUE(hasError(ctx.errors, "unknown field \"nosuch\"")) << "the inner fields are checked as any";
}

TEST_F(CoreLoading, MissingRefReadsAsNone) {
    load("bad/missing_ref.json");
    CoreAllFields* f = fieldsOf("Root");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->buddy, nullptr);
    EXPECT_EQ(f->buddyPart, nullptr);
    // The failed references do not stop the component's other fields from being read.
    EXPECT_EQ(f->wave.type, "x");
}

TEST_F(CoreLoading, MissingTemplateStillGivesAnObject) {
    load("bad/missing_template.json");
    rt::GameObject* ghost = engine.find("Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->componentCount(), 0u);
    // A failed load is remembered: the second request returns null again, with a message that
    // points back to the earlier failure.
    EXPECT_EQ(engine.assets().loadTemplate("prefabs/Nope"), nullptr) << "asking again stays a clean none";
    EXPECT_TRUE(engine.log().contains("prefabs/Nope.json: could not be loaded earlier")) << "and is reported again";
}

// The copy of Loop inside Loop is refused, but the object that should have held it is still made.
// The template therefore ends with one child that has no children, instead of nesting without end.
TEST_F(CoreLoading, TemplateThatContainsItselfIsRefused) {
    rt::GameObject* t = engine.assets().loadTemplate("prefabs/Loop");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(engine.log().contains("prefabs/Loop: a template cannot contain itself")) << joined(errors());
    ASSERT_EQ(t->transform().childCount(), 1);
    EXPECT_EQ(t->transform().child(0)->childCount(), 0);
}

TEST_F(CoreLoading, UnknownComponentTypeAddedFromCodeIsReported) {
    rt::GameObject* o = engine.createObject("Holder");
    EXPECT_EQ(o->addComponent("NotAType"), nullptr);
    EXPECT_TRUE(engine.log().contains("unknown component type \"NotAType\" on 'Holder'"));
    // The same call with a registered name works, so the null above comes from the name and not
    // from adding by name.
    EXPECT_NE(o->addComponent("CoreAllFields"), nullptr);
}

}  // namespace
}  // namespace coretest
