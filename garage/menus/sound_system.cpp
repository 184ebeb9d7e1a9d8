/*
 * Runs the trunk's sound menu: it previews models on the car itself, and stores what is bought or
 * chosen under keys made from the car's name. Start binds the current car's list and materials,
 * OpenPage opens the trunk and aims the camera, and Page switches between the panels. A model
 * preview is a real object in the trunk, while a colour preview is written straight into the
 * shared material. Leaving a panel therefore has to settle the preview, by keeping an owned model
 * or bringing back the stored state. currentIndex is the 1-based number of the previewed entry, 0
 * when there is none.
 */
#include "garage/menus/sound_system.h"

#include "cars/catalogue.h"
#include "cars/parts_aux.h"
#include "cars/speaker_pictures.h"
#include "cars/wheel_aux.h"
#include "garage/menus/menu_kit.h"
#include "garage/menus/part_pictures.h"
#include "garage/workshop_cameras.h"
#include "garage/workshop_views.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "cars/car_keys.h"
#include "shell/price.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {

using namespace parts_menu;

// The list and materials are bound first, because the captions, ShowPictures and ReloadStart below
// read them. Without a pack the list stays null and the model buttons stay hidden.
void SoundTuning::Start() {
    garage = Garage::instance;
    lockButton = gameObject().GetComponent<LockButtons>();
    if (!mainCamera) mainCamera = engine().FindObjectOfType<CameraOficina>();
    carName = Garage::carName;
    currentPackParts = garage ? garage->currentPackParts : nullptr;
    if (currentPackParts) {
        Sounds = &currentPackParts->Sounds;
        material = currentPackParts->soundMaterial.get();
        BigSpeakerMaterial = currentPackParts->bigSpeakerMaterial.get();
    }
    // Without a WheelAux on the player's car parentParts stays null, and Build then does nothing.
    if (GameObject* car = engine().FindWithTag("Player"))
        if (auto* aux = car->GetComponent<WheelAux>()) parentParts = aux->parentParts;
    if (buttonRemove && buttonRemove->label) buttonRemove->label->text = Translator::Text("remove");
    if (buttonBuy && buttonBuy->label) buttonBuy->label->text = Translator::Text("buy");
    if (buttonBuyColors && buttonBuyColors->label) buttonBuyColors->label->text = Translator::Text("buy");
    for (Button* b : buttons) Show(b, false);
    showName = Translator::Text("soundTuning");
    if (title) title->text = Translator::Text("soundSystem");
    // Counts the covers at the head of the list so that the boxes' captions start at 1. With two
    // covers in front, the third entry is captioned 3 - 2 = 1, while covers keep their own list
    // number. A list of covers alone resets the count to 0.
    int firstBox = 0;
    if (Sounds) {
        while (firstBox < static_cast<int>(Sounds->size()) && (*Sounds)[static_cast<size_t>(firstBox)].isCover) ++firstBox;
        if (firstBox == static_cast<int>(Sounds->size())) firstBox = 0;
        // j is the 1-based entry number; the loop ends with the shorter of the list and the
        // buttons.
        for (size_t j = 1; j <= Sounds->size() && j <= buttons.size(); ++j) {
            Show(buttons[j - 1], true);
            bool cover = (*Sounds)[j - 1].isCover;
            if (buttons[j - 1]->label)
                buttons[j - 1]->label->text =
                    cover ? FormatText("{0} {1}", Translator::Text("cover"), static_cast<int>(j))
                          : FormatText("{0} {1}", showName, static_cast<int>(j) - firstBox);
        }
    }
    for (size_t k = 0; k < buttonsColors.size(); ++k) {
        Show(buttonsColors[k], k < colors.size());
        if (k < colors.size()) Tint(buttonsColors[k], colors[k]);
    }
    if (DropdownBigSpeaker) {
        std::vector<std::string> options;
        for (size_t k = 0; k < BigSpeakerPictures().size(); ++k)
            options.push_back(FormatText("{0} {1}", Translator::Text("speaker"), static_cast<int>(k) + 1));
        DropdownBigSpeaker->SetOptions(options);
        // Set without notifying, so that showing the stored face does not run ChangeBigSpeaker and
        // write the save again.
        DropdownBigSpeaker->SetValueWithoutNotify(SaveStore::Current().GetInt(keys::BigSpeaker(carName), 0));
    }
    ShowPictures(false);
    ReloadStart();
    if (modelBtn) modelBtn->text = Translator::Text("model");
    if (bigSpeakerInfo) bigSpeakerInfo->text = Translator::Text("bigspeaker");
    if (colorBtn) colorBtn->text = Translator::Text("color");
    if (speakersBtn) speakersBtn->text = Translator::Text("speaker");
}

