/*
 * Lets the player try body parts on the car and settles what stays. SelectType fills the buttons
 * for one slot and marks the stored choice, ChargeParts swaps the model on the car without storing
 * it, and Buy, RemovePart and Back settle the stored choice. Stored codes and currentIndex count
 * from 1, with 0 for no choice, while lists and buttons count from 0. Leaving by any route goes
 * through Back, which makes the car match the store again.
 */
#include "garage/menus/body_parts.h"

#include "cars/catalogue.h"
#include "cars/extras.h"
#include "cars/load_parts.h"
#include "cars/parts_aux.h"
#include "cars/wheel_aux.h"
#include "garage/menus/part_pictures.h"
#include "garage/workshop_cameras.h"
#include "garage/workshop_views.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "cars/car_keys.h"
#include "shell/price.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {

using namespace parts_menu;

namespace {
// These three slots must always hold a part, so they get no remove button.
bool MayBeEmpty(const std::string& slot) { return slot != "frontskirt" && slot != "backskirt" && slot != "exhaust"; }
}  // namespace

void PartsMain::Bind() {
    // The hub's data is taken once. While no hub exists, garage stays null and the next call tries
    // again.
    if (!garage) {
        nameCar = Garage::carName;
        garage = Garage::instance;
        if (garage) currentPackParts = garage->currentPackParts;
        lockButton = gameObject().GetComponent<LockButtons>();
    }
    // Tried on every call, since the car's part root may turn up later than the hub.
    ResolveCar();
}

bool PartsMain::ResolveCar() {
    // The root found earlier serves until it is destroyed; after that the car is searched for
    // again.
    if (parentParts && !parentParts->destroyed()) return true;
    GameObject* car = engine().FindWithTag("Player");
    auto* aux = car ? car->GetComponent<WheelAux>() : nullptr;
    if (!aux) return false;
    parentParts = aux->parentParts;
    // Set only when the loader names a separate parent for spoilers. Otherwise it stays null and
    // Build hangs spoilers on the part root like other parts.
    if (auto* loader = parentParts ? parentParts->GetComponent<LoadParts>() : nullptr)
        if (loader->SpoilerParent && loader->SpoilerParent != parentParts) spoilerParent = loader->SpoilerParent;
    return parentParts != nullptr;
}

void PartsMain::Start() {
    Bind();
    if (!mainCamera) mainCamera = engine().FindObjectOfType<CameraOficina>();
    ResolveCar();
    if (buttonRemove && buttonRemove->label) buttonRemove->label->text = Translator::Text("remove");
    if (buttonBuy && buttonBuy->label) buttonBuy->label->text = Translator::Text("buy");
    WantPictures();
}

// Every slot's pictures are made in the background; an open slot's come first.
void PartsMain::WantPictures() {
    if (!pictures || !currentPackParts) return;
    for (const char* slot : kPartSlots) {
        const std::vector<Parts>* list = currentPackParts->PartsList(slot);
        // A slot the catalogue doesn't know gives a null list, which ends the loop before its size
        // is read.
        for (size_t k = 0; list && k < list->size(); ++k)
            pictures->Want({(*list)[k].Object, PartWhere(*currentPackParts, slot, static_cast<int>(k)), nullptr});
    }
}

void PartsMain::OpenPage(const std::string& type) {
    Show(mainCanvas2, true);
    SelectType(type);
}

