/*
 * Builds the settings overlay: three tabbed pages, all made up front, of which showPage keeps one
 * active. Each page builder makes its widgets, stores pointers to them in Menu or QualityMenu, and
 * connects them to those classes' handlers, so no setting is held here. Most texts start empty and
 * are filled by Menu::TranslateButtons, through a named field or the caption list. The callbacks
 * hold Menu and QualityMenu by reference, so both must outlive the widgets.
 */
#include "shell/menu_settings.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/log.h"
#include "platform/device/save_transfer.h"
#include "platform/render/quality.h"
#include "platform/store/save_store.h"
#include "platform/ui/builder.h"
#include "platform/ui/key_navigation.h"
#include "shell/driving_settings.h"
#include "shell/menu.h"
#include "shell/menu_pictures.h"
#include "shell/quality_menu.h"

namespace tt {

namespace {

using ui::Icon;

// The pitch from row to row; the row itself is 12 shorter, which makes the gap.
constexpr float kRowHeight = 98;
// Shared by the option rows and the sensitivity slider, so that their controls line up.
constexpr float kCaptionWidth = 360;

// A function rather than a constant, so the theme is read when a page is built.
ui::TextStyle Caption() {
    return {.size = 36, .bold = true, .align = TextAlign::MiddleLeft, .color = ui::theme().textDim};
}

// The panel's flag shows what the menu's own flag (on the HUD) shows.
class FlagFollower : public Component {
public:
    // The menu is kept rather than its image, because BuildHud sets languageImage only after this
    // page has been built.
    Menu* menu = nullptr;
    Image* target = nullptr;
    // Copying every frame means Menu need not know of the second flag: whichever button changes
    // the language, both show it. The null tests cover the time before the HUD exists.
    void LateUpdate() override {
        if (menu && menu->languageImage && target) target->picture = menu->languageImage->picture;
    }
};

Text& PageTitle(GameObject& page) {
    return ui::MakeText(page, "", ui::TopStrip(80), {.size = 54, .bold = true, .align = TextAlign::MiddleLeft}, "Title");
}

// A full-width band `top` units below the parent's top edge.
ui::Layout Band(float top, float height) { return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, height}}; }

// A caption on the left of row `row` and an area for its controls on the right.
GameObject& Row(GameObject& page, int row, Text*& caption) {
    // The first 100 units hold the 80-high title and a gap. Row 2 starts at 100 + 2 * 98 = 296 and
    // is 86 high.
    float top = 100 + row * kRowHeight;
    GameObject& r = ui::MakeRect(page, Band(top, kRowHeight - 12), "Row" + std::to_string(row));
    // The caller's pointer is taken by reference, so a Menu field can be passed in and is set
    // here, ready for translation.
    caption = &ui::MakeText(r, "", ui::LeftStrip(kCaptionWidth), Caption(), "Caption");
    return ui::MakeRect(r, ui::Fill(kCaptionWidth, 0, 0, 0), "Options");
}

// `cells` > count leaves room after the buttons for others of the row.
std::vector<Button*> OptionButtons(GameObject& area, int count, const std::function<std::string(int)>& label,
                                   const std::function<PictureRef(int)>& icon, const std::function<void(int)>& onPick,
                                   int cells = 0) {
    std::vector<Button*> out;
    for (int i = 0; i < count; ++i) {
        // An empty label or icon function is allowed and gives a button without one. Taking the
        // larger of the two counts means `cells` can only make the buttons narrower: 4 buttons
        // with 5 cells each take a fifth of the row.
        Button& b = ui::MakeButton(area, label ? label(i) : "", ui::RowCell(i, std::max(cells, count), 16),
                                   ui::ButtonStyle::Secondary, icon ? icon(i) : nullptr, "Option" + std::to_string(i));
        // Both captures are copies, since the click comes long after this loop and its arguments
        // are gone.
        b.onClick.AddListener([onPick, i] { onPick(i); });
        out.push_back(&b);
    }
    return out;
}

