// Saved files from every earlier build hold these exact key names of a car:
// the strings on the right are the contract, letter for letter.
#include "cars/car_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tt {
namespace {

using Case = std::pair<std::string, std::string>;

// Takes each key as built beside the literal it must equal. EXPECT_EQ carries on after a mismatch,
// so one run shows every key in the list that changed, with both strings printed.
void ExpectStored(std::initializer_list<Case> cases) {
    for (const auto& [built, stored] : cases) EXPECT_EQ(built, stored);
}

// These keys carry the numeric ID, which counts from 0, while the catalogue names count from 1.
// The first car therefore keeps its place under car0Pos but its paint under car1Mat, and mixing
// the two schemes would hand one car the values of another.
TEST(CarKeys, PlaceAndFuelByID) {
    ExpectStored({
        {keys::CarOn(0), "car0On"},
        {keys::CarPos(12), "car12Pos"},
        {keys::CarRot(3), "car3Rot"},
        {keys::CarFuel(7), "car7Fuel"},
    });
}

// The name goes in front unchanged and the rest is appended with no separator, a number last.
// Wheel and WheelOwned share the stem car4wheel, so only the trailing 3 tells the two keys apart.
TEST(CarKeys, OwnershipAndTuningByCatalogueName) {
    ExpectStored({
        {keys::CarBought("car1"), "car1Buy"},
        {keys::Level("car2", "power"), "car2power"},
        {keys::Turbo("car2"), "car2turbo"},
        {keys::Nitrous("car2"), "car2nos"},
        {keys::Part("car2", "spoiler"), "car2spoiler"},
        {keys::PartOwned("car2", "exhaust", 1), "car2exhaust1"},
        {keys::ExtraOwned("car4", 3), "car4extra3"},
        {keys::ExtraFitted("car4", 10), "car4extraIns10"},
        {keys::Wheel("car4"), "car4wheel"},
        {keys::WheelOwned("car4", 3), "car4wheel3"},
        {keys::Sound("car3"), "car3sound"},
        {keys::SoundOwned("car3", 2), "car3sound2"},
        {keys::SoundPos("car3"), "car3soundPos"},
        {keys::BigSpeaker("car3"), "car3BigSpeaker"},
        {keys::SoundMat("car3"), "car3SoundMat"},
        {keys::HeadLights("car3"), "car3HeadLights"},
        {keys::Size("car5", 1), "car5size1"},
        {keys::Width("car5", 0), "car5width0"},
        {keys::Camber("car5", 1), "car5camber1"},
        {keys::Height("car5", 0), "car5height0"},
        {keys::BodyPaint("car6").colour, "car6Mat"},
        {keys::BodyPaint("car6").metallic, "car6Met"},
        {keys::BodyPaint("car6").glossiness, "car6Glo"},
        {keys::MirrorPaint("car6").colour, "car6MirMat"},
        {keys::MirrorPaint("car6").metallic, "car6MirMet"},
        {keys::MirrorPaint("car6").glossiness, "car6MirGlo"},
        {keys::RimPaint("car6").colour, "car6WheelMat"},
        {keys::RimPaint("car6").metallic, "car6WheelMet"},
        {keys::RimPaint("car6").glossiness, "car6WheelGlo"},
    });
}

}  // namespace
}  // namespace tt