void PartsMain::SelectType(const std::string& type) {
    Bind();
    if (!currentPackParts) return;
    ResolveCar();
    currentType = type;
    PlaySound("Click");
    // The camera target is found by name: a scene object called like the slot, such as "hood",
    // must carry a Focus, or the camera isn't moved here.
    if (mainCamera)
        if (GameObject* at = engine().Find(type))
            if (auto* f = at->GetComponent<Focus>()) mainCamera->SetupFocus(*f, SlotPlace(type));
    Show(buttonBuy, false);
    Show(buttonRemove, MayBeEmpty(type));
    // The trunk stays shut and locked while spoilers are being tried. Back lifts the lock under
    // the same test, so keep the two conditions alike.
    if (type == "spoiler" && garage && garage->trunkButton && garage->trunkButton->gameObject().activeSelf())
        garage->BlockTrunk(true);
    // Hide them all first, or a slot with three models would keep the extra buttons of a longer
    // list shown before it.
    for (Button* b : buttons) Show(b, false);
    currentParts = currentPackParts->PartsList(type);
    showName = Translator::Text(type);
    if (title) title->text = showName;
    // Stops at whichever runs out first: with eight models and six buttons, the last two models
    // get no button.
    for (size_t k = 0; currentParts && k < currentParts->size() && k < buttons.size(); ++k) {
        Show(buttons[k], true);
        if (buttons[k]->label) buttons[k]->label->text = FormatText("{0} {1}", showName, static_cast<int>(k) + 1);
        ShowPicture(pictures, buttons[k],
                    {(*currentParts)[k].Object, PartWhere(*currentPackParts, type, static_cast<int>(k)), nullptr});
    }
    SaveStore& s = SaveStore::Current();
    if (s.HasKey(keys::Part(nameCar, type))) {
        // The stored code counts from 1, so a stored 3 marks button 2.
        ColorButtons(s.GetInt(keys::Part(nameCar, type)) - 1);
        if (lockButton) Tint(buttonRemove, lockButton->DeselectedButton);
    } else {
        ColorButtons(-1);
        if (lockButton) Tint(buttonRemove, lockButton->SelectedButton);
    }
    UpdatePadlock();
}

void PartsMain::ColorButtons(int Index) {
    currentIndex = parts_menu::ColorButtons(lockButton, buttons, buttonRemove, Index);
}

void PartsMain::UpdatePadlock() { parts_menu::UpdatePadlock(lockButton, buttons, currentType); }

void PartsMain::DeleteCurrent() { parts_menu::DeleteCurrent(engine(), currentType); }

// Needs currentPackParts to be set, which SelectType checks before calling. Without a part root or
// a list the bounds come back empty.
Bounds PartsMain::SlotPlace(const std::string& type) {
    const std::vector<Parts>* list = currentPackParts->PartsList(type);
    if (!parentParts || !list) return {};
    // A fitted model counts only if its code fits the list, from 1 up to its size; otherwise the
    // place is taken from all the slot's models together.
    if (GameObject* on = FirstLive(engine(), type))
        if (auto* aux = on->GetComponent<PartsAux>(); aux && aux->CodIndex >= 1 && aux->CodIndex <= static_cast<int>(list->size()))
            return workshop_view::OnCar(*parentParts, (*list)[static_cast<size_t>(aux->CodIndex - 1)].onCar);
    return workshop_view::ModelsOnCar(*parentParts, *list);
}

GameObject* PartsMain::Build(const Parts& part) {
    if (!part.Object || !parentParts) return nullptr;
    GameObject* parent = currentType == "spoiler" && spoilerParent ? spoilerParent : parentParts;
    // A spoiler may hang on its own parent, yet it is still placed at the part root's position and
    // rotation, so its place on the car doesn't depend on the parent.
    return &Instantiate(part.Object, parentParts->transform().position(), parentParts->transform().rotation(), parent);
}

void PartsMain::ChargeParts(int Index) {
    if (!currentParts || Index < 0 || Index >= static_cast<int>(currentParts->size())) return;
    // Touching the model already shown does nothing: Index 2 matches a currentIndex of 3.
    if (currentIndex == Index + 1) return;
    // Has to run before the ownership test below, which builds its key from the currentIndex set
    // here.
    ColorButtons(Index);
    const Parts& part = (*currentParts)[static_cast<size_t>(Index)];
    Price* price = Price::instance;
    if (price) price->ShowPrice(part.Price);
    // The old model goes before the new one is built, so the slot doesn't hold two and Buy and
    // Back find the right one.
    DeleteCurrent();
    Build(part);
    if (mainCamera && parentParts) mainCamera->FollowPart(workshop_view::OnCar(*parentParts, part.onCar));
    // An owned model costs nothing and needs no buy button. It isn't stored as the fitted one
    // until Back.
    if (Owned(keys::PartOwned(nameCar, currentType, currentIndex))) {
        if (price) price->ResetPrice();
        Show(buttonBuy, false);
    } else {
        // Too little money greys the button but leaves it visible.
        if (buttonBuy) buttonBuy->interactable = price && price->CheckMoney();
        Show(buttonBuy, true);
    }
    // Runs after both the removal and the build, so a blocking part just taken off no longer
    // counts and a new one does.
    RefreshDoors();
    PlaySound("Pit" + std::to_string(Random::Range(1, 5)));
}

