// The dealership built as the game builds it, with the real catalogue: browse,
// buy, select and the warnings, checked through the saved state and labels.
#include <cstdlib>

#include "ads/reward_ads.h"
#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/extras.h"
#include "dealership/shop.h"
#include "dealership/shop_scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen_state.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/money.h"
#include "shell/text_format.h"
#include "shell/translator.h"
#include "tests/platform/ads/scripted_networks.h"
#include "tests/shell/shell_fixture.h"

namespace tt::testing {
namespace {

class ShopTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::string error;
        // The catalogue stays registered between tests, so it is filled only when it is not there
        // yet.
        if (!HasCatalogue()) {
            ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;
        }
        // Only the dealership is built for real. The three other scenes are a single empty root,
        // enough for a scene change to have somewhere to go.
        SceneRegistry::Register("Garage", BuildShopScene);
        for (const char* name : {"Menu", "Loading", "Game"})
            SceneRegistry::Register(name, [](Scene& s) { s.CreateObject("root"); });
    }
    // Loads the scene afresh and runs one frame so that Shop has started. Whatever it reads at its
    // start must be stored before this call, and a Shop from an earlier call must no longer be
    // used.
    Shop& Open() {
        engine().LoadSceneNow("Garage");
        engine().Frame(0.02f);
        Shop* shop = engine().FindObjectOfType<Shop>();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    // Browse to the car with this ID.
    void ShowCar(Shop& shop, int id) {
        while (shop.currentIndex != id) shop.SelectCar(1);
        // Stepping forward wraps round after the last page, so an earlier car is reached too,
        // passing every page between. An id outside 0 to CarCount() would never end the loop.
        engine().Frame(0.02f);
    }
    // Pages are numbered 0 to CarCount(): one for each car, then the other-game page at CarCount()
    // itself.
    int CarCount() const { return static_cast<int>(Catalogue().size()); }
    std::vector<GameObject*> OnStand() { return engine().FindGameObjectsWithTag("Player"); }
};

// One step back from car 0 lands on page CarCount(), and one step on from there returns to car 0.
// The page between has no car, no price and no buy button.
TEST_F(ShopTest, BrowsingPastEitherEndGoesThroughTheOtherGamePage) {
    Shop& shop = Open();
    ASSERT_EQ(OnStand().size(), 1u);
    shop.SelectCar(-1);
    engine().Frame(0.02f);
    EXPECT_EQ(shop.currentIndex, CarCount());
    EXPECT_TRUE(OnStand().empty());
    EXPECT_FALSE(shop.buyButton->gameObject().activeSelf());
    EXPECT_EQ(shop.price->text, "");
    EXPECT_TRUE(shop.NewCarPanel->activeSelf());
    EXPECT_FALSE(shop.InfoPanel->activeSelf());
    shop.SelectCar(1);
    engine().Frame(0.02f);
    EXPECT_EQ(shop.currentIndex, 0);
    EXPECT_EQ(OnStand().size(), 1u);
    EXPECT_TRUE(shop.InfoPanel->activeSelf());
    EXPECT_EQ(OnStand().front()->name, Catalogue()[0].packParts.nameCar);
}

TEST_F(ShopTest, EveryCarsClassReadsInThePlayersLanguage) {
    store().SetInt("Language", 1);
    Shop& shop = Open();
    EXPECT_EQ(shop.classLabel->text, "Hatch urbano");
    const auto& languages = GameLanguages().texts;
    for (size_t i = 0; i < languages.size(); ++i)
        for (const Cars& car : Catalogue())
            EXPECT_NE(languages[i].Find(Shop::ClassKey(car.carClass)), nullptr) << "language " << i << ": " << car.carClass;
}

TEST_F(ShopTest, TheDriftWarningShowsOnRearDriveCarsUntilBrowsedAwayOnce) {
    Shop& shop = Open();
    ShowCar(shop, 2);  // the first rear-drive car
    EXPECT_TRUE(shop.WarningGoodDrift->activeSelf());
    shop.SelectCar(1);  // another rear-drive car: still showing
    EXPECT_TRUE(shop.WarningGoodDrift->activeSelf());
    EXPECT_FALSE(store().HasKey("WarningGoodDrift"));
    // Car 4 is the page right after car 3. Leaving the rear-drive cars while the warning shows is
    // what saves the dismissal, not the showing itself.
    ShowCar(shop, 4);  // all-wheel drive: browsed away while it showed
    EXPECT_FALSE(shop.WarningGoodDrift->activeSelf());
    EXPECT_EQ(store().GetInt("WarningGoodDrift"), 1);
    // This goes round through the other-game page and car 0 back to car 2, and the saved 1 keeps
    // the warning away.
    ShowCar(shop, 2);
    EXPECT_FALSE(shop.WarningGoodDrift->activeSelf());

    // A fresh start: the other-game page also dismisses it for good.
    store().DeleteKey("WarningGoodDrift");
    Shop& again = Open();
    ShowCar(again, 2);
    ASSERT_TRUE(again.WarningGoodDrift->activeSelf());
    while (again.currentIndex != CarCount()) again.SelectCar(1);
    EXPECT_FALSE(again.WarningGoodDrift->activeSelf());
    EXPECT_EQ(store().GetInt("WarningGoodDrift"), 1);
}

TEST_F(ShopTest, StatsFollowTheStoredLevelsTruncatedAndFilled) {
    struct Case {
        const char* list;
        float value;
        const char* label;
        float fill;
    };
    // Power, velocity and brake are cut to whole numbers before the bar is worked out: 250.9 shows
    // 250 and fills 250/300. Brake is measured against 4000, so 1800 fills 0.45. Sprint and clutch
    // run the other way, one minus the value: 0.45 fills 0.55.
    const Case cases[] = {{"power", 250.9f, "250", 250.0f / 300},
                          {"velocity", 300.0f, "300", 1.0f},
                          {"brake", 1800.0f, "1800", 0.45f},
                          {"sprint", 0.45f, "0.45", 0.55f},
                          {"clutch", 0.3f, "0.3", 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Shop::StatShown s = Shop::ShowStat(c.list, c.value);
        EXPECT_EQ(s.label, c.label);
        EXPECT_FLOAT_EQ(s.target, c.fill);
    }
    const PackParts& pack = Catalogue()[0].packParts;
    store().SetInt(pack.nameCar + "power", 2);
    store().SetInt(pack.nameCar + "brake", 99);  // outside its list: stock, as the car drives
    Shop& shop = Open();
    // The expected labels come from the catalogue, so retuning a car does not break the test. The
    // brake's 99 falls back to entry 0.
    EXPECT_EQ(shop.power->text, std::to_string(static_cast<int>(pack.power[2].Value)));
    EXPECT_EQ(shop.brake->text, std::to_string(static_cast<int>(pack.brake[0].Value)));
    // The bars slide towards their targets and shade with them.
    Run(3, 0.05f);
    EXPECT_NEAR(shop.powerImg->fillAmount, shop.toPower, 0.01f);
}

TEST_F(ShopTest, BuyingAtExactlyTheBalanceTakesItAllAndOneLessIsRefused) {
    const Cars& car = Catalogue()[0];
    store().SetInt("Money", car.price - 1);
    Shop& shop = Open();
    EXPECT_FALSE(shop.buyButton->interactable);
    EXPECT_EQ(shop.buyText->text, Translator::instance->Translate("nomoney"));
    // Called past the disabled button, so Buy has to check the balance itself.
    shop.Buy();  // a stale press changes nothing
    EXPECT_EQ(store().GetInt("Money"), car.price - 1);
    EXPECT_FALSE(store().HasKey(car.packParts.nameCar + "Buy"));

    store().SetInt("Money", car.price);
    // The store was changed behind the shop's back, so the button is brought up to date by hand
    // before it is pressed.
    shop.CheckPrice();
    ASSERT_TRUE(shop.buyButton->interactable);
    shop.buyButton->Press();
    EXPECT_EQ(store().GetInt("Money"), 0);
    EXPECT_EQ(store().GetInt(car.packParts.nameCar + "Buy"), 1);
    EXPECT_TRUE(shop.Purchased);
    EXPECT_EQ(shop.buyText->text, Translator::instance->Translate("select"));
    EXPECT_EQ(shop.price->text, "");
}

TEST_F(ShopTest, OwnedFromStartCarsAlwaysOfferSelect) {
    const Cars* special = nullptr;
    for (const Cars& c : Catalogue())
        if (c.ownedFromStart) special = &c;
    ASSERT_NE(special, nullptr);
    store().SetInt("Money", 0);
    // The second pass marks the car as already out in the city, which for other cars makes the
    // button read "selected" and switches it off. A car owned from the start stays selectable in
    // both modes.
    for (bool changing : {false, true}) {
        SCOPED_TRACE(changing ? "car-change mode, already in the city" : "from the menu");
        if (changing) {
            store().SetInt("TempCar", 1);
            store().SetInt("car" + std::to_string(special->ID) + "On", 1);
        }
        Shop& shop = Open();
        ShowCar(shop, special->ID);
        EXPECT_TRUE(shop.buyButton->interactable);
        EXPECT_EQ(shop.buyText->text, Translator::instance->Translate("select"));
        EXPECT_EQ(shop.price->text, "");
        EXPECT_EQ(shop.WarningSpecialCars->activeSelf(), special->BlockGarage);
    }
}

TEST_F(ShopTest, CarChangeModeKeepsTheCityCarsAndRefusesOneAlreadyOut) {
    store().SetInt("TempCar", 1);
    // Ownership keys count from one and city keys from zero: car2Buy belongs to the car whose city
    // key is car1On. So pages 0 and 1 are owned here, while cars 0 and 3 are out.
    store().SetInt("car1Buy", 1);
    store().SetInt("car2Buy", 1);
    store().SetInt("car0On", 1);
    store().SetString("car0Pos", "1,0,2");
    store().SetInt("car3On", 1);
    Shop& shop = Open();
    EXPECT_EQ(shop.buyText->text, Translator::instance->Translate("selected"));
    EXPECT_FALSE(shop.buyButton->interactable);
    // No frame is run before the checks: SelectCar itself updates the buy button's text.
    shop.SelectCar(1);
    EXPECT_EQ(shop.buyText->text, Translator::instance->Translate("select"));
    // For a car already owned, Buy selects it. In this mode it adds car1On and keeps the other
    // cars' marks and car 0's place, which a selection from the menu would clear.
    shop.Buy();
    EXPECT_EQ(store().GetInt("currentCar"), 1);
    EXPECT_EQ(store().GetInt("car1On"), 1);
    EXPECT_EQ(store().GetInt("car0On"), 1);
    EXPECT_TRUE(store().HasKey("car0Pos"));
    EXPECT_EQ(store().GetInt("car3On"), 1);
    engine().Frame(0.02f);
    EXPECT_EQ(engine().activeScene().name(), "Loading");
}

TEST_F(ShopTest, SelectingFromTheMenuTakesEveryCarOutOfTheCity) {
    store().SetInt("car2Buy", 1);
    // The range includes CarCount(), one past the last car's index, so keys at that number have to
    // be cleared as well.
    for (int i = 0; i <= CarCount(); ++i) {
        store().SetInt("car" + std::to_string(i) + "On", 1);
        store().SetString("car" + std::to_string(i) + "Pos", "1,0,2");
        store().SetString("car" + std::to_string(i) + "Rot", "0,0,0,1");
    }
    Shop& shop = Open();
    ShowCar(shop, 1);
    shop.Buy();
    EXPECT_EQ(store().GetInt("currentCar"), 1);
    for (int i = 0; i <= CarCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store().HasKey("car" + std::to_string(i) + "On"), i == 1);
        EXPECT_FALSE(store().HasKey("car" + std::to_string(i) + "Pos"));
        EXPECT_FALSE(store().HasKey("car" + std::to_string(i) + "Rot"));
    }
}

TEST_F(ShopTest, AStoredDoorBlockingPartHidesTheDoorsPreview) {
    // The last matching kit wins. Its car and its code are set together, so the part stored below
    // belongs to the car that is shown.
    int id = -1, kit = 0;
    for (const Cars& c : Catalogue())
        for (const Parts& part : c.packParts.sideskirt)
            if (part.model == "side_wide") id = c.ID, kit = part.code;
    ASSERT_GE(id, 0) << "a car offers the wide kit";
    store().SetInt(Catalogue()[id].packParts.nameCar + "sideskirt", kit);
    Shop& shop = Open();
    ShowCar(shop, id);
    engine().Frame(0.02f);
    // The car does have opening doors, so the hidden button is due to the kit and not to missing
    // doors.
    ASSERT_NE(shop.doorsAnim, nullptr);
    EXPECT_FALSE(shop.doorsButton->gameObject().activeSelf());
    // Called past the hidden button: Doors has to refuse by itself.
    shop.Doors();
    EXPECT_FALSE(shop.doorsAnim->GetBool("Open")) << "the doors stay shut behind the kit";
}

TEST_F(ShopTest, APromotionUnlocksItsOwnCarOnceWhateverIsOnDisplayWhenTheLinkReturns) {
    ::setenv("TT_LINK_OPENER", "true", 1);  // no browser in a test
    struct Case {
        const char* promotion;
        int Shop::*carId;
        GameObject* Shop::*panel;
        void (Shop::*tap)();
    };
    const Case cases[] = {{"Follow", &Shop::IdCarInsta, &Shop::InstaPanel, &Shop::Follow},
                          {"Subscribe", &Shop::IdCarYt, &Shop::YtPanel, &Shop::Subscribe}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.promotion);
        store().SetInt("Money", 1000);
        Shop& shop = Open();
        const int promoted = shop.*c.carId;
        ASSERT_GE(promoted, 0);
        const std::string promotedKey = Catalogue()[promoted].packParts.nameCar + "Buy";
        ShowCar(shop, promoted);
        ASSERT_TRUE((shop.*c.panel)->activeSelf());
        // Tap the promotion, then browse on before the link comes back.
        (shop.*c.tap)();
        (shop.*c.tap)();
        shop.SelectCar(1);
        const int browsedTo = shop.currentIndex;
        // Time for the link to return. The reward must go to the car that was tapped for, not to
        // currentIndex, which has moved on.
        Run(1.5f);
        EXPECT_EQ(store().GetInt(promotedKey), 1) << "the promotion's own car";
        if (browsedTo < CarCount() && !Catalogue()[browsedTo].ownedFromStart) {
            EXPECT_FALSE(store().HasKey(Catalogue()[browsedTo].packParts.nameCar + "Buy")) << "not the car then shown";
        }
        // The car is a gift: its price is not taken, and the double tap does not touch the balance
        // either.
        EXPECT_EQ(store().GetInt("Money"), 1000);
        // Back on the promotion car: it is owned and the panel is gone for good.
        ShowCar(shop, promoted);
        EXPECT_TRUE(shop.Purchased);
        EXPECT_FALSE((shop.*c.panel)->activeSelf());
        // A stale tap on another car gives that car nothing either.
        ShowCar(shop, 1);
        (shop.*c.tap)();
        Run(1.5f);
        EXPECT_FALSE(store().HasKey(Catalogue()[1].packParts.nameCar + "Buy"));
    }
    ::unsetenv("TT_LINK_OPENER");
}

