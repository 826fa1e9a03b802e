#include "level_play/game_manager.hpp"

#include <climits>
#include <cmath>
#include <string>

#include "level_objects/key_ui.hpp"
#include "level_play/countdown_text.hpp"
#include "game_data/default_value.hpp"
#include "level_play/developer_mode.hpp"
#include "game_data/game_handler.hpp"
#include "game_data/global_value.hpp"
#include "level_play/level_data_check.hpp"
#include "game_data/level_map_type.hpp"
#include "level_play/notify_listeners.hpp"
#include "camera/camera_follow.hpp"
#include "player/character_holder.hpp"
#include "menus/floating_text.hpp"
#include "menus/menu_controller.hpp"
#include "services/spawn_system_helper.hpp"
#include "menus/tutorial_window.hpp"
#include "menus/controller_input.hpp"
#include "player/player.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/input/input.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/tween/tweens.hpp"
#include "services/wait_extantion.hpp"

rt::Ref<GameManager> GameManager::Instance;

void GameManager::describe(rt::ComponentClass<GameManager>& c) {
    c.field("Vcam", &GameManager::Vcam)
        .field("PC2D", &GameManager::PC2D)
        .field("gameIsPaused", &GameManager::gameIsPaused)
        .field("Player", &GameManager::Player)
        .field("Bg", &GameManager::Bg)
        .field("canvasese", &GameManager::canvasese)
        .field("LevelPref", &GameManager::LevelPref)
        .field("BottomBtn", &GameManager::BottomBtn)
        .field("Fade", &GameManager::Fade)
        .field("fadeIn", &GameManager::fadeIn)
        .field("fadeWings", &GameManager::fadeWings)
        .field("World_Level", &GameManager::World_Level)
        .field("introCard", &GameManager::introCard)
        .field("Lives", &GameManager::Lives)
        .field("Head", &GameManager::Head)
        .field("coinsCount", &GameManager::coinsCount)
        .field("coinsTxt", &GameManager::coinsTxt)
        .field("levelTxt", &GameManager::levelTxt)
        .field("timeTxt", &GameManager::timeTxt)
        .field("coinPos", &GameManager::coinPos)
        .field("KeyPos", &GameManager::KeyPos)
        .field("level", &GameManager::level)
        .field("totalTime", &GameManager::totalTime)
        .field("levelNumber", &GameManager::levelNumber)
        .field("worldNumber", &GameManager::worldNumber)
        .field("State", &GameManager::State)
        .field("playerLayer", &GameManager::playerLayer)
        .field("groundLayer", &GameManager::groundLayer)
        .field("isWatchingAd", &GameManager::isWatchingAd)
        .field("continueCoinCost", &GameManager::continueCoinCost)
        .field("FloatingText", &GameManager::FloatingText)
        .field("menuManager", &GameManager::menuManager)
        .field("currentCheckpoint", &GameManager::currentCheckpoint)
        .field("hasKey", &GameManager::hasKey)
        .field("soundManager", &GameManager::soundManager)
        .field("MissionStarCollected", &GameManager::MissionStarCollected)
        .field("hideGUI", &GameManager::hideGUI)
        .field("windowKeeper", &GameManager::windowKeeper)
        .field("canBeSave", &GameManager::canBeSave)
        .field("winProgressStored", &GameManager::winProgressStored);
    c.op("StartGame", &GameManager::StartGame)
        .op("GameFinish", &GameManager::GameFinish)
        .op("FinishGame", &GameManager::FinishGame)
        .op("GameOver", &GameManager::GameOver)
        .op("GameOverCo", &GameManager::gameOverCoByName)
        .op("Continue", &GameManager::Continue)
        .op("ContinueCo", &GameManager::continueCoByName)
        .op("ResetLevel", &GameManager::ResetLevel)
        .op("UnlockLevel", &GameManager::UnlockLevel)
        .op("AddBullet", &GameManager::AddBullet)
        .op("updateUi", &GameManager::updateUiByName)
        .op("showWindow", &GameManager::showWindowByName)
        .op("activateBottomBtn", &GameManager::activateBottomBtn)
        .op("setDead", &GameManager::setDead)
        .op("stretchBg", &GameManager::stretchBg)
        .op("isHasKey", &GameManager::isHasKey)
        .op("setIsHasKey", &GameManager::setIsHasKey);
}

