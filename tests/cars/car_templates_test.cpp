// The real car templates, built from the authored catalogue: what every
// scene that instances a car relies on.
#include <cmath>
#include <set>

#include "cars/car_templates.h"
#include "cars/extras.h"
#include "cars/load_colors.h"
#include "cars/part_blocker.h"
#include "cars/wheel_aux.h"
#include "platform/audio/engine_sound.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_wheel.h"
#include "cars/random_color.h"
#include "cars/car_keys.h"
#include "tests/cars/tuning_fixture.h"
#include "cars/car_controller.h"
#include "platform/render/lod_group.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace tt::test {
namespace {

class CarTemplatesTest : public TuningFixture {
protected:
    // The base fixture goes first, then the templates are registered. A failed ASSERT here makes
    // gtest skip the test body, so no test runs against missing templates.
    void SetUp() override {
        TuningFixture::SetUp();
        std::string error;
        ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;
    }
};

// True when a material slot of the renderer holds the body paint, found by its material name.
// Slots may be empty, hence the null test before the name is read.
bool HasPaint(MeshRenderer* r) {
    for (auto& m : r->sharedMaterials)
        if (m && m->name == "CorCarro") return true;
    return false;
}

TEST_F(CarTemplatesTest, EveryPartHasATaggedVisibleTemplateWithItsCode) {
    for (const Cars& car : Catalogue()) {
        const PackParts& p = car.packParts;
        // Pairs each tag with a pointer to the list it must appear on; the lists stay in the
        // catalogue and are not copied. Extras are added by hand after the slots because they are
        // checked the same way, apart from their marker.
        std::vector<std::pair<std::string, const std::vector<Parts>*>> lists;
        for (const char* slot : kPartSlots) lists.push_back({slot, p.PartsList(slot)});
        lists.push_back({"extra", &p.extra});
        for (auto& [tag, list] : lists)
            for (const Parts& part : *list) {
                SCOPED_TRACE(p.nameCar + " " + tag + " " + part.model);
                ASSERT_NE(part.Object, nullptr);
                GameObject& o = Instantiate(part.Object);
                EXPECT_EQ(o.tag, tag);
                ASSERT_NE(o.GetComponent<PartsAux>(), nullptr);
                EXPECT_EQ(o.GetComponent<PartsAux>()->CodIndex, part.code);
                auto* r = o.GetComponent<MeshRenderer>();
                ASSERT_NE(r, nullptr);
                // More than 4 triangles rules out an empty mesh or a bare tetrahedron in place of
                // a part.
                EXPECT_GT(r->mesh->triangleCount(), 4u);
                std::string why;
                EXPECT_TRUE(r->mesh->Validate(&why)) << why;
                if (tag == "extra") {
                    EXPECT_FALSE(o.children().empty());  // the marker
                }
                Destroy(&o);
            }
        for (const SoundBox& s : p.Sounds) {
            GameObject& o = Instantiate(s.Object);
            EXPECT_EQ(o.tag, "sound");
            EXPECT_EQ(o.GetComponent<PartsAux>()->CodIndex, s.code);
            Destroy(&o);
        }
        for (const Parts& w : p.wheels->wheels) {
            GameObject& o = Instantiate(w.Object);
            ASSERT_NE(o.GetComponent<WheelMat>(), nullptr);
            EXPECT_FALSE(o.GetComponent<WheelMat>()->materials.empty());
            Destroy(&o);
        }
        Frames(1);
    }
}

TEST_F(CarTemplatesTest, DisplayModelsCarryWheelAuxAndTheirOwnPaint) {
    // Collects the paint material of each car by pointer. If two models shared one, the set would
    // end up smaller than the catalogue and the count at the end of the test would fail.
    std::set<Material*> paints;
    for (const Cars& car : Catalogue()) {
        const PackParts& p = car.packParts;
        SCOPED_TRACE(p.nameCar);
        EXPECT_EQ(p.car, DisplayCarTemplate(car.ID));
        GameObject& o = Instantiate(DisplayCarTemplate(car.ID));
        EXPECT_EQ(o.name, p.nameCar);  // the part root, which names every key
        EXPECT_EQ(o.tag, "Player");
        auto* aux = o.GetComponent<WheelAux>();
        ASSERT_NE(aux, nullptr);
        EXPECT_EQ(aux->parentParts, &o);
        ASSERT_EQ(aux->WheelsMesh.size(), 4u);
        ASSERT_EQ(aux->WheelsCol.size(), 4u);
        EXPECT_NE(o.GetComponent<Extras>()->Doors, nullptr);
        // A display model has no vehicle behind it, so LoadParts keeps a null Engine; on the
        // drivable template the same field must point to the VehicleController.
        EXPECT_EQ(o.GetComponent<LoadParts>()->Engine, nullptr);
        paints.insert(p.carMaterial.get());
        int painted = 0;
        for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>(true)) painted += HasPaint(r);
        EXPECT_GE(painted, 3);  // body, doors, ...
        Frames(2);
        // Stock fitment: mirrored left holders, size scale from the stock rim size.
        float d = RimDiameterScale(static_cast<float>(aux->Size));
        // A negative x scale mirrors the holder: index 0 is a left wheel and index 1 a right one.
        // The y scale carries the diameter without a sign, which is why the stock size is looked
        // for there.
        EXPECT_LT(aux->WheelsMesh[0]->transform().localScale.x, 0);
        EXPECT_GT(aux->WheelsMesh[1]->transform().localScale.x, 0);
        EXPECT_FLOAT_EQ(aux->WheelsMesh[2]->transform().localScale.y, d);
        for (GameObject* h : aux->WheelsMesh) EXPECT_EQ(h->children().size(), 1u);
        // Reads as an implication: a car offered with a sound box must have a trunk, while for a
        // car without one either outcome passes.
        EXPECT_EQ(o.GetComponent<Extras>()->Trunk != nullptr || !p.SoundBox, true);
        Destroy(&o);
        Frames(1);
    }
    EXPECT_EQ(paints.size(), Catalogue().size());  // painting one model leaves the others
}