// The loop's condition also guards against a missing pack or list, in which case nothing is drawn.
void SoundTuning::ShowPictures(bool onShow) {
    for (size_t k = 0; currentPackParts && Sounds && k < Sounds->size() && k < buttons.size(); ++k)
        ShowPicture(pictures, buttons[k],
                    {(*Sounds)[k].Object, PartWhere(*currentPackParts, "Sounds", static_cast<int>(k)), nullptr},
                    onShow);
}

// Showing one panel hides its three siblings, so callers never have to close the panel they come
// from.
void SoundTuning::Page(GameObject* shown) {
    for (GameObject* p : {mainCanvas, partsCanvas, colorsCanvas, speakersCanvas}) Show(p, p == shown);
}

// The garage and camera are looked up again if still null, so opening the page does not depend on
// Start having found them. The trunk is opened before the camera is aimed at the item in it.
void SoundTuning::OpenPage(const std::string&) {
    if (!garage) garage = Garage::instance;
    if (!mainCamera) mainCamera = engine().FindObjectOfType<CameraOficina>();
    Show(&gameObject(), true);
    Page(mainCanvas);
    if (garage) garage->Trunk(true);
    if (mainCamera)
        if (GameObject* at = engine().Find("sound"))
            if (auto* f = at->GetComponent<Focus>()) mainCamera->SetupFocus(*f, ItemPlace());
}

void SoundTuning::Back() {
    if (garage) garage->Trunk(false);
    if (mainCamera) mainCamera->ResetFocus();
    Show(&gameObject(), false);
    // MenuClosed is reported only while this is still the garage's open page, so a page that has
    // already taken its place is not closed.
    if (garage && garage->openPage() == this) garage->MenuClosed();
}

// The garage can close the menu from whichever panel is showing. An open model or colour preview
// is settled first, or an unpaid item would stay on the car. The speaker panel needs no such step,
// since its choice is stored as it is made.
void SoundTuning::ClosePage() {
    if (partsCanvas && partsCanvas->activeSelf()) BackFromModels();
    if (colorsCanvas && colorsCanvas->activeSelf()) BackFromColors();
    Back();
}

// Turns the stored 1-based number into a pointer: 3 in a list of 5 gives element 2, while 0 or 6
// gives null. Colour and speaker face are offered for a box but not for a cover or an empty trunk.
// Call it after the stored number changes, as the buttons do not follow by themselves.
void SoundTuning::ReloadStart() {
    SaveStore& s = SaveStore::Current();
    int fitted = s.GetInt(keys::Sound(carName), 0);
    currentSound = Sounds && fitted >= 1 && fitted <= static_cast<int>(Sounds->size())
                       ? &(*Sounds)[static_cast<size_t>(fitted - 1)]
                       : nullptr;
    bool box = currentSound && !currentSound->isCover;
    if (colorButton) colorButton->interactable = box;
    if (speakersButton) speakersButton->interactable = box;
}

// Index is 0-based, with -1 for no entry. The helper's result becomes currentIndex, so this call
// also moves the selection that the ownership checks read.
void SoundTuning::ColorButtons(int Index) {
    currentIndex = parts_menu::ColorButtons(lockButton, buttons, buttonRemove, Index);
}

void SoundTuning::UpdatePadlock() { parts_menu::UpdatePadlock(lockButton, buttons, "sound"); }

