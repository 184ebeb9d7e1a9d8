/*
 * Creates the parts pages, wires their buttons to them and registers each page with the hub under
 * the names that open it. The body parts page is built first, because the extras and wheels pages
 * hang under its object and keep a pointer to it. Each panel is built once with enough buttons for
 * the longest list in the catalogue, so it serves whichever car is in the workshop. One picture
 * maker is shared by the pages that list models.
 */
#include "garage/menus/parts_pages.h"

#include <algorithm>

#include "cars/catalogue.h"
#include "garage/menus/body_parts.h"
#include "garage/menus/extras.h"
#include "garage/menus/fitment.h"
#include "garage/menus/menu_kit.h"
#include "garage/menus/part_pictures.h"
#include "garage/menus/sound_system.h"
#include "garage/menus/wheels.h"
#include "garage/workshop_views.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh.h"
#include "platform/ui/builder.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"

namespace tt {

namespace {

using ui::Icon;
const Color kPanel = Color::FromHex(0x11141B, 0.92f);

// The longest list of a kind over the whole catalogue: every car's menu fits.
size_t Longest(size_t (*count)(const PackParts&)) {
    // Starts at 1, so a panel has a button even without a catalogue or when every list is empty.
    size_t n = 1;
    if (HasCatalogue())
        for (const Cars& c : Catalogue()) n = std::max(n, count(c.packParts));
    return n;
}

LockButtons& AddLocks(GameObject& o) {
    auto& locks = o.AddComponent<LockButtons>();
    locks.locked = ui::IconPicture(Icon::Lock);
    locks.unlocked = ui::IconPicture(Icon::Check);
    return locks;
}

// Connects button i to the menu's pick method with that index, so the third button calls pick(2).
// The index is captured by value, the menu by reference: the menu component must live as long as
// its buttons can be clicked.
template <class Menu>
void Bind(const parts_menu::ModelPanel& p, Menu& m, void (Menu::*pick)(int)) {
    for (size_t i = 0; i < p.buttons.size(); ++i)
        p.buttons[i]->onClick.AddListener([&m, pick, i] { (m.*pick)(static_cast<int>(i)); });
}

PartPictures& BuildPictures(Scene& scene) {
    auto& pictures = scene.CreateObject("PartPictures").AddComponent<PartPictures>();
    // The size must be set before the first picture is staged: textures are created with it then
    // and kept, and the camera framing uses the same ratio.
    pictures.desc.widthPx = static_cast<int>(parts_menu::kItemPictureSize.x);
    pictures.desc.heightPx = static_cast<int>(parts_menu::kItemPictureSize.y);
    return pictures;
}

// One page and one panel serve all body slots; the hub opens the same PartsMain under each slot
// name.
PartsMain& BuildBodyParts(Scene& scene, GameObject& hud, Garage& g, std::vector<Button*>& backs) {
    GameObject& host = scene.CreateObject("PartsMain");
    AddLocks(host);
    auto& pm = host.AddComponent<PartsMain>();
    // Takes the longest slot list within a car, then the longest over the cars: slots with 3, 7
    // and 5 parts count as 7. PartsList must return a list for every name in kPartSlots, as the
    // result is used without a null check.
    size_t n = Longest([](const PackParts& p) {
        size_t m = 0;
        for (const char* slot : kPartSlots) m = std::max(m, p.PartsList(slot)->size());
        return m;
    });
    parts_menu::ModelPanel panel = parts_menu::MakeModelPanel(hud, "BodyPartsPanel", static_cast<int>(n), true);
    pm.mainCanvas2 = panel.root;
    pm.buttons = panel.buttons;
    pm.buttonBuy = panel.buy;
    pm.buttonRemove = panel.remove;
    pm.title = panel.title;
    Bind(panel, pm, &PartsMain::ChargeParts);
    pm.buttonBuy->onClick.AddListener([&pm] { pm.Buy(); });
    pm.buttonRemove->onClick.AddListener([&pm] { pm.RemovePart(); });
    panel.back->onClick.AddListener([&pm] { pm.Back(); });
    backs.push_back(panel.back);
    for (const char* slot : kPartSlots) g.AddPage(slot, &pm);
    return pm;
}

ExtrasParts& BuildExtras(Scene& scene, GameObject& hud, Garage& g, PartsMain& pm, std::vector<Button*>& backs) {
    GameObject& host = scene.CreateObject("ExtrasParts", &pm.gameObject());
    auto& ex = host.AddComponent<ExtrasParts>();
    ex.partsMain = &pm;
    // Capped at kMaxExtras: a car with a longer list still gets no more buttons than that.
    size_t n = std::min<size_t>(ExtrasParts::kMaxExtras, Longest([](const PackParts& p) { return p.extra.size(); }));
    parts_menu::ModelPanel panel = parts_menu::MakeModelPanel(hud, "ExtrasPanel", static_cast<int>(n), true);
    ex.panel = panel.root;
    ex.buttons = panel.buttons;
    ex.buttonBuy = panel.buy;
    ex.buttonRemove = panel.remove;
    ex.title = panel.title;
    Bind(panel, ex, &ExtrasParts::Select);
    ex.buttonBuy->onClick.AddListener([&ex] { ex.Buy(); });
    ex.buttonRemove->onClick.AddListener([&ex] { ex.RemovePart(); });
    panel.back->onClick.AddListener([&ex] { ex.Back(); });
    backs.push_back(panel.back);
    // The marker on the selected extra: a small glowing ball.
    GameObject& sphere = scene.CreateObject("ExtraMarker");
    sphere.transform().localScale = {0.12f, 0.12f, 0.12f};
    sphere.AddComponent<MeshRenderer>(Shapes::Sphere(), Material::Create("ExtraMarker", ui::theme().success, 0, 1));
    // The marker starts hidden, as no extra is selected yet.
    sphere.SetActive(false);
    ex.sphere = &sphere;
    g.AddPage("extra", &ex);
    return ex;
}

WheelsParts& BuildWheels(Scene& scene, GameObject& hud, Garage& g, PartsMain& pm, std::vector<Button*>& backs) {
    GameObject& host = scene.CreateObject("WheelsParts", &pm.gameObject());
    auto& wp = host.AddComponent<WheelsParts>();
    wp.partsMain = &pm;
    // A car without a wheel pack has a null pointer here and counts as zero wheels.
    size_t n = Longest([](const PackParts& p) { return p.wheels ? p.wheels->wheels.size() : size_t{0}; });
    // Passes false where the two panels above pass true, and wires no remove button: this page
    // offers only picking, buying and going back.
    parts_menu::ModelPanel panel = parts_menu::MakeModelPanel(hud, "WheelsPanel", static_cast<int>(n), false);
    wp.panel = panel.root;
    wp.buttons = panel.buttons;
    wp.buttonBuy = panel.buy;
    wp.title = panel.title;
    Bind(panel, wp, &WheelsParts::Select);
    wp.buttonBuy->onClick.AddListener([&wp] { wp.Buy(); });
    panel.back->onClick.AddListener([&wp] { wp.Back(); });
    backs.push_back(panel.back);
    g.AddPage("wheel", &wp);
    return wp;
}

}  // namespace

// The builders receive backs by reference, and the first three add their button in build order:
// body parts, extras, wheels. The picture maker exists before the pages and is handed to each once
// built; the fitment page gets none.
std::vector<Button*> BuildPartsPages(Scene& scene, GameObject& hud, Garage& g, Vec3 lift) {
    std::vector<Button*> backs;
    workshop_view::BuildFocusPoints(scene, lift);
    PartPictures& pictures = BuildPictures(scene);
    PartsMain& pm = BuildBodyParts(scene, hud, g, backs);
    pm.pictures = &pictures;
    BuildExtras(scene, hud, g, pm, backs).pictures = &pictures;
    BuildWheels(scene, hud, g, pm, backs).pictures = &pictures;
    BuildFitmentPage(scene, hud, g, backs);
    BuildSoundPage(scene, hud, g, backs).pictures = &pictures;
    return backs;
}

}  // namespace tt
