// Saved files from every earlier build hold these exact key names.
#include "platform/store/saved_keys.h"

#include <gtest/gtest.h>

namespace tt {
namespace {

// Each row pairs a builder's result with the name written out in full, so a changed spelling shows
// here before stored values stop being found under their old names.
TEST(SavedKeys, BuildTheNamesStoredFilesUse) {
    // Some builders take a car number and add "car" themselves, as CarPos(12) gives "car12Pos";
    // others take the finished "car2" and append to it with no separator, as in "car2power".
    const std::pair<std::string, std::string> cases[] = {
        {keys::CarOn(0), "car0On"},
        {keys::CarPos(12), "car12Pos"},
        {keys::CarRot(3), "car3Rot"},
        {keys::CarFuel(7), "car7Fuel"},
        {keys::CarBought("car1"), "car1Buy"},
        {keys::Level("car2", "power"), "car2power"},
        {keys::Nitrous("car2"), "car2nos"},
        {keys::PartOwned("car2", "exhaust", 1), "car2exhaust1"},
        {keys::ExtraFitted("car4", 10), "car4extraIns10"},
        {keys::WheelOwned("car4", 3), "car4wheel3"},
        {keys::Size("car5", 1), "car5size1"},
        {keys::Height("car5", 0), "car5height0"},
        {keys::BodyPaint("car6").glossiness, "car6Glo"},
        {keys::MirrorPaint("car6").colour, "car6MirMat"},
        {keys::RimPaint("car6").metallic, "car6WheelMet"},
        {keys::House(2), "House2"},
        {keys::DragRecord(400), "DragRecord400"},
    };
    for (const auto& [built, stored] : cases) EXPECT_EQ(built, stored);
}

}  // namespace
}  // namespace tt
