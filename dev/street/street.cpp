/*
 * Builds scenes that fill one street with catalogue cars for judging paint and detail levels. The
 * builders share a pattern: quality level, street, load colours and camera, then cars through
 * PlaceCar, which paints them at random. Without a catalogue, Models gives 0 and a scene keeps its
 * street and camera but gets no cars. The two paint checks share one builder and differ just in
 * the Paint mode they pass.
 */
#include "dev/street/street.h"

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/load_colors.h"
#include "dev/street/street_set.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/lod_group.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"

namespace tt {
namespace {

enum class Paint { InstanceColour, MaterialCopy };

Color RandomPaint() { return Color(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f), 1); }

// Random paint on every renderer of the car that carries the model's paint.
void PaintCar(GameObject& car, const Color& c, Paint how) {
    for (MeshRenderer* r : car.GetComponentsInChildren<MeshRenderer>(true)) {
        if (how == Paint::InstanceColour) {
            r->SetInstanceColor("CorCarro", c);
            continue;
        }
        // Slots are matched by name through the shared list, but the colour is written through
        // material(s), the copy this mode is there to show. Empty slots are skipped.
        for (int s = 0; s < static_cast<int>(r->sharedMaterials.size()); ++s)
            if (r->sharedMaterials[s] && r->sharedMaterials[s]->name == "CorCarro") r->material(s)->color = c;
    }
}

// Returns null when the model has no template, so a caller that goes on to use the car must test
// the result.
GameObject* PlaceCar(int model, Vec3 at, float yaw, Paint how) {
    TemplateRef t = DisplayCarTemplate(model);
    if (!t) return nullptr;
    GameObject& car = Instantiate(t, at, Euler(0, yaw, 0));
    // Parked and passing cars switch detail by distance like any city car.
    if (auto* lod = car.GetComponent<LodGroup>()) lod->PinFullDetail(false);
    PaintCar(car, RandomPaint(), how);
    return &car;
}

Camera& StreetCamera(Scene& scene, Vec3 at, Vec3 target) {
    GameObject& o = scene.CreateObject("Main Camera");
    o.tag = "MainCamera";
    o.transform().localPosition = at;
    // The position has to be set first, because LookAt aims from where the object stands.
    o.transform().LookAt(target);
    auto& cam = o.AddComponent<Camera>();
    cam.fieldOfView = 55;
    cam.farClipPlane = 500;
    cam.clearFlags = CameraClearFlags::Skybox;
    return cam;
}

int Models() { return HasCatalogue() ? static_cast<int>(Catalogue().size()) : 0; }

void BuildBusyStreet(Scene& scene) {
    QualitySettings::SetQualityLevel(2);
    BuildStreet(scene);
    LoadColors::AddToScene(scene);
    StreetCamera(scene, {2.5f, 1.7f, -12}, {0.5f, 0.6f, 40});
    int n = Models();
    // Stops before Random::Range is asked to pick a model out of none.
    if (n == 0) return;
    // Twenty parked along both kerbs, ten driving in both directions.
    for (int i = 0; i < 20; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        // Integer division puts the cars in pairs, and adding side staggers the two by 2: i = 0
        // lands at x -6.3, z -5 and i = 1 at x 6.3, z -3.
        PlaceCar(Random::Range(0, n), {side * 6.3f, 0.05f, -4 + (i / 2) * 9.5f + side}, side > 0 ? 0.0f : 180.0f,
                 Paint::InstanceColour);
    }
    for (int i = 0; i < 10; ++i) {
        bool up = i % 2 == 0;
        // StreetDriver takes its direction from the car's heading, so the yaw must agree with the
        // lane: 0 drives towards +Z, 180 towards -Z.
        GameObject* car = PlaceCar(Random::Range(0, n), {up ? 2.2f : -2.2f, 0.05f, 6.0f + i * 26.0f}, up ? 0.0f : 180.0f,
                                   Paint::InstanceColour);
        if (!car) continue;
        auto& d = car->AddComponent<StreetDriver>();
        d.speedMs = Random::Range(7.0f, 12.0f);
    }
}

// Six still cars from near to far, so every detail level shows.
void BuildPaintCheck(Scene& scene, Paint how) {
    QualitySettings::SetQualityLevel(2);
    BuildStreet(scene);
    LoadColors::AddToScene(scene);
    StreetCamera(scene, {3, 1.8f, -9}, {0, 0.8f, 30});
    int n = Models();
    const float zs[] = {0, 9, 22, 45, 90, 160};
    // The modulo reuses models when there are fewer than six: with 4, the last two cars are models
    // 0 and 1. Testing n in the loop condition also keeps i % n from dividing by zero.
    for (int i = 0; i < 6 && n > 0; ++i) PlaceCar(i % n, {i % 2 ? 2.2f : -2.2f, 0.05f, zs[i]}, 20.0f * i, how);
}

// Each model three times side by side, close up: full detail, the merged
// level and the far level, to judge how alike they are.
void BuildCarLevels(Scene& scene) {
    QualitySettings::SetQualityLevel(2);
    BuildStreet(scene);
    LoadColors::AddToScene(scene);
    int n = Models();
    StreetCamera(scene, {0, 2.6f, -8.5f}, {0, 0.6f, 2});
    for (int level = 0; level < 3 && n > 0; ++level) {
        GameObject* car = PlaceCar(0, {(level - 1) * 2.6f, 0.05f, 2}, 25, Paint::InstanceColour);
        if (!car) continue;
        auto* lod = car->GetComponent<LodGroup>();
        if (level == 0) lod->PinFullDetail(true);
        // A switch height of 100 is out of reach, so full detail is passed over, and the 0 after
        // it is met at any distance: the car stays at the merged level. With 100 twice, as below,
        // the far level is what remains.
        if (level == 1) lod->switchHeights = {100, 0};
        if (level == 2) lod->switchHeights = {100, 100};
    }
}

}  // namespace

void RegisterStreetScenes() {
    SceneRegistry::Register("Car Levels", BuildCarLevels);
    SceneRegistry::Register("Street", BuildBusyStreet);
    SceneRegistry::Register("Paint Check", [](Scene& s) { BuildPaintCheck(s, Paint::InstanceColour); });
    SceneRegistry::Register("Paint Check Copies", [](Scene& s) { BuildPaintCheck(s, Paint::MaterialCopy); });
}

}  // namespace tt
