/*
 * Builds the common part of a race scene in code. BuildRaceSceneBase creates the shared services
 * and the driving rig first, because the controls and the dashboard need the rig's registry, then
 * fills a RaceScreens with pointers through the helpers above it. The finished struct goes back by
 * value, while the objects it points to stay in the scene. BindRaceButtons is a separate last
 * step: it reads the buttons from the mode's own copy of the screens, so that copy must be in
 * place before it is called.
 */
#include "races/race_screens.h"

#include "ads/reward_ads.h"
#include "cars/load_colors.h"
#include "platform/ui/builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/driving_rig.h"
#include "platform/vehicle/dashboard_inputs.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle_registry.h"
#include "shell/button_clicks.h"
#include "shell/money.h"
#include "shell/music_canvas.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"
#include "shell/pause.h"

namespace tt {

namespace {
// Dark and 72 % opaque, so the road stays visible through the dashboard cluster and the balance
// plate that share it.
const Color kPlate = Color(0.05f, 0.06f, 0.09f, 0.72f);

// Makes a shadowed text that starts empty; the callers keep its address in RaceScreens or the
// display, and the words are set through that pointer later.
Text& Label(ui::Parent parent, const ui::Layout& layout, float size, bool bold = false, Color color = {0, 0, 0, 0},
            TextAlign align = TextAlign::MiddleCenter, const std::string& name = "Text") {
    return ui::MakeText(parent, "", layout, {.size = size, .bold = bold, .align = align, .color = color, .shadow = true},
                        name);
}

// Puts the inputs and the display on the canvas object itself, so switching off s.Dashboard takes
// the whole canvas with it, including the notice line that is added to it later.
void BuildDashboard(Canvas& canvas, RaceScreens& s, VehicleRegistry& registry, TypeCanvas type,
                    DashboardSceneSetup setup) {
    s.Dashboard = &canvas.gameObject();
    canvas.gameObject().AddComponent<DashboardInputs>().registry = &registry;
    auto& d = canvas.gameObject().AddComponent<Torvex_UIDashboardDisplay>();
    d.translate = Translator::Text;
    d.TypeOfCanvas = type;
    d.setup = setup;
    d.registry = &registry;
    s.display = &d;
    // Speed, gear and rpm in a cluster at the bottom centre, clear of the pedals.
    Image& cluster = ui::MakePanel(canvas, ui::Bottom({700, 210}, 24), kPlate, "Cluster");
    d.KMHLabel = &Label(cluster, ui::Left({230, 190}, 20), 64, true, {}, TextAlign::MiddleCenter, "KMHLabel");
    d.KMHLabel->lineSpacing = 0.8f;
    Image& gearPlate = ui::MakeImage(cluster, ui::Center({150, 150}, {0, 0}), ui::Circle(), Color(1, 1, 1, 0.1f));
    d.GearLabel = &Label(gearPlate, ui::Fill(), 96, true, {}, TextAlign::MiddleCenter, "GearLabel");
    d.RPMLabel = &Label(cluster, ui::TopRight({250, 70}, {20, 16}), 34, true, {}, TextAlign::MiddleRight, "RPMLabel");
    // The drag's own label says "RPM: "; elsewhere the unit stands under the number.
    if (type != TypeCanvas::Drag)
        Label(cluster, ui::TopRight({250, 30}, {20, 84}), 22, true, ui::theme().textDim, TextAlign::MiddleRight, "RPMUnit")
            .text = "RPM";
    d.rpmIndicator = &ui::MakeImage(cluster, ui::BottomRight({74, 74}, {150, 22}), ui::Circle(), {0.1f, 0.1f, 0.1f, 1},
                                    "rpmIndicator");
    d.rpmSymbol = &ui::MakeImage(cluster, ui::BottomRight({60, 60}, {70, 29}), ui::IconPicture(ui::Icon::Close),
                                 {1, 1, 1, 1}, "rpmSymbol");
    // The rows stack upwards from the bottom edge: the cluster ends at 24 + 210 = 234, this bar
    // runs from 240 to 254 and the lamps begin at 262. Changing one height means moving the rows
    // above it.
    Image& bar = ui::MakePanel(canvas, ui::Bottom({700, 14}, 240), Color(1, 1, 1, 0.12f), "RpmBar");
    d.rpmBar = &ui::MakeFillBar(bar, ui::Fill(), 0, ui::theme().accent);
    // Lamps above the cluster, each a labelled chip.
    GameObject& lamps = ui::MakeRect(canvas, ui::Bottom({700, 46}, 262), "Lamps");
    const char* names[5] = {"ABS", "ESP", "P", "TEMP", "FUEL"};
    // Paired with `names` by index, so both arrays must keep the same order. The addresses of the
    // display's own fields let one loop create a chip and store it, for example "TEMP" in
    // heatIndicator.
    Image** slots[5] = {&d.ABS, &d.ESP, &d.Park, &d.heatIndicator, &d.fuelIndicator};
    for (int i = 0; i < 5; ++i) {
        Image& chip = ui::MakePanel(lamps, ui::RowCell(i, 5, 10), {1, 1, 1, 1}, names[i]);
        *slots[i] = &chip;
        ui::MakeText(chip, names[i], ui::Fill(), {.size = 26, .bold = true, .color = {0.05f, 0.05f, 0.06f, 1}});
    }
    if (type == TypeCanvas::Drag) {
        GameObject& info = ui::MakeRect(canvas, ui::Top({900, 110}, 190), "InfoGearRow");
        // The left inset of 110 makes room for the symbol, which hangs outside the text at -104
        // and so starts 6 units into the row and ends at 102.
        d.InfoGear = &Label(info, ui::Fill(110, 0, 0, 0), 62, true, {}, TextAlign::MiddleLeft, "InfoGear");
        d.InfoGear->outline = true;
        d.InfoGearSymbol = &ui::MakeImage(*d.InfoGear, ui::Left({96, 96}, -104), ui::IconPicture(ui::Icon::Star));
    }
}

// Fills the menu with fixed rows. Measured from the top of the 860-unit panel, the record ends at
// 426, the mode's own lines take 430 to 580, and the fuel warning starts right there (860 - 190 -
// 90 = 580), so a taller row needs the others moved.
void BuildMenu(Canvas& canvas, RaceScreens& s, const char* titleKey) {
    Image& menu = ui::MakePanel(canvas, ui::Left({760, 860}, 70), ui::theme().panel, "MainCanvas");
    s.MainCanvas = &menu.gameObject();
    s.title = &Label(menu, ui::Top({680, 110}, 30), ui::theme().fontTitle, true, {}, TextAlign::MiddleLeft, "Title");
    s.titleKey = titleKey;
    s.infoText = &Label(menu, ui::Top({680, 60}, 140), 44, false, {}, TextAlign::MiddleLeft, "InfoText");
    // The cars standing on the start behind the panel, named.
    s.playerCarText = &Label(menu, ui::Top({680, 48}, 202), 34, true, {}, TextAlign::MiddleLeft, "PlayerCarText");
    s.rivalCarText = &Label(menu, ui::Top({680, 48}, 250), 34, true, {}, TextAlign::MiddleLeft, "RivalCarText");
    Image& record = ui::MakePanel(menu, ui::Top({680, 120}, 306), ui::theme().panelLight, "RecordPanel");
    s.RecordPanel = &record.gameObject();
    ui::MakeImage(record, ui::Left({70, 70}, 24), ui::IconPicture(ui::Icon::Trophy), ui::theme().warning);
    // Caption above, value below, told apart by their bottom and top insets. Both start at 110 to
    // clear the trophy, which ends at 24 + 70 = 94.
    s.RecordInfoText = &Label(record, ui::Fill(110, 60, 20, 8), 32, false, ui::theme().textDim, TextAlign::MiddleLeft);
    s.recordValueText = &Label(record, ui::Fill(110, 6, 20, 50), 52, true, {}, TextAlign::MiddleLeft, "RecordTimeText");
    Image& badge = ui::MakePanel(record, ui::Right({220, 56}, 20), ui::theme().warning, "NewRecord");
    s.NewRecord = &badge.gameObject();
    s.newRecordText = &ui::MakeText(badge, "", ui::Fill(), {.size = 28, .bold = true, .color = ui::theme().textOnAccent});
    s.menuExtra = &ui::MakeRect(menu, ui::Top({680, 150}, 430), "ModeLines");
    Image& warn = ui::MakePanel(menu, ui::Bottom({680, 90}, 190), Color(0.5f, 0.12f, 0.1f, 0.9f), "NeedFuelWarning");
    s.NeedFuelWarning = &warn.gameObject();
    ui::MakeImage(warn, ui::Left({60, 60}, 20), ui::IconPicture(ui::Icon::Fuel), ui::theme().warning);
    s.needFuelText = &Label(warn, ui::Fill(100, 0, 20, 0), 34, true, {}, TextAlign::MiddleLeft);
    s.GoButton = &ui::MakeButton(menu, "play", ui::Bottom({680, 130}, 40), ui::ButtonStyle::Primary,
                                 ui::IconPicture(ui::Icon::Play), "GoButton");
    // The button's own label, not a second text: writing to PlayText changes what the go button
    // says.
    s.PlayText = s.GoButton->label;
    s.exitButton = &ui::MakeButton(menu, "", ui::TopRight({110, 110}, {24, 24}), ui::ButtonStyle::Round,
                                   ui::IconPicture(ui::Icon::Back), "Exit");
}

void BuildResultsAndPrize(Canvas& canvas, RaceScreens& s) {
    Image& results = ui::MakePanel(canvas, ui::Right({900, 520}, 70), ui::theme().panel, "PanelResults");
    // The layout gives a size and a side inset but no height, so the vertical shift is added once
    // the panel has been placed.
    results.transform().localPosition.y += 150;
    s.PanelResults = &results.gameObject();
    s.ResultInfoText = &Label(results, ui::Top({820, 90}, 20), ui::theme().fontTitle, true);
    // Rows of 64 units, 70 apart, begin at 120, 190 and 260. The second ends at 254, just above
    // the chart room, whose top edge is at 520 - 14 - 250 = 256.
    for (int i = 0; i < 3; ++i)
        s.resultLines[i] = &Label(results, ui::Top({820, 64}, 120.0f + i * 70), 44, i == 0, {}, TextAlign::MiddleLeft,
                                  i == 0 ? "WinnerText" : i == 1 ? "FirstPlaceText" : "LastPlaceText");
    s.resultExtra = &ui::MakeRect(results, ui::Bottom(kResultExtraSize, 14), "ResultChart");

    // Left of the results, so both read at once.
    Image& prize = ui::MakePanel(canvas, ui::Center({760, 420}, {-440, -60}), ui::theme().panel, "PanelReward");
    s.PanelReward = &prize.gameObject();
    ui::MakeImage(prize, ui::Top({96, 96}, 26), ui::IconPicture(ui::Icon::Coin), ui::theme().warning);
    s.rewardInfo = &Label(prize, ui::Top({680, 60}, 124), 40, false, ui::theme().textDim);
    s.rewardTextFinal = &Label(prize, ui::Top({680, 100}, 180), 92, true, ui::theme().success, TextAlign::MiddleCenter,
                               "rewardTextFinal");
    // Two buttons of 330 with side insets of 40 take 740 of the panel's 760 units, which leaves a
    // gap of 20 between them.
    s.rewardButton = &ui::MakeButton(prize, "OK", ui::BottomLeft({330, 110}, {40, 30}), ui::ButtonStyle::Success,
                                     ui::IconPicture(ui::Icon::Check), "Reward");
    s.AdsDoubleRewardButton = &ui::MakeButton(prize, "x2", ui::BottomRight({330, 110}, {40, 30}), ui::ButtonStyle::Primary,
                                              ui::IconPicture(ui::Icon::Video), "AdsDoubleRewardButton");
}
}  // namespace

RaceSceneBase BuildRaceSceneBase(Scene& scene, const char* titleKey, TypeCanvas canvasType, DashboardSceneSetup setup) {
    RaceSceneBase b;
    EnsureRewardAds();  // a race started on its own still offers the double prize
    scene.CreateObject("Translator").AddComponent<Translator>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    // The player's car wears its stored paint here too, also in a race started on its own.
    LoadColors::AddToScene(scene);
    DrivingRig rig = BuildDrivingRig(scene, {.farClipM = 2500});
    b.registry = rig.registry;
    b.camera = rig.chase;

    // The car's buttons click like the menus' do; the pedals and gears are driving.
    AddButtonClicks(*BuildDrivingControls(scene, b.registry).buttonRow);
    // Keep this after BuildDrivingControls, which is handed the registry this canvas is read from.
    b.screens.TorvexCanvas = b.registry->mainCanvas;
    RaceScreens& s = b.screens;
    Canvas& dash = ui::MakeCanvas(scene, "Dashboard", 5);
    BuildDashboard(dash, s, *b.registry, canvasType, setup);
    // Between the horn on the left and the gear buttons on the right at 16:9;
    // a long line shrinks (then wraps) rather than running under them.
    s.notice = &Label(dash, ui::Top({1240, 100}, 290), 54, true, {}, TextAlign::MiddleCenter, "Notice");
    s.notice->bestFit = true;
    s.notice->minFontSize = 34;
    s.notice->outline = true;
    // Hidden until there is something to say. It sits on the dashboard canvas, so a notice still
    // running disappears when a mode switches the dashboard off.
    s.notice->gameObject().SetActive(false);

    Canvas& ui = ui::MakeCanvas(scene, "RaceCanvas", 20);
    Image& purse = ui::MakePanel(ui, ui::TopRight({420, 100}, {200, 62}), kPlate, "Balance");
    s.balance = &purse.gameObject();
    ui::MakeText(purse, "", ui::Fill(24, 0, 24, 0), {.size = 48, .bold = true}, "Money").gameObject().AddComponent<Money>();
    BuildMenu(ui, s, titleKey);
    BuildResultsAndPrize(ui, s);
    Canvas& counter = ui::MakeCanvas(scene, "CounterCanvas", 30);
    s.CounterCanvas = &counter.gameObject();
    s.counter = &Label(counter, ui::Center({800, 300}, {0, 160}), 220, true, {}, TextAlign::MiddleCenter, "counter");
    s.counter->outline = true;
    s.counter->outlineWidth = 6;
    BuildMusicCanvas(scene);
    // The race's menu and prize panel answer Escape themselves; while driving it pauses.
    Pause& pause = BuildPause(scene);
    // Needs the pointers set by BuildMenu and BuildResultsAndPrize, so the pause is set up after
    // both.
    pause.blockers = {s.MainCanvas, s.PanelReward};
    return b;
}

// Call it once per mode: listeners add up, so a second call would make one press run its action
// twice. They hold the mode by reference, so the mode has to live as long as its buttons can be
// pressed. Reward is virtual, so a mode's own override is the one that runs.
void BindRaceButtons(RaceMode& mode) {
    RaceScreens& s = mode.screens;
    s.GoButton->onClick.AddListener([&mode] { mode.Go(); });
    s.exitButton->onClick.AddListener([&mode] { mode.Exit(); });
    s.rewardButton->onClick.AddListener([&mode] { mode.Reward(); });
    s.AdsDoubleRewardButton->onClick.AddListener([&mode] { mode.AdsReward(); });
}

}  // namespace tt
