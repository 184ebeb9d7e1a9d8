// The parts menus of the workshop, driven as a player would on the real
// catalogue's cars: previews, purchases at the balance, leaving, the extras'
// installed set, wheels with the rims material, fitment pages and the trunk's
// sound items.
#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/parts_aux.h"
#include "cars/speaker_pictures.h"
#include "platform/ui/dropdown.h"
#include "cars/wheel_aux.h"
#include "cars/wheel_mat.h"
#include "garage/garage_hub.h"
#include "garage/menus/body_parts.h"
#include "garage/menus/extras.h"
#include "garage/menus/fitment.h"
#include "garage/menus/menu_kit.h"
#include "garage/menus/sound_system.h"
#include "garage/menus/wheels.h"
#include "garage/tuning_scene.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_wheel.h"
#include "tests/shell/shell_fixture.h"

namespace tt::testing {
namespace {

// The fixture drives the workshop's menus without a player: a test stores a car and a balance,
// loads the Tuning scene, then calls the menus or presses their buttons. Results are read from
// three places: the saved keys in store(), the live objects in the scene and the materials held by
// the catalogue. The store and the catalogue's materials carry over from one Open to the next
// within a test, while components belong to the scene that was loaded. Saved state must therefore
// be written before Open, and components looked up again after it.
class PartsMenusTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::string error;
        // The catalogue may already be there when a test starts, so it is registered only when
        // absent. A failed ASSERT in SetUp keeps the test body from running, so no test goes on
        // with an empty catalogue.
        if (!HasCatalogue()) {
            ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;
        }
        SceneRegistry::Register("Tuning", BuildTuningScene);
    }
    // Both keys are written before the load, so the scene is built for this car and this balance.
    // Frames then run so the menus have had their first updates before a test touches them.
    void Open(int car, int money) {
        store().SetInt("currentCar", car);
        store().SetInt("Money", money);
        engine().LoadSceneNow("Tuning");
        engine().Frame(0.02f);
        engine().Frame(0.02f);
    }
    // The reference belongs to the scene loaded at the moment of the call. A test that opens the
    // workshop a second time has to call this again.
    template <class T>
    T& Find() {
        T* t = engine().FindObjectOfType<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // Counts tagged objects, leaving out those already marked destroyed, since the walk can still
    // meet them. The comparison yields a bool, which adds 0 or 1.
    int Live(const std::string& tag) {
        int n = 0;
        engine().ForEachObject([&](GameObject& o) { n += o.tag == tag && !o.destroyed(); });
        return n;
    }
    // Gives the code of the live part with this tag, or 0 when there is none; part codes in these
    // tests start at 1. If several parts share the tag, the last one visited wins, so this suits
    // slots that hold a single part.
    int LiveCode(const std::string& tag) {
        int code = 0;
        engine().ForEachObject([&](GameObject& o) {
            if (o.tag == tag && !o.destroyed())
                if (auto* a = o.GetComponent<PartsAux>()) code = a->CodIndex;
        });
        return code;
    }
    // Takes a plain function pointer, so the lambdas passed in cannot capture. A test that needs
    // details of the match, such as an index, has to search the returned car again. With no match
    // the test is marked as failed and the first car stands in.
    static const Cars& CarWith(bool (*fits)(const PackParts&)) {
        for (const Cars& c : Catalogue())
            if (fits(c.packParts)) return c;
        ADD_FAILURE() << "no car in the catalogue fits";
        return Catalogue()[0];
    }
    void Step() { engine().Frame(0.02f); }
};

// The balance equals the price of the first spoiler, so one purchase empties it and the second
// spoiler then serves as the part that cannot be paid for.
TEST_F(PartsMenusTest, BodyPartPreviewBuyAtTheBalanceLeaveAndRemove) {
    const Cars& car = CarWith([](const PackParts& p) { return p.spoiler.size() >= 2; });
    const std::string N = car.packParts.nameCar;
    const int price = car.packParts.spoiler[0].Price;
    Open(car.ID, price);
    auto& pm = Find<PartsMain>();
    Find<Garage>().OpenMenu("spoiler");
    EXPECT_TRUE(pm.buttonRemove->gameObject().activeSelf());
    // An unowned preview put back on leaving: the slot stays empty.
    pm.ChargeParts(0);
    // ChargeParts takes a zero-based list index, while the fitted object carries a one-based code:
    // index 0 shows up as code 1.
    EXPECT_EQ(LiveCode("spoiler"), 1);
    EXPECT_TRUE(pm.buttonBuy->interactable);
    pm.Back();
    // Leaving the menu swaps parts in the scene, so a frame passes before live objects are
    // counted.
    Step();
    EXPECT_EQ(Live("spoiler"), 0);
    // An empty slot is a missing key, not a stored 0.
    EXPECT_FALSE(store().HasKey(N + "spoiler"));
    // Bought at exactly the balance: money and part in one change.
    Find<Garage>().OpenMenu("spoiler");
    pm.ChargeParts(0);
    pm.buttonBuy->Press();
    EXPECT_EQ(store().GetInt("Money"), 0);
    // Two keys work together: the slot name alone holds the code of the fitted part, and the slot
    // name followed by a code marks that part as owned. Here both are 1, for different reasons.
    EXPECT_EQ(store().GetInt(N + "spoiler"), 1);
    EXPECT_EQ(store().GetInt(N + "spoiler1"), 1);
    // Too dear now: the preview stays, buy is greyed, leaving brings model 1 back.
    pm.ChargeParts(1);
    Step();
    EXPECT_EQ(LiveCode("spoiler"), 2);
    EXPECT_FALSE(pm.buttonBuy->interactable);
    pm.Back();
    Step();
    EXPECT_EQ(LiveCode("spoiler"), 1);
    // The preview of model 2 never reached the store, which is why leaving can restore model 1
    // from it.
    EXPECT_EQ(store().GetInt(N + "spoiler"), 1);
    // Removed: nothing fitted, still owned.
    Find<Garage>().OpenMenu("spoiler");
    // RemovePart is followed by Back, because the result is checked as it stands after leaving the
    // menu.
    pm.RemovePart();
    pm.Back();
    Step();
    EXPECT_EQ(Live("spoiler"), 0);
    EXPECT_FALSE(store().HasKey(N + "spoiler"));
    EXPECT_EQ(store().GetInt(N + "spoiler1"), 1);
    // Slots that always carry a part have no remove button.
    for (const char* slot : {"exhaust", "frontskirt", "backskirt"}) {
        // A list with fewer than two parts is skipped, so only slots with a real choice are
        // opened.
        if (car.packParts.PartsList(slot)->size() < 2) continue;
        Find<Garage>().OpenMenu(slot);
        EXPECT_FALSE(pm.buttonRemove->gameObject().activeSelf()) << slot;
        pm.Back();
    }
}

// The wide kit would foul opened doors: on the lift the hub offers no doors
// button while it is on, whether it came fitted or is being tried.
TEST_F(PartsMenusTest, ADoorBlockingPartHidesTheHubsDoorsButton) {
    const Cars& car = CarWith([](const PackParts& p) {
        for (const Parts& part : p.sideskirt)
            if (part.model == "side_wide") return true;
        return false;
    });
    // The two results count differently: kit is one-based, to match the stored keys, and other is
    // a zero-based index for ChargeParts. With the list {plain, side_wide}, kit becomes 2 and
    // other 0. The -1 means that no other skirt was found.
    int kit = 0, other = -1;
    for (size_t k = 0; k < car.packParts.sideskirt.size(); ++k) {
        if (car.packParts.sideskirt[k].model == "side_wide")
            kit = static_cast<int>(k) + 1;
        else
            other = static_cast<int>(k);
    }
    ASSERT_GE(other, 0) << "a second side skirt to swap to";
    const std::string N = car.packParts.nameCar;
    // The same steps run twice, and only the starting state differs. With the kit stored, the
    // doors button is hidden on the hub; without it, the button shows until the kit is tried.
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "fitted before the workshop opened" : "tried in the menu");
        if (stored) {
            // The fitted key takes the part's own code, while the ownership key is built from its
            // place in the list.
            store().SetInt(N + "sideskirt", car.packParts.sideskirt[static_cast<size_t>(kit - 1)].code);
            store().SetInt(N + "sideskirt" + std::to_string(kit), 1);
        } else {
            // The store still holds what the first round wrote, so both keys are cleared before
            // the second one.
            store().DeleteKey(N + "sideskirt");
            store().DeleteKey(N + "sideskirt" + std::to_string(kit));
        }
        // A balance of 0 is enough, since both skirts are only previewed and nothing is bought.
        Open(car.ID, 0);
        Step();
        auto& g = Find<Garage>();
        ASSERT_NE(g.doorsButton, nullptr);
        EXPECT_EQ(g.doorsButton->gameObject().activeSelf(), !stored) << "on the hub, before any menu";
        auto& pm = Find<PartsMain>();
        g.OpenMenu("sideskirt");
        if (!stored) {
            pm.ChargeParts(kit - 1);
            Step();
        }
        // This holds in both rounds: the wide kit is on the car either from the save or from the
        // preview just made.
        EXPECT_FALSE(g.doorsButton->gameObject().activeSelf());
        pm.ChargeParts(other);
        Step();
        EXPECT_TRUE(g.doorsButton->gameObject().activeSelf()) << "another skirt frees the doors";
        pm.Back();
        Step();
        // The other skirt was never bought, so leaving drops it. The wide kit returns in the first
        // round and hides the button again; in the second round no kit returns and the button
        // stays.
        EXPECT_EQ(g.doorsButton->gameObject().activeSelf(), !stored) << "leaving puts the fitted skirt back";
    }
}