void SoundTuning::DeleteCurrent() { parts_menu::DeleteCurrent(engine(), "sound"); }

void SoundTuning::Build(const SoundBox& item) {
    if (item.Object && parentParts)
        Instantiate(item.Object, parentParts->transform().position(), parentParts->transform().rotation(), parentParts);
}

// Falls back in steps: the live item's box, then the space the pack's sound models take up on the
// parts holder or the car, then empty bounds when the car or pack is missing.
Bounds SoundTuning::ItemPlace() {
    if (GameObject* on = FirstLive(engine(), "sound")) return workshop_view::BoxOf(*on);
    GameObject* root = parentParts ? parentParts : (garage ? garage->CurrentCar : nullptr);
    const PackParts* pack = garage ? garage->currentPackParts : nullptr;
    return root && pack ? workshop_view::ModelsOnCar(*root, pack->Sounds) : Bounds{};
}

void SoundTuning::EnterChangeParts() {
    currentIndex = 0;
    Show(buttonBuy, false);
    SaveStore& s = SaveStore::Current();
    // The stored number is 1-based, so 4 marks button 3. The remove button acts as the entry for
    // an empty trunk and is tinted as selected when nothing is stored.
    if (s.HasKey(keys::Sound(carName))) {
        ColorButtons(s.GetInt(keys::Sound(carName)) - 1);
        if (lockButton) Tint(buttonRemove, lockButton->DeselectedButton);
    } else {
        ColorButtons(-1);
        if (lockButton) Tint(buttonRemove, lockButton->SelectedButton);
    }
    UpdatePadlock();
    ShowPictures(true);  // the open list's pictures are made first
    Page(partsCanvas);
}

// Touching the entry already previewed returns early, so the model is not rebuilt.
void SoundTuning::ChargeParts(int Index) {
    if (!Sounds || Index < 0 || Index >= static_cast<int>(Sounds->size()) || currentIndex == Index + 1) return;
    // Moves currentIndex to the new entry; the ownership key below is made from it.
    ColorButtons(Index);
    const SoundBox& item = (*Sounds)[static_cast<size_t>(Index)];
    Price* price = Price::instance;
    // CheckMoney is given no amount, so the price has to be shown before it is asked.
    if (price) price->ShowPrice(item.Price);
    // The old item goes before the new one is built, because Buy and ItemPlace expect to find one
    // live "sound" object.
    DeleteCurrent();
    Build(item);
    if (mainCamera) mainCamera->FollowPart(ItemPlace());
    if (Owned(keys::SoundOwned(carName, currentIndex))) {
        if (price) price->ResetPrice();
        Show(buttonBuy, false);
    } else {
        if (buttonBuy) buttonBuy->interactable = price && price->CheckMoney();
        Show(buttonBuy, true);
    }
    SaveStore::Current().DeleteKey(keys::SoundPos(carName));
    PlaySound("Remove");
}

// Works on the save at once, without waiting for the panel to be left. The ownership keys are
// kept, so a removed model can be fitted again without paying.
void SoundTuning::RemovePart() {
    if (Price::instance) Price::instance->ResetPrice();
    SaveStore::Current().DeleteKey(keys::Sound(carName));
    DeleteCurrent();
    ColorButtons(-1);
    PlaySound("Remove");
    Show(buttonBuy, false);
    if (lockButton) Tint(buttonRemove, lockButton->SelectedButton);
}

// The number to fit comes from the PartsAux of the model in the trunk, so without a live preview
// nothing is bought.
void SoundTuning::Buy() {
    GameObject* fitted = FirstLive(engine(), "sound");
    auto* aux = fitted ? fitted->GetComponent<PartsAux>() : nullptr;
    if (!aux || currentIndex == 0) return;
    // Both numbers are copied before currentIndex is cleared. Ownership is keyed by the list
    // number, while the fitted key takes the model's own CodIndex.
    const int index = currentIndex, code = aux->CodIndex;
    const std::string owned = keys::SoundOwned(carName, index);
    Purchase(owned, [&](SaveStore& s) {
        s.SetInt(owned, 1);
        s.SetInt(keys::Sound(carName), code);
    });
    if (Price::instance)
        Price::instance->ShowInfo(FormatText("{0} {1} {2}", showName, index, Translator::Text("purchased")), true);
    currentIndex = 0;
    UpdatePadlock();
    Show(buttonBuy, false);
    ReloadStart();
    Page(mainCanvas);
}

