/*
 * Lets several extras sit on the car at once while a single 1-based code, currentIndex, names the
 * one being looked at (0 for none). Start binds the pack's list, without which Select does
 * nothing. Select builds a part on the car before it is paid for, so an unowned one is a trial
 * that goes again when another is picked or the page is left. Buy stores ownership only; Back
 * stores which owned extras are on the car. tempExtras is a snapshot of the scene, taken anew
 * before it is relied on.
 */
#include "garage/menus/extras.h"

#include "cars/catalogue.h"
#include "cars/parts_aux.h"
#include "garage/menus/body_parts.h"
#include "garage/menus/menu_kit.h"
#include "garage/menus/part_pictures.h"
#include "garage/workshop_views.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "cars/car_keys.h"
#include "shell/price.h"
#include "shell/translator.h"

namespace tt {

using namespace parts_menu;

void ExtrasParts::Start() {
    if (partsMain) partsMain->Bind();
    garage = Garage::instance;
    nameCar = Garage::carName;
    if (partsMain) lockButton = partsMain->gameObject().GetComponent<LockButtons>();
    if (partsMain) {
        parentParts = partsMain->parentParts;
        // A pointer into the pack's own list, not a copy, so it holds only as long as that pack
        // does.
        if (partsMain->currentPackParts) extra = &partsMain->currentPackParts->extra;
    }
    // Buttons past the end of the list are hidden: with 6 buttons and 4 extras the first four read
    // Extra 1 to Extra 4 and two disappear. Without a pack all are hidden.
    for (size_t k = 0; k < buttons.size(); ++k) {
        bool shown = extra && k < extra->size();
        Show(buttons[k], shown);
        if (shown && buttons[k]->label) buttons[k]->label->text = "Extra " + std::to_string(k + 1);
    }
    if (buttonRemove && buttonRemove->label) buttonRemove->label->text = Translator::Text("remove");
    if (buttonBuy && buttonBuy->label) buttonBuy->label->text = Translator::Text("buy");
    if (title) title->text = Translator::Text("extra");
    UpdatePadlock();
    ShowPictures(false);
}

void ExtrasParts::ShowPictures(bool onShow) {
    const PackParts* pack = partsMain ? partsMain->currentPackParts : nullptr;
    for (size_t k = 0; pack && extra && k < extra->size() && k < buttons.size(); ++k)
        ShowPicture(pictures, buttons[k], {(*extra)[k].Object, PartWhere(*pack, "extra", static_cast<int>(k)), nullptr},
                    onShow);
}

void ExtrasParts::OpenPage(const std::string&) {
    if (partsMain && !parentParts) parentParts = partsMain->parentParts;
    Show(panel, true);
    ShowPictures(true);  // the open list's pictures are made first
    // With 0 here the first touch on an item always counts as a new choice, even on the one chosen
    // last time.
    currentIndex = 0;
    Show(buttonRemove, false);
    Show(buttonBuy, false);
    Show(sphere, false);
    ColorButtons();
}

void ExtrasParts::UpdateTempExtras() { tempExtras = AllLive(engine(), "extra"); }

// The destroyed check is needed although the snapshot held live parts only: Select may remove the
// previous part after taking it, and that part must not be found again.
GameObject* ExtrasParts::OnCar(int code) const {
    for (GameObject* o : tempExtras)
        if (auto* aux = o->GetComponent<PartsAux>(); aux && aux->CodIndex == code && !o->destroyed()) return o;
    return nullptr;
}

// Codes are 1-based and buttons 0-based, so code 3 is buttons[2]. Code 0 or one past the end gives
// null, which Tint ignores. A part's CodIndex has to equal its place in the list plus one.
Button* ExtrasParts::ButtonOf(int code) const {
    return code >= 1 && code <= static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(code - 1)] : nullptr;
}

void ExtrasParts::ColorButtons() {
    UpdateTempExtras();
    if (!lockButton) return;
    for (Button* b : buttons) Tint(b, lockButton->DeselectedButton);
    for (GameObject* o : tempExtras)
        if (auto* aux = o->GetComponent<PartsAux>()) Tint(ButtonOf(aux->CodIndex), lockButton->SelectedButton);
}

void ExtrasParts::UpdatePadlock() {
    if (lockButton) lockButton->UnlockButtons(buttons, "extra");
}

