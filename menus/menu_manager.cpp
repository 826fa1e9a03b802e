/*
 * Runs the main menu: pages shown by name, a map of numbered level buttons, and windows opened
 * over them. Page changes after the start go through ActicatePage, which can close the doors and
 * swaps the page a moment later. setMap has to fill Levels before a level can be picked or played.
 * A click on a level and the enter key both end in ShowWindow, which reads the number from the
 * selected button and stores it before creating the window. The keys are ignored while fadeIn is
 * set or a window is up.
 */
#include "menus/menu_manager.hpp"

#include <algorithm>
#include <charconv>

#include "game_data/game_handler.hpp"
#include "contracts/level_controller.hpp"
#include "menus/level_window.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_system.hpp"
#include "runtime/ui/ui_text.hpp"
#include "services/sound_manager.hpp"

rt::Ref<MenuManager> MenuManager::instance;

void MenuManager::describe(rt::ComponentClass<MenuManager>& c) {
    c.field("Fade", &MenuManager::Fade)
        .field("MenuLogo", &MenuManager::MenuLogo)
        .field("BtnStart", &MenuManager::BtnStart)
        .field("Page", &MenuManager::Page)
        .field("Wood", &MenuManager::Wood)
        .field("Grass", &MenuManager::Grass)
        .field("FadeImg", &MenuManager::FadeImg)
        .field("Player", &MenuManager::Player)
        .field("lightVfx", &MenuManager::lightVfx)
        .field("WindowKeeper", &MenuManager::WindowKeeper)
        .field("World", &MenuManager::World)
        .field("Locked", &MenuManager::Locked)
        .field("PlayedLevel", &MenuManager::PlayedLevel)
        .field("mapIsSet", &MenuManager::mapIsSet)
        .field("Map", &MenuManager::Map)
        .field("fadeIn", &MenuManager::fadeIn)
        .field("levelCursor", &MenuManager::levelCursor);
    c.op("menuBtn", &MenuManager::menuBtn)
        .op("ShowWindow", &MenuManager::ShowWindow)
        .op("ActicatePage", &MenuManager::ActicatePage)
        .op("setMap", &MenuManager::setMap)
        .op("FadeIn", &MenuManager::FadeIn)
        .op("playLevel", &MenuManager::playLevel)
        .op("back", &MenuManager::back)
        .op("currentPage", &MenuManager::currentPage)
        .op("pickedLevel", &MenuManager::pickedLevel);
}

namespace {

// The callbacks test the reference on each use because the image may be destroyed while the tween
// still runs. Real time keeps the fade going whatever the time scale is. A missing image gives an
// empty tween.
rt::Tween fadeImage(rt::Engine& engine, rt::Ref<rt::UiImage> image, float to, float seconds) {
    if (!image) return {};
    return rt::Tweens::of(engine)
        .value(&image->gameObject(), [image] { return image ? image->color.a : 0.0f; },
               [image](float a) {
                   if (image) image->color.a = a;
               },
               to, seconds)
        .realTime();
}

// Slides an object along x by its anchored position, in real time; an object without a
// RectTransform is left where it is and gives an empty tween.
rt::Tween moveX(rt::Engine& engine, rt::Ref<rt::GameObject> obj, float to, float seconds) {
    rt::Ref<rt::RectTransform> rect = obj ? obj->getComponent<rt::RectTransform>() : nullptr;
    if (!rect) return {};
    return rt::Tweens::of(engine)
        .value(obj, [rect] { return rect ? rect->anchoredPosition.x : 0.0f; },
               [rect](float x) {
                   if (rect) rect->anchoredPosition.x = x;
               },
               to, seconds)
        .realTime();
}

}  // namespace

void MenuManager::awake() { instance = this; }

void MenuManager::onDestroy() {
    // A newer manager may already have taken over Instance, and then it must stay.
    if (instance == this) instance = nullptr;
}

