// The level's small machinery that reacts to the player: dark room covers, the sign and its dart
// supply, the picture tutorial, teleporting other objects, the finish flag, range activation
// after a continue, lines through points, effect variants and sounds heard near the player.
// The gate, the portal, the respawn guard and the end flag are played in level scenarios.
#include <gtest/gtest.h>

#include "level_objects/dark_room_trigger.hpp"
#include "level_objects/draw_line_helper.hpp"
#include "level_objects/effect_choose.hpp"
#include "level_objects/effect_choose_helper.hpp"
#include "level_objects/game_finish_flag.hpp"
#include "level_objects/information_sign.hpp"
#include "level_objects/positional_sound.hpp"
#include "level_objects/set_active_obj_in_range.hpp"
#include "level_objects/teleport.hpp"
#include "level_objects/teleport_point.hpp"
#include "level_objects/the_gate.hpp"
#include "level_objects/tutorial.hpp"
#include "level_objects/tutorial_flag.hpp"
#include "game_data/global_value.hpp"
#include "menus/controller_input.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/tiles/tile_map.hpp"
#include "services/follow_object.hpp"
#include "services/sound_manager.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

// Moves the player in and out of trigger areas, or calls a component's methods directly, and
// checks what the level machinery shows, plays or switches. The shared fixture sets up a floor, a
// game manager in the Playing state and the sound manager, and ties the global values to this
// test's engine. Waiting times are given in seconds through framesFor(), often with a frame or two
// added for the step in which a change is noticed. Played sounds are read from a record that is
// emptied on reading, so tests clear it before the action they want to count.
constexpr int kPlayerLayer = 8;

class TriggersTest : public DamageWorld {
protected:
    TriggersTest() {
        floor();
        gm = gameManager();
        // A mask, not a layer number: the bit for layer 8 is set.
        gm->playerLayer = rt::LayerMask{1} << kPlayerLayer;
        gm->State = GameManager::GameState::Playing;
        rt::GameObject* t = engine.assets().loadTemplate("prefabs/SoundManager");
        engine.instantiate(*t);
        audio = &rt::Audio::of(engine);
        GlobalValue::attach(&engine);
    }
    // The attached engine belongs to the base fixture. This destructor runs before the base is
    // destroyed, so GlobalValue lets go while the engine still exists and the next test can attach
    // its own.
    ~TriggersTest() override { GlobalValue::detach(); }

    // A trigger area `size` wide and high with its centre at `at`, on the default layer.
    rt::GameObject* area(const std::string& name, rt::Vec2 at, rt::Vec2 size) { return box(name, at, size, kDefault, true); }
    // Reading empties the record, so a call counts only what was played since the last one, and
    // asking for a second clip right afterwards finds nothing. Clips are named without folder and
    // ending: sounds/jump.sfx counts as "jump".
    int plays(const std::string& clip) {
        int n = 0;
        for (const rt::PlayRecord& r : audio->drainPlays()) n += r.clip == clip;
        return n;
    }
    std::shared_ptr<rt::AudioClip> clip(const char* path) { return engine.assets().load<rt::AudioClip>(path); }

    GameManager* gm = nullptr;
    rt::Audio* audio = nullptr;
};

// ---- dark rooms

