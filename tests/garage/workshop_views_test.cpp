// Where the workshop camera looks: every menu on the part it lists, on every
// car of the catalogue, and the trunk camera into the luggage well at the
// speaker box, which nothing of the car hides.
#include <cmath>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/parts_aux.h"
#include "garage/garage_hub.h"
#include "garage/menus/body_parts.h"
#include "garage/menus/extras.h"
#include "garage/menus/menu_kit.h"
#include "garage/menus/paint.h"
#include "garage/menus/sound_system.h"
#include "garage/tuning_scene.h"
#include "garage/workshop_cameras.h"
#include "platform/render/camera.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "tests/shell/shell_fixture.h"

namespace tt::testing {
namespace {

class WorkshopViewsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::string error;
        if (!HasCatalogue()) {
            ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;
        }
        SceneRegistry::Register("Tuning", BuildTuningScene);
    }
    void Open(int car) {
        store().SetInt("currentCar", car);
        store().SetInt("Money", 1000000);
        engine().LoadSceneNow("Tuning");
        Step(2);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine().Frame(0.02f);
    }
    // Long enough for the pivot and the angles to glide to their targets.
    void Settle() { Run(4, 0.05f); }
    Garage& Hub() { return *Garage::instance; }
    CameraOficina& Orbit() { return *engine().FindObjectOfType<CameraOficina>(); }
    Vec3 Pivot() { return Orbit().lastFocus->transform().position(); }

    static Bounds BoxOf(const GameObject& o) {
        std::vector<MeshRenderer*> rs = o.GetComponentsInChildren<MeshRenderer>();
        EXPECT_FALSE(rs.empty()) << o.name;
        Bounds b = rs.empty() ? Bounds{} : rs[0]->bounds();
        for (MeshRenderer* r : rs) b.Encapsulate(r->bounds());
        return b;
    }
    GameObject& Below(const std::string& name) {
        GameObject* found = nullptr;
        std::vector<GameObject*> open{Hub().CurrentCar};
        while (!open.empty() && !found) {
            GameObject* o = open.back();
            open.pop_back();
            if (o->name == name) found = o;
            for (GameObject* c : o->children()) open.push_back(c);
        }
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : *Hub().CurrentCar;
    }
    // The point is in front of the camera and inside its picture.
    bool InView(const Vec3& p) {
        const Transform& t = Orbit().transform();
        Vec3 local = glm::inverse(t.rotation()) * (p - t.position());
        float halfV = glm::radians(Orbit().cam->fieldOfView * 0.5f);
        float halfH = std::atan(std::tan(halfV) * 4.0f / 3.0f);  // the narrowest screen the game takes
        return local.z > 0 && std::atan2(std::abs(local.y), local.z) < halfV &&
               std::atan2(std::abs(local.x), local.z) < halfH;
    }
    // The camera aims at the middle of `part`, which is in view.
    void ExpectOn(const Bounds& part, const std::string& what) {
        Bounds near = part;
        near.extents += Vec3(0.05f);
        EXPECT_TRUE(near.Contains(Pivot())) << what << ": pivot (" << Pivot().x << ", " << Pivot().y << ", "
                                            << Pivot().z << ") off the part round (" << part.center.x << ", "
                                            << part.center.y << ", " << part.center.z << ")";
        EXPECT_TRUE(InView(part.center)) << what;
    }
    // The first drawn triangle of the scene on the segment from the camera to
    // `to`, leaving out everything under `skip`; false when the way is clear.
    bool Hidden(const Vec3& to, const GameObject& skip) {
        const Vec3 from = Orbit().transform().position();
        bool hit = false;
        for (MeshRenderer* r : engine().FindObjectsOfType<MeshRenderer>()) {
            if (hit || !r->mesh || Under(r->gameObject(), skip)) continue;
            LodGroup* lod = r->lodGroup();
            if (lod && !r->DrawsAtLevel(lod->level())) continue;
            const Mat4 m = r->transform().WorldMatrix();
            const Mesh& mesh = *r->mesh;
            for (size_t i = 0; i + 2 < mesh.indices.size() && !hit; i += 3) {
                Vec3 a = Vec3(m * Vec4(mesh.positions[mesh.indices[i]], 1));
                Vec3 b = Vec3(m * Vec4(mesh.positions[mesh.indices[i + 1]], 1));
                Vec3 c = Vec3(m * Vec4(mesh.positions[mesh.indices[i + 2]], 1));
                hit = Crosses(from, to, a, b, c);
            }
            if (hit) blocker_ = r->gameObject().name + " (" + mesh.name + ")";
        }
        return hit;
    }
    // Möller–Trumbore on the open segment p → q.
    static bool Crosses(const Vec3& p, const Vec3& q, const Vec3& a, const Vec3& b, const Vec3& c) {
        Vec3 d = q - p, e1 = b - a, e2 = c - a, h = glm::cross(d, e2);
        float det = glm::dot(e1, h);
        if (std::abs(det) < 1e-9f) return false;
        Vec3 s = p - a;
        float u = glm::dot(s, h) / det;
        if (u < 0 || u > 1) return false;
        Vec3 k = glm::cross(s, e1);
        float v = glm::dot(d, k) / det;
        if (v < 0 || u + v > 1) return false;
        float t = glm::dot(e2, k) / det;
        return t > 1e-4f && t < 1 - 1e-4f;
    }
    static bool Under(const GameObject& o, const GameObject& root) {
        for (const GameObject* p = &o; p; p = p->parent())
            if (p == &root) return true;
        return false;
    }
    std::string blocker_;
};