void MenuManager::start() {
    rt::Store& store = engine().store();
    // The volumes are seeded only while the marker is unset, so later starts keep what the player
    // has chosen since.
    if (store.getInt("FirstTimeGameRun", 0) == 0) {
        store.setFloat("MusicVolume", 1.0f);
        store.setFloat("SoundVolume", 1.0f);
        store.setInt("FirstTimeGameRun", 1);
    }
    if (SoundManager* sm = SoundManager::Instance.get()) sm->playMusicTrack(0);
    fadeImage(engine(), Fade, 0.0f, 1.0f);
    // Win is a one-time request to open on the map. It is deleted as it is used, so the next start
    // opens normally unless it is set again.
    if (store.getInt("Win", 0) == 1) {
        setMap();
        store.deleteKey("Win");
        showPage("Map");
        return;
    }
    // setMap is not run on this path. When the player goes on to the map it finds ReachLevel gone
    // and falls back to level 1.
    if (store.getInt("WorldIsUnlocking", 0) == 1) {
        store.deleteKey("WorldIsUnlocking");
        // The new world's map starts again at its first level.
        store.deleteKey("ReachLevel");
        showPage("WorldSelection");
        return;
    }
    // Without a first page the name is empty, and showPage then hides every page that has a name.
    showPage(Page.empty() || !Page.front() ? std::string() : Page.front()->name());
    rt::Tweens& tweens = rt::Tweens::of(engine());
    // Each axis swings with its own duration, 1.0 s across and 0.8 s up for the logo, so the two
    // drift in and out of step instead of scaling evenly.
    auto pulse = [&](rt::Ref<rt::GameObject> o, float x, float tx, float y, float ty) {
        if (!o) return;
        tweensToKill.push_back(tweens.scaleX(o, x, tx).from(1.0f).loops(-1, rt::LoopMode::PingPong));
        tweensToKill.push_back(tweens.scaleY(o, y, ty).from(1.0f).loops(-1, rt::LoopMode::PingPong));
    };
    pulse(MenuLogo, 1.015f, 1.0f, 1.025f, 0.8f);
    pulse(BtnStart, 1.01f, 1.2f, 1.02f, 0.7f);
}

// The match is on the exact object name: renaming a page object in the scene hides it here and
// breaks the name tests in back and update.
void MenuManager::showPage(const std::string& page) {
    page_ = page;
    for (const rt::Ref<rt::GameObject>& p : Page)
        if (p) p->setActive(p->name() == page);
}

std::string MenuManager::currentPage() const { return page_; }

void MenuManager::menuBtn(std::string btn) {
    if (btn == "MenuPlayBtn") {
        if (lightVfx) lightVfx->setActive(false);
        if (Player) Player->setActive(false);
        SoundManager::Click();
        ActicatePage("WorldSelection", true, 0.3f);
    } else if (btn == "WorldSelectBtn") {
        // The levels are built before the page change is requested, so the map is complete when it
        // appears.
        setMap();
        mapIsSet = true;
        ActicatePage("Map", true, 0.3f);
    }
}

// Callers pass 0.3 s with the doors, which take 0.25 s to close, so the old page is swapped for
// the new one just after they have met.
void MenuManager::ActicatePage(std::string page, bool doors, float time) {
    if (doors) FadeIn();
    // The page the player asked for counts at once: the keys act on it from now on.
    page_ = page;
    // page_ has its own copy by now; the move may leave the parameter empty.
    startRoutine(pageCo(std::move(page), time));
}

rt::Routine MenuManager::pageCo(std::string page, float time) {
    co_await rt::waitRealSeconds(time);
    showPage(page);
}

void MenuManager::FadeIn() {
    // A second run during the first would record the doors' positions in mid-move as their home
    // and leave them there.
    if (fadeIn) return;
    startRoutine(doorsCo(), "FadeIn");
}

