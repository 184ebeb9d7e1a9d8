/*
 * Assembles the tuning workshop in code: the set, the camera, the canvas with its menu and pages,
 * and the Garage controller that links them. The helpers build the menu, performance and paint
 * pages, store widget pointers in the components and register the pages with the garage by type
 * name. The controller is kept inactive while this goes on and is activated once its fields, menu
 * and pages are filled. The orbit camera and key navigation come last, since they need the lift
 * arms and the finished back buttons. RegisterTuningScene hands the builder to the scene registry
 * under the loader's name for it.
 */
#include "garage/tuning_scene.h"

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/load_colors.h"
#include "garage/garage_hub.h"
#include "garage/menus/paint.h"
#include "garage/menus/parts_pages.h"
#include "garage/menus/performance.h"
#include "garage/workshop_cameras.h"
#include "garage/workshop_set.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/store/save_store.h"
#include "platform/ui/builder.h"
#include "platform/ui/key_navigation.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "shell/money.h"
#include "shell/music_canvas.h"
#include "shell/price.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"

namespace tt {
namespace {

using ui::Icon;
const Color kPanel = Color::FromHex(0x11141B, 0.9f);
// The garage, the parts pages and the camera's pivot share this one offset, so they agree on how
// high the car stands.
constexpr Vec3 kLift{0, 0.5f, 0};

ui::TextStyle Heading() {
    return {.size = 34, .bold = true, .align = TextAlign::MiddleLeft, .color = ui::theme().accent, .wrap = false};
}
ui::TextStyle Line(float size = 40, Color c = {1, 1, 1, 1}) {
    return {.size = size, .bold = true, .align = TextAlign::MiddleLeft, .color = c, .wrap = false, .bestFit = true};
}

// The drivetrain of the current car as its drivable template builds it, read
// from an inactive copy (nothing on it wakes) that goes at the end of the frame.
DriveDescription ReadDrive(Scene& scene, int id) {
    DriveDescription d;
    // A car without a template, or a template without a VehicleController, yields the default
    // description instead of failing.
    TemplateRef t = DrivableCarTemplate(id);
    if (!t) return d;
    GameObject& holder = scene.CreateObject("DriveProbe");
    // The holder has to be inactive before the car is created under it, or the copy's components
    // would wake in the workshop.
    holder.SetActive(false);
    GameObject& car = Instantiate(t, {0, -50, 0}, Quat(1, 0, 0, 0), &holder);
    if (auto* vc = car.GetComponent<VehicleController>()) d = DescribeDrive(*vc);
    // The car is a child of the holder, so it goes with it; the description has been taken by
    // then.
    Destroy(&holder);
    return d;
}

// Lays out the menu in three captioned groups of two-column buttons. The captions are made empty
// and handed to the garage through its fields.
void BuildMenu(Garage& g, GameObject& panel) {
    struct Group {
        Text** caption;
        std::vector<const char*> types;
    };
    // A type name serves as the button's text and object name, as its key in the garage's menus
    // and as the argument of OpenMenu, so it must match the name its page is registered under.
    const Group groups[] = {{&g.performance, {"power", "velocity", "sprint", "clutch", "brake", "turbo", "nos"}},
                            {&g.colors, {"colors"}},
                            {&g.parts, {"spoiler", "hood", "roof", "exhaust", "frontskirt", "sideskirt", "backskirt",
                                        "extra", "wheel", "suspension", "sound"}}};
    float y = 24;
    for (const Group& gr : groups) {
        *gr.caption = &ui::MakeText(panel, "", ui::TopLeft({500, 46}, {30, y}), Heading(), "Caption");
        y += 50;
        int i = 0;
        for (const char* type : gr.types) {
            // Even positions go left at x = 24, odd ones right at 286, and each pair moves down by
            // 74. The button with i = 3 sits in the right column of the second row.
            float x = 24 + (i % 2) * 262;
            Button& b = ui::MakeButton(panel, type, ui::TopLeft({250, 66}, {x, y + (i / 2) * 74.0f}),
                                       ui::ButtonStyle::Secondary, nullptr, type);
            if (b.label) b.label->fontSize = 30;
            // The click handler keeps its own string, as it runs long after this loop.
            std::string t = type;
            b.onClick.AddListener([&g, t] { g.OpenMenu(t); });
            g.menus[type] = &b;
            ++i;
        }
        // Rounds up to whole rows: seven buttons take (7 + 1) / 2 = 4 rows, so the next caption
        // starts 4 * 74 + 14 = 310 further down.
        y += ((i + 1) / 2) * 74.0f + 14;
    }
}

// One PerformanceMain drives two panels: one for the parts bought level by level, the other for
// the turbo and nitrous. It sits on an object of its own, so hiding either panel leaves the
// component active.
PerformanceMain& BuildPerformance(Scene& scene, GameObject& canvas, Garage& g, GameObject& menu, int id) {
    auto& pm = scene.CreateObject("PerformanceMain").AddComponent<PerformanceMain>();
    pm.mainCanvas = &menu;
    // Read once for the car the scene is built with; the figures of another car need the scene
    // built again.
    pm.drive = ReadDrive(scene, id);
    Image& levels = ui::MakePanel(canvas, ui::Left({640, 640}, 40), kPanel, "LevelPanel");
    pm.mainCanvas2 = &levels.gameObject();
    pm.description = &ui::MakeText(levels, "", ui::TopLeft({560, 70}, {40, 30}), Line(52), "Description");
    float y = 120;
    // The same three texts are made twice, for the current level at y = 120 and the next one at
    // 300. The pointers lead to the component's fields, so each pass fills its own set. A block
    // ends at 102 + 48 = 150, inside the step of 180.
    for (auto [caption, info, figure] : {std::tuple{&pm.currentText, &pm.currentInfo, &pm.currentFigure},
                                         std::tuple{&pm.nextText, &pm.nextInfo, &pm.nextFigure}}) {
        *caption = &ui::MakeText(levels, "", ui::TopLeft({560, 40}, {40, y}), Heading(), "Caption");
        *info = &ui::MakeText(levels, "", ui::TopLeft({560, 56}, {40, y + 44}), Line(42), "Level");
        *figure = &ui::MakeText(levels, "", ui::TopLeft({560, 48}, {40, y + 102}), Line(36, ui::theme().success), "Figure");
        y += 180;
    }
    pm.updatePerformance = &ui::MakeButton(levels, "update", ui::BottomLeft({420, 110}, {40, 40}), ui::ButtonStyle::Primary,
                                           ui::IconPicture(Icon::ArrowUp), "updatePerformance");
    pm.updatePerformance->onClick.AddListener([&pm] { pm.UpdatePerformance(); });
    // Keep this the last button made on the panel: BuildTuningScene takes the panel's last button
    // as its back button for key navigation.
    Button& back2 = ui::MakeButton(levels, "", ui::BottomRight({110, 110}, {40, 40}), ui::ButtonStyle::Round,
                                   ui::IconPicture(Icon::Back), "performanceBack");
    back2.onClick.AddListener([&pm] { pm.Back(); });

    Image& option = ui::MakePanel(canvas, ui::Left({640, 420}, 40), kPanel, "OptionPanel");
    pm.mainCanvas3 = &option.gameObject();
    pm.description2 = &ui::MakeText(option, "", ui::Fill(40, 240, 40, 40),
                                    {.size = 46, .bold = true, .align = TextAlign::MiddleLeft, .color = {1, 1, 1, 1}},
                                    "Description");
    pm.optionFigure = &ui::MakeText(option, "", ui::TopLeft({560, 48}, {40, 186}), Line(36, ui::theme().success), "Figure");
    pm.buyPerformance = &ui::MakeButton(option, "buy", ui::BottomLeft({420, 110}, {40, 40}), ui::ButtonStyle::Success,
                                        ui::IconPicture(Icon::Cart), "buyPerformance");
    pm.buyPerformance->onClick.AddListener([&pm] { pm.BuyPerformance(); });
    // The same order matters here, as the last button on this panel is also taken as its back
    // button.
    Button& back3 = ui::MakeButton(option, "", ui::BottomRight({110, 110}, {40, 40}), ui::ButtonStyle::Round,
                                   ui::IconPicture(Icon::Back), "optionBack");
    back3.onClick.AddListener([&pm] { pm.Back(); });
    levels.gameObject().SetActive(false);
    option.gameObject().SetActive(false);
    // The seven types open the same component, and the type passed to OpenPage tells it which list
    // or option to show.
    for (const char* t : {"power", "velocity", "sprint", "clutch", "brake", "turbo", "nos"}) g.AddPage(t, &pm);
    return pm;
}

// Builds a page with two panels: the list of paintable parts, and the editor with its picker,
// swatches, finishes and buy button. The ColorsMain component sits outside the page object, so
// hiding the page leaves it active.
ColorsMain& BuildPaint(Scene& scene, GameObject& canvas, Garage& g) {
    auto& cm = scene.CreateObject("ColorsMain").AddComponent<ColorsMain>();
    cm.price = 1000;
    GameObject& page = ui::MakeRect(canvas, ui::Fill(), "PaintPage");
    cm.page = &page;
    // Tall enough for the back button below the four rows.
    Image& partsPanel = ui::MakePanel(page, ui::Left({560, 620}, 40), kPanel, "PaintParts");
    cm.partsPanel = &partsPanel.gameObject();
    // The first entry is both the button's text and the part name given to SelectPart; the second
    // is the field that receives the button's label.
    const std::tuple<const char*, Text**, Icon> parts[] = {{"body", &cm.Body, Icon::Car},
                                                           {"sidemirror", &cm.SideMirrors, Icon::Door},
                                                           {"rim", &cm.Rims, Icon::Gear},
                                                           {"headlights", &cm.HeadLightsText, Icon::Star}};
    float y = 40;
    for (auto [type, caption, icon] : parts) {
        Button& b = ui::MakeButton(partsPanel, type, ui::TopLeft({480, 90}, {40, y}), ui::ButtonStyle::Secondary,
                                   ui::IconPicture(icon), std::string(type) + "Button");
        *caption = b.label;
        std::string t = type;
        b.onClick.AddListener([&cm, t] { cm.SelectPart(t); });
        // Rows start at 40, 146, 252 and 358, so the last ends at 448. The back button begins at
        // 620 - 30 - 100 = 490, which leaves it clear of them.
        y += 106;
    }
    Button& close = ui::MakeButton(partsPanel, "", ui::BottomRight({100, 100}, {30, 30}), ui::ButtonStyle::Round,
                                   ui::IconPicture(Icon::Back), "paintBack");
    close.onClick.AddListener([&cm] { cm.ClosePage(); });

    Image& edit = ui::MakePanel(page, ui::Left({640, 980}, 40), kPanel, "PaintEdit");
    cm.editPanel = &edit.gameObject();
    cm.colorPicker = &ui::MakeColorPicker(edit, ui::Top({500, 500}, 30), {1, 0, 0, 1}, "colorPicker");
    // Dragging in the picker previews through ChangeColor, the same path the swatches use.
    cm.colorPicker->onValueChanged.AddListener([&cm](Color c) { cm.ChangeColor(c); });
    // Swatches: quick picks, and the way to choose a colour with keys or a pad.
    const unsigned swatches[] = {0xE5484D, 0xFF8A1F, 0xFFC53D, 0x2DBE6C, 0x2E86DE, 0x1B1F3B, 0xF4F6FA, 0x8A8F98};
    // Swatches are 72 apart, from x = 36 to 540, so the eighth ends at 602 within the 640-wide
    // panel.
    for (int i = 0; i < 8; ++i) {
        Color c = Color::FromHex(swatches[i]);
        Image& sw = ui::MakeImage(edit, ui::TopLeft({62, 62}, {36 + i * 72.0f, 548}), ui::Circle(), c,
                                  "swatch" + std::to_string(i + 1));
        // A swatch is a plain image, so the Button that makes it clickable and reachable by keys
        // is added by hand.
        Button& b = sw.gameObject().AddComponent<Button>();
        b.onClick.AddListener([&cm, c] {
            // The picker is moved to the swatch's colour so the two agree, and ChangeColor then
            // applies it without relying on the picker to report the change.
            cm.colorPicker->SetColor(c);
            cm.ChangeColor(c);
        });
    }
    GameObject& finishes = ui::MakeRect(edit, ui::TopLeft({580, 90}, {30, 630}), "Finishes");
    // The fields and the names below run in step: position i must mean the same finish in both,
    // because the name is what SelectType receives.
    Button** finishButtons[] = {&cm.MatteBtn, &cm.MetallicBtn, &cm.ReflectiveBtn};
    const char* finishNames[] = {"matte", "metallic", "reflective"};
    for (int i = 0; i < 3; ++i) {
        *finishButtons[i] = &ui::MakeButton(finishes, finishNames[i], ui::RowCell(i, 3, 14), ui::ButtonStyle::Secondary,
                                            nullptr, std::string(finishNames[i]) + "Button");
        if ((*finishButtons[i])->label) (*finishButtons[i])->label->fontSize = 30;
        std::string f = finishNames[i];
        (*finishButtons[i])->onClick.AddListener([&cm, f] { cm.SelectType(f); });
    }
    cm.buttonBuy = &ui::MakeButton(edit, "buy", ui::BottomLeft({400, 110}, {30, 40}), ui::ButtonStyle::Success,
                                   ui::IconPicture(Icon::Cart), "buttonBuy");
    cm.buttonBuy->onClick.AddListener([&cm] { cm.BuyColor(); });
    Button& cancel = ui::MakeButton(edit, "", ui::BottomRight({110, 110}, {30, 40}), ui::ButtonStyle::Round,
                                    ui::IconPicture(Icon::Close), "cancelButton");
    cancel.onClick.AddListener([&cm] { cm.ResetColor(); });
    page.SetActive(false);
    g.AddPage("colors", &cm);
    return cm;
}

}  // namespace

// The order of the steps matters: the packs are listed before the car's number is checked against
// them, and the pages are registered before the controller wakes.
void BuildTuningScene(Scene& scene) {
    scene.CreateObject("Translator").AddComponent<Translator>();
    LoadColors::AddToScene(scene);
    BuildMusicCanvas(scene);
    // The returned set is kept because its lift arms are handed to the orbit camera at the end.
    WorkshopSet set = BuildWorkshopSet(scene);

    GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.tag = "MainCamera";
    auto& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = 45;
    cam.farClipPlane = 120;

    Canvas& canvas = ui::MakeCanvas(scene, "TuningCanvas");
    // Two full-size layers under one canvas: this one carries the menu, pages and buttons, while
    // the bare one starts hidden. The garage gets both, so it can swap them.
    GameObject& hud = ui::MakeRect(canvas, ui::Fill(), "MainCanvas");
    GameObject& bare = ui::MakeRect(canvas, ui::Fill(), "NoCanvas");
    Image& menu = ui::MakePanel(hud, ui::Left({560, 1000}, 30), kPanel, "Menu");

    GameObject& controller = scene.CreateObject("Garage");
    controller.SetActive(false);  // wakes once the authored fields are in place
    Garage& g = controller.AddComponent<Garage>();
    // Lives on the same inactive object and is shared with Price below, so both play through one
    // manager.
    g.soundManager = &controller.AddComponent<SoundManager>();
    // The list holds pointers into the catalogue in the catalogue's order, so a car's number is
    // its index here. The catalogue's entries must stay in place while the garage uses them.
    if (HasCatalogue())
        for (const Cars& c : Catalogue()) g.packsParts.push_back(&c.packParts);
    g.outsideCamera = &camObj;
    g.mainCanvas = &hud;
    g.noCanvas = &bare;
    g.menuPanel = &menu.gameObject();
    g.liftPosition = kLift;
    BuildMenu(g, menu.gameObject());

    // The balance above and the exit below the music panel's height, so the
    // panel slid open covers neither.
    Image& purse = ui::MakePanel(hud, ui::TopRight({420, 96}, {50, 20}), kPanel, "Balance");
    ui::MakeImage(purse, ui::Left({64, 64}, 22), ui::IconPicture(Icon::Coin), ui::theme().warning, "Coin");
    ui::MakeText(purse, "", ui::Fill(100, 0, 24, 0), Line(48), "Money").alignment = TextAlign::MiddleRight;
    // The balance goes on the text made just above, found as the panel's last child. Another
    // element added in between would receive the component instead.
    purse.gameObject().children().back()->AddComponent<Money>();
    auto& price = controller.AddComponent<Price>();
    price.soundManager = g.soundManager;
    price.showPrice = &ui::MakeText(hud, "", ui::TopRight({420, 70}, {50, 150}),
                                    {.size = 50, .bold = true, .align = TextAlign::MiddleRight, .color = {1, 1, 1, 1},
                                     .shadow = true, .wrap = false},
                                    "Price");
    price.showInfo = &ui::MakeText(hud, "", ui::Top({900, 70}, 40),
                                   {.size = 40, .bold = true, .color = {1, 1, 1, 1}, .shadow = true}, "Notice");

    // Makes one button of the right-hand column. The heights passed below are 120 apart, which
    // leaves 16 between buttons of 104.
    auto round = [&](GameObject& parent, Icon icon, float y, const char* name) -> Button& {
        return ui::MakeButton(parent, "", ui::TopRight({104, 104}, {190, y}), ui::ButtonStyle::Round, ui::IconPicture(icon), name);
    };
    g.trunkButton = &round(hud, Icon::Car, 250, "trunkButton");
    g.doorsButton = &round(hud, Icon::Door, 370, "doorsButton");
    g.doorExtraButton = &round(hud, Icon::Plus, 490, "doorExtraButton");
    g.lightsButton = &round(hud, Icon::Star, 610, "lightsButton");
    // Placed on the canvas itself rather than on the main layer, so it stays on screen when that
    // layer is hidden.
    g.camButton = &round(canvas.gameObject(), Icon::Video, 730, "camButton");
    g.trunkButton->onClick.AddListener([&g] { g.Trunk(); });
    g.doorsButton->onClick.AddListener([&g] { g.Doors(); });
    g.doorExtraButton->onClick.AddListener([&g] { g.DoorExtra(); });
    g.lightsButton->onClick.AddListener([&g] { g.TurnLights(); });
    g.camButton->onClick.AddListener([&g] { g.ChangeCamera(); });
    Button& exit = ui::MakeButton(hud, "", ui::BottomRight({110, 110}, {60, 12}), ui::ButtonStyle::Round,
                                  ui::IconPicture(Icon::Back), "exitButton");
    exit.onClick.AddListener([&g] { g.ExitGarage(); });

    // With no save, or a stored number outside the pack list, car 0 is used: 12 with ten packs
    // becomes 0. This has to follow the filling of packsParts, whose size is the limit.
    int id = SaveStore::HasCurrent() ? SaveStore::Current().GetInt(keys::kCurrentCar, 0) : 0;
    if (id < 0 || id >= static_cast<int>(g.packsParts.size())) id = 0;
    PerformanceMain& pm = BuildPerformance(scene, hud, g, menu.gameObject(), id);
    BuildPaint(scene, hud, g);
    // The parts pages return their back buttons, which are kept for the key navigation set up
    // below.
    std::vector<Button*> partBacks = BuildPartsPages(scene, hud, g, kLift);
    bare.SetActive(false);
    // Whatever the garage reads on waking must have been set above this line.
    controller.SetActive(true);

    auto& orbit = camObj.AddComponent<CameraOficina>();
    // The pivot rises with the car: 0.6 above the floor plus the lift's 0.5 gives 1.1.
    orbit.pivotHeight = 0.6f + kLift.y;
    for (int i = 0; i < 4; ++i) (&orbit.CarLift_FL)[i] = set.arms[i];
    auto& nav = canvas.gameObject().AddComponent<KeyNavigation>();
    // The two performance panels are hidden at this point, so the search has to include inactive
    // objects. On both, the last button found is the back button.
    nav.backs = {&exit, pm.mainCanvas2->GetComponentsInChildren<Button>(true).back(),
                 pm.mainCanvas3->GetComponentsInChildren<Button>(true).back()};
    nav.backs.insert(nav.backs.end(), partBacks.begin(), partBacks.end());
}

// Taking the name from Loader keeps the registered name and the one used for loading the same.
void RegisterTuningScene() { SceneRegistry::Register(Loader::NameOf(Loader::Scene::Tuning), BuildTuningScene); }

}  // namespace tt