// Extras differ from the single slots in that several can be on at once. Each has its own pair of
// keys: "extra" plus the code for owned, and "extraIns" plus the code for installed.
TEST_F(PartsMenusTest, ExtrasLeaveOnlyOwnedOnesInstalledAndConflictsComeOff) {
    const Cars& car = CarWith([](const PackParts& p) { return p.extra.size() >= 2; });
    const std::string N = car.packParts.nameCar;
    Open(car.ID, 1000000);
    auto& ex = Find<ExtrasParts>();
    Find<Garage>().OpenMenu("extra");
    ex.Select(0);
    ex.buttonBuy->Press();
    // The first two extras must not exclude each other here, or this preview would take the first
    // one off.
    ex.Select(1);  // an unowned preview
    Step();
    ex.Back();
    Step();
    EXPECT_TRUE(store().HasKey(N + "extraIns1"));
    EXPECT_FALSE(store().HasKey(N + "extraIns2"));
    // One live extra means the bought one stayed and the preview is gone.
    EXPECT_EQ(Live("extra"), 1);
    // A preview that excludes a fitted extra takes it off; it stays owned.
    for (size_t i = 0; i < car.packParts.extra.size(); ++i)
        for (int other : car.packParts.extra[i].conflicts) {
            Find<Garage>().OpenMenu("extra");
            // Conflicts list one-based codes, while Select wants a zero-based index, hence the
            // subtraction.
            ex.Select(other - 1);
            // Extra 1 may already be owned from the steps above, so buy is pressed only when the
            // ownership key is missing.
            if (!store().HasKey(N + "extra" + std::to_string(other))) ex.buttonBuy->Press();
            ex.Select(static_cast<int>(i));
            Step();
            ex.Back();
            Step();
            EXPECT_FALSE(store().HasKey(N + "extraIns" + std::to_string(other))) << i << " excludes " << other;
            EXPECT_EQ(store().GetInt(N + "extra" + std::to_string(other)), 1);
            // One pair is enough: the test ends after the first conflict it finds.
            return;
        }
}