std::string GameManager::windowPath(const std::string& window) {
    if (window == "PauseWindow") return "Windows/PauseWindowCanvas";
    if (window == "WinWindow") return "Windows/WinWindowCanvas";
    if (window == "LoseWindow") return "Windows/LoseWindowCanvas";
    if (window == "TutorialWindow") return "Windows/TutorialWindowCanvas";
    return {};
}

PlayerCharacter* GameManager::levelPlayer() const { return Player.get(); }

// ---- creation

void GameManager::awake() {
    std::vector<std::string> handlerProblems;
    if (GameHandler::instnace) GameHandler::instnace->checkFields(handlerProblems);
    if (GameHandler::instnace && handlerProblems.empty()) {
        levelNumber = GameHandler::instnace->levelN;
        worldNumber = GameHandler::instnace->worldN + 1;
    } else if (GameHandler::instnace) {
        // A carrier set by a script or bad data: its numbers cannot name a level.
        for (const auto& p : handlerProblems) log().error("GameManager: GameHandler " + p);
        log().error("GameManager: playing world 1 level 1 instead");
        levelNumber = 1;
        worldNumber = 1;
    } else {
        // A game scene opened on its own has no carrier from the menus.
        levelNumber = 1;
        worldNumber = 1;
        log().warning("GameManager: no GameHandler in the scene; playing world 1 level 1");
    }
    // The carrier stores the choice it holds, so the labels name the level being played even
    // when the store was emptied since the choice was made.
    if (GameHandler::instnace) GameHandler::instnace->storeChoice();
    holdForTutorial_ = worldNumber == 1 && levelNumber == 1;
    initLevel();

    Instance = this;
    setCurrent(this);
    State = GameState::Menu;

    Player = ::Player::Instance;
    if (!Player) Player = engine().findObjectOfType<::Player>();
    if (CharacterHolder::Instance && CharacterHolder::Instance->CharacterPicked && Player) {
        // The picked character takes the place of the level's own player.
        rt::GameObject& scenePlayer = Player->gameObject();
        rt::GameObject* copy =
            engine().instantiate(*CharacterHolder::Instance->CharacterPicked, scenePlayer.transform().position(),
                                 scenePlayer.transform().rotation());
        // The camera keeps following whoever plays.
        if (Vcam && Vcam->follow.get() == &scenePlayer) Vcam->follow = copy;
        engine().destroy(&scenePlayer);
        Player = copy ? copy->getComponentInChildren<::Player>(true) : nullptr;
        if (!Player)
            log().error("GameManager: the picked character '" + CharacterHolder::Instance->CharacterPicked->name() +
                        "' has no Player component; the level has no player");
    }
    if (rt::GameObject* startPoint = engine().findWithTag("StartPoint"); startPoint && Player)
        Player->transform().setPosition(startPoint->transform().position());
}

