/*
 * Paints the car by writing straight into its materials, so each choice shows at once and before
 * it is paid for. SelectPart remembers the part's colour and finish, ChangeColor and SelectType
 * alter them live, and then BuyColor saves the result or ResetColor restores what was remembered.
 * currentPart steers all of this, and an empty one means that no edit is under way. Headlights
 * have no material here: their colour lives in the lens flares.
 */
#include "garage/menus/paint.h"

#include "cars/catalogue.h"
#include "cars/load_parts.h"
#include "garage/workshop_views.h"
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/text.h"
#include "cars/car_keys.h"
#include "shell/price.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"

namespace tt {
namespace {
void Set(Text* t, const std::string& s) {
    if (t) t->text = s;
}
struct FinishValues {
    const char* name;
    float metallic, glossiness;
};
// Each row gives _Metallic, then _Glossiness. The finish named metallic differs from matte in
// gloss alone; only reflective raises _Metallic. SelectType looks rows up by these names, so they
// must match the ones given to the buttons.
constexpr FinishValues kFinishes[] = {{"matte", 0, 0}, {"metallic", 0, 1}, {"reflective", 1, 1}};
}  // namespace

void ColorsMain::Start() {
    garage = Garage::instance;
    if (garage && garage->currentPackParts) {
        CarMat = garage->currentPackParts->carMaterial;
        MirrorMat = garage->currentPackParts->mirrorMaterial;
    }
    if (GameObject* car = engine().FindWithTag("Player"))
        if (auto* loader = car->GetComponent<LoadParts>()) HeadLights = loader->headLightsLens;
    Set(Body, Translator::Text("body"));
    Set(SideMirrors, Translator::Text("sidemirrors"));
    Set(Rims, Translator::Text("rims"));
    Set(HeadLightsText, Translator::Text("headlights"));
    if (buttonBuy && buttonBuy->label) buttonBuy->label->text = Translator::Text("buy");
    const std::pair<Button*, const char*> finishes[] = {{MatteBtn, "matte"}, {MetallicBtn, "metallic"}, {ReflectiveBtn, "reflective"}};
    for (auto [b, key] : finishes)
        if (b && b->label) b->label->text = Translator::Text(key);
}

// Whole-number division drops the remainder: at a price of 1255 the mirrors cost 125, the rims 627
// and the headlights 251. An unknown part costs 0.
int ColorsMain::PriceOf(const std::string& part) const {
    if (part == "body") return price;
    if (part == "sidemirror") return price / 10;
    if (part == "rim") return price / 2;
    if (part == "headlights") return price / 5;
    return 0;
}

// Null for the headlights and when no part is chosen; callers use that to tell paint from lights.
Material* ColorsMain::PartMaterial() const {
    if (currentPart == "body") return CarMat.get();
    if (currentPart == "sidemirror") return MirrorMat.get();
    if (currentPart == "rim") return RimMat.get();
    return nullptr;
}

void ColorsMain::LightsOn(bool on) {
    if (garage) garage->TurnLights(on);
}

void ColorsMain::SelectPart(const std::string& type) {
    currentPart = type;
    // Read at each selection and not in Start, so it is the rim material the pack holds at that
    // moment.
    if (type == "rim" && garage && garage->currentPackParts) RimMat = garage->currentPackParts->rimsMaterial;
    if (Material* m = PartMaterial()) {
        // The old values must be taken before SelectType below and the colour picker change
        // anything, or ResetColor would restore the edit itself.
        lastColor = m->color;
        lastMetallic = m->GetFloat("_Metallic");
        lastGlossiness = m->GetFloat("_Glossiness");
        // Opening a part puts a starting finish on it, matte for mirrors and metallic for body and
        // rims, whatever it had. Leaving without buying brings the old finish back.
        SelectType(type == "sidemirror" ? "matte" : "metallic");
    } else if (type == "headlights") {
        // Without any headlights the picker starts from white.
        lastColor = HeadLights.empty() ? Color(1, 1, 1, 1) : HeadLights.front()->color;
        LightsOn(true);
    }
    Price* p = Price::instance;
    if (p) p->ShowPrice(PriceOf(type));
    if (garage && garage->soundManager) garage->soundManager->PlaySoundEffect("Click");
    if (buttonBuy) buttonBuy->interactable = p && p->CheckMoney();
    // Headlights have no finish, so the object holding the finish buttons is hidden. It is reached
    // through the matte button, which takes the three to share one parent.
    if (MatteBtn && MatteBtn->gameObject().parent()) MatteBtn->gameObject().parent()->SetActive(type != "headlights");
    if (colorPicker) colorPicker->SetColor(lastColor);
    if (partsPanel) partsPanel->SetActive(false);
    if (editPanel) editPanel->SetActive(true);
    // The body is the whole car: the free view round it.
    if (!garage || !garage->CurrentCar || !workshop_view::LookAtArea(engine(), *garage->CurrentCar, type))
        workshop_view::Free(engine());
}

// An unknown name changes nothing. Otherwise the chosen finish's button is disabled, which marks
// it as the current one, and the other two can be pressed.
void ColorsMain::SelectType(const std::string& type) {
    const FinishValues* f = nullptr;
    for (const FinishValues& v : kFinishes)
        if (type == v.name) f = &v;
    if (Material* m = PartMaterial(); m && f) {
        m->SetFloat("_Metallic", f->metallic);
        m->SetFloat("_Glossiness", f->glossiness);
    }
    if (!f) return;
    const std::pair<Button*, const char*> buttons[] = {{MatteBtn, "matte"}, {MetallicBtn, "metallic"}, {ReflectiveBtn, "reflective"}};
    for (auto [b, name] : buttons)
        if (b) b->interactable = type != name;
}

void ColorsMain::ChangeColor(Color c) {
    if (Material* m = PartMaterial()) m->color = c;
    else if (currentPart == "headlights")
        for (LensFlare* f : HeadLights) f->color = c;
}

void ColorsMain::BuyColor() {
    Price* p = Price::instance;
    if (!p || currentPart.empty() || !p->CheckMoney()) return;
    const std::string& N = Garage::carName;
    SaveStore& s = SaveStore::Current();
    // For headlights this falls through to the mirror keys, but k is used only when there is a
    // material.
    const keys::Finish k = currentPart == "body" ? keys::BodyPaint(N) : currentPart == "rim" ? keys::RimPaint(N) : keys::MirrorPaint(N);
    Material* m = PartMaterial();
    s.Atomically([&] {
        p->ChangeMoney(m ? k.colour : keys::HeadLights(N));
        if (m) {
            // The material already carries the edit, so what is saved is exactly what the car
            // shows.
            s.SetColor(k.colour, m->color);
            s.SetFloat(k.metallic, m->GetFloat("_Metallic"));
            s.SetFloat(k.glossiness, m->GetFloat("_Glossiness"));
        } else if (currentPart == "headlights" && !HeadLights.empty()) {
            s.SetColor(keys::HeadLights(N), HeadLights.front()->color);
        }
    });
    p->ResetPrice();
    p->ShowInfo(Translator::Text("newcolor"), true);
    LightsOn(false);
    // Ends the edit by clearing currentPart, so a later ClosePage does not undo the paint just
    // bought.
    ShowParts();
}

// Puts back all three remembered values, since SelectPart changes the finish even if the player
// touched nothing. It needs currentPart, which ShowParts clears at the end.
void ColorsMain::ResetColor() {
    if (Material* m = PartMaterial()) {
        m->color = lastColor;
        m->SetFloat("_Metallic", lastMetallic);
        m->SetFloat("_Glossiness", lastGlossiness);
    } else if (currentPart == "headlights") {
        for (LensFlare* f : HeadLights) f->color = lastColor;
        LightsOn(false);
    }
    if (Price::instance) Price::instance->ResetPrice();
    ShowParts();
}

// Drops the current edit without restoring it, so an edit has to be saved or reset before this is
// called.
void ColorsMain::ShowParts() {
    currentPart.clear();
    if (editPanel) editPanel->SetActive(false);
    if (partsPanel) partsPanel->SetActive(true);
    workshop_view::Free(engine());
}

void ColorsMain::OpenPage(const std::string&) {
    if (page) page->SetActive(true);
    ShowParts();
}

void ColorsMain::ClosePage() {
    // An edit still open is undone first, so unpaid paint does not stay on the car.
    if (!currentPart.empty()) ResetColor();
    if (page) page->SetActive(false);
    if (garage && garage->openPage() == this) garage->MenuClosed();
}

}  // namespace tt
