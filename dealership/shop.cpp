/*
 * Runs the dealership stand: the player steps through the cars, sees their figures, and buys one
 * or drives it into the city. SelectCar clears the old car, then ShowCar fills the stand and
 * CheckPrice sets the action button, in that order, because CheckPrice replaces the price text
 * that ShowCar wrote. CheckPrice also leaves its verdict in Purchased, which Buy reads to choose
 * between paying and entering the game. Update eases the stat bars towards the targets left by
 * ShowStats and calls CheckPrice again when the balance changes.
 */
#include "dealership/shop.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "cars/catalogue.h"
#include "cars/extras.h"
#include "cars/inside_camera.h"
#include "cars/performance_lists.h"
#include "platform/core/engine.h"
#include "platform/device/links.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "shell/money.h"
#include "shell/sound_manager.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {
namespace {

SaveStore& Store() { return SaveStore::Current(); }
// This and the Show helpers accept null, so a label or panel that is not wired up in the scene is
// simply skipped.
void Set(Text* label, const std::string& text) {
    if (label) label->text = text;
}
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void Show(Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
bool Showing(GameObject* o) { return o && o->activeSelf(); }

}  // namespace

// Builds a translation key by joining the words with a capital on each: "sport car" gives
// "classSportCar". Letters after the first keep their case, and an empty class gives plain
// "class".
std::string Shop::ClassKey(const std::string& carClass) {
    std::string key = "class";
    bool upper = true;
    for (char c : carClass) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        // The cast to unsigned char matters because toupper is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        key += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return key;
}

// The presence of the temporary car key counts, not its value. CheckPrice and Buy both rely on the
// flag, so it is read before the first SelectCar.
void Shop::Start() {
    tempCar = Store().HasKey(keys::kTempCar);
    const std::pair<Text*, const char*> captions[] = {
        {powerInfo, "powergarage"},   {velocityInfo, "velocitygarage"}, {sprintInfo, "sprintgarage"},
        {clutchInfo, "clutchgarage"}, {brakeInfo, "brakegarage"},       {tractionInfo, "traction"},
        {gearboxInfo, "gearbox"},     {tankInfo, "tank"},               {InstaText, "InstaText"},
        {InstaButton, "InstaButton"}, {YtText, "YtText"},               {YtButton, "YtButton"},
        {InteriorInfo, "HasInterior"}, {SoundBoxInfo, "HasSoundBox"},   {NewGameInfo, "NewGameInfo"},
        {DownloadBtn, "Download"},    {WarningGoodDriftText, "WarningGoodDrift"},
        {WarningSpecialCarsText, "WarningSpecialCars"}};
    for (auto [label, key] : captions) Set(label, Translator::Text(key));
    SelectCar(0);
}

// There is one position more than there are cars: index n is the new game panel. With three cars,
// a step forward from 3 wraps to 0 and a step back from 0 wraps to 3. With no cars the panel is
// all there is.
void Shop::SelectCar(int step) {
    const int n = static_cast<int>(cars.size());
    int i = currentIndex + step;
    if (i > n) i = 0;
    else if (i < 0) i = n;
    currentIndex = i;
    Show(InfoPanel, true);
    Show(NewCarPanel, false);
    // The pointers cleared next lead into the destroyed car, and Update or a button could
    // otherwise still use them.
    for (GameObject* shown : engine().FindGameObjectsWithTag("Player")) Destroy(shown);
    currentCar = nullptr;
    extras = nullptr;
    trunkAnim = doorsAnim = doorExtraAnim = nullptr;
    insideCamera = nullptr;
    // No car is shown here, so the controls that belong to one are hidden by hand; ShowCar, which
    // would otherwise set them, is not reached.
    if (i == n) {
        if (Showing(WarningGoodDrift)) DismissDriftWarning();
        Show(camButton, false);
        Show(outsideCamera, true);
        Show(trunkButton, false);
        Show(doorsButton, false);
        Show(doorExtraButton, false);
        Show(InstaPanel, false);
        Show(YtPanel, false);
        Show(WarningSpecialCars, false);
        OpenNewGamePanel();
        return;
    }
    ShowCar(*cars[static_cast<size_t>(i)]);
    CheckPrice();
}

void Shop::ShowCar(const Cars& car) {
    currentCars = &car;
    if (car.packParts.car && spawn)
        currentCar = &Instantiate(car.packParts.car, spawn->transform().position(), spawn->transform().rotation(), spawn);
    extras = currentCar ? currentCar->GetComponent<Extras>() : nullptr;
    Show(outsideCamera, true);
    auto* inside = currentCar ? currentCar->GetComponentInChildren<CamInternaOficina>(true) : nullptr;
    // Without a camera of its own set, the object that carries the component stands in for it.
    insideCamera = inside ? (inside->cam ? inside->cam : &inside->gameObject()) : nullptr;
    Show(camButton, insideCamera != nullptr);
    if (soundManager) soundManager->PlaySoundEffect("Click");

    nameCar = car.packParts.nameCar;
    Show(WarningSpecialCars, car.BlockGarage);
    Set(price, std::string(1, '-') + FormatMoney(car.price));
    Set(title, car.title);
    Set(classLabel, Translator::Text(ClassKey(car.carClass).c_str()));
    Set(traction,
        car.traction + " " + (car.tractionInfo.empty() ? std::string() : Translator::Text(car.tractionInfo.c_str())));
    Show(buyButton, true);
    // The warning appears for rear-driven cars until it has been dismissed once. Moving on to a
    // car of another kind counts as dismissing it, while moving to another rear-driven car leaves
    // it open.
    if (car.tractionInfo == "rear") {
        if (Store().GetInt(keys::kWarningGoodDrift, 0) != 1) Show(WarningGoodDrift, true);
    } else if (Showing(WarningGoodDrift)) {
        DismissDriftWarning();
    }
    Set(gearbox, std::to_string(car.gearbox) + " " + Translator::Text("gears"));
    auto indicate = [&](Image* img, bool has) {
        if (!img) return;
        img->picture = has ? V : X;
        img->color = has ? SelectColor : BuyColor;
    };
    indicate(Interior, car.packParts.Interior);
    indicate(SoundBox, car.packParts.SoundBox);
    Set(tank, std::to_string(car.consumption) + " km/l  (" + std::to_string(car.capacity) + " L)");
    ShowStats(car);
    // These stay null when the car has no Extras, which hides the three buttons. Update later
    // corrects the doors button if a part blocks the doors.
    trunkAnim = extras ? extras->Trunk : nullptr;
    doorsAnim = extras ? extras->Doors : nullptr;
    doorExtraAnim = extras ? extras->DoorExtra : nullptr;
    Show(trunkButton, trunkAnim != nullptr);
    Show(doorsButton, doorsAnim != nullptr);
    Show(doorExtraButton, doorExtraAnim != nullptr);
}

// Sprint and clutch are better when lower, so their bar is inverted: 0.3 fills 0.7. The others are
// divided by a full scale of 4000 for the brake and 300 for the rest, so a power of 250.9 reads
// 250 and fills about 0.83.
Shop::StatShown Shop::ShowStat(const char* list, float value) {
    const std::string_view l = list;
    if (l == "sprint" || l == "clutch") return {ToText(value), 1 - value};
    const int whole = static_cast<int>(value);  // truncated: 250.9 reads 250
    return {std::to_string(whole), static_cast<float>(whole) / (l == "brake" ? 4000.0f : 300.0f)};
}

void Shop::ShowStats(const Cars& car) {
    const PackParts& p = car.packParts;
    struct Row {
        const char* list;
        Text* label;
        float* target;
    };
    const Row rows[] = {{"power", power, &toPower},
                        {"velocity", velocity, &toVelocity},
                        {"sprint", sprint, &toSprint},
                        {"clutch", clutch, &toClutch},
                        {"brake", brake, &toBrake}};
    // The names in the table must be ones FindPerformanceList knows, because its result is
    // dereferenced straight away.
    for (const Row& r : rows) {
        const PerformanceList& list = *FindPerformanceList(r.list);
        if (list.Levels(p).empty()) continue;
        // Read as the car reads it, so the stand shows what the car drives.
        StatShown s = ShowStat(r.list, StoredLevelValue(nameCar, p, list));
        Set(r.label, s.label);
        *r.target = s.target;
    }
}

void Shop::CheckPrice() {
    if (!currentCars) return;
    const Cars& car = *currentCars;
    // Remembered so that Update calls this again only after the balance has moved.
    checkedBalance_ = Money::Balance();
    std::string need;
    if (car.ownedFromStart) {
        Set(price, "");
        if (buyButton) buyButton->interactable = true;
        Set(buyText, Translator::Text("select"));
        Purchased = true;
    } else if (Store().GetInt(keys::CarBought(nameCar), 0) == 1) {
        Purchased = true;
        // A car already standing in the city cannot be picked a second time. This can only be so
        // in a visit with tempCar set; otherwise Buy clears the placements anyway.
        bool inCity = tempCar && Store().GetInt(keys::CarOn(car.ID), 0) == 1;
        Set(buyText, Translator::Text(inCity ? "selected" : "select"));
        if (buyButton) buyButton->interactable = !inCity;
        Set(price, "");
    } else {
        Purchased = false;
        bool afford = Money::CheckBalance(car.price);
        if (buyButton) buyButton->interactable = afford;
        Set(buyText, Translator::Text(afford ? "buy" : "nomoney"));
        // With a price of 12000 and a balance of 9500 the text names 2500.
        if (!afford) need = FormatText(Translator::Text("carShortfall"), FormatMoney(car.price - Money::Balance()));
    }
    Set(shortfall, need);
    if (buyText) buyText->color = Purchased ? SelectColor : BuyColor;
    // A promotion panel shows only beside its own car, and only while that car is not yet owned,
    // so Purchased must be settled first.
    Show(InstaPanel, IdCarInsta == car.ID && !Purchased);
    Show(YtPanel, IdCarYt == car.ID && !Purchased);
}

// One button does two jobs. For an owned car it stores the choice and loads the game; for any
// other it pays, and the CheckPrice call at the end turns the button into "select" for the next
// press.
void Shop::Buy() {
    if (!currentCars) return;
    SaveStore& s = Store();
    const Cars& car = *currentCars;
    if (Purchased) {
        const int n = static_cast<int>(cars.size());
        s.Atomically([&] {
            // Without tempCar the city starts afresh with this car alone. The loop includes n, so
            // it covers IDs counted from 0 as well as from 1.
            if (!tempCar)
                for (int i = 0; i <= n; ++i) {
                    s.DeleteKey(keys::CarOn(i));
                    s.DeleteKey(keys::CarPos(i));
                    s.DeleteKey(keys::CarRot(i));
                }
            s.SetInt(keys::kCurrentCar, car.ID);
            s.SetInt(keys::CarOn(car.ID), 1);
        });
        Loader::Load(Loader::Scene::Game);
        return;
    }
    // The button is greyed without the money; a script or a stale press is refused all the same.
    if (!Money::CheckBalance(car.price)) return CheckPrice();
    // Payment and ownership are written in one group, so that neither is stored without the other.
    s.Atomically([&] {
        Money::ChangeBalance(car.price, MoneyReason::price, keys::CarBought(nameCar));
        s.SetInt(keys::CarBought(nameCar), 1);
    });
    CheckPrice();
    if (soundManager) soundManager->PlaySoundEffect("UnlockCar");
}

void Shop::DismissDriftWarning() {
    Show(WarningGoodDrift, false);
    Store().SetInt(keys::kWarningGoodDrift, 1);
}

// The two cameras swap, so exactly one is active afterwards. A car without an inside camera leaves
// the view as it is.
void Shop::ChangeCamera() {
    if (!insideCamera || !outsideCamera) return;
    bool outside = outsideCamera->activeSelf();
    insideCamera->SetActive(outside);
    outsideCamera->SetActive(!outside);
}

void Shop::Toggle(AnimatedPart* part) {
    if (part) part->SetBool("Open", !part->GetBool("Open"));
}
void Shop::Trunk() { Toggle(trunkAnim); }
// A car without Extras counts as unblocked; Doors and Update both ask here, so the button and the
// action agree.
bool Shop::DoorsBlocked() const { return extras && extras->doorBlockers > 0; }
void Shop::Doors() {
    if (!DoorsBlocked()) Toggle(doorsAnim);
}
void Shop::DoorExtra() { Toggle(doorExtraAnim); }

void Shop::Unlock(int carId, GameObject* panel) {
    // The promotion's own car, whatever the stand shows when the link comes
    // back, and only once: a second tap or a later return gives nothing more.
    const Cars* promoted = nullptr;
    for (const Cars* c : cars)
        if (c && c->ID == carId) promoted = c;
    if (!promoted || promoted->ownedFromStart) return;
    const std::string bought = keys::CarBought(promoted->packParts.nameCar);
    if (Store().GetInt(bought, 0) == 1) return;
    Store().SetInt(bought, 1);
    GrantOwnership(bought, "promotion gift");
    // Refreshes the car on display, which may be a different one from the gift.
    CheckPrice();
    if (soundManager) soundManager->PlaySoundEffect("UnlockCar");
    Show(panel, false);
}

// The unlock is delayed through Invoke, so it runs after the link has been opened. Subscribe works
// the same way.
void Shop::Follow() {
    OpenLink(instagramUrl);
    Invoke([this] { Unlock(IdCarInsta, InstaPanel); }, 1);
}

void Shop::Subscribe() {
    OpenLink(youtubeUrl);
    Invoke([this] { Unlock(IdCarYt, YtPanel); }, 1);
}

void Shop::DownloadGame() { OpenLink(otherGameUrl); }

void Shop::OpenNewGamePanel() {
    Show(InfoPanel, false);
    Show(NewCarPanel, true);
    // CheckPrice does not run for this panel, so the texts of the last car are emptied here.
    Set(price, "");
    Set(shortfall, "");
    Show(buyButton, false);
}

void Shop::Back() { engine().LoadScene(Loader::NameOf(Loader::Scene::Menu)); }

void Shop::Update() {
    // Money that arrives while a car is on display (the money video) can make
    // it affordable: the action button follows the balance.
    if (currentIndex < static_cast<int>(cars.size()) && Money::Balance() != checkedBalance_) CheckPrice();
    // A door-blocking part from the save is fitted a frame after the car is shown.
    const bool doors = doorsAnim != nullptr && !DoorsBlocked();
    if (doorsButton && doorsButton->gameObject().activeSelf() != doors) Show(doorsButton, doors);
    // Each frame covers a share of the remaining gap: at 60 frames a second about 3.3 percent. The
    // clamp stops a frame longer than half a second from overshooting the target.
    const float k = std::clamp(2 * engine().time().deltaTime, 0.0f, 1.0f);
    const std::pair<Image*, float> bars[] = {
        {powerImg, toPower}, {velocityImg, toVelocity}, {sprintImg, toSprint}, {clutchImg, toClutch}, {brakeImg, toBrake}};
    for (auto [bar, target] : bars) {
        if (!bar) continue;
        bar->fillAmount += (target - bar->fillAmount) * k;
        // The colour follows the target, not the current fill, so it changes at once while the
        // length eases. It runs from BuyColor at 0 to SelectColor at 1, and a stat beyond full
        // scale stays at SelectColor.
        float t = std::clamp(target, 0.0f, 1.0f);
        bar->color = Color(BuyColor.r + (SelectColor.r - BuyColor.r) * t, BuyColor.g + (SelectColor.g - BuyColor.g) * t,
                           BuyColor.b + (SelectColor.b - BuyColor.b) * t, BuyColor.a + (SelectColor.a - BuyColor.a) * t);
    }
}

}  // namespace tt