void GameManager::initLevel() {
    const std::string dataPath = levelDataPath(worldNumber, levelNumber);
    const std::string layoutPath = levelLayoutPath(worldNumber, levelNumber);

    level = engine().assets().loadResource<Level>(dataPath);
    if (!level) {
        missingPaths_.push_back(dataPath);
        log().error("GameManager: no level record (a Level component) at resource path '" + dataPath +
                    "'; the level has no time limit, bounds or camera limit");
    }

    if (level) {
        std::vector<std::string> problems;
        level->checkFields(problems);
        for (const auto& p : problems) log().error("GameManager: the level record '" + dataPath + "', " + p);
    }

    if (rt::GameObject* layout = engine().assets().loadResource(layoutPath)) {
        if (std::string p = level_data::layoutProblem(*layout); !p.empty())
            log().error("GameManager: the level layout '" + layoutPath + "' has " + p);
        engine().instantiate(*layout);
    } else {
        missingPaths_.push_back(layoutPath);
        log().error("GameManager: no level layout at resource path '" + layoutPath + "'; the level is empty");
    }

    if (level && CameraFollow::Instance) CameraFollow::Instance->limitRight = level->camRightSize;
    if (levelTxt) levelTxt->text = "Level : " + std::to_string(engine().store().getInt("Level", 0));

    if (level) {
        totalTime = level->Time;
        if (PC2D) PC2D->points = level->pos;
    }

    // The first level of each world starts without these two buttons.
    if (levelNumber == 1)
        for (std::size_t i : {std::size_t{1}, std::size_t{2}})
            if (i < BottomBtn.size() && BottomBtn[i]) BottomBtn[i]->setActive(false);

    // Without a record there is no time limit to count down; a zero limit would hide the level.
    if (level) startRoutine(SetTimer(totalTime), "SetTimer");
}

rt::Routine GameManager::SetTimer(float timeCount) {
    if (timeCount <= 0) setDead();
    // The label changes once a second; the store is told only then, so that the clock costs a
    // save a second rather than one a frame.
    while (timeCount > 0) {
        const std::string label = countdownText(timeCount);
        if (label != shownTime_) {
            shownTime_ = label;
            if (timeTxt) timeTxt->text = label;
            engine().store().setString("Time", label);
        }
        if (clockRuns()) timeCount -= time().deltaTime();
        co_await rt::nextFrame();
    }
}

bool GameManager::clockRuns() const { return !clockStopped_ && !TutorialWindow::Instance; }

// ---- before the first frame

void GameManager::start() {
    // Every object of the scene has awoken by now: its pool and sound manager would be registered.
    std::vector<std::string> missing;
    level_data::checkServices(static_cast<bool>(SpawnSystemHelper::instance), static_cast<bool>(SoundManager::Instance),
                              missing);
    for (const auto& m : missing) log().error("GameManager: " + m);
    if (Vcam) Vcam->orthographicSize = 6.5f;

    if (World_Level)
        World_Level->text = "World : " + std::to_string(engine().store().getInt("World", 0)) +
                            "- Level : " + std::to_string(engine().store().getInt("Level", 0));
    if (Lives) Lives->text = "X3";
    if (!missingPaths_.empty()) {
        // There is no level to play: the curtain stays closed and says why.
        if (World_Level)
            World_Level->text = "World " + std::to_string(worldNumber) + " level " + std::to_string(levelNumber) +
                                " cannot be played:\n" + missingPaths_.front() +
                                (missingPaths_.size() > 1 ? " and " + missingPaths_.back() + " are" : std::string(" is")) +
                                " missing";
        if (Lives) Lives->text.clear();
        if (Head) Head->setActive(false);
        // Nothing to stand on: left alone the player would fall out of the world into a game over.
        if (Player) Player->gameObject().setActive(false);
    }

    stretchBg();
    if (!menuManager) {
        const std::vector<rt::Component*> menus = engine().findComponents("MenuManager");
        if (!menus.empty())
            menuManager = &menus.front()->gameObject();
        else
            log().info("GameManager: no MenuManager in the scene; floating texts are put at the top level");
    }
    soundManager = SoundManager::Instance;
    if (Player) {
        const rt::Vec3 p = Player->transform().position();
        currentCheckpoint = rt::Vec2(p.x, p.y);
    }

    if (Fade) {
        rt::Ref<rt::UiImage> fade = Fade;
        rt::Tweens::of(engine())
            .value(&Fade->gameObject(), [fade] { return fade ? fade->color.a : 0.0f; },
                   [fade](float a) {
                       if (fade) fade->color.a = a;
                   },
                   0.0f, 0.5f)
            .onComplete([self = rt::Ref<GameManager>(this)] {
                if (self && self->missingPaths_.empty()) self->startFadeIn();
            });
    } else if (missingPaths_.empty()) {
        startFadeIn();
    }
}

void GameManager::startFadeIn() { startRoutine(introCurtain(), "startFadeIn"); }

