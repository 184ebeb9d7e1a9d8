/*
 * Registers the function that assembles the menu scene: stand, translator, canvases, the Menu and
 * QualityMenu components on one object, the settings page and the HUD. The builders hand the
 * widgets they make to Menu by storing pointers in its fields, and Menu::Start later fills them
 * from the save. Button callbacks hold references to Menu and to the settings panel, so both must
 * live as long as the buttons.
 */
#include "shell/loader.h"
#include "shell/menu_scene.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/render/quality.h"
#include "platform/ui/builder.h"
#include "platform/ui/key_navigation.h"
#include "shell/auto_rotate.h"
#include "shell/button_clicks.h"
#include "shell/language_list.h"
#include "shell/menu.h"
#include "shell/menu_pictures.h"
#include "shell/menu_settings.h"
#include "shell/menu_stand.h"
#include "shell/music_canvas.h"
#include "shell/quality_menu.h"
#include "shell/save_notices.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"

namespace tt {

namespace {

using ui::Icon;

const ui::TextStyle kLogo{.size = 92, .bold = true, .align = TextAlign::MiddleLeft, .color = {1, 1, 1, 1},
                      .shadow = true, .wrap = false, .bestFit = false};

void BuildHud(Canvas& canvas, Menu& menu, GameObject& settingsPanel) {
    ui::MakeText(canvas, "TORQUE", ui::TopLeft({700, 100}, {70, 46}), kLogo, "LogoTop");
    ui::TextStyle town = kLogo;
    // The accent is read here, at build time, because kLogo is initialised before the program's
    // main function runs.
    town.color = ui::theme().accent;
    ui::MakeText(canvas, "TOWN", ui::TopLeft({700, 100}, {74, 136}), town, "LogoBottom");

    Image& purse = ui::MakePanel(canvas, ui::TopRight({460, 110}, {50, 50}), Color(0.07f, 0.08f, 0.11f, 0.85f), "Balance");
    ui::MakeImage(purse, ui::Left({72, 72}, 24), ui::IconPicture(Icon::Coin), ui::theme().warning, "Coin");
    // Left empty, since TranslateButtons writes the balance. The inset of 110 keeps the figure
    // clear of the coin, which ends at 24 + 72 = 96.
    menu.money = &ui::MakeText(purse, "", ui::Fill(110, 0, 24, 0),
                               {.size = 52, .bold = true, .align = TextAlign::MiddleRight, .color = {1, 1, 1, 1}},
                               "Money");

    Button& play = ui::MakeButton(canvas, "Play", ui::BottomRight({560, 160}, {60, 60}), ui::ButtonStyle::Primary,
                                  ui::IconPicture(Icon::Play), "Play");
    menu.playText = play.label;
    if (play.label) play.label->fontSize = 64;
    play.onClick.AddListener([&menu] { menu.Play(); });
    // Sits above Play, whose top edge is at 60 + 160 = 220, leaving a gap of 30.
    Button& shop = ui::MakeButton(canvas, "Shop", ui::BottomRight({560, 120}, {60, 250}), ui::ButtonStyle::Secondary,
                                  ui::IconPicture(Icon::Cart), "Shop");
    menu.shopText = shop.label;
    shop.onClick.AddListener([&menu] { menu.Garage(); });

    // The icon buttons along the bottom left, each with its word under it.
    constexpr float kRowInset = 100, kCaptionInset = 40;
    // The text box is 120 wider than its button and starts 60 further left, so both share a
    // centre: the language button at 264, 170 wide, gets a box from 204 to 494, centred on 349.
    // Long translations thus have room on both sides.
    auto caption = [&](float x, float width, const std::string& key, const std::string& name) -> Text& {
        Text& t = ui::MakeText(canvas, "", ui::BottomLeft({width + 120, 52}, {x - 60, kCaptionInset}),
                               {.size = 28, .bold = true, .color = {1, 1, 1, 0.92f}, .shadow = true, .wrap = false},
                               name);
        // Neighbouring caption boxes overlap, so they are kept from catching the pointer.
        t.raycastTarget = false;
        // Adding the text here is enough to have it translated: TranslateButtons walks this list
        // at the start and after each language change.
        menu.captions.push_back({&t, key});
        return t;
    };
    auto round = [&](Icon icon, float x, const std::string& name, const std::string& key) -> Button& {
        caption(x, 124, key, name + "Caption");
        return ui::MakeButton(canvas, "", ui::BottomLeft({124, 124}, {x, kRowInset}), ui::ButtonStyle::Round,
                              ui::IconPicture(icon), name);
    };
    Button& settings = round(Icon::Gear, 60, "SettingsButton", "settings");
    settings.onClick.AddListener([&settingsPanel] { settingsPanel.SetActive(true); });
    caption(264, 170, "language", "LanguageCaption");
    // Built directly rather than through `round`, as it is wider and shows a flag instead of an
    // icon.
    Button& flag = ui::MakeButton(canvas, "", ui::BottomLeft({170, 124}, {264, kRowInset}), ui::ButtonStyle::Secondary,
                                  nullptr, "LanguageButton");
    // No picture yet: Menu::Start sets it from languageSprites. The settings page copies its own
    // flag from this image.
    menu.languageImage = &ui::MakeImage(flag, ui::Fill(22), nullptr, {1, 1, 1, 1}, "Flag");
    menu.languageImage->preserveAspect = true;
    flag.onClick.AddListener([&menu] { menu.ChangeLanguage(); });
    round(Icon::Star, 514, "Instagram", "InstaButton").onClick.AddListener([&menu] { menu.OpenInsta(); });
    round(Icon::Video, 694, "YouTube", "YtButton").onClick.AddListener([&menu] { menu.OpenYt(); });
    round(Icon::Close, 874, "Quit", "quit").onClick.AddListener([&menu] { menu.Exit(); });
    // Keyboard and gamepad: Enter plays, the arrows walk the buttons; the
    // settings page navigates itself while it is open.
    auto& keys = canvas.gameObject().AddComponent<KeyNavigation>();
    keys.main = &play;
    keys.overlays = {&settingsPanel};
}

}  // namespace

// The builder runs later than this call, so it keeps its own copy of `cars`.
void RegisterMenuScene(MenuCars cars) {
    SceneRegistry::Register(Loader::NameOf(Loader::Scene::Menu), [cars](Scene& scene) {
        BuildMenuStand(scene);
        scene.CreateObject("Translator").AddComponent<Translator>();

        Canvas& canvas = ui::MakeCanvas(scene, "MenuCanvas");
        BuildMusicCanvas(scene);
        GameObject& controller = scene.CreateObject("MenuController");
        Menu& menu = controller.AddComponent<Menu>();
        menu.active = ui::theme().accent;
        menu.unactive = ui::theme().field;
        // Either function may be empty. Without templates the list stays empty and Menu::Start
        // shows no car.
        if (cars.templates) menu.cars = cars.templates();
        if (cars.prepareScene) cars.prepareScene(scene);
        // Drawn in the order of the language list, because Menu uses one index for both the
        // language and its sprite.
        for (const LanguageInfo& info : GameLanguages().infos) menu.languageSprites.push_back(menu_pictures::Flag(info.flag));

        // QualityMenu reads the Menu's colours when it awakes, after the build.
        QualityMenu& quality = controller.AddComponent<QualityMenu>();
        // Comes before BuildHud, which needs the panel for the gear button and for key navigation.
        GameObject& settings = BuildMenuSettings(scene, menu, quality);
        BuildHud(canvas, menu, settings);
        scene.CreateObject("SoundManager").AddComponent<SoundManager>();
        AddButtonClicks(canvas.gameObject());
        AddButtonClicks(settings);  // its own canvas
        // Built active, then hidden until the gear button shows it.
        settings.SetActive(false);
        BuildOpenNotice(canvas);
    });
}

}  // namespace tt
