/*
 * Builds the driving overlay and hands pointers to its widgets to the components that use them.
 * The cluster's labels, bar and lamps go to a Torvex_UIDashboardDisplay along with the shared
 * vehicle registry, and the price text and video buttons go to the game controller. A small watch
 * polls the registry and shows the tow and fuel offers while the driven car is empty. The screens
 * must be built before the controller's Start, which writes the price and passes the buttons on to
 * the ads.
 */
#include "world/player/driving_screens.h"

#include "cars/dashboard_display.h"
#include "platform/core/engine.h"
#include "platform/ui/builder.h"
#include "platform/vehicle/dashboard_inputs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "shell/translator.h"
#include "world/player/game_controller.h"

namespace tt {

namespace {

const Color kPlate = Color(0.05f, 0.06f, 0.09f, 0.72f);

// Shows the empty-tank panel while the car being driven has run dry.
class EmptyTankWatch : public Component {
public:
    VehicleRegistry* registry = nullptr;
    GameObject* panel = nullptr;
    Text* message = nullptr;
    // The message is translated once, so without a translator at this moment it keeps the empty
    // text it was built with.
    void Start() override {
        if (message && Translator::instance) message->text = Translator::instance->Translate("WarningWithoutFuel");
    }
    void Update() override {
        VehicleController* v = registry ? registry->activePlayerVehicle() : nullptr;
        // On foot there is no active vehicle, so dry is false and the panel goes away. The small
        // margin counts a remainder such as 0.005 litres as empty instead of waiting for an exact
        // zero.
        bool dry = v && v->fuelLitres() <= 0.01f;
        if (panel && panel->activeSelf() != dry) panel->SetActive(dry);
    }
};

Text& Label(ui::Parent parent, const ui::Layout& layout, float size, const std::string& name,
            TextAlign align = TextAlign::MiddleCenter) {
    return ui::MakeText(parent, "", layout, {.size = size, .bold = true, .align = align, .shadow = true}, name);
}

void BuildCluster(Canvas& canvas, VehicleRegistry& registry) {
    canvas.gameObject().AddComponent<DashboardInputs>().registry = &registry;
    auto& d = canvas.gameObject().AddComponent<Torvex_UIDashboardDisplay>();
    d.translate = Translator::Text;
    d.TypeOfCanvas = TypeCanvas::Basic;
    d.registry = &registry;
    // Bottom centre, between the steering and the pedals.
    Image& cluster = ui::MakePanel(canvas, ui::Bottom({560, 170}, 24), kPlate, "Cluster");
    // The plates are mere backdrop, so they are taken out of pointer hits and a touch on them can
    // reach what lies beneath.
    cluster.raycastTarget = false;
    d.KMHLabel = &Label(cluster, ui::Left({200, 150}, 16), 56, "KMHLabel");
    d.KMHLabel->lineSpacing = 0.8f;
    Image& gearPlate = ui::MakeImage(cluster, ui::Center({126, 126}, {10, 0}), ui::Circle(), Color(1, 1, 1, 0.1f));
    gearPlate.raycastTarget = false;
    d.GearLabel = &Label(gearPlate, ui::Fill(), 80, "GearLabel");
    d.RPMLabel = &Label(cluster, ui::Right({170, 60}, 20), 30, "RPMLabel", TextAlign::MiddleRight);
    // The revs' unit under the number, so the figure reads as what it is.
    ui::MakeText(cluster, "RPM", ui::BottomRight({170, 30}, {20, 28}),
                 {.size = 20, .bold = true, .align = TextAlign::MiddleRight, .color = ui::theme().textDim}, "RPMUnit");
    Image& bar = ui::MakePanel(canvas, ui::Bottom({560, 12}, 200), Color(1, 1, 1, 0.12f), "RpmBar");
    bar.raycastTarget = false;
    d.rpmBar = &ui::MakeFillBar(bar, ui::Fill(), 0, ui::theme().accent);
    GameObject& lamps = ui::MakeRect(canvas, ui::Bottom({560, 40}, 220), "Lamps");
    const char* names[5] = {"ABS", "ESP", "P", "TEMP", "FUEL"};
    // Each slot is the address of a display pointer and pairs with the name at the same index: for
    // i = 2 the chip captioned P is stored in d.Park. Another lamp needs an entry in both arrays
    // and a higher count in the loop and in RowCell.
    Image** slots[5] = {&d.ABS, &d.ESP, &d.Park, &d.heatIndicator, &d.fuelIndicator};
    for (int i = 0; i < 5; ++i) {
        Image& chip = ui::MakePanel(lamps, ui::RowCell(i, 5, 10), {1, 1, 1, 1}, names[i]);
        chip.raycastTarget = false;
        *slots[i] = &chip;
        ui::MakeText(chip, names[i], ui::Fill(), {.size = 24, .bold = true, .color = {0.05f, 0.05f, 0.06f, 1}});
    }
}

void BuildEmptyTank(Canvas& canvas, GameController& gc, VehicleRegistry& registry) {
    Image& panel = ui::MakePanel(canvas, ui::Top({820, 330}, 150), ui::theme().panel, "WithoutFuel");
    // The watch sits on the canvas and not on the panel, so hiding the panel leaves the watch's
    // own object active to show it again.
    auto& watch = canvas.gameObject().AddComponent<EmptyTankWatch>();
    watch.registry = &registry;
    watch.panel = &panel.gameObject();
    watch.message = &ui::MakeText(panel, "", ui::TopStrip(100, 16), {.size = ui::theme().fontBody, .bold = true},
                                  "WarningWithoutFuel");
    GameObject& row = ui::MakeRect(panel, ui::Fill(30, 30, 30, 130), "Offers");
    Button& tow = ui::MakeButton(row, "", ui::RowCell(0, 3, 20), ui::ButtonStyle::Primary,
                                 ui::IconPicture(ui::Icon::Car), "WithoutFuelTow");
    gc.WithoutFuelPrice = &ui::MakeText(tow, "", ui::Fill(100, 0, 16, 0),
                                        {.size = ui::theme().fontButton, .bold = true, .color = ui::theme().textOnAccent},
                                        "WithoutFuelPrice");
    // The handlers hold the controller by reference, so it must outlive these buttons. True asks
    // for a tow with fuel.
    tow.onClick.AddListener([&gc] { gc.PayTowTruck(true); });
    Button& towVideo = ui::MakeButton(row, "", ui::RowCell(1, 3, 20), ui::ButtonStyle::Secondary,
                                      ui::IconPicture(ui::Icon::Video), "AdsTowTruckButton");
    ui::MakeImage(towVideo, ui::Right({60, 60}, 24), ui::IconPicture(ui::Icon::Car)).raycastTarget = false;
    towVideo.onClick.AddListener([&gc] { gc.AdsTowTruck(); });
    gc.AdsTowTruckButton = &towVideo;
    Button& fuelVideo = ui::MakeButton(row, "", ui::RowCell(2, 3, 20), ui::ButtonStyle::Secondary,
                                       ui::IconPicture(ui::Icon::Video), "AdsFuelButton");
    ui::MakeImage(fuelVideo, ui::Right({60, 60}, 24), ui::IconPicture(ui::Icon::Fuel)).raycastTarget = false;
    fuelVideo.onClick.AddListener([&gc] { gc.AdsFuel(); });
    gc.AdsFuelButton = &fuelVideo;
    panel.gameObject().SetActive(false);
}

}  // namespace

void BuildDrivingScreens(Scene& scene, GameController& gc, VehicleRegistry& registry) {
    // Part of the driving canvas, so it goes when the player walks.
    Canvas& canvas = ui::MakeCanvas(scene, "CityHud", 9);
    // Without a main canvas the HUD stays a canvas of its own. The fill comes after the new parent
    // is set, since it is the parent's area it has to cover.
    if (registry.mainCanvas) {
        canvas.gameObject().SetParent(registry.mainCanvas, false);
        RectOf(canvas.gameObject()).SetFill();
    }
    BuildCluster(canvas, registry);
    Canvas& offers = ui::MakeCanvas(scene, "EmptyTankCanvas", 20);
    BuildEmptyTank(offers, gc, registry);
}

}  // namespace tt