rt::Routine MenuManager::doorsCo() {
    fadeIn = true;
    std::vector<float> home;
    // An entry is added even for a missing door, so that home[i] still belongs to Wood[i] when the
    // doors open again.
    for (const rt::Ref<rt::GameObject>& w : Wood) {
        rt::RectTransform* r = w ? w->getComponent<rt::RectTransform>() : nullptr;
        home.push_back(r ? r->anchoredPosition.x : 0.0f);
    }
    const rt::Vec3 grassScale = Grass ? Grass->transform().localScale() : rt::Vec3(1, 1, 1);
    rt::Tween last;
    // The doors all move for the same 0.25 s, so waiting for the last tween stands for waiting for
    // all of them.
    for (const rt::Ref<rt::GameObject>& w : Wood) last = moveX(engine(), w, 0.0f, 0.25f);
    co_await rt::waitUntil([last] { return !last.isActive(); });
    if (Grass) rt::Tweens::of(engine()).scale(Grass, 1.0f, 0.25f).realTime();
    co_await rt::waitRealSeconds(1.0f);
    // The image turns opaque while the doors are shut and fades over 4 s, far longer than the 0.25
    // s opening. The routine does not wait for it, so the keys come back while it is still fading.
    if (FadeImg) FadeImg->color.a = 1;
    for (std::size_t i = 0; i < Wood.size(); ++i) last = moveX(engine(), Wood[i], home[i], 0.25f);
    fadeImage(engine(), FadeImg, 0.0f, 4.0f);
    co_await rt::waitUntil([last] { return !last.isActive(); });
    if (Grass) rt::Tweens::of(engine()).scale(Grass, grassScale, 0.25f).realTime();
    fadeIn = false;
}

void MenuManager::setMap() {
    // The map is built once; a second pass would add another click listener to each open button.
    if (mapIsSet) return;
    mapIsSet = true;
    // A missing or smaller stored value counts as level 1, so the first level is always reached.
    reached_ = std::max(1, engine().store().getInt("ReachLevel", 1));
    lastOpen_ = 0;
    Levels.clear();
    if (!World) {
        log().error("MenuManager on '" + gameObject().path() + "': field 'World' is empty; the map has no levels");
        return;
    }
    // Levels without data cannot be played: their buttons stay locked whatever was reached.
    const int world = GameHandler::instnace ? rt::limits::addClamped(GameHandler::instnace->worldN, 1) : 1;
    // worldN counts from 0 and the data paths from 1: worldN 0 reads world 1, which is also used
    // when there is no handler.
    int i = 0;
    for (rt::Transform* child : World->transform().children()) {
        rt::UiButton* button = child->gameObject().getComponent<rt::UiButton>();
        // Children without a button take no number. Level n is therefore always Levels[n - 1],
        // which pick and playLevel rely on.
        if (!button) continue;
        Levels.push_back(button);
        const int level = ++i;
        rt::UiText* label = child->gameObject().getComponentInChildren<rt::UiText>(true);
        if (label) label->text = std::to_string(level);
        child->gameObject().setName("Level" + std::to_string(level));
        const bool exists =
            level <= reached_ && engine().assets().exists("resources/" + LevelController::levelDataPath(world, level) + ".json");
        // Levels are visited in rising order, so this ends as the highest open level, the upper
        // limit for pick.
        if (exists) lastOpen_ = level;
        if (!exists) {
            button->interactable = false;
            if (rt::UiImage* image = child->gameObject().getComponent<rt::UiImage>()) {
                image->sprite = Locked;
                image->color = rt::Color::white();
            }
            if (label) label->gameObject().setActive(false);
        } else {
            // The window reads the level from the pressed button itself (the chosen object).
            button->addClickListener([self = rt::Ref<MenuManager>(this)] {
                if (self) self->ShowWindow("PlayWindow");
            });
        }
        if (level == reached_) placeFlag(*button);
    }
    // i now holds the number of buttons. With 10 buttons and level 12 reached, the cursor asks for
    // level 10, and pick lowers that further if level 10 is not open.
    pick(std::min(reached_, i));
}