// A fitment saved for one axle only leaves the other axle at its stock values.
TEST_F(CarTemplatesTest, AFitmentForOneAxleKeepsTheOtherStock) {
    // Measures the stock car first and destroys it, then stores a fitment for one axle at a time
    // and compares. The reference is taken from wheel 2 and serves both axles, so the test relies
    // on the first car having the same stock size, width and suspension travel on each.
    const Cars& car = Catalogue()[0];
    const std::string& N = car.packParts.nameCar;
    GameObject& stock = Instantiate(DisplayCarTemplate(car.ID));
    Frames(2);
    auto* stockAux = stock.GetComponent<WheelAux>();
    const Vec3 stockScale = stockAux->WheelsMesh[2]->transform().localScale;
    const float stockHeight = stockAux->WheelsCol[2]->suspensionDistanceM;
    Destroy(&stock);
    Frames(1);
    for (int stored : {0, 1}) {
        SCOPED_TRACE("axle " + std::to_string(stored) + " stored");
        for (int a : {0, 1}) {
            // Both axles are cleared before each round. Without this the second round would still
            // find axle 0's values from the first, and they would switch the stored fitment on.
            for (const char* k : {"size", "width", "height"}) store_->DeleteKey(N + k + std::to_string(a));
        }
        store_->SetFloat(N + "size" + std::to_string(stored), 1.25f);
        store_->SetFloat(N + "width" + std::to_string(stored), 1.5f);
        store_->SetFloat(N + "height" + std::to_string(stored), 0.07f);
        // Only axle 0's keys switch stored values on; an axle 1 alone changes nothing.
        const bool on = stored == 0;
        GameObject& o = Instantiate(DisplayCarTemplate(car.ID));
        Frames(2);
        auto* aux = o.GetComponent<WheelAux>();
        // Wheels are numbered in pairs, 0 and 1 on axle 0, 2 and 3 on axle 1. With axle 0 stored,
        // other is 2 * (1 - 0) = 2; with axle 1 stored it is 0. Both indexes are on the left side,
        // so the sign of the mirrored x scale matches the reference.
        const int other = 2 * (1 - stored);
        EXPECT_NEAR(aux->WheelsMesh[other]->transform().localScale.y, stockScale.y, 1e-5f);
        EXPECT_NEAR(aux->WheelsMesh[other]->transform().localScale.x, stockScale.x, 1e-5f);
        EXPECT_NEAR(aux->WheelsCol[other]->gameObject().transform().localScale.y, stockScale.y, 1e-5f);
        EXPECT_NEAR(aux->WheelsCol[other]->suspensionDistanceM, stockHeight, 1e-5f);
        // In the first round wheel 0 must show 1.25 and a travel of 0.07 m. In the second the same
        // numbers sit in axle 1's keys, yet wheel 2 must still match the stock car.
        EXPECT_NEAR(aux->WheelsMesh[2 * stored]->transform().localScale.y, on ? 1.25f : stockScale.y, 1e-5f);
        EXPECT_NEAR(aux->WheelsCol[2 * stored]->suspensionDistanceM, on ? 0.07f : stockHeight, 1e-5f);
        Destroy(&o);
        Frames(1);
    }
}

