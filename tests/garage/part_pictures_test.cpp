// The pictures of the workshop's model lists: each item's picture is drawn
// from its own part's model by the picture camera, a little at a time with the
// open list first, a model without a mesh leaves its item a label, and the
// pictures go with the workshop.
#include <set>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "garage/garage_hub.h"
#include "garage/menus/menu_kit.h"
#include "garage/menus/part_pictures.h"
#include "garage/menus/sound_system.h"
#include "garage/tuning_scene.h"
#include "platform/core/log.h"
#include "platform/render/frame_plan.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/static_batch.h"
#include "platform/ui/builder.h"
#include "tests/shell/shell_fixture.h"

namespace tt::testing {
namespace {

// Opens the workshop on a chosen car and steps frames by hand while PartPictures works through its
// queue, then compares what the list items show with the models in the catalogue. Tests about
// finished pictures drain the queue with Finish first; those about order or progress step the
// frames themselves. Pictures are told apart by texture id and models by their mesh pointers. The
// object Open returns belongs to the loaded scene, so a reference to it must not be used after the
// next load.
class PartPicturesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::string error;
        if (!HasCatalogue()) {
            ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;
        }
        SceneRegistry::Register("Tuning", BuildTuningScene);
        // An empty scene: loading it does nothing but take the workshop down.
        SceneRegistry::Register("Elsewhere", [](Scene&) {});
    }
    PartPictures& Open(int car) {
        // Stored before the load, because the workshop takes its car from the save.
        store().SetInt("currentCar", car);
        engine().LoadSceneNow("Tuning");
        engine().Frame(0.02f);
        auto* p = engine().FindObjectOfType<PartPictures>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Frames until every picture is made (a bounded wait).
    void Finish(PartPictures& p) {
        // At most 500 frames of 0.02 s, or 10 s of game time, so a queue that never empties fails
        // the test instead of hanging it.
        for (int i = 0; i < 500 && p.waiting() > 0; ++i) engine().Frame(0.02f);
        ASSERT_EQ(p.waiting(), 0);
    }
    // The meshes a model builds, read from an inactive copy.
    std::vector<const Mesh*> MeshesOfModel(TemplateRef t) {
        GameObject& holder = engine().CreateObject("probe");
        // Under an inactive parent the copy never becomes active in the scene, so it is not drawn.
        // That is also why the search below passes true, to include inactive children.
        holder.SetActive(false);
        GameObject& built = Instantiate(t, {}, Quat(1, 0, 0, 0), &holder);
        std::vector<const Mesh*> out;
        for (MeshRenderer* r : built.GetComponentsInChildren<MeshRenderer>(true)) out.push_back(r->mesh.get());
        Destroy(&holder);
        return out;
    }
    // Null when the button has no "Picture" child, or when that child carries no RawImage.
    static RawImage* PictureOf(Button* b) {
        GameObject* o = b->gameObject().Find("Picture");
        return o ? o->GetComponent<RawImage>() : nullptr;
    }
    // The model list on show: its shown items.
    std::vector<Button*> ShownItems() {
        std::vector<Button*> out;
        engine().ForEachObject([&](GameObject& o) {
            // rfind with position 0 is a prefix test, so "buttons" followed by anything matches.
            // Items of closed lists are left out because they are not active in the hierarchy. The
            // result keeps the order in which the engine visits objects, and the tests rely on it
            // matching the order of the parts.
            if (o.name.rfind("buttons", 0) == 0 && o.activeInHierarchy())
                if (auto* b = o.GetComponent<Button>(); b && o.Find("Picture")) out.push_back(b);
        });
        return out;
    }
};

// The car's lists of each kind, as the menus show them.
struct ListCase {
    const char* menu;
    // Points into the pack itself rather than at a copy; null when the car has no such list, as
    // with a pack without wheels.
    const std::vector<Parts>* (*list)(const PackParts&);
};

// Walks four menus after all pictures are made, and checks item k against part k in three ways:
// the texture shown, the meshes it was drawn from, and a label that is still there.
TEST_F(PartPicturesTest, EveryListItemShowsThePictureOfItsOwnModel) {
    const Cars& car = Catalogue()[0];
    const ListCase cases[] = {
        {"spoiler", [](const PackParts& p) { return p.PartsList("spoiler"); }},
        {"frontskirt", [](const PackParts& p) { return p.PartsList("frontskirt"); }},
        {"extra", [](const PackParts& p) { return &p.extra; }},
        {"wheel", [](const PackParts& p) { return p.wheels ? &p.wheels->wheels : nullptr; }},
    };
    PartPictures& pictures = Open(car.ID);
    Finish(pictures);
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.menu);
        const std::vector<Parts>* parts = c.list(car.packParts);
        // Two parts at least, or the checks below that items differ from one another would prove
        // nothing.
        ASSERT_TRUE(parts && parts->size() >= 2);
        Garage::instance->OpenMenu(c.menu);
        engine().Frame(0.02f);
        std::vector<Button*> items = ShownItems();
        ASSERT_EQ(items.size(), parts->size());
        std::set<std::uint32_t> textures;
        for (size_t k = 0; k < items.size(); ++k) {
            TemplateRef model = (*parts)[k].Object;
            RawImage* picture = PictureOf(items[k]);
            ASSERT_TRUE(picture && picture->gameObject().activeSelf()) << "item " << k;
            ASSERT_NE(pictures.Ready(model), nullptr);
            EXPECT_EQ(picture->texture, pictures.Ready(model)->id()) << "item " << k;
            // Compared as vectors, so the meshes must agree in order and number as well as in
            // kind.
            EXPECT_EQ(pictures.MeshesOf(model), MeshesOfModel(model)) << "item " << k;
            EXPECT_FALSE(items[k]->label->text.empty());
            textures.insert(picture->texture);
        }
        // The set drops repeats: five items with two sharing a texture would leave four ids.
        EXPECT_EQ(textures.size(), items.size()) << "two items share a picture";
        // Shows that the first two models really differ in their meshes; otherwise the mesh
        // comparison above could not tell a swapped picture.
        EXPECT_NE(pictures.MeshesOf((*parts)[0].Object), pictures.MeshesOf((*parts)[1].Object));
        // Closed before the next menu opens, so that ShownItems does not collect this list's
        // buttons too.
        if (GaragePage* open = Garage::instance->openPage()) open->ClosePage();
        engine().Frame(0.02f);
    }
}

