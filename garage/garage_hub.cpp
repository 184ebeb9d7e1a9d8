/*
 * Puts the stored car on the lift and holds what the workshop's menus share: the spawned car, its
 * catalogue record, the key prefix and the page now open. Awake looks up the car's movable parts
 * once and hides the buttons of those it lacks; Start then writes the labels and decides which
 * menus show. Opening a menu closes the page before it, and a page reports back through
 * MenuClosed. Menus reach the hub through the static instance, so Awake has to run before they
 * bind.
 */
#include "garage/garage_hub.h"

#include "cars/catalogue.h"
#include "cars/extras.h"
#include "cars/inside_camera.h"
#include "cars/load_parts.h"
#include "cars/part_blocker.h"
#include "garage/workshop_views.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/light.h"
#include "platform/render/lod_group.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "shell/translator.h"

namespace tt {

Garage* Garage::instance = nullptr;

namespace {
// A null button is accepted, so a scene may leave any of them out.
void Show(Button* b, bool on) {
    if (b) b->gameObject().SetActive(on);
}
}  // namespace

void Garage::Awake() {
    instance = this;
    int id = SaveStore::Current().GetInt(keys::kCurrentCar, 0);
    // With five cars, a stored 5 or -1 falls back to car 0. Only the local value changes; the
    // store keeps its number.
    if (id < 0 || id >= static_cast<int>(packsParts.size())) {
        Log::Warn("workshop: stored currentCar " + std::to_string(id) + " is not a car of the catalogue; showing car 0");
        id = 0;
    }
    if (packsParts.empty()) return;
    currentPackParts = packsParts[static_cast<size_t>(id)];
    // The record and the key prefix are set even if the model can't be spawned. Everything further
    // down needs the spawned car.
    carName = currentPackParts->nameCar;
    if (currentPackParts->car) CurrentCar = &Instantiate(currentPackParts->car, liftPosition);
    if (!CurrentCar) return;
    // The car on the lift is what the player looks at: always at full detail.
    for (LodGroup* lod : CurrentCar->GetComponentsInChildren<LodGroup>(true)) lod->PinFullDetail(true);
    extras_ = CurrentCar->GetComponent<Extras>();
    auto* inside = CurrentCar->GetComponentInChildren<CamInternaOficina>(true);
    insideCamera_ = inside ? &inside->gameObject() : nullptr;
    // Without an inside view the button is still useful when noCanvas is set, since ChangeCamera
    // then toggles the interface.
    Show(camButton, insideCamera_ != nullptr || noCanvas != nullptr);
    // The head lights are switched through the parent of the first lens, so the other lenses
    // follow only if they share that parent.
    if (auto* loader = CurrentCar->GetComponent<LoadParts>(); loader && !loader->headLightsLens.empty())
        lightsParent_ = loader->headLightsLens.front()->gameObject().parent();
    trunkAnim_ = extras_ ? extras_->Trunk : nullptr;
    doorsAnim = extras_ ? extras_->Doors : nullptr;
    doorExtraAnim_ = extras_ ? extras_->DoorExtra : nullptr;
    Show(trunkButton, trunkAnim_ != nullptr);
    RefreshDoors();
    Show(doorExtraButton, doorExtraAnim_ != nullptr);
    Show(lightsButton, lightsParent_ != nullptr);
}

void Garage::OnDestroy() {
    // Clears the pointer only if it is still this hub's, so a hub that has since taken its place
    // stays reachable.
    if (instance == this) instance = nullptr;
}

// Wheels, exhaust, skirts and performance levels need at least two entries, as a single one leaves
// nothing to choose. Other part lists need just one: a lone spoiler is still a choice against
// none. The exhaust and skirt test has to come before the general list test, which would accept
// one entry. An unknown type is refused.
bool Garage::Offers(const PackParts& p, const std::string& t) {
    auto more = [](size_t n, size_t than) { return n > than; };
    if (t == "wheel") return p.wheels && more(p.wheels->wheels.size(), 1);
    if (t == "suspension" || t == "colors") return true;
    if (t == "exhaust" || t == "frontskirt" || t == "backskirt") return more(p.PartsList(t)->size(), 1);
    if (const std::vector<Parts>* list = p.PartsList(t)) return !list->empty();
    if (t == "sound") return !p.Sounds.empty();
    if (const std::vector<Performance>* levels = p.PerformanceList(t)) return more(levels->size(), 1);
    if (t == "turbo") return p.turboPrice != 0;
    if (t == "nos") return p.nosPrice != 0;
    return false;
}

const char* Garage::LabelKey(const std::string& t) {
    static const std::map<std::string, const char*> keys = {
        {"sound", "soundTuning"}, {"power", "powerinfo"}, {"velocity", "velocityinfo"}, {"sprint", "sprintinfo"},
        {"clutch", "clutchinfo"}, {"brake", "brakeinfo"}};
    auto it = keys.find(t);
    // For a type outside the table the result points into the caller's string, so use it while
    // that string is alive.
    return it != keys.end() ? it->second : t.c_str();
}

void Garage::Start() {
    if (parts) parts->text = Translator::Text("parts");
    if (performance) performance->text = Translator::Text("performance");
    if (colors) colors->text = Translator::Text("colors");
    for (auto& [type, button] : menus) {
        if (!button) continue;
        // The suspension button is skipped and keeps the visibility the scene gave it.
        if (type != "suspension") Show(button, currentPackParts && Offers(*currentPackParts, type));
        if (button->label) button->label->text = Translator::Text(LabelKey(type));
        // A menu still to come keeps its place on the hub, greyed.
        button->interactable = pages_.count(type) != 0;
    }
    for (Text* t : ApplyBtns)
        if (t) t->text = Translator::Text("apply");
    if (lightsParent_) lightsParent_->SetActive(false);
}

void Garage::AddPage(const std::string& type, GaragePage* page) {
    pages_[type] = page;
    // Start greys buttons by the pages known at that moment; this line enables the button of a
    // page registered later.
    if (auto it = menus.find(type); it != menus.end() && it->second) it->second->interactable = page != nullptr;
}

void Garage::OpenMenu(const std::string& type) {
    auto it = pages_.find(type);
    if (it == pages_.end() || !it->second) return;
    if (open_ && open_ != it->second) open_->ClosePage();
    // Set only after the old page has closed: its ClosePage may call MenuClosed, which clears
    // open_ and shows the hub's panel again. For the same reason the panel is hidden after this.
    open_ = it->second;
    if (menuPanel) menuPanel->SetActive(false);
    open_->OpenPage(type);
    // Menus of a part list aim the camera themselves, at the part they show.
    if (CurrentCar) workshop_view::LookAtArea(engine(), *CurrentCar, type);
}

void Garage::MenuClosed() {
    open_ = nullptr;
    if (menuPanel) menuPanel->SetActive(true);
    workshop_view::Free(engine());
}

void Garage::TurnLights(bool on) {
    if (lightsParent_) lightsParent_->SetActive(on);
}
void Garage::TurnLights() {
    if (lightsParent_) lightsParent_->SetActive(!lightsParent_->activeSelf());
}
void Garage::Trunk(bool open) {
    if (trunkAnim_) trunkAnim_->SetBool("Open", open);
}
void Garage::Trunk() {
    if (trunkAnim_) trunkAnim_->SetBool("Open", !trunkAnim_->GetBool("Open"));
}
// Locking also shuts the trunk. Unlocking only gives the button back and leaves the trunk shut.
void Garage::BlockTrunk(bool lock) {
    if (trunkButton) trunkButton->interactable = !lock;
    if (lock) Trunk(false);
}
void Garage::Doors() {
    if (doorsAnim) doorsAnim->SetBool("Open", !doorsAnim->GetBool("Open"));
}
void Garage::RefreshDoors() {
    if (!doorsButton) return;
    bool blocked = false;
    // A part just taken off can still turn up in this search, so blockers already marked destroyed
    // are passed over.
    for (PartBlocker* b : engine().FindObjectsOfType<PartBlocker>())
        if (b->BlockDoor && !b->destroyed() && !b->gameObject().destroyed()) blocked = true;
    // The doors are shut here because the button that could shut them is about to disappear.
    if (blocked && doorsAnim) doorsAnim->SetBool("Open", false);
    Show(doorsButton, doorsAnim != nullptr && !blocked);
}

// The stored parts are fitted a frame or two after the hub starts.
void Garage::Update() {
    // Comparing a count is cheap enough for every frame; the search through all blockers runs only
    // when it changes.
    if (extras_ && extras_->doorBlockers != seenBlockers_) {
        seenBlockers_ = extras_->doorBlockers;
        RefreshDoors();
    }
}

void Garage::DoorExtra() {
    if (doorExtraAnim_) doorExtraAnim_->SetBool("Open", !doorExtraAnim_->GetBool("Open"));
}

void Garage::ChangeCamera(bool inside) {
    // Leaves the outside camera on when there is no inside one to replace it.
    if (!insideCamera_) return;
    insideCamera_->SetActive(inside);
    if (outsideCamera) outsideCamera->SetActive(!inside);
}

void Garage::ChangeCamera() {
    if (insideCamera_) return ChangeCamera(!insideCamera_->activeSelf());
    // Without an inside view the button hides and shows the interface instead.
    if (!mainCanvas || !noCanvas) return;
    // Holds the main canvas's next state: if it is showing now, this is false, so it goes off and
    // noCanvas comes on.
    bool hidden = !mainCanvas->activeSelf();
    mainCanvas->SetActive(hidden);
    noCanvas->SetActive(!hidden);
}

void Garage::ExitGarage() { Loader::Load(Loader::Scene::Game); }

// Read once, so the hub's Awake must have set the name by then.
void LockButtons::Start() { nameCar = Garage::carName; }

void LockButtons::UnlockButtons(const std::vector<Button*>& buttons, const std::string& currentType) const {
    SaveStore& s = SaveStore::Current();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The padlock picture has to be on the button's first child. A button without children, or
        // whose first child has no Image, is left as it is.
        if (!buttons[i] || buttons[i]->gameObject().children().empty()) continue;
        auto* img = buttons[i]->gameObject().children().front()->GetComponent<Image>();
        if (!img) continue;
        bool owned = s.GetInt(keys::PartOwned(nameCar, currentType, static_cast<int>(i) + 1), 0) == 1;
        img->picture = owned ? unlocked : locked;
    }
}

}  // namespace tt