rt::Routine GameManager::introCurtain() {
    rt::Tweens& tweens = rt::Tweens::of(engine());
    for (const rt::Ref<rt::GameObject>& wing : fadeWings)
        if (wing) tweens.scaleY(wing, 0.0f, 0.25f);
    co_await rt::waitRealSeconds(0.5f);

    // A missing or destroyed piece of the curtain is skipped: the level must still start.
    if (Head) {
        rt::Tween t = tweens.scale(Head, 0.0f, 0.25f);
        co_await rt::waitUntil([t] { return !t.isActive(); });
    }
    if (introCard) {
        rt::Ref<rt::UiImage> card = introCard;
        tweens.value(&introCard->gameObject(), [card] { return card ? card->color.a : 0.0f; },
                     [card](float a) {
                         if (card) card->color.a = a;
                     },
                     0.0f, 0.25f);
    }
    if (World_Level) {
        rt::Ref<rt::UiText> title = World_Level;
        rt::Tween t = tweens.value(&World_Level->gameObject(), [title] { return title ? title->color.a : 0.0f; },
                                   [title](float a) {
                                       if (title) title->color.a = a;
                                   },
                                   0.0f, 0.25f);
        co_await rt::waitUntil([t] { return !t.isActive(); });
    }
    endIntro();
}

void GameManager::endIntro() {
    gameIsPaused = false;
    if (fadeIn) fadeIn->setActive(false);
    if (!(worldNumber == 1 && levelNumber == 1)) {
        StartGame();
        return;
    }
    // The very first level opens the tutorial instead; closing it starts the play.
    activateBottomBtn(false);
    engine().store().setInt("FirstGamePlay", 1);
    if (!openTutorial(1)) {
        // No window to wait for: the level must not stay unstarted behind nothing.
        startAsked_ = true;
        tutorialClosed(0);
    }
}

// ---- play state

void GameManager::StartGame() {
    // A level that could not be loaded is not played, whoever asks.
    if (!missingPaths_.empty()) return;
    // The intro and the scene-flow controller both start the level; it starts once, and a level
    // already lost is not brought back by a late start.
    if (started_ || State == GameState::Dead) return;
    if (holdForTutorial_) {
        startAsked_ = true;
        return;
    }
    started_ = true;
    State = GameState::Playing;
    notifyListeners(engine(), &IListener::IPlay);
}

void GameManager::tutorialClosed(int tuto) {
    if (::Player* player = ::Player::Instance.get()) player->PausePlayer(false);
    // Straight to Playing, without a start notification (that belongs to the level's start); a
    // level lost meanwhile stays lost.
    if (State != GameState::Dead) State = GameState::Playing;
    activateBottomBtn(true);
    auto hide = [this](std::size_t i) {
        if (i < BottomBtn.size() && BottomBtn[i]) BottomBtn[i]->setActive(false);
    };
    // The first tutorials come before the moves their buttons belong to.
    if (tuto == 0) {
        hide(1);
        hide(2);
    } else if (tuto == 1 || tuto == 2) {
        hide(2);
    }
    gameIsPaused = false;
    if (!holdForTutorial_) return;
    holdForTutorial_ = false;
    if (startAsked_) StartGame();
}

void GameManager::GameFinish(int delay) {
    if (State == GameState::Finish) return;
    State = GameState::Finish;
    stopClock();
    notifyListeners(engine(), &IListener::ISuccess);
    invoke("FinishGame", static_cast<float>(delay));
}

void GameManager::FinishGame() {
    if (Player) Player->GameFinish();
    if (MenuController* menu = MenuController::Instance.get())
        menu->Gamefinish();
    else
        log().warning("GameManager.FinishGame: no MenuController in the scene; no scene follows the finished level");
    UnlockLevel();
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundGamefinish, 0.3f);
    // With no scene forced to follow, a finish (a boss beaten, a finish flag) ends as the level's
    // door does: the win sequence stores the progress by the win window's rules (the next level,
    // after a world's last level the next world) and opens the win window. Without it the
    // player would be left standing in a level that leads nowhere.
    const LevelMapType* map = LevelMapType::Instance.get();
    if (Player && !(map && map->forceLoadScene)) Player->setWin();
}