// Where there is no save tool beside the game (the browser): the save file
// out as a download, and one picked from the device in.
void BuildSaveTransfer(GameObject& area, Menu& menu) {
    // Labelled here so the builder makes their texts; the translation replaces them.
    Button& out = ui::MakeButton(area, "Export", ui::Left({300, kRowHeight - 12}), ui::ButtonStyle::Secondary, nullptr,
                                 "ExportSave");
    menu.exportSaveText = out.label;
    out.onClick.AddListener([] {
        SaveStore& store = SaveStore::Current();
        // The download is one file: the log goes into it first.
        store.CheckpointAndWait();
        std::string error;
        if (!SaveTransfer::Export(store.path(), "torquetown-save.db", &error)) Log::Error("save export: " + error);
    });
    // Starts 30 units after the 300-wide export button.
    Button& in = ui::MakeButton(area, "Import", ui::Left({300, kRowHeight - 12}, 330), ui::ButtonStyle::Secondary,
                                nullptr, "ImportSave");
    menu.importSaveText = in.label;
    // Import gets the folder that holds the save, not the path of the save file itself.
    in.onClick.AddListener([] { SaveTransfer::Import(SaveStore::Current().path().parent_path()); });
}

// The resolution steps, then the automatic scale in the fifth cell.
void BuildResolution(GameObject& page, Menu& menu, QualityMenu& q) {
    GameObject& area = Row(page, 1, menu.resolution);
    // Four buttons laid out in five cells; the free one, index 4, goes to the automatic scale
    // below. That call must use the same cell count and gap of 16 to line up.
    q.btns_resolucao = OptionButtons(area, 4, [](int) { return std::string("0 X 0"); }, nullptr,
                                     [&q](int i) { q.btn_Resolucao(i); }, 5);
    q.btn_autoResolution = &ui::MakeButton(area, "Auto", ui::RowCell(4, 5, 16), ui::ButtonStyle::Secondary, nullptr, "Auto");
    q.btn_autoResolution->onClick.AddListener([&q] { q.btn_AutoResolution(); });
    if (q.btn_autoResolution->label) menu.captions.push_back({q.btn_autoResolution->label, "resolutionAuto"});
}

// Each step says what it does here: off, the edge filter or multisampling.
void BuildAntialiasing(GameObject& page, Menu& menu, QualityMenu& q) {
    GameObject& area = Row(page, 3, menu.antialiasing);
    q.btns_antialiasing = OptionButtons(area, 4, [&q](int i) { return q.AntialiasingLabel(i); },
                                        [](int i) { return i == 0 ? ui::IconPicture(Icon::Close) : PictureRef(); },
                                        [&q](int i) { q.btn_Antialiasing(i); });
    // A second, smaller text under each step's label. Its key is fixed while building, and the
    // caption list then has it translated along with the rest. The loop count must match the four
    // buttons made above.
    for (int i = 0; i < 4; ++i) {
        Text& kind = ui::MakeText(*q.btns_antialiasing[i], "", ui::BottomStrip(26, 2),
                                  {.size = 20, .color = ui::theme().text}, "Kind");
        menu.captions.push_back({&kind, q.AntialiasingKindKey(i)});
    }
}

void BuildGeneral(GameObject& page, Menu& menu) {
    menu.generalTextAux = &PageTitle(page);
    Text* caption = nullptr;
    GameObject& lang = Row(page, 0, caption);
    menu.language = caption;
    Button& flag = ui::MakeButton(lang, "", ui::Left({200, kRowHeight - 12}), ui::ButtonStyle::Secondary, nullptr, "Language");
    Image& shown = ui::MakeImage(flag, ui::Fill(16), nullptr, {1, 1, 1, 1}, "Flag");
    shown.preserveAspect = true;
    auto& follow = flag.gameObject().AddComponent<FlagFollower>();
    follow.menu = &menu;
    follow.target = &shown;
    // The same handler as the HUD's flag button, so both step one shared index.
    flag.onClick.AddListener([&menu] { menu.ChangeLanguage(); });

    // Menu's fields are still null here, so the table holds their addresses; the loop makes the
    // row and the toggle and writes the pointers through them.
    const std::array<std::pair<Toggle**, Text**>, 3> toggles = {{{&menu.UseAutomatic, &menu.automaticText},
                                                                 {&menu.TrafficOn, &menu.trafficText},
                                                                 {&menu.driftModeOn, &menu.driftModeText}}};
    for (int i = 0; i < 3; ++i) {
        GameObject& area = Row(page, i + 1, *toggles[i].second);
        *toggles[i].first = &ui::MakeToggle(area, "", ui::Left({150, 72}), false, "Toggle");
    }
    // Connected after the loop, which has just set these pointers. The bool is ignored because
    // Menu's handlers read the toggle themselves. The toggles are made off; Menu::Start sets the
    // stored states.
    menu.UseAutomatic->onValueChanged.AddListener([&menu](bool) { menu.UseAutomaticGearbox(); });
    menu.TrafficOn->onValueChanged.AddListener([&menu](bool) { menu.EnableTraffic(); });
    menu.driftModeOn->onValueChanged.AddListener([&menu](bool) { menu.EnableDriftMode(); });
    // Where transfer is unavailable the row is not made at all, and its three labels stay null,
    // which SetText accepts.
    if (SaveTransfer::Available()) BuildSaveTransfer(Row(page, 4, menu.savedGameText), menu);
}