TEST_F(PartsMenusTest, WheelBoughtAtTheModelsPriceWearsTheRimsMaterial) {
    const Cars& car = CarWith([](const PackParts& p) { return p.wheels && p.wheels->wheels.size() >= 2; });
    const PackParts& p = car.packParts;
    // Picks a wheel that is not the stock one: index 1 when the stock wheel is 0, otherwise index
    // 0.
    int next = p.defaultWheel == 0 ? 1 : 0;
    // The wheel's Price is a factor on the car's WheelsPrice, and the product is cut to a whole
    // number. A WheelsPrice of 999 with a factor of 1.5 gives 1498.5, so 1498. The balance is set
    // to this same figure, so a different rounding in the menu would show up as a greyed button or
    // money left over.
    int price = static_cast<int>(p.WheelsPrice * static_cast<float>(p.wheels->wheels[static_cast<size_t>(next)].Price));
    Open(car.ID, price);
    auto& wp = Find<WheelsParts>();
    Find<Garage>().OpenMenu("wheel");
    // PriceOf takes the one-based code, Select just below the zero-based index.
    EXPECT_EQ(wp.PriceOf(next + 1), price);
    wp.Select(next);
    ASSERT_TRUE(wp.buttonBuy->interactable);
    wp.buttonBuy->Press();
    EXPECT_EQ(store().GetInt("Money"), 0);
    EXPECT_EQ(store().GetInt(p.nameCar + "wheel"), next + 1);
    wp.Back();
    Step();
    for (GameObject* holder : wp.WheelsMesh) {
        // Exactly one child proves that the new wheel replaced the old one instead of being added
        // beside it.
        ASSERT_EQ(holder->children().size(), 1u);
        auto* mat = holder->children()[0]->GetComponent<WheelMat>();
        ASSERT_NE(mat, nullptr);
        // Each entry names a renderer and one of its material slots. Only the listed slots must
        // wear the rims material; others on the same wheel are not checked.
        for (const ColorInfo& info : mat->materials)
            EXPECT_EQ(info.Material->sharedMaterials[static_cast<size_t>(info.Index)], p.rimsMaterial);
    }
}

