// One language's texts: a record with one text per key the game shows. The key
// of a text is its field name, spelled exactly (case-sensitive); code that
// builds keys at run time (a zone's name + "info", "power", "goodGearChange") finds
// the field through Find.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tt {

// Every key, in the record's order. "codemoney" holds the currency prefix.
#define TT_LANGUAGE_KEYS(X)                                                                         \
    X(parts) X(performance) X(colors) X(spoiler) X(hood) X(roof) X(exhaust) X(frontskirt)           \
    X(sideskirt) X(backskirt) X(wheel) X(suspension) X(size) X(camber) X(width) X(height) X(extra)  \
    X(codemoney) X(nomoney) X(nomoneyinfo) X(select) X(selected) X(buy) X(remove) X(purchased)      \
    X(purchasedextras) X(installed) X(apply) X(current) X(next) X(update) X(level) X(gears)         \
    X(improved) X(maximum) X(maximumachieved) X(power) X(velocity) X(sprint) X(clutch) X(brake)     \
    X(powerinfo) X(velocityinfo) X(sprintinfo) X(clutchinfo) X(brakeinfo) X(turbo) X(nos) X(body)  \
    X(sidemirrors) X(rims) X(headlights) X(matte) X(metallic) X(reflective) X(newcolor)             \
    X(alreadyinstalled) X(play) X(settings) X(shop) X(language) X(graphics) X(controls) X(general)  \
    X(quality) X(resolution) X(antialiasing) X(shadow) X(texture) X(sensibility) X(automatic)       \
    X(traffic) X(driftMode) X(Continue) X(Menu) X(powergarage) X(sprintgarage) X(clutchgarage)      \
    X(savedGame) X(exportSave) X(importSave)                                                        \
    X(brakegarage) X(velocitygarage) X(HasInterior) X(HasSoundBox) X(traction) X(front) X(rear)     \
    X(gearbox) X(tank) X(soundTuning) X(soundSystem) X(cover) X(model) X(color) X(speaker) X(bigspeaker) \
    X(badGearChange) X(goodGearChange) X(greatGearChange) X(result) X(go) X(record) X(newrecord)    \
    X(score) X(reward) X(time) X(player) X(adversary) X(win) X(lose) X(DificultEasy)                \
    X(DificultModerate) X(DificultHard) X(Drift) X(Drag) X(Tuning) X(Garage) X(SpawnOther) X(Sound) \
    X(TimeRace) X(Driftinfo) X(Draginfo) X(TimeRaceinfo) X(Tuninginfo) X(Garageinfo)                \
    X(SpawnOtherinfo) X(PutCarinfo) X(Soundinfo) X(SpawnOtherError) X(distance) X(defaultTime)      \
    X(track) X(error) X(WarningGoodDrift) X(WarningSpecialCars) X(WarningSuspension) X(WarningFuel) \
    X(WarningWithoutFuel) X(TitleInfo) X(FuelStationName) X(HousesName) X(ForSaleName)              \
    X(SpawnOtherName) X(TuningName) X(SoundName) X(DriftName) X(DragName) X(TimeRaceName)           \
    X(NewGameInfo) X(Download) X(InstaText) X(InstaButton) X(YtText) X(YtButton) X(house)           \
    X(apartment) X(wannaBuy) X(fillFuel) X(fullTank) X(warningFuelEnter) X(needFuel)                \
    X(warningFuelRace) X(redLightFine) X(music) X(musicChoose) X(musicAskAgain) X(musicLast)       \
    X(musicChecking) X(musicEnabled) X(musicDisabled) X(musicAsking) X(musicAllowed) X(musicDenied) \
    X(musicLocal) X(musicUnsupported) X(musicLoading) X(musicError) X(musicPaused) X(musicChooseFirst) \
    X(ghost) X(ghostRefused) X(missedCheckpoint) X(quit) X(classCityHatchback) X(classFamilySedan)   \
    X(classSportCoupe) X(classPickupTruck) X(classSportUtility) X(classMuscleCar) X(classSportsCar) \
    X(classRallyHatch) X(classDeliveryVan) X(classSupercar) X(speed) X(carRescued) X(resolutionAuto)   \
    X(aaOff) X(aaEdge) X(aaSamples) X(carShortfall)   \
    X(checkpoint) X(limitBeaten) X(limitMissed) X(consolationPrize) X(shiftHint) X(overTime)   \
    X(Parking) X(Parkinginfo) X(ParkingName) X(parkForward) X(parkReverse) X(parkParallel) X(parked)  \
    X(parkMissed) X(touches) X(parkTrailer) X(needsTowBar) X(layout)

struct LanguageData {
#define TT_LANGUAGE_FIELD(name) std::string name;
    TT_LANGUAGE_KEYS(TT_LANGUAGE_FIELD)
#undef TT_LANGUAGE_FIELD

    // The text of a key, or null when no field has that name.
    const std::string* Find(std::string_view key) const;
    std::string* Find(std::string_view key);
};

// The keys in the record's order.
std::span<const std::string_view> LanguageKeys();

// Every text is drawn each frame it is shown, and the currency prefix in front
// of every amount: lengths in characters past which a text is refused. The
// longest shipped text is under 80 characters, the longest prefix two.
constexpr std::size_t kMaxTextChars = 400;
constexpr std::size_t kMaxMoneyCodeChars = 8;

// Reads one language file: a JSON object with exactly one non-empty text per
// key, none longer than its limit above. Returns an empty string on success, otherwise what is wrong, naming the
// file and the key ("content/languages/es.json: missing key \"nomoney\"").
std::string LoadLanguageFile(const std::filesystem::path& file, LanguageData& out);
// The same for text already read; `name` is what the message calls the file.
std::string ParseLanguageText(std::string_view json, std::string_view name, LanguageData& out);

}  // namespace tt
