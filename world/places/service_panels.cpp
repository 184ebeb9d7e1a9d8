/*
 * Builds the fuel station's panel and the house sale panel, and writes pointers to their changing
 * parts into the FuelStation or HousesManager, whose code can then fill and show them. Fixed
 * captions are translated once, at build time, in the stored language. Presses travel the other
 * way: fuel buttons look up the station that has a car at that moment, while sale buttons call the
 * one manager they were built with. Both canvases are left hidden.
 */
#include "world/places/service_panels.h"

#include "platform/core/engine.h"
#include "platform/ui/builder.h"
#include "platform/ui/key_navigation.h"
#include "shell/translator.h"
#include "world/places/fuel_station.h"
#include "world/places/house.h"
#include "world/places/place_common.h"

namespace tt {

namespace {
// The station a press goes to: the one with a car in it.
template <class F>
void AtStation(F f) {
    // Searched anew on each press, so no station pointer is kept in a button. The first station
    // with a target vehicle takes the press and the search stops; with none, the press does
    // nothing.
    for (FuelStation* s : Engine::Current().FindObjectsOfType<FuelStation>())
        if (s->targetVehicle()) {
            f(*s);
            return;
        }
}
}  // namespace

// Fills in the panel pointers of f, but returns the advert button, of which f receives only the
// label here. The caller can use the result to reach the button itself.
Button& BuildFuelPanel(Scene& scene, FuelStation& f) {
    const ui::Theme& t = ui::theme();
    Canvas& canvas = ui::MakeCanvas(scene, "FuelCanvas", 25);
    GameObject& root = canvas.gameObject();
    Image& notice = ui::MakePanel(root, ui::Top({1100, 130}, 150), Color(0.05f, 0.07f, 0.1f, 0.82f), "WarningEnter");
    ui::MakeImage(notice, ui::Left({84, 84}, 30), ui::IconPicture(ui::Icon::Fuel), t.accent, "Icon");
    f.warningEnterText = &ui::MakeText(notice, "", ui::Fill(130, 10, 30, 10), {.size = 42, .bold = true}, "Text");
    f.WarningEnter = &notice.gameObject();

    // Wide enough for the offers' captions with their prices in every language.
    Image& panel = ui::MakePanel(root, ui::Bottom({1600, 430}, 40), t.panel, "PanelFuel");
    f.PanelFuel = &panel.gameObject();
    // The gauge: a ring that fills clockwise, the per cent inside.
    GameObject& gauge = ui::MakeRect(panel, ui::Left({330, 330}, 40), "Gauge");
    // A faint full ring from the same picture as the needle, so the unfilled part of the gauge
    // stays visible under it.
    ui::MakeImage(gauge, ui::Fill(), ui::Ring(256, 0.16f), Color(1, 1, 1, 0.12f), "Track");
    Image& needle = ui::MakeImage(gauge, ui::Fill(), ui::Ring(256, 0.16f), t.accent, "fuelNeedle");
    needle.type = ImageType::Filled;
    needle.fillMethod = FillMethod::Radial360;
    needle.fillOrigin = FillOrigin::RadialBottom;
    f.fuelNeedle = &needle;
    f.fuelText = &ui::MakeText(gauge, "0%", ui::Center({240, 100}, {0, 10}), {.size = 64, .bold = true}, "fuelText");
    ui::MakeImage(gauge, ui::Center({60, 60}, {0, -70}), ui::IconPicture(ui::Icon::Fuel), Color(1, 1, 1, 0.8f), "Icon");

    // The left inset of 420 clears the gauge, which ends at 40 + 330 = 370. Of the panel's 430
    // height, the insets leave 100 for this row and 130 for the offers.
    GameObject& info = ui::MakeRect(panel, ui::Fill(420, 300, 40, 30), "Info");
    // The row is 1600 - 420 - 40 = 1140 wide. The title takes 640 of it, the price the next 260
    // and the balance the last 240, so a longer title needs the other insets moved as well.
    ui::MakeText(info, Translator::TextInStoredLanguage("FuelStationName"), ui::Fill(0, 0, 500, 0),
                 {.size = 50, .bold = true, .align = TextAlign::MiddleLeft}, "Title");
    f.priceText = &ui::MakeText(info, "", ui::Fill(640, 0, 240, 0), {.size = 40, .color = t.accent}, "priceText");
    f.balanceText = &ui::MakeText(info, "", ui::Fill(900, 0, 0, 0), {.size = 40, .align = TextAlign::MiddleRight},
                                  "balanceText");

    GameObject& offers = ui::MakeRect(panel, ui::Fill(420, 150, 40, 150), "Offers");
    // Captioned from the start: a button made without a label has no text to
    // show its price in.
    f.buyLiter = &ui::MakeButton(offers, "+1L", ui::RowCell(0, 3, 24), ui::ButtonStyle::Success, nullptr, "buyLiter");
    f.buyLiterText = f.buyLiter->label;
    f.buyFull = &ui::MakeButton(offers, Translator::TextInStoredLanguage("fillFuel"), ui::RowCell(1, 3, 24),
                                ui::ButtonStyle::Success, nullptr, "buyFull");
    f.buyFullText = f.buyFull->label;
    // Has the same caption as buyFull at first; the video icon and the other style tell them
    // apart.
    Button& ads = ui::MakeButton(offers, Translator::TextInStoredLanguage("fillFuel"), ui::RowCell(2, 3, 24),
                                 ui::ButtonStyle::Primary, ui::IconPicture(ui::Icon::Video), "adsFull");
    f.adsFullText = ads.label;
    Button& leave =
        ui::MakeButton(panel, Translator::TextInStoredLanguage("Continue"), ui::BottomRight({360, 100}, {40, 30}),
                       ui::ButtonStyle::Secondary, ui::IconPicture(ui::Icon::Car), "FuelExit");
    // These handlers capture nothing: f only receives the widgets, and AtStation decides which
    // station acts.
    f.buyLiter->onClick.AddListener([] { AtStation([](FuelStation& s) { s.FillLiter(); }); });
    f.buyFull->onClick.AddListener([] { AtStation([](FuelStation& s) { s.BuyFillFuel(); }); });
    ads.onClick.AddListener([] { AtStation([](FuelStation& s) { s.AdsFillFull(); }); });
    leave.onClick.AddListener([] { AtStation([](FuelStation& s) { s.Exit(); }); });
    root.AddComponent<KeyNavigation>().backs = {&leave};
    // The panel and its canvas are hidden separately, so both must be switched on before the
    // offers show. The notice is not hidden by itself and appears as soon as the canvas does.
    panel.gameObject().SetActive(false);
    root.SetActive(false);
    return ads;
}

// The name, price, question and picture start empty, because no house is chosen yet; the manager
// gets pointers to them.
void BuildSalePanel(Scene& scene, HousesManager& m) {
    const ui::Theme& t = ui::theme();
    Canvas& canvas = ui::MakeCanvas(scene, "BuyHouseCanvas", 30);
    GameObject& root = canvas.gameObject();
    Image& panel = ui::MakePanel(root, ui::Center({1200, 680}), t.panel, "canvasBuyHouse");
    m.canvasBuyHouse = &panel.gameObject();
    m.nameTxt = &ui::MakeText(panel, "", ui::TopStrip(110, 24), {.size = t.fontTitle, .bold = true}, "nameTxt");
    m.iconRenderer = &ui::MakeImage(panel, ui::TopLeft({560, 350}, {50, 150}), nullptr, Color(1, 1, 1, 1), "iconRenderer");
    // Lines up with the picture: that ends at 50 + 560 = 610 and this starts at 650, and 680 - 180
    // - 150 gives the same height of 350.
    GameObject& side = ui::MakeRect(panel, ui::Fill(650, 180, 50, 150), "Side");
    ui::MakeText(side, Translator::TextInStoredLanguage("ForSaleName"), ui::TopStrip(70),
                 {.size = 40, .color = t.accent}, "ForSale");
    m.priceTxt = &ui::MakeText(side, "", ui::TopStrip(110, 80), {.size = 72, .bold = true}, "priceTxt");
    m.wannaBuyTxt = &ui::MakeText(side, "", ui::BottomStrip(120), {.size = 40}, "wannaBuyTxt");
    Button& buy = ui::MakeButton(panel, Translator::TextInStoredLanguage("buy"), ui::BottomRight({420, 120}, {50, 40}),
                                 ui::ButtonStyle::Success, ui::IconPicture(ui::Icon::Cart), "buttonBuy");
    m.buttonBuy = &buy.gameObject();
    Button& close = ui::MakeButton(panel, "", ui::TopRight({96, 96}, {24, 24}), ui::ButtonStyle::Round,
                                   ui::IconPicture(ui::Icon::Close), "CloseBuyHouse");
    // Both handlers keep this plain pointer, so the manager must live as long as the buttons can
    // be pressed.
    HousesManager* self = &m;
    buy.onClick.AddListener([self] { self->Buy(); });
    close.onClick.AddListener([self] { self->Close(); });
    // Going back by key is tied to the close button, so it takes the same path as a click on it.
    root.AddComponent<KeyNavigation>().backs = {&close};
    panel.gameObject().SetActive(false);
    root.SetActive(false);
}

}  // namespace tt