TEST_F(PartsMenusTest, AStoredWheelOutsideTheListShowsTheStockWheelOnEveryHolder) {
    const Cars& car = CarWith([](const PackParts& p) { return p.wheels && p.wheels->wheels.size() >= 2; });
    const PackParts& p = car.packParts;
    const int other = p.defaultWheel == 0 ? 1 : 0;  // not owned: the preview is dropped on leaving
    struct Case {
        const char* what;
        int preview;  // -1: none
    } cases[] = {{"opened and left", -1}, {"an unowned wheel previewed, then left", other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again in each round and before Open, so every load starts from the unknown code.
        store().SetInt(p.nameCar + "wheel", 99);  // a save from a catalogue with more wheels
        Open(car.ID, 0);
        auto& wp = Find<WheelsParts>();
        ASSERT_EQ(wp.WheelsMesh.size(), 4u);
        // The names are taken before the menu opens, so they record what the scene chose for a
        // code it cannot find. The menu must leave each holder with that same wheel.
        std::vector<std::string> stock;
        for (GameObject* holder : wp.WheelsMesh) stock.push_back(holder->children().at(0)->name);
        Find<Garage>().OpenMenu("wheel");
        if (c.preview >= 0) wp.Select(c.preview);
        wp.Back();
        Step();
        for (std::size_t h = 0; h < wp.WheelsMesh.size(); ++h) {
            // A second child would mean the preview was left on the holder beside the stock wheel.
            ASSERT_EQ(wp.WheelsMesh[h]->children().size(), 1u) << "holder " << h;
            EXPECT_EQ(wp.WheelsMesh[h]->children()[0]->name, stock[h]) << "holder " << h;
        }
    }
}

// The pages run one after another in a single scene, so each starts from what the one before it
// saved or put back.
TEST_F(PartsMenusTest, FitmentSaveWritesBothAxlesBackGlidesHomeAndLowHeightWarns) {
    const Cars& car = Catalogue()[0];
    const std::string N = car.packParts.nameCar;
    Open(car.ID, 0);
    Find<Garage>().OpenMenu("suspension");
    Step();
    auto& cw = Find<ConfigWheels>();
    // Both values come from the front slider before it moves. The starting value is also what the
    // rear axle is expected to keep.
    const float stock = cw.SizeF->value(), smaller = cw.SizeF->minValue;
    cw.Enter(ConfigWheels::Setting::Size);
    cw.SizeF->SetValue(smaller);
    Step();
    EXPECT_FLOAT_EQ(cw.WheelsMesh[0]->transform().localScale.y, RimDiameterScale(smaller));
    // Holder 0 is mirrored by a negative x scale, so a width has to be applied without losing the
    // sign. Holder 1, checked further down, has a positive one.
    EXPECT_LT(cw.WheelsMesh[0]->transform().localScale.x, 0);
    cw.Save(ConfigWheels::Setting::Size);
    EXPECT_FLOAT_EQ(store().GetFloat(N + "size0"), RimDiameterScale(smaller));
    // Only the front slider moved, yet the save writes a value for the rear as well. The suffix 0
    // is the front axle and 1 the rear.
    EXPECT_FLOAT_EQ(store().GetFloat(N + "size1"), RimDiameterScale(stock));
    // The widest tyre the arches allow, on the front axle only.
    cw.Enter(ConfigWheels::Setting::Width);
    const float stockWidth = cw.WidthR->value();
    cw.WidthF->SetValue(cw.WidthF->maxValue);
    Step();
    // The scale is the slider's value divided by ten, so 13 on the slider gives 1.3. Holders 0 and
    // 1 both follow the front slider.
    EXPECT_FLOAT_EQ(cw.WheelsMesh[1]->transform().localScale.x, cw.WidthF->maxValue / 10);
    EXPECT_FLOAT_EQ(cw.WheelsMesh[0]->transform().localScale.x, -cw.WidthF->maxValue / 10);
    cw.Save(ConfigWheels::Setting::Width);
    EXPECT_FLOAT_EQ(store().GetFloat(N + "width0"), cw.WidthF->maxValue / 10);
    EXPECT_FLOAT_EQ(store().GetFloat(N + "width1"), stockWidth / 10);

    // Remembered before the page opens, as the height that Back has to return to.
    const float before = cw.WheelCol[0]->suspensionDistanceM;
    cw.Enter(ConfigWheels::Setting::Height);
    cw.HeightF->SetValue(cw.HeightF->minValue);
    // Ten frames are 0.2 seconds. The height moves gradually, so the check below asks only that it
    // has dropped, not that it has arrived.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(cw.WarningSuspension->activeSelf());
    EXPECT_LT(cw.WheelCol[0]->suspensionDistanceM, before);
    cw.BackPage(ConfigWheels::Setting::Height);
    // 200 frames of 0.02 seconds give the car four seconds to rise again. The comparison then
    // allows 5 mm, because the glide need not end on the exact figure.
    for (int i = 0; i < 200; ++i) Step();
    EXPECT_FALSE(cw.WarningSuspension->activeSelf());
    EXPECT_NEAR(cw.WheelCol[0]->suspensionDistanceM, before, 0.005f);
    // Leaving by BackPage without Save must write nothing.
    EXPECT_FALSE(store().HasKey(N + "height0"));

    // Camber shown while the menu is open is the slider's, over the stored one.
    cw.Enter(ConfigWheels::Setting::Camber);
    cw.CamberF->SetValue(-3);
    Step();
    // The camber turns the holder's child, not the holder. Euler angles may come back as 357
    // instead of -3, and std::remainder brings 357 to -3 before the comparison.
    Vec3 euler = EulerAngles(cw.WheelsMesh[0]->children()[0]->transform().localRotation);
    EXPECT_NEAR(std::remainder(euler.z, 360.0f), -3, 0.01f);
}

// No workshop is opened here: the car is built straight from its template, so the stored keys
// alone have to shape it.
TEST_F(PartsMenusTest, DrivenCarSitsAtTheStoredHeightSizeAndWidth) {
    const Cars& car = Catalogue()[0];
    const std::string N = car.packParts.nameCar;
    struct Case {
        bool size;
        float width, height;
    };
    // The second case has no stored size, which shows that width and height are applied even when
    // the size keys are missing.
    for (Case c : {Case{true, 1.3f, 0.08f}, Case{false, 1.5f, 0.12f}}) {
        // Without this the second round would still find the sizes stored by the first.
        store().DeleteKey(N + "size0");
        store().DeleteKey(N + "size1");
        // The comma joins the two writes into one statement, so both depend on the condition.
        if (c.size) store().SetFloat(N + "size0", 1.1f), store().SetFloat(N + "size1", 1.1f);
        for (int a = 0; a < 2; ++a) {
            store().SetFloat(N + "width" + std::to_string(a), c.width);
            store().SetFloat(N + "height" + std::to_string(a), c.height);
        }
        GameObject& o = Instantiate(DrivableCarTemplate(car.ID), {0, 1, 0});
        engine().Frame(0.02f);
        auto wheels = o.GetComponentsInChildren<VehicleWheel>();
        ASSERT_EQ(wheels.size(), 4u);
        for (VehicleWheel* w : wheels) {
            auto* col = w->gameObject().GetComponent<WheelCollider>();
            EXPECT_FLOAT_EQ(col->suspensionDistanceM, c.height);
            if (c.size) {
                // The diameter sits on the wheel's own transform, while the width is read from its
                // wheelModel.
                EXPECT_FLOAT_EQ(w->transform().localScale.y, 1.1f);
            }
            ASSERT_NE(w->wheelModel, nullptr);
            // Compared without sign, since wheels on one side may be mirrored by a negative scale.
            EXPECT_FLOAT_EQ(std::abs(w->wheelModel->transform().localScale.x), c.width) << "width without size";
        }
        // The frame after Destroy clears this car away before the next one is built at the same
        // spot.
        Destroy(&o);
        engine().Frame(0.02f);
    }
}

TEST_F(PartsMenusTest, SoundColourAndSpeakerPagesOnlyWithABoxFitted) {
    const Cars& car = CarWith([](const PackParts& p) {
        for (const SoundBox& s : p.Sounds)
            if (!s.isCover) return true;
        return false;
    });
    const std::string N = car.packParts.nameCar;
    Open(car.ID, 1000000);
    Find<Garage>().OpenMenu("sound");
    Step();
    auto& st = Find<SoundTuning>();
    EXPECT_FALSE(st.colorButton->interactable);
    EXPECT_FALSE(st.speakersButton->interactable);
    // Covers share the list with the boxes, so the first real box has to be searched for. The car
    // was chosen to have one, so the loop ends.
    int box = 0;
    while (car.packParts.Sounds[static_cast<size_t>(box)].isCover) ++box;
    // A position left over from an earlier box. Choosing another box must drop it, and the check
    // below shows that this happens before anything is bought.
    store().SetFloat(N + "soundPos", 0.2f);
    st.EnterChangeParts();
    st.ChargeParts(box);
    EXPECT_FALSE(store().HasKey(N + "soundPos"));
    st.buttonBuy->Press();
    // Buying closes the model page and returns to the main one, where the two buttons are now
    // enabled.
    EXPECT_TRUE(st.mainCanvas->activeSelf());
    EXPECT_TRUE(st.colorButton->interactable);
    EXPECT_EQ(store().GetInt(N + "sound"), box + 1);
    // A colour tried and left is put back on the shared material.
    Color before = car.packParts.soundMaterial->color;
    st.EnterChangeColors();
    st.ChangeColor(1);
    EXPECT_NE(car.packParts.soundMaterial->color, before);
    st.BackFromColors();
    EXPECT_EQ(car.packParts.soundMaterial->color, before);
}

// An exclusion written on one part only still takes the other part off,
// whichever of the two is chosen second.
TEST_F(PartsMenusTest, OneWayExclusionHoldsFromBothSides) {
    // The part "from" lists the exclusion and "to" does not. If extra 2 lists 5 but extra 5 does
    // not list 2, from is 2 and to is 5.
    int from = 0, to = 0;
    const Cars& car = CarWith([](const PackParts& p) {
        for (const Parts& e : p.extra)
            for (int c : e.conflicts) {
                const auto& back = p.extra[static_cast<size_t>(c - 1)].conflicts;
                if (std::find(back.begin(), back.end(), e.code) == back.end()) return true;
            }
        return false;
    });
    // The search is repeated because the predicate above cannot hand out what it found. If several
    // pairs qualify, the last one is used.
    for (const Parts& e : car.packParts.extra)
        for (int c : e.conflicts) {
            const auto& back = car.packParts.extra[static_cast<size_t>(c - 1)].conflicts;
            if (std::find(back.begin(), back.end(), e.code) == back.end()) from = e.code, to = c;
        }
    const std::string N = car.packParts.nameCar;
    // In the first order the part chosen second carries the exclusion itself. In the other it does
    // not, so the menu must look at the list of the part already fitted.
    for (auto [first, second] : {std::pair{to, from}, std::pair{from, to}}) {
        SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
        // Only the installed keys are cleared. Ownership stays from the first round, which is why
        // the purchases below depend on the buy button being shown.
        store().DeleteKey(N + "extraIns" + std::to_string(first));
        store().DeleteKey(N + "extraIns" + std::to_string(second));
        Open(car.ID, 1000000);
        auto& ex = Find<ExtrasParts>();
        Find<Garage>().OpenMenu("extra");
        ex.Select(first - 1);
        if (ex.buttonBuy->gameObject().activeSelf()) ex.buttonBuy->Press();
        ex.Select(second - 1);
        if (ex.buttonBuy->gameObject().activeSelf()) ex.buttonBuy->Press();
        ex.Back();
        Step();
        EXPECT_TRUE(store().HasKey(N + "extraIns" + std::to_string(second)));
        EXPECT_FALSE(store().HasKey(N + "extraIns" + std::to_string(first)));
        EXPECT_EQ(Live("extra"), 1);
    }
}

// What the extras menu leaves installed is what the next car built from the
// template wears, in any scene.
TEST_F(PartsMenusTest, InstalledExtrasAreFittedToANewCar) {
    const Cars& car = CarWith([](const PackParts& p) { return p.extra.size() >= 3; });
    const std::string N = car.packParts.nameCar;
    Open(car.ID, 1000000);
    auto& ex = Find<ExtrasParts>();
    Find<Garage>().OpenMenu("extra");
    // Holds one-based codes in rising order, because the loop walks the list from the front.
    std::vector<int> fitted;
    for (int i = 0; i < static_cast<int>(car.packParts.extra.size()) && fitted.size() < 2; ++i) {
        bool clash = false;
        // An exclusion may be written on one side only, so both lists are searched: the
        // candidate's for f, and the fitted part's for the candidate's code, i + 1.
        for (int f : fitted) {
            const auto& a = car.packParts.extra[static_cast<size_t>(i)].conflicts;
            const auto& b = car.packParts.extra[static_cast<size_t>(f - 1)].conflicts;
            clash |= std::find(a.begin(), a.end(), f) != a.end() || std::find(b.begin(), b.end(), i + 1) != b.end();
        }
        if (clash) continue;
        ex.Select(i);
        ex.buttonBuy->Press();
        fitted.push_back(i + 1);
    }
    ex.Back();
    Step();
    // Placed 30 units aside, away from the car on the lift. Only this car's own children are read
    // below.
    GameObject& o = Instantiate(DrivableCarTemplate(car.ID), {30, 1, 0});
    Step();
    std::vector<int> onCar;
    for (PartsAux* a : o.GetComponentsInChildren<PartsAux>())
        if (a->gameObject().tag == "extra" && !a->gameObject().destroyed()) onCar.push_back(a->CodIndex);
    // The order of components in the object tree does not matter, and fitted is already sorted, so
    // sorting this list is enough to compare them.
    std::sort(onCar.begin(), onCar.end());
    EXPECT_EQ(onCar, fitted);
}

TEST_F(PartsMenusTest, BigSpeakerPictureIsStoredShownAndTheFittedBoxComesOff) {
    const Cars& car = CarWith([](const PackParts& p) {
        for (const SoundBox& s : p.Sounds)
            if (!s.isCover) return true;
        return false;
    });
    const std::string N = car.packParts.nameCar;
    int box = 0;
    while (car.packParts.Sounds[static_cast<size_t>(box)].isCover) ++box;
    Open(car.ID, 1000000);
    Find<Garage>().OpenMenu("sound");
    Step();
    auto& st = Find<SoundTuning>();
    st.EnterChangeParts();
    st.ChargeParts(box);
    st.buttonBuy->Press();
    // Taken after the box is paid for, so any later change could only come from the picture.
    const int money = store().GetInt("Money");
    const auto& pictures = BigSpeakerPictures();
    ASSERT_GE(pictures.size(), 3u);
    st.DropdownBigSpeaker->SetValue(2);
    EXPECT_EQ(store().GetInt(N + "BigSpeaker"), 2);
    EXPECT_EQ(car.packParts.bigSpeakerMaterial->mainTexture, pictures[2]);
    EXPECT_EQ(store().GetInt("Money"), money) << "the picture is free";
    // Another visit shows the stored choice; another picture in between does not stick.
    car.packParts.bigSpeakerMaterial->mainTexture = pictures[0];
    Open(car.ID, money);
    EXPECT_EQ(car.packParts.bigSpeakerMaterial->mainTexture, pictures[2]);
    Find<Garage>().OpenMenu("sound");
    Step();
    auto& again = Find<SoundTuning>();
    EXPECT_EQ(again.DropdownBigSpeaker->value(), 2);
    again.EnterChangeParts();
    // Removal takes effect through BackFromModels, which is why the saved key and the buttons are
    // checked only after it.
    again.RemovePart();
    Step();
    again.BackFromModels();
    Step();
    EXPECT_FALSE(store().HasKey(N + "sound"));
    EXPECT_EQ(Live("sound"), 0);
    EXPECT_FALSE(again.colorButton->interactable);
    EXPECT_FALSE(again.speakersButton->interactable);
    EXPECT_EQ(store().GetInt(N + "sound" + std::to_string(box + 1)), 1) << "still owned";
}

// The model list reads at one size: the items, buy and remove alike.
TEST_F(PartsMenusTest, AModelListHasOneTypeSize) {
    // A bare canvas is enough, since the panel is built directly without the workshop scene.
    GameObject& parent = engine().CreateObject("Canvas");
    parts_menu::ModelPanel p = parts_menu::MakeModelPanel(parent, "Wheels", 7, true);
    std::vector<Button*> all = p.buttons;
    all.push_back(p.buy);
    all.push_back(p.remove);
    for (Button* b : all) {
        ASSERT_NE(b->label, nullptr) << b->gameObject().name;
        EXPECT_EQ(b->label->fontSize, parts_menu::kListTextSize) << b->gameObject().name;
        // A label may shrink to fit, but its floor stays within three quarters of the list size:
        // for a size of 40, no lower than 30.
        EXPECT_GE(b->label->minFontSize, parts_menu::kListTextSize * 0.75f) << b->gameObject().name;
    }
}

// The music panel slides over the right of the workshop at its own height:
// the balance stays above it and the exit below, at 16:9 and at 20:9.
TEST_F(PartsMenusTest, TheMusicPanelLeavesTheBalanceAndTheExitInView) {
    UiSystem ui(engine());
    for (Vec2 screen : {Vec2(1920, 1080), Vec2(2400, 1080)}) {
        // The size is set before the scene opens, so each round builds its layout for that screen.
        ui.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Open(0, 1000);
        GameObject* music = engine().Find("MusicPanel");
        ASSERT_NE(music, nullptr);
        Rect m = music->GetComponent<RectTransform>()->worldRect();
        for (const char* name : {"Balance", "exitButton"}) {
            GameObject* o = engine().Find(name);
            ASSERT_NE(o, nullptr) << name;
            Rect r = o->GetComponent<RectTransform>()->worldRect();
            // Only the vertical extents are compared, and touching edges pass. With a panel from
            // 200 to 800, a control starting at 800 is clear of it, while one starting at 790 and
            // ending at 850 is not.
            EXPECT_TRUE(r.y >= m.yMax() || r.yMax() <= m.y) << name << " at " << screen.x << " wide";
        }
    }
}

}  // namespace
}  // namespace tt::testing