TEST_F(ShopTest, TheMoneyVideoUnderTheBalanceIsGreyedUntilAVideoIsReadyAndPaysWhenWatched) {
    auto first = std::make_shared<ScriptedFirstNetwork>();
    auto second = std::make_shared<ScriptedSecondNetwork>();
    ads::Install(first, second);
    store().SetInt("Money", 1000);
    // The reward ads exist before the shop is built, so the shop's button can be attached to the
    // running instance.
    EnsureRewardAds();
    engine().Frame(0.02f);
    Open();
    GameObject* o = engine().Find("AdsMoneyButton");
    ASSERT_NE(o, nullptr) << "the dealership offers the money video";
    Button* button = o->GetComponent<Button>();
    EXPECT_EQ(RewardAds::instance->rewardVideoButton, button);
    EXPECT_EQ(o->GetComponentInChildren<Text>()->text, "+" + FormatMoney(250));
    engine().Frame(0.02f);
    EXPECT_FALSE(button->interactable) << "no video ready yet";
    first->Last().FinishLoad(true);
    engine().Frame(0.02f);
    ASSERT_TRUE(button->interactable);
    ScriptedRewardedAd& video = first->Last();
    button->Press();
    EXPECT_EQ(video.shows, 1);
    video.FinishShow(true);
    EXPECT_EQ(Money::Balance(), 1250);
    // RewardAds is destroyed and a frame run before the networks are removed, so it does not meet
    // their absence and no later test finds it.
    Destroy(&RewardAds::instance->gameObject());
    engine().Frame(0.02f);
    ads::Install(nullptr, nullptr);
}

