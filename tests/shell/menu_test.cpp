/*
 * Runs the main menu scene end to end on a real save folder and checks what reaches the widgets,
 * the store and the global vehicle, quality and screen settings. A test builds one or more GameRun
 * objects on the fixture's folder; a second one stands for a restart, and what it knows of the
 * first has to come through the stored keys. Vehicle settings, quality level and screen state
 * outlive a run, so the fixture resets the first two before a test and the tests that change the
 * screen put it back. The scene is registered once for the suite, before the first Start loads it
 * by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/load_colors.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/quality.h"
#include "platform/store/save_store.h"
#include "platform/ui/builder.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_settings.h"
#include "shell/language_list.h"
#include "shell/menu.h"
#include "shell/menu_scene.h"
#include "shell/menu_stand.h"
#include "cars/wheel_aux.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/screen_state.h"
#include "platform/ui/key_navigation.h"
#include "shell/quality_menu.h"
#include "shell/translator.h"

using namespace tt;
namespace fs = std::filesystem;

namespace {

// One "run of the program": a store on the shared folder, an engine with
// input and interface, and the menu scene.
struct GameRun {
    // The store is made current before the engine is built, so scene code that reads the current
    // store finds this run's folder. A failed open is reported with EXPECT because a fatal gtest
    // assertion cannot be used in a constructor.
    explicit GameRun(const fs::path& dir) {
        std::string error;
        store = SaveStore::Open(dir, &error);
        EXPECT_TRUE(store) << error;
        SaveStore::SetCurrent(store.get());
        engine = std::make_unique<Engine>();
        input = std::make_unique<InputSystem>(*engine);
        ui = std::make_unique<UiSystem>(*engine);
        physics = std::make_unique<PhysicsWorld>(*engine);
    }
    // Tears down in reverse order of construction: the three systems were built on a reference to
    // the engine and go before it. The store is freed only after this body, when the members are
    // destroyed, so the global pointer is cleared while it still points at a live object.
    ~GameRun() {
        physics.reset();
        ui.reset();
        input.reset();
        engine.reset();
        SaveStore::SetCurrent(nullptr);
    }
    // Values the menu should find at its start have to be in the store before this call. The
    // reference belongs to the loaded scene and ends with the run. The two frames count: the stand
    // test takes them as its frame 2.
    Menu& Start() {
        engine->LoadSceneNow("Menu");
        Step(2);
        return *engine->FindObjectOfType<Menu>();
    }
    // Time is simulated at a fixed 1/60 s, so 120 frames are two seconds however fast the machine
    // is. Step(0) runs nothing.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60);
    }
    // A finger tap on the middle of a widget, as a player would.
    void Tap(Component& widget) {
        // The place is worked out from the widget's current rectangle, so the widget has to be
        // laid out and on an open page. Touch down and touch up each get a frame of their own;
        // injected together, there would be no frame in which the finger is held.
        Vec2 at = RectOf(widget.gameObject()).worldRect().center();
        Input::InjectTouchDown(0, at);
        Step();
        Input::InjectTouchUp(0);
        Step();
    }
    std::unique_ptr<SaveStore> store;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<PhysicsWorld> physics;
};

class MenuTest : public ::testing::Test {
protected:
    // Runs once for the suite. The car templates have to be registered before the scene, whose
    // callback asks for one per catalogue entry, and the language tables are loaded before a menu
    // shows text from them.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;
        ASSERT_EQ(LoadGameLanguages(), "");
        // Cars are pushed in catalogue order, so a position in this list equals the car's id, the
        // number that "currentCar" holds.
        RegisterMenuScene({.templates =
                               [] {
                                   std::vector<TemplateRef> cars;
                                   for (int id = 0; id < static_cast<int>(Catalogue().size()); ++id)
                                       cars.push_back(DisplayCarTemplate(id));
                                   return cars;
                               },
                           .prepareScene = [](Scene& scene) { LoadColors::AddToScene(scene); }});
    }
    void SetUp() override {
        // Process id plus test name keep two tests, or two processes running the same test, out of
        // each other's saves. Within one test the path stays the same, which is what makes a
        // second GameRun a restart.
        dir = fs::temp_directory_path() / ("tt-menu-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run with the same process id may have left when it ended before TearDown.
        fs::remove_all(dir);
        // These settings are process-wide, so choices made by an earlier test would otherwise show
        // up as this test's defaults.
        VehicleSettings::Get().Reset();
        QualitySettings::SetQualityLevel(2);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// An empty folder is seeded with 10000, car 0 and ownership of it. The ids count from 0 while the
// starter's ownership key is "car1Buy", one number higher.
TEST_F(MenuTest, FirstStartSeedsTheSaveAndShowsTheStarter) {
    GameRun run(dir);
    Menu& menu = run.Start();
    SaveStore& s = *run.store;
    EXPECT_EQ(s.GetInt("Money"), 10000);
    // The fallback -1 separates a stored 0 from a missing key: had the start not written
    // "currentCar", this would read -1 and fail.
    EXPECT_EQ(s.GetInt("currentCar", -1), 0);
    EXPECT_EQ(s.GetInt("car1Buy"), 1);
    // The selected control is marked by colour alone. Button 0 lit goes with
    // ControlType::TouchScreen, checked at the end of this test; button 3 is the one that selects
    // Gyro.
    EXPECT_EQ(menu.controllers[0]->color, menu.active);
    EXPECT_EQ(menu.controllers[3]->color, menu.unactive);
    EXPECT_FLOAT_EQ(menu.sliderSensibility->value(), 4);
    EXPECT_TRUE(menu.UseAutomatic->isOn());
    EXPECT_TRUE(menu.TrafficOn->isOn());
    EXPECT_FALSE(menu.driftModeOn->isOn());
    EXPECT_EQ(menu.currentLanguage, 0);
    ASSERT_NE(menu.shownCar, nullptr);
    EXPECT_EQ(menu.shownCar->name, CatalogueCar(0).packParts.nameCar);
    EXPECT_EQ(menu.money->text, GameLanguages().texts[0].codemoney + "10000");
    EXPECT_EQ(VehicleSettings::Get().controlType, ControlType::TouchScreen);
}

// The shown car rests on the stand from its first frames on: every wheel
// touches the turntable's top, none hangs into it or drops onto it later.
TEST_F(MenuTest, TheShownCarRestsOnTheStandFromTheStart) {
    GameRun run(dir);
    Menu& menu = run.Start();
    ASSERT_NE(menu.shownCar, nullptr);
    auto* aux = menu.shownCar->GetComponent<WheelAux>();
    ASSERT_NE(aux, nullptr);
    for (int frame : {2, 40, 120}) {
        // Start has already run two frames, so the steps are the differences: 0 for frame 2, 38
        // more to reach 40, 80 more to reach 120.
        run.Step(frame == 2 ? 0 : frame == 40 ? 38 : 80);
        for (std::size_t i = 0; i < aux->WheelsCol.size(); ++i) {
            WheelCollider* c = aux->WheelsCol[i];
            // The collider's radius is in its own units and has to be multiplied by the world
            // scale before it is compared with world positions.
            float radius = c->radiusM * c->gameObject().transform().lossyScale().y;
            // WheelsCol and WheelsMesh are parallel lists, index i being the same wheel in both.
            // The mesh position is used because it is what the player sees; less the radius it
            // gives the lowest point. EXPECT_NEAR looks both ways, so a wheel sunk in by more than
            // 0.02 fails as well as one hovering.
            float bottom = aux->WheelsMesh[i]->transform().position().y - radius;
            EXPECT_NEAR(bottom, kStandHeightM, 0.02f) << "wheel " << i << " at frame " << frame;
        }
    }
}

TEST_F(MenuTest, StoredCarSeventeenIsDroppedAndTheStarterReseeded) {
    {
        GameRun run(dir);
        // Both values are written before Start, since the menu settles the current car while it
        // starts. The car falls back to id 0 and is marked owned, but the stored 55 stays:
        // reseeding the starter does not pay the first-start 10000 over an existing balance.
        run.store->SetInt("currentCar", 17);
        run.store->SetInt("Money", 55);
        Menu& menu = run.Start();
        EXPECT_EQ(run.store->GetInt("currentCar", -1), 0);
        EXPECT_EQ(run.store->GetInt("car1Buy"), 1);
        EXPECT_EQ(run.store->GetInt("Money"), 55);
        EXPECT_EQ(menu.shownCar->name, CatalogueCar(0).packParts.nameCar);
    }
}

TEST_F(MenuTest, TheStandShowsTheStoredCarInItsStoredPaint) {
    GameRun run(dir);
    run.store->SetInt("currentCar", 2);
    // Paint is stored per car under its catalogue name with "Mat" appended, not under its id.
    run.store->SetColor(CatalogueCar(2).packParts.nameCar + "Mat", Color(0.1f, 0.7f, 0.3f, 1));
    Menu& menu = run.Start();
    ASSERT_NE(menu.shownCar, nullptr);
    EXPECT_EQ(menu.shownCar->name, CatalogueCar(2).packParts.nameCar);
    // The colour is read from the catalogue's material rather than from the shown object, so the
    // start must have written the stored paint into that material.
    EXPECT_EQ(CatalogueCar(2).packParts.carMaterial->color, Color(0.1f, 0.7f, 0.3f, 1));
}

// A language index from a build with more languages, or written by hand.
TEST_F(MenuTest, AStoredLanguageOutsideTheListShowsTheFirstAndTheFirstPressMovesOn) {
    // One value lies past the last index and one below zero, so both ends of the range are
    // covered. The folder is emptied on each pass, after the previous run has closed its store at
    // the end of the loop body.
    for (int stored : {7, -2}) {
        SCOPED_TRACE(stored);
        fs::remove_all(dir);
        GameRun run(dir);
        run.store->SetInt("Language", stored);
        Menu& menu = run.Start();
        EXPECT_EQ(menu.languageImage->picture, menu.languageSprites[0]);
        // The press moves on from the language on show, index 0, and not from the stored number.
        // Counting on from that would give 8, which wraps to 2 with three languages, or -1; both
        // passes have to land on 1.
        menu.ChangeLanguage();
        EXPECT_EQ(menu.currentLanguage, 1);
        EXPECT_EQ(menu.languageImage->picture, menu.languageSprites[1]);
        EXPECT_EQ(menu.money->text, GameLanguages().texts[1].codemoney + "10000");
    }
}

TEST_F(MenuTest, LanguageCyclesAndTheBalanceTakesTheNewPrefix) {
    GameRun run(dir);
    Menu& menu = run.Start();
    const auto& texts = GameLanguages().texts;
    // Fatal, because the expected order 1, 2, 0 and the indexing below hold only for exactly three
    // languages.
    ASSERT_EQ(texts.size(), 3u);
    for (int expected : {1, 2, 0}) {
        menu.ChangeLanguage();
        EXPECT_EQ(menu.currentLanguage, expected);
        EXPECT_EQ(run.store->GetInt("Language", -1), expected);
        EXPECT_EQ(menu.money->text, texts[expected].codemoney + "10000");
        EXPECT_EQ(menu.trafficText->text, texts[expected].traffic);
        EXPECT_EQ(menu.languageImage->picture, menu.languageSprites[expected]);
        // The words under the icon buttons follow the language too.
        ASSERT_FALSE(menu.captions.empty());
        // The check for an empty list above keeps this loop from passing with nothing compared.
        // Find gives a pointer that may be null for an unknown key, hence the assertion before it
        // is dereferenced.
        for (const Menu::Caption& c : menu.captions) {
            const std::string* want = texts[expected].Find(c.key);
            ASSERT_NE(want, nullptr) << c.key;
            EXPECT_EQ(c.text->text, *want) << c.key;
        }
    }
}

TEST_F(MenuTest, ResolutionStepsComeFromTheNativeSize) {
    // The second argument divides both sides of the native size: 1920 / 4 = 480 and 1080 / 4 =
    // 270. A divisor of 1.5 gives 1280 X 720, and 1 the full size.
    EXPECT_EQ(QualityMenu::ResolutionLabel({1920, 1080}, 4), "480 X 270");
    EXPECT_EQ(QualityMenu::ResolutionLabel({1920, 1080}, 2), "960 X 540");
    EXPECT_EQ(QualityMenu::ResolutionLabel({1920, 1080}, 1.5f), "1280 X 720");
    EXPECT_EQ(QualityMenu::ResolutionLabel({1920, 1080}, 1), "1920 X 1080");
    GameRun run(dir);
    // Stored before Start, so the menu works from this size instead of recording the display's
    // own.
    run.store->SetVector2("ResDefault", {2400, 1080});
    run.Start();
    QualityMenu& q = *run.engine->FindObjectOfType<QualityMenu>();
    // Button 2 stands for the divisor 1.5: 2400 / 1.5 = 1600 and 1080 / 1.5 = 720. A missing label
    // yields an empty text and a plain mismatch instead of a crash.
    EXPECT_EQ(q.btns_resolucao[2]->label ? q.btns_resolucao[2]->label->text : "", "1600 X 720");
    // Full screen on that 2400 x 1080 screen, as on the phone.
    screen_state::SetWindowSize(2400, 1080);
    q.btn_Resolucao(0);
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 270);
    // The step's index is stored, not the pixels, so the same save fits another window or screen.
    EXPECT_EQ(run.store->GetInt("resolution"), 0);
    // In a 1280 x 720 window on it the same step keeps the window's shape
    // instead of stretching the wider screen's 600 x 270 over it.
    screen_state::SetWindowSize(1280, 720);
    // The height still comes from the native size, 1080 / 4 = 270, while the width follows the
    // window's shape: 270 * 1280 / 720 = 480.
    q.btn_Resolucao(0);
    EXPECT_EQ(Screen::width(), 480);
    EXPECT_EQ(Screen::height(), 270);
    // The screen state is global, so it is put back for the tests that follow.
    screen_state::Reset(1280, 720);
}

TEST_F(MenuTest, TheAutomaticScaleIsOnUntilAStepIsPickedAndItsChoiceHoldsNextStart) {
    // The choice in a row of buttons shows only in the colour of the Image on the button's own
    // object.
    auto plate = [](Button* b) { return b->gameObject().GetComponent<Image>()->color; };
    {
        // The first two runs sit in blocks of their own, so that each store is closed before the
        // next run opens the same folder.
        GameRun run(dir);
        run.Start();
        QualityMenu& q = *run.engine->FindObjectOfType<QualityMenu>();
        EXPECT_TRUE(Screen::autoResolution()) << "a fresh store starts on the automatic scale";
        EXPECT_FALSE(run.store->HasKey("resolutionAuto")) << "the start writes no choice of its own";
        // The start writes a step number even while the automatic scale is on, so this key alone
        // does not prove a choice; "resolutionAuto" carries that.
        EXPECT_EQ(run.store->GetInt("resolution"), 2);
        ASSERT_NE(q.btn_autoResolution, nullptr);
        EXPECT_EQ(plate(q.btn_autoResolution), q.active);
        EXPECT_EQ(plate(q.btns_resolucao[2]), q.unactive);
        // Picking a step does three things at once: it turns the automatic scale off, stores that
        // as 0, and moves the highlight from the automatic button to the step.
        q.btn_Resolucao(3);
        EXPECT_FALSE(Screen::autoResolution());
        EXPECT_EQ(run.store->GetInt("resolutionAuto", -1), 0);
        EXPECT_EQ(plate(q.btns_resolucao[3]), q.active);
        EXPECT_EQ(plate(q.btn_autoResolution), q.unactive);
    }
    {
        GameRun run(dir);
        run.Start();
        QualityMenu& q = *run.engine->FindObjectOfType<QualityMenu>();
        EXPECT_FALSE(Screen::autoResolution()) << "the picked step holds";
        // Both keys survive the restart, the step and the refusal of the automatic scale. Pressing
        // the automatic button then stores an explicit 1, which the third run reads back.
        EXPECT_EQ(run.store->GetInt("resolution"), 3);
        q.btn_AutoResolution();
        EXPECT_TRUE(Screen::autoResolution());
        EXPECT_EQ(run.store->GetInt("resolutionAuto", -1), 1);
    }
    GameRun run(dir);
    run.Start();
    EXPECT_TRUE(Screen::autoResolution());
    screen_state::Reset(1280, 720);
}

// Saves from before the automatic scale hold "resolution" only: the default
// step was stored at every start, any other was the player's own pick.
TEST_F(MenuTest, ASaveFromBeforeTheAutomaticScaleKeepsAPickedStep) {
    const std::pair<int, bool> cases[] = {{2, true}, {0, false}, {3, false}};
    for (auto [step, automatic] : cases) {
        // Without a fresh folder the keys written in one case would still be there in the next.
        fs::remove_all(dir);
        fs::create_directories(dir);
        GameRun run(dir);
        run.store->SetInt("resolution", step);
        run.Start();
        EXPECT_EQ(Screen::autoResolution(), automatic) << "stored step " << step;
        // The start draws its conclusion from the step alone and does not write it back, so the
        // save is still recognised as an old one next time.
        EXPECT_FALSE(run.store->HasKey("resolutionAuto"));
    }
    screen_state::Reset(1280, 720);
}

TEST_F(MenuTest, TheFirstStartRecordsTheDisplaysNativeSizeNotTheWindows) {
    screen_state::Reset(1280, 720);
    // Window and display differ on purpose. Had the start recorded the window, button 2 would read
    // 853 X 480 instead of 1280 X 720.
    screen_state::SetNativeSize(1920, 1080);
    {
        GameRun run(dir);
        run.Start();
        EXPECT_EQ(run.store->GetVector2("ResDefault", {0, 0}), Vec2(1920, 1080));
        QualityMenu& q = *run.engine->FindObjectOfType<QualityMenu>();
        EXPECT_EQ(q.btns_resolucao[2]->label->text, "1280 X 720");  // native ÷ 1.5: the window's own size
        EXPECT_EQ(Screen::width(), 1280);
    }
    screen_state::Reset(1280, 720);
}

TEST_F(MenuTest, QualityLevelDecidesTheMirrorsAndOnlyStoredRowsOverrideIt) {
    {
        GameRun run(dir);
        run.Start();
        QualityMenu& q = *run.engine->FindObjectOfType<QualityMenu>();
        // A level brings its own mirrors setting along: level 1 stores 0 and clears the toggle,
        // level 3 stores 1 and sets it.
        q.btn_Quality(1);
        EXPECT_EQ(run.store->GetInt("mirror", -1), 0);
        EXPECT_FALSE(q.mirrorTg->isOn());
        q.btn_Quality(3);
        EXPECT_EQ(run.store->GetInt("mirror", -1), 1);
        EXPECT_TRUE(q.mirrorTg->isOn());
    }
    // The level presses above stored rows, which would count as overrides below, so the second
    // half starts from an empty folder.
    fs::remove_all(dir);
    {
        GameRun run(dir);
        run.store->SetInt("antialiasing", 3);  // the player only touched this row
        run.Start();
        // The row holds a step and not a sample count: stored 3 comes out as 8. Anisotropic
        // filtering has no row of its own and keeps the value of level 2.
        EXPECT_EQ(QualitySettings::antiAliasing(), 8);
        EXPECT_EQ(QualitySettings::anisotropicFiltering(), QualitySettings::levels()[2].anisotropicFiltering);
        // A start that wrote this row would turn the level's default into an override, and later
        // level changes would no longer reach it.
        EXPECT_FALSE(run.store->HasKey("anisotropic"));
        EXPECT_EQ(run.store->GetVector2("ResDefault", {0, 0}),
                  Vec2(Screen::currentResolution().width, Screen::currentResolution().height));
    }
}

// Each of the menu's own buttons and the settings page's answers with a click.
TEST_F(MenuTest, TheMenusButtonsClick) {
    GameRun run(dir);
    // Declared after the run, so it is destroyed first, while the engine it refers to still
    // exists.
    AudioSystem audio(*run.engine);
    run.Start();
    for (const char* name : {"LanguageButton", "SettingsButton", "Play"}) {
        SCOPED_TRACE(name);
        // With the log emptied on each pass, a size of exactly 1 catches a silent button as well
        // as one that clicks twice.
        audio.ClearPlayLog();
        GameObject* o = run.engine->Find(name);
        ASSERT_NE(o, nullptr);
        // Press acts on the button directly, without a touch position, so "Play" answers although
        // the pass before has opened the settings page.
        o->GetComponent<Button>()->Press();
        ASSERT_EQ(audio.playLog().size(), 1u);
        EXPECT_EQ(audio.playLog()[0].clip, "Click");
        EXPECT_TRUE(audio.playLog()[0].oneShot);
    }
}

TEST_F(MenuTest, TheKeyboardOpensAndClosesTheSettingsAndEnterPlays) {
    GameRun run(dir);
    run.Start();
    auto key = [&](Key k) {
        Input::InjectKey(k, true);
        run.Step();
        Input::InjectKey(k, false);
        run.Step();
    };
    auto* nav = run.engine->Find("MenuCanvas")->GetComponent<KeyNavigation>();
    ASSERT_NE(nav, nullptr);
    Button* settingsButton = run.engine->Find("SettingsButton")->GetComponent<Button>();
    // Twelve presses are the limit, so a button the focus does not reach ends in the failed
    // assertion below and not in an endless loop.
    for (int i = 0; i < 12 && nav->focused() != settingsButton; ++i) key(Key::Tab);
    ASSERT_EQ(nav->focused(), settingsButton);
    key(Key::Enter);
    GameObject* settings = run.engine->Find("Settings");
    ASSERT_NE(settings, nullptr);
    key(Key::Tab);  // the open page takes the keys
    // Had the menu behind the page still taken the key, Tab would have moved its focus off this
    // button.
    EXPECT_EQ(nav->focused(), settingsButton);
    key(Key::Escape);
    // The pointer fetched while the page was open is used here, because Find returns null for the
    // closed page, as the restart test relies on.
    EXPECT_FALSE(settings->activeInHierarchy());
    // With nothing focused Enter presses play.
    int plays = 0;
    run.engine->Find("Play")->GetComponent<Button>()->onClick.AddListener([&plays] { ++plays; });
    // The settings button still has the focus from before, and Enter would press that one again.
    nav->Focus(nullptr);
    key(Key::Enter);
    EXPECT_EQ(plays, 1);
}

TEST_F(MenuTest, ChoicesMadeByThePlayerHoldAfterARestart) {
    {
        GameRun run(dir);
        Menu& menu = run.Start();
        GameObject* settings = run.engine->Find("Settings");
        ASSERT_EQ(settings, nullptr);  // closed at start
        run.Tap(*run.engine->Find("SettingsButton")->GetComponent<Button>());
        ASSERT_NE(run.engine->Find("Settings"), nullptr);
        run.Tap(*menu.TrafficOn);     // general page: traffic off
        run.Tap(*menu.driftModeOn);   // drift handling on
        run.Tap(*menu.UseAutomatic);  // manual gearbox
        run.Tap(*run.engine->Find("Language")->GetComponent<Button>());
        EXPECT_EQ(run.store->GetInt("Language"), 1);
        // A tap goes by screen position, so the tab holding the control buttons and the slider has
        // to be opened before they can be hit.
        run.Tap(*run.engine->Find("Tab1")->GetComponent<Button>());
        run.Tap(*menu.controllers[3]);  // tilt
        EXPECT_EQ(run.store->GetInt("Control"), 3);
        EXPECT_EQ(VehicleSettings::Get().controlType, ControlType::Gyro);
        // Drag the sensitivity handle to the right end.
        Rect bar = RectOf(menu.sliderSensibility->gameObject()).worldRect();
        Input::InjectTouchDown(0, bar.At({0.5f, 0.5f}));
        run.Step();
        // 1.2 is a fifth of the bar's width past its right end, so the value has to stop at the
        // maximum of 10 instead of following the finger.
        Input::InjectTouchMove(0, bar.At({1.2f, 0.5f}));
        run.Step();
        Input::InjectTouchUp(0);
        run.Step();
        EXPECT_FLOAT_EQ(menu.sliderSensibility->value(), 10);
        run.Tap(*run.engine->Find("Tab2")->GetComponent<Button>());
        QualityMenu& q = *run.engine->FindObjectOfType<QualityMenu>();
        run.Tap(*q.btns_shadow[1]);
        run.Tap(*q.btns_anisotropic[0]);
        run.Tap(*run.engine->Find("Close")->GetComponent<Button>());
        EXPECT_EQ(run.engine->Find("Settings"), nullptr);
    }
    // Both globals are moved away from the player's choices, so whatever the second run shows has
    // to come from the store. Level 0 here against level 2 expected below proves that the start
    // sets the level itself.
    VehicleSettings::Get().Reset();
    QualitySettings::SetQualityLevel(0);
    {
        GameRun run(dir);
        Menu& menu = run.Start();
        EXPECT_FALSE(menu.TrafficOn->isOn());
        EXPECT_TRUE(menu.driftModeOn->isOn());
        EXPECT_FALSE(menu.UseAutomatic->isOn());
        EXPECT_FALSE(VehicleSettings::Get().useAutomaticGear);
        EXPECT_EQ(VehicleSettings::Get().controlType, ControlType::Gyro);
        EXPECT_EQ(menu.controllers[3]->color, menu.active);
        EXPECT_FLOAT_EQ(VehicleSettings::Get().buttonSensitivity, 10);
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
        EXPECT_EQ(QualitySettings::anisotropicFiltering(), AnisotropicFiltering::Disable);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
        EXPECT_EQ(menu.currentLanguage, 1);
        EXPECT_EQ(Translator::instance->codeMoney, GameLanguages().texts[1].codemoney);
        EXPECT_EQ(menu.trafficText->text, GameLanguages().texts[1].traffic);
    }
}

}  // namespace