TEST_F(CarTemplatesTest, DrivableAndOpponentCarsAreWiredForTheVehicle) {
    for (const Cars& car : Catalogue()) {
        const PackParts& p = car.packParts;
        SCOPED_TRACE(p.nameCar);
        GameObject& o = Instantiate(DrivableCarTemplate(car.ID));
        EXPECT_EQ(o.name, p.nameCar);
        auto* vc = o.GetComponent<VehicleController>();
        ASSERT_NE(vc, nullptr);
        EXPECT_EQ(o.GetComponent<LoadParts>()->Engine, vc);
        EXPECT_EQ(vc->gearCount, car.gearbox);
        EXPECT_FLOAT_EQ(vc->maxSpeedKmh, p.velocity[0].Value);
        auto* cc = o.GetComponent<CarController>();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(cc->id, car.ID);
        EXPECT_NE(cc->exitPos, nullptr);
        // Interior decides both this and the needle: a car with an interior must have the two of
        // them, a car without one must have neither.
        EXPECT_EQ(cc->FPSCam, p.Interior);
        EXPECT_EQ(cc->KMHNeedle != nullptr, p.Interior);
        std::vector<VehicleWheel*> wheels = o.GetComponentsInChildren<VehicleWheel>();
        ASSERT_EQ(wheels.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(wheels[i]->CodCar, p.nameCar);
            EXPECT_NE(wheels[i]->wheelModel, nullptr);
        }
        EXPECT_EQ(wheels[0]->gameObject().parent(), wheels[3]->gameObject().parent());  // siblings
        EXPECT_NE(o.GetComponent<EngineSound>(), nullptr) << "a driven car is heard";
        Destroy(&o);
        GameObject& opp = Instantiate(OpponentCarTemplate(car.ID));
        ASSERT_NE(opp.GetComponent<RandomColor>(), nullptr);
        EXPECT_TRUE(opp.GetComponent<VehicleController>()->isOpponent);
        EXPECT_FALSE(opp.GetComponent<RandomColor>()->MirrorMesh.empty());
        EXPECT_NE(opp.GetComponent<EngineSound>(), nullptr) << "the opponent is heard too";
        Destroy(&opp);
        Frames(1);
    }
    EXPECT_EQ(DisplayCarTemplate(99), nullptr);
}

// Floats another tool or a damaged save put in the fitment and the fuel:
// the car drives on its stock wheels with a full tank instead of crawling.
TEST_F(CarTemplatesTest, StoredFitmentAndFuelOutsideTheirRangesDriveOnStockValues) {
    const Cars& car = Catalogue()[0];
    const std::string& N = car.packParts.nameCar;
    GameObject& stock = Instantiate(DrivableCarTemplate(car.ID));
    Frames(2);
    std::vector<VehicleWheel*> stockWheels = stock.GetComponentsInChildren<VehicleWheel>();
    ASSERT_EQ(stockWheels.size(), 4u);
    const Vec3 stockScale = stockWheels[0]->transform().localScale;
    const float stockHeight = stockWheels[0]->wheelCollider()->suspensionDistanceM;
    const float capacity = stock.GetComponent<VehicleController>()->fuelCapacityLitres;
    Destroy(&stock);
    Frames(1);
    const float nan = std::nanf("");
    for (int axle : {0, 1}) {
        // Three kinds of bad number are tried: NaN, a finite value far too large and minus
        // infinity. NaN fails every ordered comparison, so a range test that only rejects what is
        // below or above its limits would let it through.
        store_->SetFloat(keys::Camber(N, axle), nan);
        store_->SetFloat(keys::Size(N, axle), 1e30f);
        store_->SetFloat(keys::Width(N, axle), -INFINITY);
        store_->SetFloat(keys::Height(N, axle), nan);
    }
    store_->SetFloat(keys::CarFuel(car.ID), nan);
    GameObject& o = Instantiate(DrivableCarTemplate(car.ID));
    Frames(2);
    for (VehicleWheel* w : o.GetComponentsInChildren<VehicleWheel>()) {
        // Exact equality is meant: a refused value must give the very stock number, and a NaN that
        // slipped through would equal nothing and fail.
        EXPECT_EQ(w->camber, 0);
        EXPECT_EQ(w->transform().localScale, stockScale);
        EXPECT_EQ(w->wheelCollider()->suspensionDistanceM, stockHeight);
        EXPECT_TRUE(std::isfinite(w->wheelModel->transform().localScale.x));
    }
    EXPECT_EQ(o.GetComponent<VehicleController>()->fuelLitres(), capacity);
    Destroy(&o);
    Frames(1);
}