bool HasBox(const PackParts& p) {
    for (const SoundBox& s : p.Sounds)
        if (!s.isCover) return true;
    return false;
}

TEST_F(WorkshopViewsTest, EveryBodyPartListLooksAtThePartOnEachCar) {
    for (const Cars& car : Catalogue()) {
        Open(car.ID);
        auto& pm = *engine().FindObjectOfType<PartsMain>();
        for (const char* slot : {"spoiler", "hood", "roof", "exhaust", "frontskirt", "sideskirt", "backskirt"}) {
            if (!Garage::Offers(car.packParts, slot)) continue;
            SCOPED_TRACE(car.packParts.nameCar + " " + slot);
            Hub().OpenMenu(slot);
            Step();
            Settle();
            // The fitted part (or the empty slot's place) first, then a preview of another model.
            if (GameObject* fitted = parts_menu::FirstLive(engine(), slot)) ExpectOn(BoxOf(*fitted), "fitted");
            int other = pm.currentIndex == 1 && car.packParts.PartsList(slot)->size() > 1 ? 1 : 0;
            pm.ChargeParts(other);
            Step();
            Settle();
            GameObject* shown = parts_menu::FirstLive(engine(), slot);
            ASSERT_NE(shown, nullptr);
            ExpectOn(BoxOf(*shown), "preview");
            pm.Back();
            Step();
        }
    }
}

TEST_F(WorkshopViewsTest, WheelFitmentEnginePaintAndExtrasLookAtTheirPart) {
    struct Case {
        const char* menu;   // a hub menu, or a paint part after "colors:"
        const char* place;  // the object below the car the view must frame
    };
    const Case cases[] = {{"wheel", "WheelFR"},          {"brake", "WheelFR"},        {"suspension", "WheelFR"},
                          {"colors:rim", "WheelFR"},     {"colors:sidemirror", "MirrorR"}, {"power", "Body"}};
    for (int id : {0, 2, 3, 6}) {
        const Cars& car = Catalogue()[static_cast<size_t>(id)];
        Open(car.ID);
        for (const Case& c : cases) {
            std::string menu = c.menu;
            SCOPED_TRACE(car.packParts.nameCar + " " + menu);
            bool paint = menu.rfind("colors:", 0) == 0;
            if (!paint && menu != "suspension" && !Garage::Offers(car.packParts, menu)) continue;
            Hub().OpenMenu(paint ? "colors" : menu);
            if (paint) engine().FindObjectOfType<ColorsMain>()->SelectPart(menu.substr(7));
            Step();
            Settle();
            Bounds part = BoxOf(Below(c.place));
            if (menu == "suspension") {
                // Both wheels of the right side, front and rear.
                part = BoxOf(Below("WheelFR"));
                part.Encapsulate(BoxOf(Below("WheelRR")));
            } else if (menu == "power") {
                // The engine bay: the front third of the body.
                Vec3 mn = part.min();
                mn.z = part.max().z - part.size().z / 3;
                part = Bounds::FromMinMax(mn, part.max());
            }
            ExpectOn(part, menu);
            if (paint) engine().FindObjectOfType<ColorsMain>()->ClosePage();
            else Hub().openPage()->ClosePage();
            Step();
        }
        // Each extra in turn, wherever it sits on the car.
        auto& ex = *engine().FindObjectOfType<ExtrasParts>();
        Hub().OpenMenu("extra");
        for (int i = 0; i < static_cast<int>(car.packParts.extra.size()); ++i) {
            SCOPED_TRACE(car.packParts.nameCar + " extra " + std::to_string(i + 1));
            ex.Select(i);
            Step();
            Settle();
            GameObject* shown = nullptr;
            for (GameObject* o : parts_menu::AllLive(engine(), "extra"))
                if (o->GetComponent<PartsAux>()->CodIndex == i + 1) shown = o;
            ASSERT_NE(shown, nullptr);
            ExpectOn(BoxOf(*shown), "extra");
        }
        ex.Back();
        Step();
    }
}