void BuildControls(GameObject& page, Menu& menu) {
    menu.controlsTextAux = &PageTitle(page);
    GameObject& tiles = ui::MakeRect(page, Band(110, 300), "Schemes");
    // One index serves as the picture's scheme, the ID passed to SelectControl and the place in
    // `controllers`, so the tiles must be added in this order.
    for (int i = 0; i < 4; ++i) {
        Button& b = ui::MakeButton(tiles, "", ui::RowCell(i, 4, 28), ui::ButtonStyle::Secondary, nullptr,
                                   "Scheme" + std::to_string(i));
        ui::MakeImage(b, ui::Fill(40), menu_pictures::ControlScheme(i), {1, 1, 1, 1}, "Picture").preserveAspect = true;
        b.onClick.AddListener([&menu, i] { menu.SelectControl(i); });
        // This is the button's own plate, not the white picture on top of it, so SelectControl
        // recolours the background.
        menu.controllers.push_back(b.gameObject().GetComponent<Image>());
    }
    GameObject& row = ui::MakeRect(page, Band(460, 110), "Sensitivity");
    menu.sensibilityText = &ui::MakeText(row, "", ui::LeftStrip(kCaptionWidth), Caption(), "Caption");
    // The limits are those Menu::Start passes when it reads the stored value. The initial 4 agrees
    // with its fallback and with the "4.0" shown beside the slider.
    menu.sliderSensibility = &ui::MakeSlider(row, ui::Fill(kCaptionWidth, 20, 160, 20), kSensitivityRange.lo,
                                             kSensitivityRange.hi, 4, false, "Slider");
    Text& value = ui::MakeText(row, "4.0", ui::RightStrip(130), {.size = 40, .bold = true}, "Value");
    // Only the shown figure is rounded: 3.26 appears as 3.3, while ChangeSensibility reads the
    // slider again and saves the full value.
    menu.sliderSensibility->onValueChanged.AddListener([&menu, &value](float v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        value.text = buf;
        menu.ChangeSensibility();
    });
}

void BuildGraphics(GameObject& page, Menu& menu, QualityMenu& q) {
    menu.graphicsTextAux = &PageTitle(page);
    int levels = QualitySettings::levelCount();
    q.btns_quality = OptionButtons(Row(page, 0, menu.quality), levels, nullptr,
                                   [levels](int i) { return menu_pictures::Bars(i + 1, levels); },
                                   [&q](int i) { q.btn_Quality(i); });
    BuildResolution(page, menu, q);
    // For settings whose step 0 means off. With three steps: a cross, then one of two bars, then
    // two of two. The inner function copies `count`, as it outlives the call that made it.
    auto offOrBars = [](int count) {
        return [count](int i) { return i == 0 ? ui::IconPicture(Icon::Close) : menu_pictures::Bars(i, count - 1); };
    };
    q.btns_shadow = OptionButtons(Row(page, 2, menu.shadow), 3, nullptr, offOrBars(3), [&q](int i) { q.btn_Sombra(i); });
    BuildAntialiasing(page, menu, q);
    q.btns_anisotropic = OptionButtons(Row(page, 4, menu.texture), 3, nullptr, offOrBars(3),
                                       [&q](int i) { q.btn_AntrostopicFilter(i); });
    GameObject& mirrors = Row(page, 5, menu.mirrorText);
    q.mirrorTg = &ui::MakeToggle(mirrors, "", ui::Left({150, 72}), true, "Mirror");
    // Unlike Menu's toggles, the new state is handed straight to the handler.
    q.mirrorTg->onValueChanged.AddListener([&q](bool on) { q.btn_Mirror(on); });
}

}  // namespace