// Every scene that paints the cars shows the stored big-speaker face.
TEST_F(CarTemplatesTest, TheStoredBigSpeakerFaceIsShown) {
    const PackParts* pack = nullptr;
    for (const Cars& car : Catalogue())
        if (car.packParts.bigSpeakerMaterial) pack = &car.packParts;
    ASSERT_NE(pack, nullptr) << "no car with a sound box";
    std::vector<PictureRef> shown;
    for (int stored : {1, 2}) {
        store_->SetInt(pack->nameCar + "BigSpeaker", stored);
        // The material belongs to the catalogue and outlives the scene object, so its texture is
        // cleared each round. Otherwise the picture of the first round could pass for that of the
        // second.
        pack->bigSpeakerMaterial->mainTexture = nullptr;
        GameObject& o = LoadColors::AddToScene(engine_.activeScene()).gameObject();
        Frames(1);
        shown.push_back(pack->bigSpeakerMaterial->mainTexture);
        EXPECT_NE(shown.back(), nullptr) << "stored face " << stored;
        Destroy(&o);
        Frames(1);
    }
    EXPECT_NE(shown[0], shown[1]);
}

// However a race builds its opponent, the flag alone decides the random paint.
TEST_F(CarTemplatesTest, ACarFlaggedAsOpponentBeforeItsFirstFrameTakesRandomPaint) {
    // Counts the slots that hold the body paint and also carry a colour set on the renderer
    // itself, as opposed to the colour of the shared material. The && yields 0 or 1, which is
    // added to n.
    auto painted = [](GameObject& o) {
        int n = 0;
        for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>(true))
            for (size_t i = 0; i < r->sharedMaterials.size(); ++i)
                n += r->sharedMaterials[i] && r->sharedMaterials[i]->name == "CorCarro" &&
                     r->HasInstanceColor(static_cast<int>(i));
        return n;
    };
    for (bool opponent : {true, false}) {
        SCOPED_TRACE(opponent ? "flagged" : "player");
        GameObject& o = Instantiate(DrivableCarTemplate(0));
        // The flag is set between Instantiate and the first frame, on the drivable template in
        // both rounds, so the template cannot be what makes the difference.
        o.GetComponent<VehicleController>()->isOpponent = opponent;
        Frames(2);
        EXPECT_EQ(painted(o) > 0, opponent);
        EXPECT_EQ(o.GetComponent<LoadParts>()->RandomColor != Color(1, 1, 1, 1), opponent);
        Destroy(&o);
        Frames(1);
    }
}

}  // namespace
}  // namespace tt::test