// The box stands in the open trunk, the trunk camera looks at it and no part
// of the car is between them: a previewed box, and a fitted one moved to its
// saved place.
TEST_F(WorkshopViewsTest, TheTrunkCameraSeesTheSpeakerBoxInTheWell) {
    for (const Cars& car : Catalogue()) {
        if (!HasBox(car.packParts) || car.title == "Parcelo") continue;  // the van's cargo box is closed
        const std::string N = car.packParts.nameCar;
        int box = 0;
        while (car.packParts.Sounds[static_cast<size_t>(box)].isCover) ++box;
        for (bool fitted : {false, true}) {
            SCOPED_TRACE(N + (fitted ? " fitted" : " preview"));
            store().DeleteKey(N + "sound");
            if (fitted) store().SetInt(N + "sound", box + 1), store().SetFloat(N + "soundPos", -0.04f);
            Open(car.ID);
            Hub().OpenMenu("sound");
            Step();
            auto& st = *engine().FindObjectOfType<SoundTuning>();
            if (!fitted) st.EnterChangeParts(), st.ChargeParts(box);
            Step();
            Settle();
            GameObject* item = parts_menu::FirstLive(engine(), "sound");
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(Under(*item, *Hub().CurrentCar));
            Bounds b = BoxOf(*item);
            // In the rear of the body, below its top.
            Bounds body = BoxOf(Below("Body"));
            EXPECT_LT(b.max().y, body.max().y);
            EXPECT_LT(b.center.z, body.center.z);
            EXPECT_TRUE(body.Contains(b.center));
            ExpectOn(b, "box");
            EXPECT_FALSE(Hidden(b.center, *item)) << "hidden behind " << blocker_;
            // Where the model stands at the car's origin, against where it is.
            const Transform& root = Hub().CurrentCar->transform();
            GameObject& probe = Instantiate(car.packParts.Sounds[static_cast<size_t>(box)].Object, root.position(),
                                            root.rotation());
            Vec3 offset = b.center - BoxOf(probe).center;
            Destroy(&probe);
            EXPECT_NEAR(offset.z, fitted ? -0.04f : 0.0f, 1e-3f) << "placed by the saved position";
        }
    }
}

// Trying another model keeps the angle the player turned the view to and
// moves only the pivot; leaving the list frees the orbit round the car.
TEST_F(WorkshopViewsTest, APreviewKeepsThePlayersAngleAndLeavingFreesTheOrbit) {
    const Cars* car = nullptr;
    for (const Cars& c : Catalogue())
        if (!car && c.packParts.spoiler.size() >= 2) car = &c;
    ASSERT_NE(car, nullptr);
    Open(car->ID);
    auto& pm = *engine().FindObjectOfType<PartsMain>();
    Hub().OpenMenu("spoiler");
    Step();
    pm.ChargeParts(0);
    Settle();
    Orbit().Rotate(60, -40, 0.1f);
    const Vec3 turned = Orbit().rotationVector;
    pm.ChargeParts(1);
    Step();
    EXPECT_EQ(Orbit().rotationVector, turned);
    Settle();
    ExpectOn(BoxOf(*parts_menu::FirstLive(engine(), "spoiler")), "second spoiler");
    pm.Back();
    Step();
    EXPECT_EQ(Orbit().focus->GetComponent<Focus>(), nullptr) << "the pivot is back on the car";
    EXPECT_TRUE(Orbit().noLimitX);
}

TEST_F(WorkshopViewsTest, TheSoundModelListIsTitled) {
    const Cars* car = nullptr;
    for (const Cars& c : Catalogue())
        if (!car && !c.packParts.Sounds.empty()) car = &c;
    ASSERT_NE(car, nullptr);
    Open(car->ID);
    Hub().OpenMenu("sound");
    Step();
    engine().FindObjectOfType<SoundTuning>()->EnterChangeParts();
    Step();
    GameObject* list = engine().Find("SoundModels");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->activeInHierarchy());
    GameObject* title = list->Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "Sound System");
}

}  // namespace
}  // namespace tt::testing