void PartsMain::Buy() {
    GameObject* fitted = FirstLive(engine(), currentType);
    auto* aux = fitted ? fitted->GetComponent<PartsAux>() : nullptr;
    // Nothing is bought without a live model that carries a code, or while no option is chosen.
    if (!aux || currentIndex == 0) return;
    const int code = aux->CodIndex;
    const std::string owned = keys::PartOwned(nameCar, currentType, currentIndex);
    // Ownership is kept per option and the fitted part per slot. One callback writes both, so a
    // bought part is also the stored one.
    Purchase(owned, [&](SaveStore& s) {
        s.SetInt(owned, 1);
        s.SetInt(keys::Part(nameCar, currentType), code);
    });
    if (Price::instance)
        Price::instance->ShowInfo(FormatText("{0} {1} {2}", showName, currentIndex, Translator::Text("purchased")),
                                  true);
    UpdatePadlock();
    Show(buttonBuy, false);
}

void PartsMain::RemovePart() {
    if (Price::instance) Price::instance->ResetPrice();
    // Only the fitted choice is deleted. The ownership key stays, so a bought part can be put back
    // without paying again.
    SaveStore::Current().DeleteKey(keys::Part(nameCar, currentType));
    DeleteCurrent();
    ColorButtons(-1);
    PlaySound("Remove");
    Show(buttonBuy, false);
    if (lockButton) Tint(buttonRemove, lockButton->SelectedButton);
    RefreshDoors();
}

void PartsMain::Back() {
    if (currentType == "spoiler" && garage && garage->trunkButton && garage->trunkButton->gameObject().activeSelf())
        garage->BlockTrunk(false);
    if (Price::instance) Price::instance->ResetPrice();
    SaveStore& s = SaveStore::Current();
    // An owned model on show becomes the stored choice, even if it was only touched and not bought
    // just now.
    if (currentIndex > 0 && Owned(keys::PartOwned(nameCar, currentType, currentIndex))) {
        if (GameObject* o = FirstLive(engine(), currentType))
            if (auto* aux = o->GetComponent<PartsAux>()) s.SetInt(keys::Part(nameCar, currentType), aux->CodIndex);
    } else if (!currentType.empty()) {
        DeleteCurrent();
        // Undoes an unpaid preview: with 2 stored and model 4 on show, model 4 is removed and list
        // entry 1 is built again. A stored 0 leaves the slot empty. Leaving with nothing chosen
        // also comes this way.
        int fitted = s.GetInt(keys::Part(nameCar, currentType), 0);
        if (currentParts && fitted >= 1 && fitted <= static_cast<int>(currentParts->size()))
            Build((*currentParts)[static_cast<size_t>(fitted - 1)]);
    }
    currentIndex = 0;
    // Waits until the final part is on the car, since a preview removed above may have been the
    // one blocking the doors.
    RefreshDoors();
    Show(mainCanvas2, false);
    if (mainCamera) mainCamera->ResetFocus();
    // Reports back only if the hub still has this page open, so closing it at another time doesn't
    // bring the hub's panel up over a different page.
    if (garage && garage->openPage() == this) garage->MenuClosed();
}

void PartsMain::RefreshDoors() {
    if (garage) garage->RefreshDoors();
}

}  // namespace tt