TEST_F(ShopTest, PreviewButtonsFollowTheCarsOpeningParts) {
    Shop& shop = Open();
    for (int id = 0; id < CarCount(); ++id) {
        SCOPED_TRACE(id);
        ShowCar(shop, id);
        // Each button has to follow the car in both directions: shown with the part and hidden
        // without it, with nothing carried over from the car before.
        EXPECT_EQ(shop.trunkButton->gameObject().activeSelf(), shop.trunkAnim != nullptr);
        EXPECT_EQ(shop.doorsButton->gameObject().activeSelf(), shop.doorsAnim != nullptr);
        EXPECT_EQ(shop.camButton->gameObject().activeSelf(), Catalogue()[id].packParts.Interior);
        if (shop.doorsAnim) {
            shop.doorsButton->Press();
            EXPECT_TRUE(shop.doorsAnim->GetBool("Open"));
        }
        if (shop.insideCamera) {
            shop.camButton->Press();
            EXPECT_TRUE(shop.insideCamera->activeSelf());
            EXPECT_FALSE(shop.outsideCamera->activeSelf());
            shop.camButton->Press();
            EXPECT_TRUE(shop.outsideCamera->activeSelf());
        }
    }
}

TEST_F(ShopTest, TheShortfallUnderThePriceSaysHowMuchMoreAndFollowsTheBalance) {
    store().SetInt("Money", 13900);
    Shop& shop = Open();
    ShowCar(shop, 1);
    // Pins the price that the sum below rests on: 14000 - 13900 leaves 100 to save.
    ASSERT_EQ(shop.currentCars->price, 14000);
    EXPECT_FALSE(shop.buyButton->interactable);
    EXPECT_EQ(shop.buyText->text, Translator::Text("nomoney"));
    EXPECT_EQ(shop.shortfall->text, FormatText(Translator::Text("carShortfall"), FormatMoney(100)));
    // The money video pays while the car is on display: now it can be bought.
    Money::ChangeBalance(-250, MoneyReason::reward, "video");
    // The frame alone must notice the new balance; CheckPrice is not called.
    engine().Frame(0.02f);
    EXPECT_TRUE(shop.buyButton->interactable);
    EXPECT_EQ(shop.buyText->text, Translator::Text("buy"));
    EXPECT_EQ(shop.shortfall->text, "");
    // Owned, or on the other-game page: nothing to save up for.
    store().SetInt("Money", 0);
    store().SetInt("car2Buy", 1);
    engine().Frame(0.02f);
    EXPECT_EQ(shop.buyText->text, Translator::Text("select"));
    EXPECT_EQ(shop.shortfall->text, "");
    ShowCar(shop, 2);
    EXPECT_NE(shop.shortfall->text, "");
    shop.SelectCar(CarCount() - 2);
    ASSERT_EQ(shop.currentIndex, CarCount());
    EXPECT_EQ(shop.shortfall->text, "");
}

