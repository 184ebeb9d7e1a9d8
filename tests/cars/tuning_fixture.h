// A small car model for the tuning tests: a catalogue entry with a few
// tagged part templates and three wheels, a save store in a temp folder and
// an engine to step.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "cars/catalogue.h"
#include "cars/load_parts.h"
#include "cars/parts_aux.h"
#include "cars/wheel_mat.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/save_store.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tt::test {

// Gives each test its own store, log, catalogue entry and engine. A test writes its keys to
// `store_`, builds a car with MakeCar, steps the engine with Frames where parts must be fitted,
// and then looks at the car, the store or the log. The order matters, because the loader reads
// performance levels during the build and fits the parts in the first frame.
class TuningFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID keeps test programs that run side by side out of each other's folder.
        // Whatever an earlier run left there is removed before the store opens.
        dir_ = std::filesystem::temp_directory_path() / ("tt_tuning_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::string error;
        store_ = SaveStore::Open(dir_, &error);
        ASSERT_TRUE(store_) << error;
        // The code under test reaches the store through the current one, so this makes it see the
        // keys a test writes to `store_`.
        SaveStore::SetCurrent(store_.get());
        // Lines go to `log_`, so the tests can read them and the run stays quiet.
        oldSink_ = Log::SetSink([this](Log::Level level, std::string_view line) {
            log_.push_back({level, std::string(line)});
        });
        // The pack is filled anew for each test, so paint put on its shared materials does not
        // carry over.
        BuildPack();
    }
    // The sink writes into this object and the current store is a bare pointer, so both are taken
    // back before what they point to goes. The folder is removed last, once the store is closed.
    void TearDown() override {
        Log::SetSink(oldSink_);
        SaveStore::SetCurrent(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Registers a template that builds one tagged part. The values are captured by copy because
    // the builder runs later, when a part is made. With `paint` the part gets a one-slot mesh and
    // names slot 0 as the one for an opponent's random colour; without it MeshRandom stays unset.
    static TemplateRef Part(const std::string& name, const std::string& tag, int code, bool paint = false) {
        return Templates::Register(name, [tag, code, paint](GameObject& root) {
            root.tag = tag;
            auto& aux = root.AddComponent<PartsAux>();
            aux.CodIndex = code;
            if (paint) {
                auto& r = root.AddComponent<MeshRenderer>(Shapes::Box(), std::vector<MaterialRef>{Material::Create("Fixture Paint")});
                aux.MeshRandom = &r;
                aux.IndexMaterial = 0;
            }
        });
    }
    // Codes run from 1 to n and match both the template name and the stored choice: code 2 of the
    // hoods is "fixture/hood/2", stored as carThood = 2.
    static std::vector<Parts> List(const std::string& slot, int n, bool paint = false) {
        std::vector<Parts> out;
        for (int i = 1; i <= n; ++i) {
            Parts p;
            p.code = i;
            p.Object = Part("fixture/" + slot + "/" + std::to_string(i), slot, i, paint);
            out.push_back(p);
        }
        return out;
    }
    void BuildPack() {
        wheels_.name = "fixture wheels";
        // Wheel names count from zero and codes from one, so "fixture/wheel/1" has code 2. The
        // tests rely on this shift.
        for (int i = 0; i < 3; ++i) {
            Parts w;
            w.code = i + 1;
            w.Object = Templates::Register("fixture/wheel/" + std::to_string(i), [](GameObject& root) {
                root.tag = "wheel";
                auto& r = root.AddComponent<MeshRenderer>(
                    Shapes::Box(), std::vector<MaterialRef>{Material::Create("Fixture Tyre"), Material::Create("Fixture Rim")});
                // Names slot 1, the rim, as the one that may take the rims material; the tyre in
                // slot 0 keeps its own.
                root.AddComponent<WheelMat>().materials = {ColorInfo{&r, 1}};
            });
            wheels_.wheels.push_back(w);
        }
        pack_.nameCar = "carT";
        pack_.wheels = &wheels_;
        pack_.defaultWheel = 1;
        pack_.spoiler = List("spoiler", 2, true);
        pack_.hood = List("hood", 2, true);
        pack_.roof = List("roof", 1, true);
        pack_.sideskirt = List("sideskirt", 1, true);
        pack_.exhaust = List("exhaust", 3);
        pack_.frontskirt = List("frontskirt", 2, true);
        pack_.backskirt = List("backskirt", 2);
        pack_.extra = List("extra", 4);
        for (int i = 0; i < 2; ++i) {
            SoundBox s;
            s.code = i + 1;
            s.Object = Part("fixture/sound/" + std::to_string(i + 1), "sound", i + 1);
            pack_.Sounds.push_back(s);
        }
        // The first number of each entry is its value and the place in the list is the level, with
        // stock at 0. Power level 2 is thus 150.
        pack_.power = {{100, 0}, {120, 500}, {150, 900}};
        pack_.velocity = {{180, 0}, {200, 500}};
        pack_.sprint = {{0.5f, 0}, {0.4f, 500}};
        pack_.clutch = {{0.4f, 0}, {0.3f, 500}};
        pack_.brake = {{1500, 0}, {2000, 500}};
        // Each of these is one material shared by all cars made from the pack, so the tests
        // compare pointers to see whether a car still uses it.
        pack_.rimsMaterial = std::make_shared<Material>("Rims carT");
        pack_.carMaterial = std::make_shared<Material>("CorCarro");
        pack_.mirrorMaterial = std::make_shared<Material>("CorRetrovisor");
    }

    // Plain pointers into the engine's scene, which owns the objects; they are not to be used
    // after the car is destroyed. `engine` is null for a car built without a controller.
    struct Car {
        GameObject* root = nullptr;
        LoadParts* loader = nullptr;
        VehicleController* engine = nullptr;
        std::vector<GameObject*> holders;
        std::vector<LensFlare*> flares;
        std::vector<Light*> lights;
    };
    // A car object as a template would build it; `driven` adds a vehicle controller.
    Car MakeCar(bool driven, bool opponent = false) {
        Car c;
        // Components are added first and wired up afterwards, so starting them waits for EndBuild.
        // Without this the loader would start with no pack and no engine.
        engine_.BeginBuild();
        c.root = &engine_.CreateObject("carT");
        for (int i = 0; i < 4; ++i) c.holders.push_back(&engine_.CreateObject("holder" + std::to_string(i), c.root));
        GameObject& lights = engine_.CreateObject("HeadLights", c.root);
        for (int i = 0; i < 2; ++i) {
            GameObject& l = engine_.CreateObject("lamp", &lights);
            c.flares.push_back(&l.AddComponent<LensFlare>());
            c.lights.push_back(&l.AddComponent<Light>());
        }
        // Without `driven` there is no controller to carry the flag, so `opponent` then has no
        // effect.
        if (driven) {
            c.root->AddComponent<Rigidbody>();
            c.engine = &c.root->AddComponent<VehicleController>();
            c.engine->isOpponent = opponent;
        }
        c.loader = &c.root->AddComponent<LoadParts>();
        c.loader->Engine = c.engine;
        c.loader->packParts = &pack_;
        c.loader->WheelsMesh = c.holders;
        c.loader->headLightsLens = c.flares;
        c.loader->headLights = c.lights;
        engine_.EndBuild();
        return c;
    }
    // Children of the car tagged `tag`.
    static std::vector<GameObject*> Tagged(const GameObject& root, const std::string& tag) {
        // Looks one level down, so wheels under their holders and a spoiler under another parent
        // are not found. A part marked as destroyed may still hang there and is left out.
        std::vector<GameObject*> out;
        for (GameObject* ch : root.children())
            if (ch->tag == tag && !ch->destroyed()) out.push_back(ch);
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Frame(0.02f);
    }

    // Searches all lines since SetUp for a piece of text at exactly this level, so a warning
    // logged as an error would not count.
    bool Logged(Log::Level level, const std::string& piece) const {
        for (auto& [l, line] : log_)
            if (l == level && line.find(piece) != std::string::npos) return true;
        return false;
    }

    Engine engine_;
    std::vector<std::pair<Log::Level, std::string>> log_;
    Log::Sink oldSink_;
    std::filesystem::path dir_;
    std::unique_ptr<SaveStore> store_;
    PackWheels wheels_;
    PackParts pack_;
};

}  // namespace tt::test