// An owned preview becomes the fitted model; otherwise the stored one is rebuilt. With 2 stored
// and an unowned 4 on show, 4 is deleted and element 1 is built again. After RemovePart there is
// no stored number, so the trunk stays empty.
void SoundTuning::BackFromModels() {
    if (Price::instance) Price::instance->ResetPrice();
    SaveStore& s = SaveStore::Current();
    if (currentIndex > 0 && Owned(keys::SoundOwned(carName, currentIndex))) {
        if (GameObject* o = FirstLive(engine(), "sound"))
            if (auto* aux = o->GetComponent<PartsAux>()) s.SetInt(keys::Sound(carName), aux->CodIndex);
    } else {
        DeleteCurrent();
        int fitted = s.GetInt(keys::Sound(carName), 0);
        if (Sounds && fitted >= 1 && fitted <= static_cast<int>(Sounds->size())) Build((*Sounds)[static_cast<size_t>(fitted - 1)]);
    }
    currentIndex = 0;
    ReloadStart();
    Page(mainCanvas);
}

// Remembers the present colour for BackFromColors. The price is shown just long enough for
// CheckMoney to set the buy button's state, then cleared; the button itself appears once a swatch
// is touched.
void SoundTuning::EnterChangeColors() {
    if (material) lastColor = material->color;
    if (Price::instance) Price::instance->ShowPrice(ColorPrice);
    if (buttonBuyColors) buttonBuyColors->interactable = Price::instance && Price::instance->CheckMoney();
    if (Price::instance) Price::instance->ResetPrice();
    Show(buttonBuyColors, false);
    Page(colorsCanvas);
}

void SoundTuning::ChangeColor(int index) {
    if (index < 0 || index >= static_cast<int>(colors.size())) return;
    // The preview writes to the shared material, so it shows at once but is not stored until
    // BuyColor.
    if (material) material->color = colors[static_cast<size_t>(index)];
    Show(buttonBuyColors, true);
    if (Price::instance) Price::instance->ShowPrice(ColorPrice);
}

void SoundTuning::BuyColor() {
    if (!material) return;
    // The colour is taken from the material, which holds the last swatch previewed.
    const Color c = material->color;
    Purchase(keys::SoundMat(carName), [&](SaveStore& s) { s.SetColor(keys::SoundMat(carName), c); });
    if (Price::instance) Price::instance->ShowInfo(Translator::Text("newcolor"), true);
    lastColor = c;
    Page(mainCanvas);
}

// Undoes the preview by putting back the colour remembered on entry.
void SoundTuning::BackFromColors() {
    ReloadStart();
    if (material) material->color = lastColor;
    if (Price::instance) Price::instance->ResetPrice();
    Page(mainCanvas);
}

void SoundTuning::EnterSpeakers() { Page(speakersCanvas); }
void SoundTuning::BackFromSpeakers() { Page(mainCanvas); }

// The face is free, so it is applied and stored at once and BackFromSpeakers has nothing to undo.
// The stored option is 0-based, unlike the model's number; the captions add 1.
void SoundTuning::ChangeBigSpeaker() {
    if (!DropdownBigSpeaker) return;
    int option = DropdownBigSpeaker->value();
    const auto& pictures = BigSpeakerPictures();
    if (BigSpeakerMaterial && option >= 0 && option < static_cast<int>(pictures.size()))
        BigSpeakerMaterial->mainTexture = pictures[static_cast<size_t>(option)];
    SaveStore::Current().SetInt(keys::BigSpeaker(carName), option);
}

}  // namespace tt
