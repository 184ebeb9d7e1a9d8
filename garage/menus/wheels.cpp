/*
 * Runs the wheels menu: a touched model is built on the car's wheel holders as a preview, then
 * bought or, when owned, fitted on leaving. The car's pack, lock pictures and parts holder come
 * from the shared PartsMain, so Start binds that first. currentIndex is the 1-based number of the
 * wheel on show, matching the numbers in the save, while list and button positions are 0-based.
 * Both Back and ClosePage end in Leave, which decides whether the preview stays or the fitted
 * wheel returns.
 */
#include "garage/menus/wheels.h"

#include "cars/catalogue.h"
#include "cars/load_parts.h"
#include "cars/wheel_aux.h"
#include "cars/wheel_mat.h"
#include "garage/menus/body_parts.h"
#include "garage/menus/menu_kit.h"
#include "garage/menus/part_pictures.h"
#include "platform/core/engine.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "cars/car_keys.h"
#include "shell/price.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {

using namespace parts_menu;

void WheelsParts::Start() {
    // Binding comes before the pack and the parts holder are read from partsMain below.
    if (partsMain) partsMain->Bind();
    garage = Garage::instance;
    nameCar = Garage::carName;
    if (partsMain) lockButton = partsMain->gameObject().GetComponent<LockButtons>();
    const PackParts* pack = partsMain ? partsMain->currentPackParts : nullptr;
    // Points into the pack's own wheel list. Without a wheel set it stays null, the buttons are
    // hidden and Select does nothing.
    if (pack && pack->wheels) rodas = &pack->wheels->wheels;
    if (partsMain && partsMain->parentParts)
        if (auto* aux = partsMain->parentParts->GetComponentInParent<WheelAux>()) WheelsMesh = aux->WheelsMesh;
    for (size_t k = 0; k < buttons.size(); ++k) {
        bool shown = rodas && k < rodas->size();
        Show(buttons[k], shown);
        if (shown && buttons[k]->label)
            buttons[k]->label->text = FormatText("{0} {1}", Translator::Text("wheel"), static_cast<int>(k) + 1);
    }
    if (buttonBuy && buttonBuy->label) buttonBuy->label->text = Translator::Text("buy");
    if (title) title->text = Translator::Text("wheel");
    UpdatePadlock();
    ShowPictures(false);
}

// Drawn with the car's rims material, as the wheel shows on the car.
void WheelsParts::ShowPictures(bool onShow) {
    const PackParts* pack = partsMain ? partsMain->currentPackParts : nullptr;
    if (!pack || !pack->wheels || !rodas) return;
    for (size_t k = 0; k < rodas->size() && k < buttons.size(); ++k)
        ShowPicture(pictures, buttons[k],
                    {(*rodas)[k].Object, "wheels.json: " + pack->wheels->name + " " + std::to_string(k + 1),
                     pack->rimsMaterial},
                    onShow);
}

// A number outside the list, or a missing pack, costs 0. With a factor of 1.5 and a wheel price of
// 333 the product 499.5 becomes 499.
int WheelsParts::PriceOf(int i) const {
    const PackParts* pack = partsMain ? partsMain->currentPackParts : nullptr;
    if (!pack || !rodas || i < 1 || i > static_cast<int>(rodas->size())) return 0;
    return static_cast<int>(pack->WheelsPrice * static_cast<float>((*rodas)[static_cast<size_t>(i - 1)].Price));
}

void WheelsParts::OpenPage(const std::string&) {
    Show(panel, true);
    ShowPictures(true);  // the open list's pictures are made first
    const PackParts* pack = partsMain ? partsMain->currentPackParts : nullptr;
    // Starting from the fitted wheel marks its button and makes Select ignore a touch on it, as it
    // is already on the car. Without a pack the stored number is used, or 1 if there is none.
    currentIndex = pack ? FittedWheel(nameCar, *pack) : SaveStore::Current().GetInt(keys::Wheel(nameCar), 1);
    ColorButtons();
    Show(buttonBuy, false);
    UpdatePadlock();
}

void WheelsParts::UpdatePadlock() {
    if (lockButton) lockButton->UnlockButtons(buttons, "wheel");
}