// Returns the overlay's object, not the canvas: the caller hides it after building, the HUD shows
// it, and the close button below hides it again.
GameObject& BuildMenuSettings(Scene& scene, Menu& menu, QualityMenu& quality) {
    // Its own canvas, over the menu and the music panel, taking touches first.
    Canvas& canvas = ui::MakeCanvas(scene, "SettingsCanvas", 30);
    Image& overlay = ui::MakeImage(canvas, ui::Fill(), nullptr, ui::theme().overlay, "Settings");
    Image& panel = ui::MakePanel(overlay, ui::Center({1580, 930}), {0, 0, 0, 0}, "Panel");

    std::array<GameObject*, 3> pages{};
    std::array<Button*, 3> tabs{};
    std::array<Text*, 3> tabLabels{};
    // Addresses of Menu's fields, so the loop can set each one to the tab label it makes.
    std::array<Text**, 3> tabTexts = {&menu.generalText, &menu.controlsText, &menu.graphicsText};
    GameObject& tabRow = ui::MakeRect(panel, Band(30, 110), "Tabs");
    // The body is 930 - 40 - 160 = 730 high. The graphics page's sixth row ends at 100 + 5 * 98 +
    // 86 = 676, so there is no room for a seventh.
    GameObject& body = ui::MakeRect(panel, ui::Fill(50, 40, 50, 160), "Pages");
    for (int i = 0; i < 3; ++i) {
        pages[i] = &ui::MakeRect(body, ui::Fill(), "Page" + std::to_string(i));
        // Tabs are 380 wide and 400 apart, starting at 50, 450 and 850; the last ends at 1230,
        // clear of the close button in the corner.
        tabs[i] = &ui::MakeButton(tabRow, "", ui::Layout{{0, 0}, {0, 1}, {0, 0.5f}, {50.0f + i * 400, 0}, {380, 0}},
                                  ui::ButtonStyle::Secondary, nullptr, "Tab" + std::to_string(i));
        tabLabels[i] = &ui::MakeText(*tabs[i], "", ui::Fill(10), {.size = 40, .bold = true}, "Label");
        *tabTexts[i] = tabLabels[i];
    }
    // The arrays are captured by value, because the tab clicks come after this function has
    // returned. The copies hold pointers, so they still reach the real pages and tabs.
    auto showPage = [pages, tabs, tabLabels](int shown) {
        for (int i = 0; i < 3; ++i) {
            pages[i]->SetActive(i == shown);
            if (Image* plate = tabs[i]->gameObject().GetComponent<Image>())
                plate->color = i == shown ? ui::theme().accent : ui::theme().field;
            tabLabels[i]->color = i == shown ? ui::theme().textOnAccent : ui::theme().text;
        }
    };
    for (int i = 0; i < 3; ++i) tabs[i]->onClick.AddListener([showPage, i] { showPage(i); });

    BuildGeneral(*pages[0], menu);
    BuildControls(*pages[1], menu);
    BuildGraphics(*pages[2], menu, quality);
    // All pages fill the same area, so one has to be chosen before the overlay is first seen.
    showPage(0);

    Button& close = ui::MakeButton(panel, "", ui::TopRight({110, 110}, {30, 30}), ui::ButtonStyle::Round,
                                   ui::IconPicture(Icon::Close), "Close");
    GameObject* root = &overlay.gameObject();
    // Only hides the overlay; nothing is rebuilt, so opening it again shows the tab that was last
    // chosen.
    close.onClick.AddListener([root] { root->SetActive(false); });
    // Escape or gamepad B closes the page; the arrows walk its tabs and rows.
    root->AddComponent<KeyNavigation>().backs = {&close};
    return *root;
}

}  // namespace tt