void MenuManager::placeFlag(rt::UiButton& button) {
    rt::GameObject* flag = engine().assets().loadResource("Flag");
    if (!flag) {
        log().warning("MenuManager: no resource \"Flag\"; the reached level has no flag");
        return;
    }
    rt::GameObject* copy = engine().instantiate(*flag, std::nullopt, std::nullopt, &World->transform());
    if (!copy) return;
    rt::RectTransform* to = copy->getComponent<rt::RectTransform>();
    const rt::RectTransform* at = button.gameObject().getComponent<rt::RectTransform>();
    if (to && at) {
        // The copy shares the button's parent, so with equal anchors the same anchored position
        // means the same spot; the flag then sits 60 units above it.
        to->anchorMin = at->anchorMin;
        to->anchorMax = at->anchorMax;
        to->anchoredPosition = at->anchoredPosition + rt::Vec2(0, 60);
        rt::Ref<rt::RectTransform> r = to;
        // Read after the flag is placed, so it swings between 60 and 68 units above the button,
        // one second each way.
        const float y = to->anchoredPosition.y;
        tweensToKill.push_back(rt::Tweens::of(engine())
                                   .value(copy, [r] { return r ? r->anchoredPosition.y : 0.0f; },
                                          [r](float v) {
                                              if (r) r->anchoredPosition.y = v;
                                          },
                                          y + 8.0f, 1.0f)
                                   .loops(-1, rt::LoopMode::PingPong));
    }
    startRoutine(centreMapCo());
}

// Scrolls the map in proportion to the reached level: with 21 buttons and level 11 reached the
// share is 10 / 20 = 0.5, the middle. A single button gives 0 instead of dividing by zero, and a
// level past the last button is held at 1.
rt::Routine MenuManager::centreMapCo() {
    co_await rt::waitSeconds(1.0f);
    if (!Map || Levels.empty()) co_return;
    const float share = Levels.size() > 1 ? static_cast<float>(reached_ - 1) / static_cast<float>(Levels.size() - 1) : 0;
    Map->SetHorizontalNormalizedPosition(std::clamp(share, 0.0f, 1.0f));
}

// Moves the cursor to a level, clamped to the open range, so a step past either end stays put:
// pick(0) gives level 1. The upper limit is kept at 1 or more because std::clamp needs its bounds
// in order even when no level is open. The choice is stored even if there is no cursor to move.
void MenuManager::pick(int level) {
    if (Levels.empty()) return;
    // Only open levels are picked: a reached level without data stays out of reach.
    picked_ = std::clamp(level, 1, std::max(1, lastOpen_));
    rt::UiButton* b = Levels[static_cast<std::size_t>(picked_ - 1)].get();
    if (!levelCursor || !b) return;
    rt::RectTransform* to = levelCursor->getComponent<rt::RectTransform>();
    const rt::RectTransform* at = b->gameObject().getComponent<rt::RectTransform>();
    if (to && at) {
        to->anchorMin = at->anchorMin;
        to->anchorMax = at->anchorMax;
        to->anchoredPosition = at->anchoredPosition;
    }
}

void MenuManager::playLevel(int level) {
    if (windowOpen() || level < 1 || level > static_cast<int>(Levels.size())) return;
    rt::UiButton* button = Levels[static_cast<std::size_t>(level - 1)].get();
    // setMap turned interactable off on locked levels, so asking for one by number does nothing,
    // just like pressing its button.
    if (!button || !button->interactable) return;
    // As a press of the button would: it becomes the chosen object the window reads.
    if (auto* ui = engine().system<rt::UiSystem>()) ui->setSelected(&button->gameObject());
    ShowWindow("PlayWindow");
}