void GameManager::GameOver(bool forceGameOver) { startRoutine(GameOverCo(forceGameOver), "GameOverCo"); }

rt::Routine GameManager::GameOverCo(bool /*forceGameOver*/) {
    if (State == GameState::Dead) co_return;
    notifyListeners(engine(), &IListener::IGameOver);
    if (ControllerInput* controls = ControllerInput::Instance.get()) controls->StopMove();
    State = GameState::Dead;
    stopClock();
    if (SoundManager* sm = SoundManager::Instance) {
        SoundManager::PlaySfx(sm->soundGameover, 0.5f);
        sm->playMusic(false);
    }
    if (!canBeSave) showWindow("LoseWindow");
}

void GameManager::Continue() { startRoutine(ContinueCo(), "ContinueCo"); }

rt::Routine GameManager::ContinueCo() {
    notifyListeners(engine(), &IListener::IOnRespawn);
    if (MenuController* menu = MenuController::Instance.get()) menu->OpenSaveMe(false);
    if (Player) Player->RespawnAt(currentCheckpoint);
    co_await rt::waitSeconds(1.5f);
    State = GameState::Playing;
    clockStopped_ = false;
}

void GameManager::ResetLevel() {
    if (MenuController* menu = MenuController::Instance.get())
        menu->RestartGame();
    else
        log().warning("GameManager.ResetLevel: no MenuController in the scene to restart the level");
}

void GameManager::UnlockLevel() {
    if (GlobalValue::levelPlaying != GlobalValue::LevelHighest()) return;
    GlobalValue::SetLevelHighest(rt::limits::addClamped(GlobalValue::LevelHighest(), 1));
    log().info("Unlock new level");
}

void GameManager::AddBullet(int addbullet) {
    if (DefaultValue::Instance && DefaultValue::Instance->defaultBulletMax) {
        log().warning("NO LIMIT BULLET");
        return;
    }
    GlobalValue::SetBullets(rt::limits::addClamped(GlobalValue::Bullets(), addbullet));
}

void GameManager::updateUi(const std::string& ui) {
    if (ui != "Coins") return;
    ++coinsCount;
    if (coinsTxt) {
        rt::Ref<rt::GameObject> label = &coinsTxt->gameObject();
        rt::Tweens& tweens = rt::Tweens::of(engine());
        tweens.scale(label, label->transform().localScale() * 1.2f, 0.25f).onComplete([&tweens, label] {
            if (label) tweens.scale(label, rt::Vec3(1, 1, 1), 0.2f);
        });
        coinsTxt->text = "X" + std::to_string(coinsCount);
    }
    engine().store().setInt("Score", coinsCount);
}

void GameManager::setIsHasKey(bool value) {
    if (KeyUI* badge = KeyUI::Instance.get()) {
        if (value)
            badge->Get();
        else
            badge->Used();
    } else {
        // A scene without the badge still plays; its absence is said, so it is noticed.
        log().warning("GameManager.setIsHasKey: no KeyUI in the scene; the key icon does not show the key");
    }
    hasKey = value;
}

rt::GameObject* GameManager::showWindow(const std::string& window) {
    const std::string path = windowPath(window);
    if (path.empty()) return nullptr;
    rt::GameObject* canvas = engine().assets().loadResource(path);
    if (!canvas) {
        log().error("GameManager: no window canvas at resource path '" + path + "' for " + window);
        return nullptr;
    }
    return engine().instantiate(*canvas, std::nullopt, std::nullopt,
                                windowKeeper ? &windowKeeper->transform() : nullptr);
}

