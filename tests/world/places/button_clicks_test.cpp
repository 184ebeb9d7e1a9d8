// The city's on-screen buttons and the zone's entry panel answer a tap with
// the interface's click, as the menus do.
#include "platform/ui/button.h"
#include "tests/world/places/places_fixture.h"
#include "world/places/city_places.h"
#include "world/places/enter.h"
#include "world/places/entry_panel.h"
#include "world/player/canvas_player.h"
#include "world/player/game_controller.h"

using namespace tt;
using namespace tt::test;

namespace {

class CityClicks : public PlacesFixture {
protected:
    void SetUp() override {
        PlacesFixture::SetUp();
        AddDragZoneByTheTower();
        RegisterCityWithPlaces();
        // Entering a race loads the loading scene; here it only has to end the city.
        SceneRegistry::Register("Loading", [](Scene&) {});
    }
    EntryPanel& Panel() { return *EntryPanel::Of(places.enterCanvas); }
    void OpenZone() {
        ASSERT_NE(play_.controller->Player, nullptr);
        for (Enter* e : places.zones)
            if (e->sceneName == "Drag")
                e->OnTriggerEnter(*play_.controller->Player->GetComponent<BoxCollider>());
        ASSERT_TRUE(Panel().shown());
    }
    int Clicks() const {
        int n = 0;
        for (const PlayRecord& r : audio_->playLog()) n += r.clip == "Click" && r.oneShot;
        return n;
    }
};

TEST_F(CityClicks, EveryTappedButtonClicks) {
    enum class Before { Driving, ZoneOpen, OnFoot };
    struct Case {
        const char* button;
        Before before;
    } cases[] = {
        {"EnterButton", Before::ZoneOpen}, {"CloseEnter", Before::ZoneOpen}, {"Camera", Before::Driving},
        {"BigMapOpen", Before::Driving},   {"exitButton", Before::Driving},  {"enterButton", Before::OnFoot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        StartCity();
        Frames(2);
        if (c.before == Before::ZoneOpen) OpenZone();
        if (c.before == Before::OnFoot) play_.canvasPlayer->Exit();
        Frames(1);
        GameObject* o = engine_->Find(c.button);
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy());
        Button* button = o->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        audio_->ClearPlayLog();
        button->Press();
        EXPECT_EQ(Clicks(), 1);
        Frames(2);  // a scene change the button asked for happens before the next case
    }
}

}  // namespace