TEST_F(TriggersTest, ADarkRoomFadesItsCoverForBodiesOnThePlayersLayersOnly) {
    struct Case {
        DarkRoomTrigger::Type type;
        float shut, open;
    };
    // shut is the cover's alpha with nobody inside and open the alpha with the player inside, so
    // one body checks both types although they fade in opposite directions.
    for (const Case& c : {Case{DarkRoomTrigger::Type::ToTransparent, 1, 0}, Case{DarkRoomTrigger::Type::ToFill, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        rt::GameObject* room = area("Room", {20, 1}, {4, 2});
        auto* map = room->addComponent<rt::TileMap>();
        auto* sprite = room->addComponent<rt::SpriteRenderer>();
        auto* dark = room->addComponent<DarkRoomTrigger>();
        dark->type = c.type;
        // A level-wide area on the player's layer is always there: it is no visitor.
        rt::GameObject* bounds = box("Bounds", {20, 5}, {60, 20}, kPlayerLayer, true);
        frames(2);
        EXPECT_FLOAT_EQ(map->color.a, c.shut);
        EXPECT_FLOAT_EQ(sprite->color.a, c.shut);
        EXPECT_EQ(sprite->sortingOrder, -10);

        Player* p = player(20);
        // Half of the 0.5 s fade. An alpha between 0.2 and 0.8 fits both directions and rules out
        // a cover that jumps straight to its end value.
        frames(framesFor(0.25f));
        EXPECT_GT(map->color.a, 0.2f);
        EXPECT_LT(map->color.a, 0.8f) << "half way a quarter of a second in";
        frames(framesFor(0.25f) + 1);
        EXPECT_FLOAT_EQ(map->color.a, c.open);
        EXPECT_FLOAT_EQ(sprite->color.a, c.open);
        // Outside the room, which ends at x = 22, but inside Bounds, which reaches x = 50. The
        // cover must return although Bounds still overlaps the room.
        p->transform().setPosition({30, 0.51f, 0});
        frames(framesFor(0.5f) + 2);
        EXPECT_FLOAT_EQ(map->color.a, c.shut) << "back once the player left";
        // Everything made in this round is removed, and one frame is run, so that the next round
        // does not meet the old room or a second player.
        engine.destroy(&p->gameObject());
        engine.destroy(room);
        engine.destroy(bounds);
        frames(1);
    }
}

// ---- information sign

class SignTest : public TriggersTest {
protected:
    SignTest() {
        // The panel is inactive, so the controls cannot be relied on to announce themselves; the
        // lines below enter them by hand as Instance and as the current on-screen controls.
        rt::GameObject* panel = engine.createObject("Panel", nullptr, false);
        input = panel->addComponent<ControllerInput>();
        input->btnJump = engine.createObject("BtnJump");
        input->btnRange = engine.createObject("BtnRange");
        ControllerInput::Instance = input;
        OnScreenControls::setCurrent(input);
        dartTemplate = engine.assets().loadTemplate("prefabs/items/bullet");
    }
    InformationSign* sign(rt::Vec2 at) {
        rt::GameObject* o = engine.createObject("Sign");
        o->transform().setPosition({at.x, at.y, 0});
        board = o->addComponent<rt::SpriteRenderer>();
        // Each channel has a different value, so a sign that lights up in plain white would be
        // noticed.
        board->color = rt::Color{1, 0.5f, 0.25f, 1};
        auto* s = o->addComponent<InformationSign>();
        // board is also kept by the fixture for the checks, so it refers to the sign made last.
        s->spriteRenderer = board;
        s->inforContainer = engine.createObject("Info", &o->transform(), false);
        s->activeButton = InformationSign::SetButton::Jump;
        s->radius = 1.5f;
        return s;
    }
    // Counts active objects without a parent that carry an ItemType. A pickup that was taken is
    // inactive and drops out of the count.
    int dartsAround() const {
        int n = 0;
        for (rt::GameObject* o : engine.rootObjects()) n += o->activeSelf() && o->getComponent<ItemType>() != nullptr;
        return n;
    }

    ControllerInput* input = nullptr;
    rt::GameObject* dartTemplate = nullptr;
    rt::SpriteRenderer* board = nullptr;
};

TEST_F(SignTest, TheSignHoldsBackItsButtonAndLightsUpWhileThePlayerIsNear) {
    InformationSign* s = sign({10, 0.5f});
    s->sound = clip("sounds/jump.sfx");
    Player* p = player(0);
    frames(2);
    EXPECT_FALSE(input->btnJump->activeSelf()) << "the taught button waits for the sign";
    EXPECT_FLOAT_EQ(board->color.a, 0);
    // Clears sounds from the setup, so the count below covers the arrival only.
    audio->drainPlays();
    p->transform().setPosition({10, 0.51f, 0});
    // Longer than the sign needs to light up, and the player stays in the area throughout, so a
    // chime repeated during the stay would raise the count above one.
    frames(framesFor(1.3f));
    EXPECT_TRUE(s->playerInArea);
    EXPECT_TRUE(s->inforContainer->activeSelf());
    EXPECT_TRUE(input->btnJump->activeSelf());
    EXPECT_FLOAT_EQ(board->color.a, 1);
    EXPECT_FLOAT_EQ(board->color.g, 0.5f) << "lit in its own colour";
    EXPECT_EQ(plays("jump"), 1) << "one chime per arrival";
    p->transform().setPosition({20, 0.51f, 0});
    frames(framesFor(0.5f));
    EXPECT_FALSE(s->playerInArea);
    EXPECT_FALSE(s->inforContainer->activeSelf());
    EXPECT_FLOAT_EQ(board->color.a, 0);
    EXPECT_TRUE(input->btnJump->activeSelf()) << "a button once taught stays";
}

TEST_F(SignTest, TheDartSupplyOffersANewPickupOnlyWhenTheLastIsGone) {
    InformationSign* s = sign({10, 0.5f});
    s->spawnItem = true;
    s->spawnDelay = 2;
    s->item = dartTemplate->getComponent<ItemType>();
    // 1.2 from the sign, inside its radius of 1.5.
    player(11.2f);  // near the sign, clear of the pickup
    frames(framesFor(1.2f));
    ASSERT_TRUE(s->isSpawning);
    ASSERT_TRUE(s->currentItemAvailable);
    EXPECT_EQ(dartsAround(), 1);
    // More than two spawn delays of 2 s, so a supply that ignored the waiting pickup would have
    // added others by now.
    frames(framesFor(4.5f));
    EXPECT_EQ(dartsAround(), 1) << "none more while it is still there";
    rt::Ref<ItemType> first = s->currentItemAvailable;
    // The object is only switched off, so the reference stays usable for the comparison at the
    // end.
    first->gameObject().setActive(false);  // taken
    frames(framesFor(2));
    EXPECT_EQ(dartsAround(), 1) << "the next one within one spawn delay";
    // The count alone would also be 1 if the old pickup had come back; comparing the objects shows
    // that it is a new one.
    EXPECT_NE(s->currentItemAvailable.get(), first.get());
}

// ---- picture tutorial

TEST_F(TriggersTest, APictureTutorialFreezesGameTimeUntilClosedAndAFlagOpensItOnce) {
    rt::GameObject* o = engine.createObject("Tutorial");
    Tutorial* tut = o->addComponent<Tutorial>();
    tut->Panel = engine.createObject("Panel", &o->transform());
    tut->ImageTut = tut->Panel->addComponent<rt::UiImage>();
    rt::GameObject* flagObj = area("Flag", {5, 0.5f}, {1, 2});
    auto* flag = flagObj->addComponent<TutorialFlag>();
    flag->tutorialSprite = std::make_shared<rt::Sprite>();
    // The panel was created active; the tutorial hides it in its first frame.
    frames(1);
    EXPECT_FALSE(tut->Panel->activeSelf());
    Player* p = player(2);
    // Gives the player some speed, so that the zero checked below shows that the tutorial stopped
    // it.
    p->velocity.x = 4;
    p->transform().setPosition({5, 0.51f, 0});
    frames(2);
    EXPECT_TRUE(tut->Panel->activeSelf());
    EXPECT_EQ(tut->ImageTut->sprite, flag->tutorialSprite);
    EXPECT_FLOAT_EQ(p->velocity.x, 0);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0);
    EXPECT_EQ(gm->State, GameManager::GameState::Waiting) << "no pause window opens over it";
    // With its collider off the flag cannot be touched again, which is what keeps the second visit
    // below without effect.
    EXPECT_FALSE(flagObj->getComponent<rt::BoxCollider>()->enabled());
    bool woke = false;
    // woke is passed as a parameter, not captured: the lambda is a temporary that is gone after
    // this statement, while the routine lives on and would reach for captures that no longer
    // exist.
    tut->startRoutine([](bool& w) -> rt::Routine {
        co_await rt::waitSeconds(0.1f);
        w = true;
    }(woke));
    // One second of frames, ten times the routine's wait, so the routine would have finished if
    // game time were running.
    frames(60);
    EXPECT_FALSE(woke) << "game time stands while the picture is up";
    tut->Close();
    // The wait of 0.1 s is 6 frames; 8 leave a small margin once time runs again.
    frames(8);
    EXPECT_TRUE(woke);
    EXPECT_FALSE(tut->Panel->activeSelf());
    EXPECT_EQ(gm->State, GameManager::GameState::Playing);
    // Leaving and coming back does not open it again.
    p->transform().setPosition({9, 0.51f, 0});
    frames(2);
    p->transform().setPosition({5, 0.51f, 0});
    frames(2);
    EXPECT_FALSE(tut->Panel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
}

// ---- teleporting other objects

TEST_F(TriggersTest, AnObjectTeleportedArrivesAndIsNotSentStraightBack) {
    auto* tp = engine.createObject("Teleport")->addComponent<Teleport>();
    tp->position1 = engine.createObject("End1");
    tp->position2 = engine.createObject("End2");
    tp->position1->transform().setPosition({2, 0, 0});
    tp->position2->transform().setPosition({12, 0, 0});
    rt::GameObject* crate = engine.createObject("Crate");
    crate->transform().setPosition({2, 0, 0});
    // The position passed in tells which end was touched, and the object goes to the other one:
    // from x = 2 to x = 12.
    tp->TeleportObj({2, 0, 0}, crate);
    EXPECT_EQ(crate->transform().position(), (rt::Vec3{12, 0, 0}));
    // This call stands for the landing. Because the crate is remembered in lastObj it is not sent
    // back; the call only clears the memory, so the next one, a real entry, takes it to x = 2.
    tp->TeleportObj({12, 0, 0}, crate);  // it lands in the far end's area
    EXPECT_EQ(crate->transform().position(), (rt::Vec3{12, 0, 0}));
    EXPECT_FALSE(tp->lastObj);
    tp->TeleportObj({12, 0, 0}, crate);  // and walks into it again
    EXPECT_EQ(crate->transform().position(), (rt::Vec3{2, 0, 0}));
}

TEST_F(TriggersTest, TriggersMissingWhatTheyWorkOnSayWhichField) {
    struct Case {
        rt::Component* component;
        const char* field;
    } cases[] = {
        {engine.createObject("Gate")->addComponent<TheGate>(), "field 'gate'"},
        {engine.createObject("Pair")->addComponent<Teleport>(), "field 'position1'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        c.component->checkFields(problems);
        // Must stop the test when it fails, because the next line reads the first entry.
        ASSERT_FALSE(problems.empty()) << c.field;
        EXPECT_NE(problems[0].find(c.field), std::string::npos) << problems[0];
    }
    engine.createObject("End")->addComponent<TeleportPoint>();
    // One frame lets all three incomplete components run; they have to log the empty field and
    // leave the test running.
    frames(1);
    EXPECT_TRUE(engine.log().contains("TheGate on 'Gate': field 'gate' is empty")) << "said when it runs too";
    EXPECT_TRUE(engine.log().contains("TeleportPoint on 'End': field 'Teleport' is empty"));
}

// ---- finish flag

TEST_F(TriggersTest, TheFinishFlagFinishesTheLevelOnceAndNotAfterAFinish) {
    rt::GameObject* flagObj = area("Finish", {6, 0.5f}, {1, 2});
    auto* flag = flagObj->addComponent<GameFinishFlag>();
    flag->sound = clip("sounds/land.sfx");
    Player* p = player(0);
    audio->drainPlays();
    p->transform().setPosition({6, 0.51f, 0});
    frames(2);
    EXPECT_EQ(gm->State, GameManager::GameState::Finish);
    EXPECT_EQ(plays("land"), 1);
    // Only the component is removed; the flag's object stays in place.
    EXPECT_EQ(flagObj->getComponent<GameFinishFlag>(), nullptr) << "it works once";

    // A flag reached after the level has finished does nothing.
    rt::GameObject* late = area("Late", {10, 0.5f}, {1, 2});
    // The level is already in the Finish state, so touching this flag must neither play its sound
    // nor use it up: the component is still there at the end.
    late->addComponent<GameFinishFlag>()->sound = clip("sounds/land.sfx");
    p->transform().setPosition({10, 0.51f, 0});
    frames(2);
    EXPECT_EQ(plays("land"), 0);
    EXPECT_NE(late->getComponent<GameFinishFlag>(), nullptr);
}

// ---- range activation

TEST_F(TriggersTest, RangeActivationStopsAtAGameOverAndComesBackWithTheRespawn) {
    // The level controller's own start (which tells every listener) stays out: only its state
    // and its player are used, and the notifications are told to the one listener here.
    gm->gameObject().setActive(false);
    rt::GameObject* root = engine.createObject("Managed");
    auto* range = root->addComponent<SetActiveObjInRange>();
    rt::GameObject* nearObj = engine.createObject("Near", &root->transform());
    rt::GameObject* farObj = engine.createObject("Far", &root->transform());
    // A grandchild that is off by its own setting. It shows that the range check switches the
    // direct child only and leaves what is below it as it was.
    rt::GameObject* hidden = engine.createObject("Hidden", &farObj->transform(), false);
    nearObj->transform().setPosition({-5, 0, 0});
    farObj->transform().setPosition({25, 0, 0});
    Player* p = player(0);
    frames(1);
    ASSERT_EQ(range->listObjects.size(), 2u) << "its children, not theirs";
    // The distance checks start with this call.
    range->IPlay();
    frames(1);
    EXPECT_TRUE(nearObj->activeSelf());
    EXPECT_FALSE(farObj->activeSelf()) << "25 units away";
    // From x = 8 the far object is 17 away and the near one 13, both within 20.
    p->transform().setPosition({8, 0.51f, 0});
    frames(framesFor(0.3f) + 1);
    EXPECT_TRUE(farObj->activeSelf()) << "within 0.3 s of coming within 20";
    EXPECT_FALSE(hidden->activeSelf()) << "a child the level keeps hidden stays hidden";

    range->IGameOver();
    EXPECT_FALSE(range->isInvoking("CheckDistance"));
    // Now 33 from the near object, which would be switched off if the check still ran. One second
    // covers more than three of its 0.3 s periods.
    p->transform().setPosition({28, 0.51f, 0});
    frames(framesFor(1));
    EXPECT_TRUE(nearObj->activeSelf()) << "stopped at the game over";
    range->IOnRespawn();
    frames(2);
    EXPECT_FALSE(nearObj->activeSelf()) << "running again after the continue";
}

// ---- lines through points

TEST_F(TriggersTest, ALineFollowsItsActivePointsAndEmptiesBelowTwo) {
    rt::GameObject* o = engine.createObject("Rope");
    o->transform().setPosition({1, 1, 0});
    auto* line = o->addComponent<rt::LineRenderer>();
    auto* helper = o->addComponent<DrawLineHelper>();
    helper->updateOnPlay = true;
    helper->Paths = engine.createObject("Points", &o->transform());
    engine.createObject("A", &helper->Paths->transform());
    rt::GameObject* b = engine.createObject("B", &helper->Paths->transform());
    rt::GameObject* c = engine.createObject("C", &helper->Paths->transform());
    b->transform().setLocalPosition({0, -3, 0});
    c->transform().setLocalPosition({2, -3, 0});
    frames(1);
    ASSERT_EQ(helper->globalWaypoints.size(), 3u);
    // The rope is at (1, 1) and C at (2, -3) relative to it, which gives (3, -2) in the world.
    EXPECT_EQ(helper->globalWaypoints[2], (rt::Vec3{3, -2, 0}));
    ASSERT_EQ(line->positions.size(), 3u);
    EXPECT_EQ(line->positions[1], (rt::Vec3{1, -2, -0.1f})) << "just in front of the point";
    // Moved after the first frame to show that with updateOnPlay the line is laid anew from the
    // points' current places.
    b->transform().setPosition({4, 4, 0});
    frames(1);
    EXPECT_EQ(line->positions[1], (rt::Vec3{4, 4, -0.1f}));
    c->setActive(false);
    frames(1);
    EXPECT_EQ(line->positions.size(), 2u);
    // Only A is left, and one point makes no line. The positions have to be emptied, or the last
    // line drawn would stay visible.
    b->setActive(false);
    frames(1);
    EXPECT_TRUE(line->positions.empty());

    // Without updateOnPlay the helper lays the line it is asked to draw and goes.
    rt::GameObject* still = engine.createObject("Chain");
    auto* h2 = still->addComponent<DrawLineHelper>();
    h2->drawLine = true;
    h2->lineWidth = 0.3f;
    h2->localWaypoints = {{0, 0, 0}, {0, -2, 0}};
    frames(2);
    // The helper has added a LineRenderer, as the object had none, and then removed itself; the
    // line stays.
    EXPECT_EQ(still->getComponent<DrawLineHelper>(), nullptr);
    auto* made = still->getComponent<rt::LineRenderer>();
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->startWidth, 0.3f);
    EXPECT_EQ(made->positions.size(), 2u);
}

// ---- effect variants

TEST_F(TriggersTest, EffectVariantsShowOneLookAndACopyMirroredWithThePlayer) {
    auto* choose = engine.createObject("Fx")->addComponent<EffectChoose>();
    choose->effectType = EffectChoose::Type::Effect2;
    // FX1 and FX3 start switched on and the chosen FX2 off, so the test sees both that the others
    // are hidden and that the chosen one is shown.
    choose->FX1 = engine.createObject("FX1");
    choose->FX2 = engine.createObject("FX2", nullptr, false);
    choose->FX3 = engine.createObject("FX3");
    frames(1);
    EXPECT_FALSE(choose->FX1->activeSelf());
    EXPECT_TRUE(choose->FX2->activeSelf());
    EXPECT_FALSE(choose->FX3->activeSelf());

    Player* p = player(0);
    // Only y is negative, as for a player walking on the ceiling. That sign goes into the effect's
    // x scale: 2 * -1 = -2.
    p->transform().setLocalScale({1, -1, 1});
    rt::GameObject* look = engine.createObject("Look3");
    look->transform().setLocalScale({2, 2, 1});
    rt::GameObject* helperObj = engine.createObject("Helper");
    helperObj->transform().setPosition({3, 1, 0});
    auto* helper = helperObj->addComponent<EffectChooseHelper>();
    helper->effectChoose = EffectType::Effect3;
    helper->Effect3 = look;
    helper->scaleWithPlayer = true;
    helper->autoDestroy = 0.5f;
    frames(1);
    ASSERT_TRUE(helper->effect);
    rt::GameObject* fx = helper->effect.get();
    EXPECT_EQ(fx->transform().position(), (rt::Vec3{3, 1, 0}));
    EXPECT_FLOAT_EQ(fx->transform().localScale().x, -2) << "mirrored with the upside-down player";
    auto* follow = fx->getComponent<FollowObject>();
    ASSERT_NE(follow, nullptr) << "not a child: it follows";
    EXPECT_EQ(follow->target.get(), helperObj);
    // This reference turns false once the object is gone, which the plain pointer could not show.
    rt::Ref<rt::GameObject> helperLeft = helperObj;
    frames(framesFor(0.5f) + 1);
    EXPECT_FALSE(helperLeft) << "the helper removes itself";
}

// ---- sounds heard near the player

TEST_F(TriggersTest, PositionalSoundsAreHeardNearThePlayerAndTheMoverOnlyWhileItMoves) {
    rt::GameObject* fall = engine.createObject("Waterfall");
    fall->transform().setPosition({5, 0, 0});
    auto* inRange = fall->addComponent<PlaySoundWhenPlayerInRange>();
    inRange->movingSound = clip("sounds/slide.sfx");
    rt::GameObject* wheel = engine.createObject("Wheel");
    wheel->transform().setPosition({5, 0, 0});
    auto* moving = wheel->addComponent<PlaySoundWhenObjMovingHelper>();
    moving->movingSound = clip("sounds/slide.sfx");
    Player* p = player(20);
    frames(2);
    ASSERT_TRUE(inRange->soundScr);
    EXPECT_TRUE(inRange->soundScr->loop);
    // The loop keeps running even when it cannot be heard; distance changes the volume and does
    // not start or stop the sound.
    EXPECT_TRUE(inRange->soundScr->isPlaying());
    EXPECT_FLOAT_EQ(inRange->soundScr->volume, 0) << "14 units away";
    p->transform().setPosition({8, 0.51f, 0});
    // Enough frames for a distance check to notice the move; the sound does not follow the player
    // frame by frame.
    frames(8);
    EXPECT_FLOAT_EQ(inRange->soundScr->volume, 0.6f);
    EXPECT_FLOAT_EQ(moving->soundScr->volume, 0) << "near, but standing still";
    // Small steps of 0.05 in successive frames keep the wheel moving while the check looks at it.
    // A single jump would look like standing still at the next check.
    for (int i = 0; i < 8; ++i) {
        wheel->transform().setPosition({5 + 0.05f * i, 0, 0});
        frames(1);
    }
    EXPECT_FLOAT_EQ(moving->soundScr->volume, 0.6f);
    // Two checks later (the first may still see the last step) it is still: silent.
    frames(13);
    EXPECT_FLOAT_EQ(moving->soundScr->volume, 0);
}

}  // namespace
