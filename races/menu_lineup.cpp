/*
 * Places the menu camera by offsets measured from the parked cars, and builds the panel's line
 * naming a car.
 */
#include "races/menu_lineup.h"

#include <cmath>

#include "cars/catalogue.h"
#include "platform/core/object.h"

namespace tt {

namespace {
// A yaw of +90 degrees turns forward (+Z) to the right (+X).
Vec3 InStartFrame(Vec3 centre, float yawDeg, float rightM, float upM, float aheadM) {
    float yaw = glm::radians(yawDeg), c = std::cos(yaw), s = std::sin(yaw);
    return centre + Vec3(rightM * c + aheadM * s, upM, -rightM * s + aheadM * c);
}
}  // namespace

void FrameMenuCars(Transform& camera, Vec3 centre, float yawDeg, const MenuFramingDesc& d) {
    camera.SetPosition(InStartFrame(centre, yawDeg, d.rightM, d.heightM, d.aheadM));
    // The aim has no ahead part, so it lies level with the cars. At yaw 90, 7.5 m ahead becomes
    // +7.5 on x and 5.5 m right becomes -5.5 on z.
    camera.LookAt(InStartFrame(centre, yawDeg, d.aimRightM, d.aimHeightM, 0));
}

std::string CarLine(const std::string& who, int carId) {
    const auto& cat = Catalogue();
    // An id outside the catalogue leaves the bare name, without a colon.
    if (carId < 0 || carId >= (int)cat.size()) return who;
    const std::string& title = cat[carId].title;
    return who + ": " + (title.empty() ? cat[carId].packParts.nameCar : title);
}

}  // namespace tt