// WCAG's contrast ratio of two opaque colours.
float Contrast(Color a, Color b) {
    // Relative luminance: each channel is made linear first, then weighted, with green counting
    // most. Alpha is not used, so it needs a check of its own.
    auto lum = [](Color c) {
        auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    float la = lum(a), lb = lum(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Results run
    // from 1 for equal colours to 21 for black on white.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Times(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

TEST_F(ShopTest, NoCashReadsOnItsGreyedButton) {
    store().SetInt("Money", 0);
    Shop& shop = Open();
    ShowCar(shop, 1);
    ASSERT_FALSE(shop.buyButton->interactable);
    Color tint = shop.buyButton->CurrentTint();
    Color plate = Times(shop.buyButton->gameObject().GetComponent<Image>()->color, tint);
    Color ink = Times(shop.buyText->color, tint);
    // Over the dark hall the faded plate stays dark; the ink fades into it.
    EXPECT_GE(Contrast(ink, plate), 4.5f);
    // Contrast ignores alpha, so nearly see-through ink could pass it; this line rules that out.
    EXPECT_GE(ink.a, 0.8f);
}

// Screen rectangle of a car in pixels, from the eight corners of each mesh's bounds. Bounds are
// roomier than the mesh, so the box errs on the large side. Without a renderer it is inside out
// and crosses nothing.
Rect ScreenBox(const GameObject& car) {
    const Camera* cam = Camera::main();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const MeshRenderer* r : car.GetComponentsInChildren<MeshRenderer>()) {
        Bounds b = r->bounds();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick max or min on x, y and z: 5 is 101 in binary, giving
            // max x, min y, max z.
            Vec3 p{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z};
            Vec3 v = cam->WorldToViewportPoint(p);
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
    }
    float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}
// Touching edges do not count: a box from 0 to 10 and one from 10 to 20 stay clear of each other.
bool Cross(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// At 16:9 and at a 20:9 phone the promotions and warnings stay off the car on
// the stand, and no two shown controls lie on one another, so the arrows, the
// price and the buy button can always be seen and tapped.
TEST_F(ShopTest, PanelsStayClearOfTheCarTheArrowsAndEachOther) {
    const char* kControls[] = {"InfoPanel", "backButton",   "Balance",         "AdsMoneyButton", "previousButton",
                               "nextButton", "Price",       "Shortfall",       "buyButton",      "trunkButton",
                               "doorsButton", "doorExtraButton", "camButton",  "NewCarPanel",    "Notices"};
    const char* kNotices[] = {"WarningGoodDrift", "WarningSpecialCars", "InstaPanel", "YtPanel"};
    UiSystem ui(engine());
    for (Vec2 screen : {Vec2(1920, 1080), Vec2(2400, 1080)}) {
        // Scene and UI get the same size, because the car's box and the controls' rectangles are
        // compared in the same pixels.
        screen_state::Reset(static_cast<int>(screen.x), static_cast<int>(screen.y));
        ui.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        store().SetInt("Money", 0);
        // The pass at the other width browsed past the warning and saved its dismissal; without
        // this it would not be tested again.
        store().DeleteKey("WarningGoodDrift");
        Shop& shop = Open();
        for (int id : {shop.IdCarInsta, shop.IdCarYt, CarCount()}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + " wide, page " + std::to_string(id));
            ShowCar(shop, id);
            engine().Frame(0.02f);
            // The column is laid out now, so the rectangles read below match the notices this page
            // shows.
            if (GameObject* column = engine().Find("Notices")) column->GetComponent<LayoutGroup>()->Arrange();
            std::vector<std::pair<std::string, Rect>> shown;
            for (const char* name : kControls) {
                GameObject* o = engine().Find(name);  // shown objects only
                // An empty label (the price of an owned car) shows nothing.
                const Text* label = o ? o->GetComponent<Text>() : nullptr;
                // The Notices column is left out because the panels inside it would cross it; they
                // are measured one by one below.
                if (o && std::string(name) != "Notices" && !(label && label->text.empty()))
                    shown.emplace_back(name, o->GetComponent<RectTransform>()->worldRect());
            }
            int notices = 0;
            for (const char* name : kNotices) {
                GameObject* o = engine().Find(name);
                if (!o || !o->activeInHierarchy()) continue;
                ++notices;
                Rect r = o->GetComponent<RectTransform>()->worldRect();
                if (shop.currentCar) {
                    EXPECT_FALSE(Cross(r, ScreenBox(*shop.currentCar))) << name << " covers the car";
                }
                // The list grows by each notice after its own check, so a notice is also compared
                // with those before it.
                for (const auto& [other, rect] : shown) EXPECT_FALSE(Cross(r, rect)) << name << " covers " << other;
                shown.emplace_back(name, r);
            }
            if (id != CarCount()) {
                EXPECT_GE(notices, 1) << "the promotion car shows its promotion";
            }
            EXPECT_GE(shown.size(), 6u) << "the arrows, the balance and the back button are always shown";
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(Cross(shown[i].second, shown[j].second)) << shown[i].first << " and " << shown[j].first;
        }
    }
    // The screen size is shared state, so it is set back for the tests that follow.
    screen_state::Reset(1280, 720);
}

}  // namespace
}  // namespace tt::testing
