// A place's sign follows the place's looks, and the tie stays sound when the
// city ends with the sign freed before the place.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "world/places/place_sign.h"

using namespace tt;

namespace {

city::PlaceDesc SignAt(Vec3 at) {
    city::PlaceDesc d;
    d.kind = city::PlaceKind::Sign;
    d.name = "SignDragZone";
    d.textKey = "DragName";
    d.positionM = at;
    return d;
}

TEST(PlaceSign, FollowsItsPlaceAndOutlivesNeitherOrderOfTheCitysEnd) {
    // The street's signs are built before the places, so they go first when
    // the city ends; the places' ties then reach a sign already freed.
    SceneRegistry::Register("SignCity", [](Scene& s) {
        s.CreateObject("Sign DragName").transform().localPosition = {10, 0, 5};
        s.CreateObject("Sign DragName").transform().localPosition = {-30, 0, 5};
        GameObject& zone = s.CreateObject("DragZone");
        zone.SetActive(false);  // a race zone waiting for its draw
        ASSERT_NE(places::TieCitySign(s, zone, SignAt({-30, 0, 5})), nullptr);
        EXPECT_EQ(places::TieCitySign(s, zone, SignAt({50, 0, 5})), nullptr);  // no sign there
    });
    SceneRegistry::Register("SignElsewhere", [](Scene&) {});
    Engine engine;
    engine.LoadSceneNow("SignCity");
    const auto& objects = engine.activeScene().objects();
    GameObject& other = *objects[0];
    GameObject& sign = *objects[1];
    GameObject& zone = *objects[2];
    EXPECT_FALSE(sign.activeSelf());
    zone.SetActive(true);
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_TRUE(other.activeSelf());
    zone.SetActive(false);
    EXPECT_FALSE(sign.activeSelf());
    zone.SetActive(true);
    engine.LoadScene("SignElsewhere");
    engine.Frame(0);  // an AddressSanitizer build reports a reach into the freed sign here
    EXPECT_EQ(engine.activeScene().name(), "SignElsewhere");
    engine.LoadSceneNow("SignCity");
    engine.activeScene().objects()[2]->SetActive(true);
    // … and here, as the engine ends every object at quit.
}

}  // namespace