bool GameManager::openTutorial(int number) {
    rt::GameObject* window = showWindow("TutorialWindow");
    if (!window) {
        // showWindow has said why; this says what follows.
        log().warning("GameManager: tutorial " + std::to_string(number) + " is not shown; the level plays on");
        return false;
    }
    // The page is set on the copy just made, before its opening animation reads it.
    if (TutorialWindow* tutorial = window->getComponentInChildren<TutorialWindow>(true)) {
        tutorial->tutNumb = number;
        return true;
    }
    // Nothing could close it: it would cover the level for good.
    log().error("GameManager: the tutorial window '" + windowPath("TutorialWindow") +
                "' has no TutorialWindow component; tutorial " + std::to_string(number) +
                " is not shown and the level plays on");
    engine().destroy(window);
    return false;
}

void GameManager::ShowFloatingText(const std::string& text, rt::Vec3 positon, rt::Color color) {
    if (!FloatingText) return;
    rt::GameObject* copy = engine().instantiate(*FloatingText);
    if (!copy) return;
    if (menuManager) copy->transform().setParent(&menuManager->transform(), false);
    if (const rt::Camera* cam = rt::Camera::main(engine())) copy->transform().setPosition(cam->worldToScreenPoint(positon));
    // The floating text keeps itself over the world point; a template with a plain label
    // still shows the text and colour.
    if (::FloatingText* floating = copy->getComponentInChildren<::FloatingText>(true)) {
        floating->SetText(text, color, rt::Vec2(positon.x, positon.y));
    } else if (rt::UiText* label = copy->getComponentInChildren<rt::UiText>(true)) {
        label->text = text;
        label->color = color;
    }
    // The template is kept hidden in the scene; its copy is the one shown.
    copy->setActive(true);
}

void GameManager::stretchBg() {
    const rt::Camera* cam = rt::Camera::main(engine());
    if (!Bg || !cam) return;
    // A quad this far in front of a camera with that field of view fills its view.
    const float h = -((cam->nearClipPlane + 0.01f) * std::tan(cam->fieldOfView * 0.017453292f * 1.52f));
    Bg->transform().setLocalScale(rt::Vec3(h * cam->aspect(), h, 0));
}

void GameManager::activateBottomBtn(bool all) {
    for (const rt::Ref<rt::GameObject>& btn : BottomBtn)
        if (btn) btn->setActive(all);
}

void GameManager::setDead() {
    gameIsPaused = true;
    WaitExtantion::Wait(this, 2.0f, [this] {
        if (LevelPref) LevelPref->setActive(false);
        if (canvasese) canvasese->setActive(false);
        if (Bg) Bg->gameObject().setActive(false);
    });
}

// ---- developer shortcuts

void GameManager::update() { ShortKey(); }

void GameManager::ShortKey() {
    const rt::Input& in = engine().input();
    const bool ctrl = in.getKey(rt::Key::LeftControl);
    if (!ctrl) return;
    rt::Scenes& scenes = engine().scenes();
    if (in.getKeyDown(rt::Key::R)) scenes.load(scenes.activeIndex());
    // The rest wipe or bend the stored progress: for developers only.
    if (!engine().system<DeveloperMode>()) return;
    if (in.getKey(rt::Key::LeftShift) && in.getKeyDown(rt::Key::R)) {
        engine().store().deleteAll();
        scenes.load(0);
    }
    if (in.getKeyDown(rt::Key::L)) GlobalValue::SetSaveLives(rt::limits::addClamped(GlobalValue::SaveLives(), 999));
    if (in.getKeyDown(rt::Key::G)) GlobalValue::SetSavedCoins(rt::limits::addClamped(GlobalValue::SavedCoins(), 999999));
    if (in.getKeyDown(rt::Key::F)) FinishGame();
    if (in.getKeyDown(rt::Key::U)) {
        engine().store().setInt(GlobalValue::WorldReached, INT_MAX);
        for (int i = 1; i <= 99; ++i) engine().store().setInt(std::to_string(i), 10000);
        GlobalValue::SetLevelHighest(9999);
        if (scenes.list().size() > 1) scenes.loadAsync(scenes.list()[1].name);
        else log().warning("GameManager: the scene list has no build index 1 to load");
    }
}

void GameManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
    leave(this);
}

RT_REGISTER_COMPONENT(GameManager);