void ExtrasParts::Select(int Index) {
    if (!extra || Index < 0 || Index >= static_cast<int>(extra->size())) return;
    if (currentIndex == Index + 1) return;
    UpdateTempExtras();
    const Color deselected = lockButton ? lockButton->DeselectedButton : Color{};
    if (currentIndex != 0) {
        // The item being left: an owned part stays on the car and is marked as fitted, an unowned
        // one is taken off.
        if (OnCar(currentIndex) && Owned(keys::ExtraOwned(nameCar, currentIndex))) {
            if (lockButton) Tint(ButtonOf(currentIndex), lockButton->SelectedButton);
        } else if (OnCar(currentIndex)) {
            Tint(ButtonOf(currentIndex), deselected);
            RemovePart();
        } else {
            Tint(ButtonOf(currentIndex), deselected);
        }
    }
    // Set only now, because RemovePart above works on the old currentIndex and leaves it at 0.
    currentIndex = Index + 1;
    const Parts& part = (*extra)[static_cast<size_t>(Index)];
    // A part already on the car is reused, so touching it does not build a second one.
    GameObject* shown = OnCar(currentIndex);
    if (!shown && part.Object && parentParts) {
        shown = &Instantiate(part.Object, parentParts->transform().position(), parentParts->transform().rotation(),
                             parentParts);
        if (auto* aux = shown->GetComponent<PartsAux>()) Conflicts(*aux);
    }
    if (lockButton) Tint(ButtonOf(currentIndex), lockButton->ExtraSelectedButton);
    if (sphere && shown) {
        // The root is built at the parent's own position and does not tell where the part sits on
        // the body; the first child does, when there is one.
        Vec3 at = shown->children().empty() ? shown->transform().position()
                                             : shown->children().front()->transform().position();
        sphere->transform().SetPosition(at);
        sphere->SetActive(true);
    }
    if (parentParts) {
        Bounds place = workshop_view::OnCar(*parentParts, part.onCar);
        workshop_view::Look(engine(), {workshop_view::FocusNear(*parentParts, place), place});
    }
    Price* price = Price::instance;
    if (price) price->ShowPrice(part.Price);
    if (Owned(keys::ExtraOwned(nameCar, currentIndex))) {
        if (price) price->ResetPrice();
        Show(buttonBuy, false);
    } else {
        if (buttonBuy) buttonBuy->interactable = price && price->CheckMoney();
        Show(buttonBuy, true);
    }
    Show(buttonRemove, true);
    PlaySound("Pit" + std::to_string(Random::Range(1, 4)));
}

// Clears the car of parts that cannot stay with the one just built. Their ownership keys are
// untouched, so an owned part removed here can be picked again without paying.
void ExtrasParts::Conflicts(const PartsAux& current) {
    UpdateTempExtras();
    auto excludes = [&](int code) {
        for (const PartsAux* c : current.conflicts)
            if (c && c->CodIndex == code) return true;
        return current.ConflictsWith(code);
    };
    for (GameObject* o : tempExtras) {
        auto* aux = o->GetComponent<PartsAux>();
        // An exclusion listed on either of the two parts holds both ways.
        if (!aux || aux == &current || !(excludes(aux->CodIndex) || aux->ConflictsWith(current.CodIndex))) continue;
        Destroy(o);
        // aux is still read after Destroy, which relies on the object lasting beyond that call.
        if (lockButton) Tint(ButtonOf(aux->CodIndex), lockButton->DeselectedButton);
    }
}

// Takes the chosen part off the car but leaves its ownership key alone. The code is needed for the
// search and the tint, so it is zeroed only after both.
void ExtrasParts::RemovePart() {
    if (Price::instance) Price::instance->ResetPrice();
    UpdateTempExtras();
    if (GameObject* o = OnCar(currentIndex)) Destroy(o);
    Show(buttonRemove, false);
    if (lockButton) Tint(ButtonOf(currentIndex), lockButton->DeselectedButton);
    currentIndex = 0;
    Show(sphere, false);
}

// The part is already on the car, so buying only stores the key; Back records it as fitted.
// Whether the money suffices is settled in Select, which enables the button.
void ExtrasParts::Buy() {
    if (currentIndex == 0) return;
    UpdateTempExtras();
    const int code = currentIndex;
    const std::string owned = keys::ExtraOwned(nameCar, code);
    Purchase(owned, [&](SaveStore& s) { s.SetInt(owned, 1); });
    if (Price::instance) Price::instance->ShowInfo(Translator::Text("purchasedextras"), true);
    UpdatePadlock();
    if (lockButton) Tint(ButtonOf(code), lockButton->SelectedButton);
    Show(sphere, false);
    Show(buttonRemove, false);
    Show(buttonBuy, false);
}

void ExtrasParts::Back() {
    SaveStore& s = SaveStore::Current();
    // An unpaid trial goes before the snapshot below, so it is not among the parts looked at for
    // saving.
    if (currentIndex != 0 && !Owned(keys::ExtraOwned(nameCar, currentIndex))) RemovePart();
    UpdateTempExtras();
    s.Atomically([&] {
        // All codes from 1 to kMaxExtras are cleared and those on the car set again, so an extra
        // taken off loses its key. kMaxExtras must therefore cover the highest code in use.
        for (int c = 1; c <= kMaxExtras; ++c) s.DeleteKey(keys::ExtraFitted(nameCar, c));
        for (GameObject* o : tempExtras)
            if (auto* aux = o->GetComponent<PartsAux>(); aux && Owned(keys::ExtraOwned(nameCar, aux->CodIndex)))
                s.SetInt(keys::ExtraFitted(nameCar, aux->CodIndex), 1);
    });
    if (Price::instance) Price::instance->ResetPrice();
    currentIndex = 0;
    Show(sphere, false);
    Show(panel, false);
    if (garage && garage->openPage() == this) garage->MenuClosed();
}

}  // namespace tt