TEST_F(PartPicturesTest, SpeakerBoxItemsShowTheirOwnBoxes) {
    const Cars* car = nullptr;
    // Not every car need have speaker boxes to choose from. There is no break, so the last car
    // with two or more is taken.
    for (const Cars& c : Catalogue())
        if (c.packParts.Sounds.size() >= 2) car = &c;
    ASSERT_NE(car, nullptr);
    PartPictures& pictures = Open(car->ID);
    Finish(pictures);
    Garage::instance->OpenMenu("sound");
    engine().Frame(0.02f);
    Finish(pictures);  // the sound menu wakes when it is first opened
    engine().FindObjectOfType<SoundTuning>()->EnterChangeParts();
    engine().Frame(0.02f);
    std::vector<Button*> items = ShownItems();
    ASSERT_EQ(items.size(), car->packParts.Sounds.size());
    for (size_t k = 0; k < items.size(); ++k) {
        TemplateRef model = car->packParts.Sounds[k].Object;
        ASSERT_NE(pictures.Ready(model), nullptr);
        EXPECT_EQ(PictureOf(items[k])->texture, pictures.Ready(model)->id());
        EXPECT_EQ(pictures.MeshesOf(model), MeshesOfModel(model));
    }
}

// Each frame the picture camera draws one staged model, only into its texture
// and only from the picture layer; the picture made of that model is ready the
// next frame.
TEST_F(PartPicturesTest, TheCameraDrawsOneModelAFrameIntoThatModelsPicture) {
    const Cars& car = Catalogue()[0];
    PartPictures& pictures = Open(car.ID);
    // Only the parts in the body slots are gathered, though the queue may hold other models as
    // well. A frame that finishes one of those counts as zero fresh pictures, which is why the
    // check below is "at most one" and not "exactly one".
    std::vector<TemplateRef> models;
    for (const char* slot : kPartSlots)
        for (const Parts& p : *car.packParts.PartsList(slot)) models.push_back(p.Object);
    StaticBatches statics;
    int drawn = 0;
    // A pass in which the camera is on steps two frames: one to see what is drawn, one to see
    // which picture that made ready.
    for (int frame = 0; frame < 500 && pictures.waiting() > 0; ++frame) {
        engine().Frame(0.02f);
        const Camera* cam = pictures.camera();
        // With the camera off nothing is staged in this frame, so there is no plan to check.
        if (!cam->isActiveAndEnabled()) continue;
        FramePlan plan = PlanFrame(statics, 1280, 720);
        std::set<const Mesh*> seen;
        for (const ViewPlan& v : plan.views) {
            if (v.camera == cam) {
                for (const DrawBatch& b : v.opaque) seen.insert(b.mesh);
            } else {
                // The other cameras must leave the picture layer out of their masks, or staged
                // models would turn up in the workshop view.
                EXPECT_EQ(v.camera->cullingMask & (1u << kPartPictureLayer), 0u) << v.camera->gameObject().name;
            }
        }
        ASSERT_FALSE(seen.empty()) << "frame " << frame;
        // Which model it was shows the next frame: the one newly ready.
        std::set<TemplateRef> before;
        // Taken between the two frames, so that a model ready now but missing here is the one just
        // drawn.
        for (TemplateRef m : models)
            if (pictures.Ready(m)) before.insert(m);
        engine().Frame(0.02f);
        int fresh = 0;
        for (TemplateRef m : models) {
            if (!pictures.Ready(m) || before.count(m)) continue;
            ++fresh;
            std::vector<const Mesh*> own = pictures.MeshesOf(m);
            // Compared as sets, since a plan may batch or order a model's meshes differently from
            // the model itself.
            EXPECT_EQ(seen, std::set<const Mesh*>(own.begin(), own.end()));
        }
        EXPECT_LE(fresh, 1) << "one picture a frame";
        drawn += fresh;
    }
    EXPECT_EQ(pictures.waiting(), 0);
    // Guards against a run in which no picture was matched and the checks above never applied.
    EXPECT_GE(drawn, 2);
}