// Clears the tint on the whole row before marking one button, so the previous choice never stays
// lit. A currentIndex of 0 marks none.
void WheelsParts::ColorButtons() {
    if (!lockButton) return;
    for (Button* b : buttons) Tint(b, lockButton->DeselectedButton);
    if (currentIndex >= 1 && currentIndex <= static_cast<int>(buttons.size()))
        Tint(buttons[static_cast<size_t>(currentIndex - 1)], lockButton->SelectedButton);
}

void WheelsParts::DeleteAll() {
    for (GameObject* h : WheelsMesh)
        if (h)
            for (GameObject* c : h->children())
                if (!c->destroyed()) Destroy(c);
}

// Call DeleteAll first, as this adds a wheel to each holder without clearing it. The copies are
// children of the holders and so move with them.
void WheelsParts::BuildOnHolders(const Parts& wheel) {
    if (!wheel.Object) return;
    const PackParts* pack = partsMain ? partsMain->currentPackParts : nullptr;
    for (GameObject* h : WheelsMesh) {
        if (!h) continue;
        GameObject& w = Instantiate(wheel.Object, h->transform().position(), h->transform().rotation(), h);
        if (auto* mat = w.GetComponent<WheelMat>(); mat && pack && pack->rimsMaterial) mat->LoadColor(pack->rimsMaterial);
    }
}

// Index is the 0-based button position: 2 sets currentIndex to 3, and PriceOf(3) reads element 2
// again.
void WheelsParts::Select(int Index) {
    if (!rodas || Index < 0 || Index >= static_cast<int>(rodas->size())) return;
    if (currentIndex == Index + 1) return;
    currentIndex = Index + 1;
    ColorButtons();
    DeleteAll();
    BuildOnHolders((*rodas)[static_cast<size_t>(Index)]);
    Price* price = Price::instance;
    // The price is shown before CheckMoney, which is given no amount. For an owned wheel it is
    // cleared again at once.
    if (price) price->ShowPrice(PriceOf(currentIndex));
    if (Owned(keys::WheelOwned(nameCar, currentIndex))) {
        if (price) price->ResetPrice();
        Show(buttonBuy, false);
    } else {
        if (buttonBuy) buttonBuy->interactable = price && price->CheckMoney();
        Show(buttonBuy, true);
    }
    PlaySound("ChangeWheel");
}

// Money is checked again at the moment of buying. If it falls short, Leave settles the preview,
// replacing an unowned wheel with the fitted one.
void WheelsParts::Buy() {
    Price* price = Price::instance;
    if (!price || !price->CheckMoney()) return Leave();
    const int index = currentIndex;
    const std::string owned = keys::WheelOwned(nameCar, index);
    // Ownership and fitting are written in the same purchase. currentIndex is kept, so a later
    // Back finds the wheel owned and leaves it on the car.
    Purchase(owned, [&](SaveStore& s) {
        s.SetInt(owned, 1);
        s.SetInt(keys::Wheel(nameCar), index);
    });
    price->ShowInfo(FormatText("{0} {1} {2}", Translator::Text("wheel"), index, Translator::Text("purchased")), true);
    UpdatePadlock();
    Show(buttonBuy, false);
}

// Keeps an owned wheel on the car, or brings back the fitted one.
void WheelsParts::Leave() {
    SaveStore& s = SaveStore::Current();
    if (Owned(keys::WheelOwned(nameCar, currentIndex))) {
        s.SetInt(keys::Wheel(nameCar), currentIndex);
        return;
    }
    // The unowned preview is cleared before the fitted wheel is built, or two models would share
    // each holder.
    DeleteAll();
    // A stored number outside the list brings back the stock wheel, as the car shows it.
    const PackParts* pack = partsMain ? partsMain->currentPackParts : nullptr;
    int fitted = pack ? FittedWheel(nameCar, *pack) : s.GetInt(keys::Wheel(nameCar), 1);
    if (rodas && fitted >= 1 && fitted <= static_cast<int>(rodas->size()))
        BuildOnHolders((*rodas)[static_cast<size_t>(fitted - 1)]);
    if (Price::instance) Price::instance->ResetPrice();
    currentIndex = 0;
}

// Leave returns early for an owned wheel without touching the price, so the price is cleared here
// as well. MenuClosed is called only if this is still the garage's open page.
void WheelsParts::Back() {
    Leave();
    if (Price::instance) Price::instance->ResetPrice();
    Show(panel, false);
    if (garage && garage->openPage() == this) garage->MenuClosed();
}

}  // namespace tt
