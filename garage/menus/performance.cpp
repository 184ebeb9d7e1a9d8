/*
 * Sells two kinds of upgrade: levels bought one after another from a list, and the turbo and
 * nitrous options bought once. OpenPage picks the kind; SelectType or SelectTypeBool then reads
 * what the car has from the store, fills in the texts and swaps the canvas. The amount to pay is
 * held by the shared Price object, so ShowPrice has to run before CheckMoney or ChangeMoney, and
 * ResetPrice after the purchase. Back clears the selection and tells the hub that the page is
 * closed.
 */
#include "garage/menus/performance.h"

#include <cassert>
#include <cmath>

#include "cars/catalogue.h"
#include "cars/performance_lists.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "cars/car_keys.h"
#include "shell/price.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {
namespace {
// Widgets may be left unset; these two helpers skip a null one, so callers need no checks.
void Set(Text* t, const std::string& s) {
    if (t) t->text = s;
}
void Enable(Button* b, bool on) {
    if (b) b->interactable = on;
}
SaveStore& Store() { return SaveStore::Current(); }
// Every type but "turbo" is taken as nitrous, so callers must pass one of the two option types.
std::string OptionKey(const std::string& N, const std::string& type) {
    return type == "turbo" ? keys::Turbo(N) : keys::Nitrous(N);
}
// Read as the car reads it, so the menu never sells what the car has nor
// calls bought what the car lacks.
bool OptionInstalled(const std::string& N, const std::string& type) {
    return type == "turbo" ? TurboInstalled(N) : NitrousInstalled(N);
}
}  // namespace

// Takes the car's name and parts pack once. Without a Garage the pack stays as it was, and while
// it is null the select methods return early.
void PerformanceMain::Start() {
    if (Garage::instance) currentPackPerformance = Garage::instance->currentPackParts;
    nameCar = Garage::carName;
    if (updatePerformance) updatePerformanceText = updatePerformance->label;
    if (buyPerformance) buyPerformanceText = buyPerformance->label;
    Set(currentText, Translator::Text("current"));
    Set(nextText, Translator::Text("next"));
}

const char* PerformanceMain::PickUpExtension(const std::string& t) {
    const PerformanceList* list = FindPerformanceList(t);
    return list ? list->unit : "";
}

// k counts from 0 and the text from 1: k = 2 with a value of 180 reads as level 3 = 180 and the
// unit. An index outside the list gives an empty line.
std::string PerformanceMain::LevelLine(int k) const {
    if (!currentPerformance || k < 0 || k >= static_cast<int>(currentPerformance->size())) return {};
    return FormatText("{3} {0} = {1} {2}", k + 1, (*currentPerformance)[static_cast<size_t>(k)].Value,
                      PickUpExtension(currentType), Translator::Text("level"));
}

// Returns a copy of the stored tuning with one figure replaced by that of the given level; nothing
// is saved. A type without a list, such as "", leaves the stored tuning as it is, which TurboLine
// relies on.
CarPerformance PerformanceMain::TuningWith(const std::string& type, int level) const {
    if (!currentPackPerformance) return {};
    CarPerformance car = StoredPerformance(nameCar, *currentPackPerformance);
    if (const PerformanceList* list = FindPerformanceList(type)) {
        const std::vector<Performance>& levels = list->Levels(*currentPackPerformance);
        assert(level >= 0 && level < static_cast<int>(levels.size()) && "preview a level of the list");
        // sets is a pointer to a member of CarPerformance, so each list names the figure it
        // changes and one line serves all of them.
        car.*list->sets = levels[static_cast<size_t>(level)].Value;
    }
    return car;
}

// Shows the figure the upgrade type affects: top speed for velocity, stopping distance for brake,
// and the sprint time for the rest. A time of zero or less is not a usable result and is shown as
// a dash.
std::string PerformanceMain::FigureLine(int level) const {
    DriveFigures f = EstimateDrive(drive, TuningWith(currentType, level));
    if (currentType == "velocity")
        return Translator::Text("velocity") + "  " + ToText(static_cast<int>(std::lround(f.topSpeedKmh))) + " km/h";
    if (currentType == "brake") return "100-0 km/h  " + ToText(static_cast<int>(std::lround(f.stopFrom100M))) + " m";
    if (f.zeroTo100S <= 0) return "0-100 km/h  -";
    return "0-100 km/h  " + Fixed(f.zeroTo100S, 1) + " s";
}

// Both estimates start from the stored tuning and differ only in the turbo flag, so the gain shown
// is the turbo's alone at the car's present levels. If either time is zero or less, the line stays
// empty.
std::string PerformanceMain::TurboLine() const {
    CarPerformance without = TuningWith("", 0), with = without;
    without.turbo = false;
    with.turbo = true;
    float a = EstimateDrive(drive, without).zeroTo100S, b = EstimateDrive(drive, with).zeroTo100S;
    if (a <= 0 || b <= 0) return "";
    return "0-100 km/h  " + Fixed(a, 1) + " s  >  " + Fixed(b, 1) + " s";
}

void PerformanceMain::OpenPage(const std::string& type) {
    if (type == "turbo" || type == "nos") SelectTypeBool(type);
    else SelectType(type);
}

void PerformanceMain::ClosePage() { Back(); }