// Finds the level through the UI selection rather than picked_, so a mouse click and a key press
// are read alike. It depends on the number setMap wrote into the label, which must sit on the
// button's first child.
std::optional<int> MenuManager::selectedLevel() {
    auto* ui = engine().system<rt::UiSystem>();
    rt::GameObject* chosen = ui ? ui->currentSelected() : nullptr;
    if (!chosen) {
        log().warning("MenuManager: no level button is chosen; the level window stays shut");
        return std::nullopt;
    }
    const auto& children = chosen->transform().children();
    rt::UiText* label = children.empty() ? nullptr : children.front()->gameObject().getComponent<rt::UiText>();
    int level = 0;
    if (label) {
        const std::string& t = label->text;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), level);
        // The whole text has to be a number of at least 1: "12" gives 12, while "12a", "0" and an
        // empty label are refused. Clearing label sends these cases to the same warning as a
        // missing label.
        if (ec != std::errc() || end != t.data() + t.size() || level < 1) label = nullptr;
    }
    if (!label) {
        log().warning("MenuManager: the chosen object '" + chosen->path() +
                      "' has no level number on its first child's label; the level window stays shut");
        return std::nullopt;
    }
    return level;
}

void MenuManager::ShowWindow(std::string wd) {
    std::string path;
    if (wd == "SettingsWindow") {
        path = "Windows/SettingsWindowCanvas";
    } else if (wd == "PlayWindow") {
        // Tested before the level is read, so a further press under an open window cannot replace
        // the stored level.
        if (windowOpen()) return;
        const std::optional<int> level = selectedLevel();
        if (!level) return;
        PlayedLevel = *level;
        // Stored before the window is created, so the choice is already in place when the window
        // starts up.
        engine().store().setInt("Level", *level);
        path = "Windows/PlayWindowCanvas";
    } else {
        return;
    }
    SoundManager::Click();
    rt::GameObject* canvas = engine().assets().loadResource(path);
    if (!canvas) {
        log().error("MenuManager: no window canvas at resource path '" + path + "' for " + wd);
        return;
    }
    engine().instantiate(*canvas, std::nullopt, std::nullopt, WindowKeeper ? &WindowKeeper->transform() : nullptr);
}

// Only windows active in the hierarchy count; one that exists but is hidden does not block the
// menu.
bool MenuManager::windowOpen() const {
    for (rt::Component* w : const_cast<MenuManager*>(this)->engine().findComponents("LevelWindow"))
        if (w->gameObject().activeInHierarchy()) return true;
    return false;
}

// Steps back one page: the map leads to the world selection, and that to the first page, where a
// further call does nothing.
void MenuManager::back() {
    if (fadeIn || windowOpen()) return;
    if (page_ == "Map") ActicatePage("WorldSelection", true, 0.3f);
    else if (page_ == "WorldSelection" && !Page.empty() && Page.front()) ActicatePage(Page.front()->name(), true, 0.3f);
}

void MenuManager::update() {
    // The windows take the keys while they are up; the doors hold them while they move.
    if (fadeIn || windowOpen()) return;
    const rt::Input& in = engine().input();
    const bool enter = in.getKeyDown(rt::Key::Return) || in.getKeyDown(rt::Key::KeypadEnter) ||
                       in.getKeyDown(rt::Key::Space) || in.getKeyDown(rt::Key::PadA);
    const bool escape = in.getKeyDown(rt::Key::Escape) || in.getKeyDown(rt::Key::PadB);
    // Going back wins over other keys pressed in the same frame.
    if (escape) {
        back();
        return;
    }
    if (page_ == "Map") {
        const bool left = in.getKeyDown(rt::Key::LeftArrow) || in.getKeyDown(rt::Key::A) || in.getKeyDown(rt::Key::PadDpadLeft);
        const bool right =
            in.getKeyDown(rt::Key::RightArrow) || in.getKeyDown(rt::Key::D) || in.getKeyDown(rt::Key::PadDpadRight);
        // The moves come before enter, so right and enter in one frame play the newly picked
        // level. With the cursor on level 1, left changes nothing.
        if (left) pick(picked_ - 1);
        if (right) pick(picked_ + 1);
        if (enter) playLevel(picked_);
    }
}

RT_REGISTER_COMPONENT(MenuManager);
