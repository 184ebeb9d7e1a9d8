/*
 * Registers one scene for each row of a table of fixed camera poses. Each scene holds the same
 * city and a translator; they differ only in where the camera stands and looks.
 */
#include "dev/cityview/cityview.h"

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "shell/translator.h"
#include "world/city/city_scene.h"
#include "world/city/plan_loader.h"
#include "world/game_scene.h"

namespace tt {
namespace {

struct View {
    const char* scene;
    Vec3 eyeM;
    float pitchDeg, yawDeg;
};

// Where a chase camera would be: a few metres behind a car in its lane.
constexpr View kViews[] = {
    {"City Downtown", {-95, 2.6f, 58.25f}, 7, 90},
    {"City Residential", {-232, 2.6f, -61.75f}, 7, 90},
    {"City Avenue", {3.5f, 2.6f, -150}, 6, 0},
    {"City Overview", {-330, 160, -300}, 28, 45},
    {"City Crossing", {-22, 16, -84}, 30, 42},
    {"City Industrial", {150, 2.6f, -61.75f}, 6, 90},
    {"City Plaza", {-60, 9, 98}, 18, 0},
    {"City Harbour", {40, 3.0f, -178}, 5, 235},
    {"City Fuel", {-120.5f, 2.2f, -126}, 4, 230},
};

void Build(Scene& scene, const View& view) {
    scene.CreateObject("Translator").AddComponent<Translator>();  // the signs' captions
    city::AddCityToScene(scene, world::GameCity());
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    // The eye positions are world metres, because the camera object has no parent.
    cam.transform().localPosition = view.eyeM;
    cam.transform().SetLocalEulerAngles({view.pitchDeg, view.yawDeg, 0});
    cam.AddComponent<Camera>().fieldOfView = 60;
}

}  // namespace

void RegisterCityViewScenes() {
    // The closure keeps a reference to its row, not a copy. That works because kViews has static
    // storage; a table local to this function would leave the references dangling once it
    // returned.
    for (const View& v : kViews) SceneRegistry::Register(v.scene, [&v](Scene& scene) { Build(scene, v); });
}

}  // namespace tt
