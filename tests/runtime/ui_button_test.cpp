// Pointer events on interface elements: clicks through data bindings and code listeners, the
// enter/down/up/click/exit sequence, several touches at once, what blocks pointers, and the
// errors of broken bindings.
#include "tests/runtime/ui_fixture.hpp"

namespace uitest {

// Bindings in this suite refer to this component by the string "UiProbe", so the name registered
// here and the one used in bind() have to agree.
RT_REGISTER_COMPONENT(UiProbe);

namespace {

using rt::Color;
using rt::Rect;
using rt::UiPointerEvent;
using rt::Vec2;

// The returned words become part of the expected event lists below, so changing one breaks those
// comparisons. The "?" after the switch covers a value outside the enumeration.
const char* name(UiPointerEvent e) {
    switch (e) {
        case UiPointerEvent::Enter: return "enter";
        case UiPointerEvent::Exit: return "exit";
        case UiPointerEvent::Down: return "down";
        case UiPointerEvent::Up: return "up";
        case UiPointerEvent::Click: return "click";
    }
    return "?";
}

// Two records are kept side by side. The code listeners of all buttons append to the one events
// list, which shows the order across buttons, while bound operations leave their traces in the
// probe.
struct UiPointer : UiScene {
    UiProbe* probe = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        UiScene::SetUp();
        probe = engine.createObject("Receiver")->addComponent<UiProbe>();
    }