TEST_F(PartPicturesTest, TheListOpenedFirstGetsItsPicturesFirst) {
    const Cars& car = Catalogue()[0];
    const ListCase cases[] = {
        {"wheel", [](const PackParts& p) { return p.wheels ? &p.wheels->wheels : nullptr; }},
        {"extra", [](const PackParts& p) { return &p.extra; }},
        {"backskirt", [](const PackParts& p) { return p.PartsList("backskirt"); }},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.menu);
        // Reloads the workshop for each case, so every list starts with its pictures still to be
        // made.
        PartPictures& pictures = Open(car.ID);
        Garage::instance->OpenMenu(c.menu);
        const std::vector<Parts>& list = *c.list(car.packParts);
        // The list's length plus two frames: a list of five gets seven. That leaves a little room
        // for a picture already staged and for the last one to become ready.
        for (size_t i = 0; i <= list.size() + 1; ++i) engine().Frame(0.02f);
        for (const Parts& p : list) EXPECT_NE(pictures.Ready(p.Object), nullptr);
        // Without this, a queue that had simply finished everything would pass as well, whatever
        // its order.
        EXPECT_GT(pictures.waiting(), 0) << "the other lists are still to come";
    }
}

// A repaint since a picture was drawn (the body colour bought in the paint
// menu) draws it again, into the same texture, when its list shows; a list
// shown again without one draws nothing.
TEST_F(PartPicturesTest, ARepaintedPartIsDrawnAgainWhenItsListShows) {
    const Cars& car = Catalogue()[0];
    PartPictures& pictures = Open(car.ID);
    Finish(pictures);
    std::set<std::uint32_t> ids;
    // Ids are kept from the first drawing, to show later that the repaint reuses these textures
    // and makes no new ones.
    for (const Parts& p : car.packParts.spoiler) ids.insert(pictures.Ready(p.Object)->id());
    auto reopen = [&] {
        if (GaragePage* open = Garage::instance->openPage()) open->ClosePage();
        Garage::instance->OpenMenu("spoiler");
        engine().Frame(0.02f);
    };
    reopen();
    EXPECT_FALSE(pictures.camera()->isActiveAndEnabled()) << "nothing changed, nothing to draw";
    GameObject& holder = engine().CreateObject("probe");
    holder.SetActive(false);
    TemplateRef spoiler = car.packParts.spoiler[0].Object;
    // The copy is only a way to reach the material, which it shares with the other models painted
    // with it. Changing the colour through this reference therefore repaints them too.
    MeshRenderer* r = Instantiate(spoiler, {}, Quat(1, 0, 0, 0), &holder).GetComponent<MeshRenderer>();
    ASSERT_TRUE(r && r->sharedMaterial());
    MaterialRef paint = r->sharedMaterials[0];
    // Kept so the colour can be put back: the material is shared, and a changed one could carry
    // over into later tests.
    const Color was = paint->color;
    paint->color = {0.8f, 0.1f, 0.1f, 1};
    reopen();
    std::set<std::uint32_t> drawnInto;
    // One frame more than there are spoilers, as a bound; normally the loop ends when the camera
    // switches off with nothing left to redraw.
    for (size_t i = 0; i <= ids.size() && pictures.camera()->isActiveAndEnabled(); ++i) {
        drawnInto.insert(pictures.camera()->targetTexture->id());
        for (Button* item : ShownItems())
            EXPECT_TRUE(ids.count(PictureOf(item)->texture)) << "the old picture shows meanwhile";
        engine().Frame(0.02f);
    }
    // Equal sets mean that each spoiler texture was drawn again and that no other was touched.
    EXPECT_EQ(drawnInto, ids);
    for (const Parts& p : car.packParts.spoiler) {
        ASSERT_NE(pictures.Ready(p.Object), nullptr);
        EXPECT_TRUE(ids.count(pictures.Ready(p.Object)->id()));
    }
    // Put back and asked for by an item not on show: drawn again in its turn.
    paint->color = was;
    // Restoring the colour makes the finished picture out of date once more, so this request has
    // work to queue even though the list was just redrawn.
    parts_menu::ShowPicture(&pictures, ShownItems()[0], {spoiler, "spoiler 1", nullptr}, false);
    Finish(pictures);
}