void PerformanceMain::SelectType(const std::string& type) {
    if (!currentPackPerformance) return;
    currentType = type;
    const PerformanceList* list = FindPerformanceList(type);
    currentPerformance = list ? &list->Levels(*currentPackPerformance) : nullptr;
    // An unknown type or an empty list returns before the canvases are swapped, so the menu stays
    // where it was.
    if (!currentPerformance || currentPerformance->empty()) return;
    Set(description, Translator::Text(type));
    // Read as the car reads it, so the page starts from the level the car drives.
    currentLevel = StoredLevel(nameCar, *currentPackPerformance, *list);
    ShowPerformance();
    if (mainCanvas) mainCanvas->SetActive(false);
    if (mainCanvas2) mainCanvas2->SetActive(true);
}

// Needs a non-empty currentPerformance, which both callers check first.
void PerformanceMain::ShowPerformance() {
    Set(currentInfo, LevelLine(currentLevel));
    Set(currentFigure, FigureLine(currentLevel));
    Price* price = Price::instance;
    // Levels are indexes: in a list of four, level 2 still offers index 3, while level 3 is the
    // maximum.
    if (currentLevel + 1 < static_cast<int>(currentPerformance->size())) {
        Set(nextInfo, LevelLine(currentLevel + 1));
        Set(nextFigure, FigureLine(currentLevel + 1));
        // CheckMoney takes no amount and judges the price shown last, so this has to come first.
        // Without a Price object nothing is affordable and the button stays grey.
        if (price) price->ShowPrice((*currentPerformance)[static_cast<size_t>(currentLevel + 1)].Price);
        bool afford = price && price->CheckMoney();
        Set(updatePerformanceText, Translator::Text(afford ? "update" : "nomoney"));
        Enable(updatePerformance, afford);
    } else {
        Set(nextInfo, Translator::Text("maximumachieved"));
        Set(nextFigure, "");
        if (price) price->ResetPrice();
        Set(updatePerformanceText, Translator::Text("maximum"));
        Enable(updatePerformance, false);
    }
}

void PerformanceMain::UpdatePerformance() {
    Price* price = Price::instance;
    if (!price || !currentPerformance || currentLevel + 1 >= static_cast<int>(currentPerformance->size())) return;
    // The button is greyed without the money; a stale press is refused all the same.
    if (!price->CheckMoney()) return ShowPerformance();
    ++currentLevel;
    SaveStore& s = Store();
    // The new level and the payment are written as one step, so the store never keeps one without
    // the other.
    s.Atomically([&] {
        s.SetInt(keys::Level(nameCar, currentType), currentLevel);
        price->ChangeMoney(keys::Level(nameCar, currentType));
    });
    // Reset comes before ShowPerformance, which sets the price of the following level; the other
    // way round that price would be wiped.
    price->ResetPrice();
    price->ShowInfo(Translator::Text("improved"), true);
    ShowPerformance();
}

void PerformanceMain::SelectTypeBool(const std::string& type) {
    if (!currentPackPerformance) return;
    currentType = type;
    Price* price = Price::instance;
    // An installed option shows no price and cannot be bought again.
    if (OptionInstalled(nameCar, type)) {
        Set(buyPerformanceText, Translator::Text("purchased"));
        Enable(buyPerformance, false);
        Set(description2, Translator::Text(type) + " " + Translator::Text("alreadyinstalled"));
        Set(optionFigure, "");
    } else {
        if (price) price->ShowPrice(type == "turbo" ? currentPackPerformance->turboPrice : currentPackPerformance->nosPrice);
        bool afford = price && price->CheckMoney();
        Set(buyPerformanceText, Translator::Text(afford ? "buy" : "nomoney"));
        Enable(buyPerformance, afford);
        Set(description2, Translator::Text(type));
        // Only the turbo has an estimate to show; nitrous leaves the figure blank.
        Set(optionFigure, type == "turbo" ? TurboLine() : "");
    }
    if (mainCanvas) mainCanvas->SetActive(false);
    if (mainCanvas3) mainCanvas3->SetActive(true);
}

void PerformanceMain::BuyPerformance() {
    Price* price = Price::instance;
    // The store is asked again at the press, so a second press after a purchase is not charged.
    if (!price || currentType.empty() || OptionInstalled(nameCar, currentType)) return;
    if (!price->CheckMoney()) return;
    SaveStore& s = Store();
    s.Atomically([&] {
        s.SetInt(OptionKey(nameCar, currentType), 1);
        price->ChangeMoney(OptionKey(nameCar, currentType));
    });
    price->ResetPrice();
    price->ShowInfo(Translator::Text("installed") + "!", true);
    // An option has no further level, so the button is settled here instead of filling in the page
    // again.
    Set(buyPerformanceText, Translator::Text("purchased"));
    Enable(buyPerformance, false);
}

void PerformanceMain::Back() {
    if (Price::instance) Price::instance->ResetPrice();
    if (mainCanvas) mainCanvas->SetActive(true);
    if (mainCanvas2) mainCanvas2->SetActive(false);
    if (mainCanvas3) mainCanvas3->SetActive(false);
    Enable(updatePerformance, false);
    Enable(buyPerformance, false);
    // With an empty type BuyPerformance does nothing until an option is selected again.
    currentType.clear();
    currentLevel = 0;
    // The hub is told only while it still counts this page as open, and last, when the canvases
    // and the selection are already reset.
    if (Garage::instance && Garage::instance->openPage() == this) Garage::instance->MenuClosed();
}

}  // namespace tt