    // A button with an image, recording its events as "name:event:pointer".
    rt::UiButton* button(const std::string& n, Rect r, rt::GameObject* parent = nullptr) {
        rt::UiImage* img = image(n, r, Color::white(), parent);
        auto* b = img->gameObject().addComponent<rt::UiButton>();
        // The name is copied into the listener because it is used long after this call has
        // returned; the list itself is reached through the fixture.
        b->addListener([this, n](UiPointerEvent e, int id) {
            events.push_back(n + ":" + name(e) + ":" + std::to_string(id));
        });
        return b;
    }
    // Without a target the binding goes to the probe's own object, so probe has to be set before
    // this is called that way.
    rt::UiBinding bind(const std::string& op, const std::string& arg = {}, rt::GameObject* target = nullptr) {
        return rt::UiBinding{target ? target : &probe->gameObject(), "UiProbe", op, arg};
    }
};

// Screen pixels: canvas units divided by four on this 320x180 screen.
TEST_F(UiPointer, MouseClickRunsTheSequenceAndTheBoundOperations) {
    rt::UiButton* b = button("Play", Rect(0, 0, 400, 200));  // pixels 0..100 x 0..50
    b->onClick = {bind("Press"), bind("Say", "clicked")};
    b->onDown = {bind("Say", "down")};
    b->onUp = {bind("Say", "up")};

    rt::Input& in = engine.input();
    // The pointer starts outside the button, at y 150 where the button ends at 50, so the first
    // frame must record nothing and the later enter is a real crossing.
    in.pointerMove(0, {200, 150});
    engine.frame();
    EXPECT_TRUE(events.empty());
    in.pointerMove(0, {50, 25});
    engine.frame();
    in.pointerDown(0, {50, 25});
    engine.frame();
    EXPECT_TRUE(b->isPressed());
    // The release is two pixels right and one up from the press, still inside the button. A click
    // needs the same button under both, not the same pixel.
    in.pointerUp(0, {52, 26});
    engine.frame();
    in.pointerMove(0, {200, 150});
    engine.frame();

    EXPECT_EQ(events, (std::vector<std::string>{"Play:enter:0", "Play:down:0", "Play:up:0", "Play:click:0",
                                                "Play:exit:0"}));
    EXPECT_EQ(probe->presses, 1);
    // Press only raises the counter, so the list holds just the Say calls. "up" comes before
    // "clicked" because the release is reported ahead of the click.
    EXPECT_EQ(probe->said, (std::vector<std::string>{"down", "up", "clicked"}));
    EXPECT_FALSE(b->isPressed());
    EXPECT_FALSE(b->isHovered());
    EXPECT_TRUE(engine.log().pending().empty());
}

TEST_F(UiPointer, ReleasingElsewhereIsNoClick) {
    rt::UiButton* a = button("A", Rect(0, 0, 400, 200));
    button("B", Rect(800, 0, 400, 200));
    a->onClick = {bind("Press")};
    rt::Input& in = engine.input();
    // The press arrives with no move before it, as from a touch. The button still gets its enter
    // event first, in the same frame.
    in.pointerDown(0, {50, 25});
    engine.frame();
    // B spans pixels 200..300, so x 250 lies on it and well outside A, which ends at 100.
    in.pointerMove(0, {250, 25});
    engine.frame();
    in.pointerUp(0, {250, 25});
    engine.frame();
    EXPECT_EQ(probe->presses, 0);
    // The release goes to the button that was pressed; B only sees the pointer pass by.
    EXPECT_EQ(events, (std::vector<std::string>{"A:enter:0", "A:down:0", "A:exit:0", "B:enter:0", "A:up:0"}));
}

TEST_F(UiPointer, TwoTouchesPressTwoButtonsAtOnce) {
    rt::UiButton* run = button("Run", Rect(0, 0, 400, 200));
    rt::UiButton* jump = button("Jump", Rect(800, 0, 400, 200));
    run->onDown = {bind("Say", "run")};
    jump->onDown = {bind("Say", "jump")};
    jump->onClick = {bind("Press")};
    rt::Input& in = engine.input();
    // Both touches land before a single frame runs, and their events come out grouped by pointer:
    // enter and down for 1, then enter and down for 2.
    in.pointerDown(1, {50, 25});
    in.pointerDown(2, {250, 25});
    engine.frame();
    EXPECT_TRUE(run->isPressed());
    EXPECT_TRUE(jump->isPressed());
    EXPECT_EQ(probe->said, (std::vector<std::string>{"run", "jump"}));
    EXPECT_TRUE(ui->isPointerOverUi(1));
    EXPECT_TRUE(ui->isPointerOverUi(2));

    in.pointerUp(2, {250, 25});
    engine.frame();
    EXPECT_TRUE(run->isPressed()) << "the other finger still holds it";
    EXPECT_FALSE(jump->isPressed());
    EXPECT_EQ(probe->presses, 1);
    // Hovering is checked after a further frame. A lifted touch also produces an exit event,
    // whereas pointer 0 in the other tests keeps hovering after its release.
    engine.frame();
    EXPECT_FALSE(jump->isHovered()) << "a lifted finger hovers nothing";

    in.pointerCancel(1);
    engine.frame();
    EXPECT_FALSE(run->isPressed());
    EXPECT_EQ(events, (std::vector<std::string>{"Run:enter:1", "Run:down:1", "Jump:enter:2", "Jump:down:2",
                                                "Jump:up:2", "Jump:click:2", "Jump:exit:2", "Run:up:1",
                                                "Run:exit:1"}))
        << "a canceled touch releases without a click";
}

TEST_F(UiPointer, TopMostTargetTakesThePointerAndOthersAreBlocked) {
    rt::UiButton* back = button("Back", Rect(0, 0, 800, 400));
    rt::UiButton* front = button("Front", Rect(0, 0, 400, 200));  // later sibling: drawn on top
    // A label over the front button is not a target: the pointer passes through it.
    rt::GameObject* label = element("Label", Rect(0, 0, 400, 200), &front->gameObject());
    label->addComponent<rt::UiText>()->text = "Go";
    rt::Input& in = engine.input();
    // Press and release fall into the same frame and must both be delivered. No exit is expected
    // afterwards, since pointer 0 stays where it was.
    in.pointerDown(0, {10, 10});
    in.pointerUp(0, {10, 10});
    engine.frame();
    engine.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Front:enter:0", "Front:down:0", "Front:up:0", "Front:click:0"}));

    // A panel on a higher canvas blocks it; a group that does not block lets the pointer through.
    events.clear();
    rt::Canvas* popup = addCanvas("Popup", 1);
    rt::GameObject* panel = element("Panel", Rect(0, 0, 1280, 720), &popup->gameObject());
    panel->addComponent<rt::UiImage>();
    // The pointer does not move here. The element under it is worked out again in the frame, so a
    // panel that appears on top is enough to cause the exit.
    engine.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Front:exit:0"}));
    EXPECT_TRUE(ui->isPointerOverUi(0));
    // Only blocking is switched off; the panel stays active and visible, yet the front button gets
    // its enter again under a pointer that is still at rest.
    panel->addComponent<rt::CanvasGroup>()->blocksRaycasts = false;
    engine.frame();
    EXPECT_EQ(events.back(), "Front:enter:0");
    (void)back;
}

TEST_F(UiPointer, IsPointerOverUiFollowsRaycastTargets) {
    rt::UiImage* img = image("Panel", Rect(0, 0, 400, 200), Color::white());
    rt::Input& in = engine.input();
    EXPECT_FALSE(ui->isPointerOverUi(3)) << "no such touch";
    in.pointerMove(0, {50, 25});
    engine.frame();
    EXPECT_TRUE(ui->isPointerOverUi(0));
    // No frame runs between this change and the next check, so the answer must follow the current
    // flag and not a result stored by the last frame.
    img->raycastTarget = false;
    EXPECT_FALSE(ui->isPointerOverUi(0));
    img->raycastTarget = true;
    in.pointerMove(0, {150, 25});
    engine.frame();
    EXPECT_FALSE(ui->isPointerOverUi(0));
    // Answered from this frame's input, before the system's end-of-frame pass.
    in.pointerDown(4, {10, 10});
    // Only the input is advanced, not the whole engine frame. Touch 4 is known from this point on,
    // although no button has been sent an event for it yet.
    in.beginFrame();
    EXPECT_TRUE(ui->isPointerOverUi(4));
}

TEST_F(UiPointer, InactiveOrNonInteractableButtonsTakeNoClicks) {
    rt::UiButton* b = button("B", Rect(0, 0, 400, 200));
    b->onClick = {bind("Press")};
    rt::Input& in = engine.input();
    // The second frame gives anything delivered late a chance to show up, so a count that stays at
    // zero means the click was dropped and not postponed.
    auto click = [&] {
        in.pointerDown(0, {50, 25});
        in.pointerUp(0, {50, 25});
        engine.frame();
        engine.frame();
    };
    b->gameObject().setActive(false);
    click();
    EXPECT_EQ(probe->presses, 0);
    EXPECT_FALSE(ui->isPointerOverUi(0));
    EXPECT_TRUE(events.empty());

    b->gameObject().setActive(true);
    b->interactable = false;
    click();
    EXPECT_EQ(probe->presses, 0);
    EXPECT_TRUE(ui->isPointerOverUi(0)) << "a greyed-out button still covers what is behind it";

    b->interactable = true;
    // The button's own flag is on again, but the group on the same object is off. Both have to
    // allow interaction before a click counts.
    b->gameObject().addComponent<rt::CanvasGroup>()->interactable = false;
    click();
    EXPECT_EQ(probe->presses, 0);

    b->gameObject().getComponent<rt::CanvasGroup>()->interactable = true;
    // A count of exactly one also shows that none of the three refused clicks was kept and
    // replayed once the button could be used again.
    click();
    EXPECT_EQ(probe->presses, 1);
}

TEST_F(UiPointer, BrokenBindingsAreReportedWithTheButtonAndTheRestStillRun) {
    rt::GameObject* menu = element("Menu", Rect(0, 0, 1280, 720));
    rt::UiButton* b = button("Quit", Rect(0, 0, 400, 200), menu);
    rt::GameObject* gone = engine.createObject("Gone");
    // Three broken bindings stand before the good one: an unknown operation, a component the
    // receiver does not have, and a target about to be destroyed. The good one is last, so it runs
    // only if the failures do not stop the list.
    b->onClick = {bind("Explode"),
                  rt::UiBinding{&probe->gameObject(), "UiImage", "Press", ""},
                  bind("Press", {}, gone),
                  bind("Press")};
    // The target is destroyed after the binding was made and before it is used, so the loss can
    // only be noticed at click time.
    engine.destroy(gone);
    b->Click();
    EXPECT_EQ(probe->presses, 1);
    const auto& log = engine.log();
    EXPECT_TRUE(log.contains("Canvas/Menu/Quit")) << "the button is named";
    EXPECT_TRUE(log.contains("no operation \"Explode\""));
    EXPECT_TRUE(log.contains("no component \"UiImage\""));
    // The index counts from zero, so the third binding is number 2.
    EXPECT_TRUE(log.contains("onClick[2]: the target object is missing"));
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

using UiSliderScene = UiPointer;

TEST_F(UiSliderScene, DraggingSetsTheValueShowsItAndReportsChanges) {
    // Pixels 100..200 x 0..50; the bar's fill and the handle follow the value.
    rt::UiImage* track = image("Volume", rt::Rect(400, 0, 400, 200), rt::Color::white());
    // The slider sits on the track's object, so the track's rectangle is the range the pointer is
    // measured against.
    auto* slider = track->gameObject().addComponent<rt::UiSlider>();
    rt::UiImage* bar = image("Bar", rt::Rect(0, 0, 400, 200), rt::Color::red(), &track->gameObject());
    rt::GameObject* knob = element("Knob", rt::Rect(0, 0, 20, 20), &track->gameObject());
    slider->fill = bar;
    slider->handle = knob->getComponent<rt::RectTransform>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->onValueChanged = {bind("Say")};

    rt::Input& in = engine.input();
    // The track starts at pixel 100 and is 100 wide, so x 130 gives (130 - 100) / 100 = 0.3, which
    // is 3 on the range 0..10. The fill and the handle's anchor take the fraction, not the value.
    in.pointerDown(1, {130, 25});  // 30% along
    engine.frame();
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.3f);
    EXPECT_FLOAT_EQ(knob->getComponent<rt::RectTransform>()->anchorMin.x, 0.3f);
    // Only x counts once the drag has begun: 172 gives 7.2, rounded to 7 because of wholeNumbers,
    // and y 90 above the track does not matter.
    in.pointerMove(1, {172, 90});  // dragging off the slider still drags it
    engine.frame();
    EXPECT_FLOAT_EQ(slider->value(), 7);
    in.pointerMove(1, {400, 25});
    engine.frame();
    EXPECT_FLOAT_EQ(slider->value(), 10) << "clamped to the range";
    // A frame with the pointer held still, and then the release at the same place, must not report
    // 10 again.
    engine.frame();
    in.pointerUp(1, {400, 25});
    engine.frame();
    in.pointerDown(2, {50, 25});  // elsewhere: the slider keeps its value
    engine.frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // The binding has no fixed argument, so Say receives the new value as text, written without
    // decimals here.
    EXPECT_EQ(probe->said, (std::vector<std::string>{"3", "7", "10"})) << "one report per change";

    slider->interactable = false;
    // Pixel 110 would mean a value of 1, so an unchanged 10 proves that the press was ignored.
    in.pointerDown(3, {110, 25});
    engine.frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// A window's buttons clicked by keys (a pad's A and B): the front-most canvas answers, once.
TEST_F(UiPointer, ShortcutKeysClickTheFrontMostClickableButtonOnce) {
    rt::Canvas* window = addCanvas("Window", 10);
    rt::UiButton* behind = button("Behind", Rect(0, 0, 100, 100));
    rt::UiButton* ok = button("Ok", Rect(0, 0, 100, 100), &window->gameObject());
    rt::UiButton* back = button("Back", Rect(200, 0, 100, 100), &window->gameObject());
    // PadA is given to a button on each canvas on purpose, so that the canvas order has to decide
    // which one answers.
    behind->shortcutKeys = {rt::Key::PadA};
    behind->onClick = {bind("Say", "behind")};
    ok->shortcutKeys = {rt::Key::PadA, rt::Key::Return};
    ok->onClick = {bind("Say", "ok")};
    back->shortcutKeys = {rt::Key::PadB};
    back->onClick = {bind("Say", "back")};
    rt::Input& in = engine.input();
    // The keys are released and a frame passes before the next tap, so each tap counts as a new
    // press and not as a key still held.
    auto tap = [&](std::initializer_list<rt::Key> keys) {
        for (rt::Key k : keys) in.keyDown(k);
        engine.frame();
        for (rt::Key k : keys) in.keyUp(k);
        engine.frame();
    };

    tap({rt::Key::PadA});
    tap({rt::Key::PadB});
    tap({rt::Key::PadA, rt::Key::Return});  // two keys of one button: one click
    tap({rt::Key::Space});                  // no button's key
    EXPECT_EQ(probe->said, (std::vector<std::string>{"ok", "back", "ok"}));

    // The window's main button greyed out: its key reaches nothing else on that window, but
    // the button behind, still clickable, takes it.
    ok->interactable = false;
    tap({rt::Key::PadA});
    // The window closed: the key goes to what is left.
    ok->interactable = true;
    window->gameObject().setActive(false);
    tap({rt::Key::PadA});
    // PadB belongs only to a button on the closed window, so this tap adds nothing. The two
    // "behind" entries come from the two PadA taps before it.
    tap({rt::Key::PadB});
    EXPECT_EQ(probe->said, (std::vector<std::string>{"ok", "back", "ok", "behind", "behind"}));
}

}  // namespace
}  // namespace uitest