TEST_F(PartPicturesTest, PicturesGoWithTheWorkshop) {
    PartPictures& pictures = Open(Catalogue()[0].ID);
    Finish(pictures);
    // Plain ids rather than pointers, because the textures themselves are expected to be gone
    // after the load.
    std::vector<std::uint32_t> ids;
    for (const Parts& w : Catalogue()[0].packParts.wheels->wheels)
        if (const RenderTexture* t = pictures.Ready(w.Object)) ids.push_back(t->id());
    // Without at least one id the loop below would check nothing and pass.
    ASSERT_FALSE(ids.empty());
    engine().LoadSceneNow("Elsewhere");
    for (std::uint32_t id : ids) EXPECT_EQ(RenderTexture::FromId(id), nullptr);
}

// A model that builds no mesh (a content fault) leaves its item a label and
// names the entry in the log; the items beside it still get their pictures.
TEST_F(PartPicturesTest, AModelWithoutAMeshLeavesItsItemALabel) {
    const Cars& car = Catalogue()[0];
    TemplateRef good = car.packParts.spoiler[0].Object;
    // A valid template whose builder adds nothing, so the instance has no renderer. The null entry
    // below covers the other case, a part with no template at all.
    TemplateRef empty = Templates::Register("test/no mesh", [](GameObject&) {});
    struct Broken {
        TemplateRef model;
        const char* where;
    };
    const Broken broken[] = {{empty, "packs/test.json: spoiler 2"}, {nullptr, "packs/test.json: spoiler 3"}};
    std::vector<std::string> logged;
    // The sink writes into a local vector by reference, so the old one must be back before this
    // test returns. Keep ASSERTs out of the lines up to that point, as they would return early.
    Log::Sink old = Log::SetSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
    Scene& scene = engine().activeScene();
    GameObject& canvas = ui::MakeCanvas(scene).gameObject();
    parts_menu::ModelPanel panel = parts_menu::MakeModelPanel(canvas, "Panel", 3, false);
    panel.root->SetActive(true);
    // A PartPictures of its own, apart from the workshop's, so the queue holds just the three
    // requests made here.
    auto& pictures = scene.CreateObject("PartPictures").AddComponent<PartPictures>();
    parts_menu::ShowPicture(&pictures, panel.buttons[0], {good, "packs/test.json: spoiler 1", nullptr});
    for (size_t k = 0; k < 2; ++k) {
        // Button 0 has the good model, so broken entry k belongs to button k + 1 and is labelled
        // "Spoiler k + 2": entry 0 is on button 1 as "Spoiler 2".
        panel.buttons[k + 1]->label->text = "Spoiler " + std::to_string(k + 2);
        parts_menu::ShowPicture(&pictures, panel.buttons[k + 1], {broken[k].model, broken[k].where, nullptr});
    }
    for (int i = 0; i < 10; ++i) engine().Frame(0.02f);
    Log::SetSink(old);
    // Broken models must leave the queue too; one that stayed would keep waiting() above zero for
    // good.
    EXPECT_EQ(pictures.waiting(), 0);
    EXPECT_TRUE(PictureOf(panel.buttons[0])->gameObject().activeSelf());
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(broken[k].where);
        Button* item = panel.buttons[k + 1];
        EXPECT_TRUE(item->gameObject().activeSelf());
        EXPECT_EQ(item->label->text, "Spoiler " + std::to_string(k + 2));
        // The picture object is hidden but the button stays active, so the item can still be seen
        // by its label.
        EXPECT_FALSE(PictureOf(item)->gameObject().activeSelf());
        EXPECT_EQ(pictures.Ready(broken[k].model), nullptr);
        bool named = false;
        // One matching line anywhere in the log is enough; its wording and level are left open.
        for (const std::string& l : logged) named |= l.find(broken[k].where) != std::string::npos;
        EXPECT_TRUE(named);
    }
}

}  // namespace
}  // namespace tt::testing