namespace tt::test {
namespace {

TEST_F(CarTemplatesTest, AWideBodyKitKeepsTheDoorsShutAndTheirButtonHiddenWhileItIsOn) {
    const PackParts& p = CatalogueCar(1).packParts;  // the sedan offers the wide kit
    // The code is looked up by model name, so the test does not depend on the kit's place in the
    // list; it stays 0 when no sideskirt matches.
    int kit = 0;
    for (const Parts& part : p.sideskirt)
        if (part.model == "side_wide") kit = part.code;
    ASSERT_GT(kit, 0);
    store_->SetInt(p.nameCar + "sideskirt", kit);
    auto& registry = engine_.CreateObject("Registry").AddComponent<VehicleRegistry>();
    DrivingControls& controls = BuildDrivingControls(engine_.activeScene(), &registry);
    GameObject& car = Instantiate(DrivableCarTemplate(1));
    registry.RegisterPlayerVehicle(car.GetComponent<VehicleController>(), true, true);
    auto* cc = car.GetComponent<CarController>();
    // Kept aside because cc->Doors turns null while the kit blocks the doors; the part itself
    // lives on and can still be asked whether it is open.
    AnimatedPart* doors = cc->Doors;
    // Opened before the first frame, so a closed result below is the kit's doing and not the
    // starting state.
    doors->SetBool("Open", true);
    Frames(2);
    EXPECT_EQ(cc->Doors, nullptr);
    EXPECT_FALSE(doors->GetBool("Open"));
    EXPECT_FALSE(controls.doorsButton->activeSelf()) << "no doors button while the kit is on";
    EXPECT_TRUE(controls.trunkButton->activeSelf());
    GameObject* fitted = nullptr;
    for (GameObject* ch : car.children())
        if (ch->tag == "sideskirt") fitted = ch;
    ASSERT_NE(fitted, nullptr);
    EXPECT_TRUE(fitted->GetComponent<PartBlocker>()->BlockDoor);
    // Only the object is removed, the stored code stays. The two frames give the car time to
    // notice that the kit is gone and to put its Doors pointer back.
    Destroy(fitted);
    Frames(2);
    EXPECT_EQ(cc->Doors, doors);  // taken off: the doors open again
    EXPECT_TRUE(controls.doorsButton->activeSelf());
}

TEST_F(CarTemplatesTest, TheCarOnAStandAndTheDrivenCarStayAtFullDetailOthersSwitch) {
    auto& registry = engine_.CreateObject("Registry").AddComponent<VehicleRegistry>();
    GameObject& stand = Instantiate(DisplayCarTemplate(0));
    GameObject& driven = Instantiate(DrivableCarTemplate(1), {10, 0, 0});
    GameObject& parked = Instantiate(DrivableCarTemplate(2), {20, 0, 0});
    Frames(1);
    registry.RegisterPlayerVehicle(driven.GetComponent<VehicleController>(), true, true);
    Frames(1);
    struct Case {
        GameObject* car;
        bool pinned;
    } cases[] = {{&stand, true}, {&driven, true}, {&parked, false}};
    for (const Case& c : cases) {
        auto* lod = c.car->GetComponent<LodGroup>();
        ASSERT_NE(lod, nullptr) << c.car->name;
        EXPECT_EQ(lod->pinnedFullDetail(), c.pinned) << c.car->name;
        EXPECT_EQ(lod->levelCount(), 3);
    }
    // Handing the player another car has to undo the old pin as well as set the new one, or every
    // car once driven would stay at full detail.
    registry.RegisterPlayerVehicle(parked.GetComponent<VehicleController>(), true, true);
    Frames(1);
    EXPECT_FALSE(driven.GetComponent<LodGroup>()->pinnedFullDetail()) << "left behind, it switches like any car";
    EXPECT_TRUE(parked.GetComponent<LodGroup>()->pinnedFullDetail());
}

// Whether a car keeps its place is the word of the scene that places it (the
// city gives it), not something the car reads from the scene it is in.
TEST_F(CarTemplatesTest, ACarSavesItsPlaceEveryTenSecondsOnlyWhenItsSceneSaysSo) {
    // The last two rows share the scene Street and differ only in the flag, so a controller that
    // went by the scene name would fail one of them.
    struct Case {
        const char* scene;
        bool savesPlace;
    } cases[] = {{"Game", false}, {"Street", true}, {"Street", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.savesPlace ? " saving" : " not saving"));
        SceneRegistry::Register(c.scene, [](Scene&) {});
        engine_.LoadSceneNow(c.scene);
        for (const std::string& key : {keys::CarPos(0), keys::CarRot(0), keys::CarFuel(0)}) store_->DeleteKey(key);
        GameObject& car = Instantiate(DrivableCarTemplate(0), {3, 0, 7}, Euler(0, 30, 0));
        // Set before the first frame, because the first save already happens in that frame.
        car.GetComponent<CarController>()->savesPlace = c.savesPlace;
        Frames(1);
        EXPECT_EQ(store_->HasKey(keys::CarPos(0)), c.savesPlace) << "saved at once";
        if (c.savesPlace) EXPECT_NEAR(store_->GetVector3(keys::CarPos(0), {}).z, 7, 0.5f);
        // With place and rotation gone, finding either again can only mean a second save.
        store_->DeleteKey(keys::CarPos(0));
        store_->DeleteKey(keys::CarRot(0));
        Frames(490);  // 9.8 s
        EXPECT_FALSE(store_->HasKey(keys::CarPos(0)));
        // A frame is 0.02 s, so 490 frames are 9.8 s and 20 more reach 10.2 s: the checks close in
        // on the ten-second mark from both sides.
        Frames(20);
        EXPECT_EQ(store_->HasKey(keys::CarPos(0)), c.savesPlace) << "again 10 s later";
        EXPECT_EQ(store_->HasKey(keys::CarRot(0)), c.savesPlace);
        EXPECT_EQ(store_->HasKey(keys::CarFuel(0)), c.savesPlace);
    }
}

}  // namespace
}  // namespace tt::test
