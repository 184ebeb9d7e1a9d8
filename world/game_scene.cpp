/*
 * Assembles the Game scene and keeps the city's meshes between visits. Parts register by name into
 * two lists; BuildGame adds the city first, then runs the city parts, the extensions and at last
 * the fallback camera. The loader can call PrepareGameCity repeatedly to build in slices, and
 * GameCity runs the same steps to the end if they are unfinished.
 */
#include "world/game_scene.h"

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "shell/loader.h"
#include "world/city/city_builder.h"
#include "world/city/city_scene.h"
#include "world/city/plan_loader.h"

namespace tt::world {
namespace {

struct NamedPart {
    std::string name;
    GameScenePart build;
};

// A static inside the function exists from the first call on, so parts can be registered at any
// point of startup.
std::vector<NamedPart>& CityParts() {
    static std::vector<NamedPart> parts;
    return parts;
}
std::vector<NamedPart>& Extensions() {
    static std::vector<NamedPart> parts;
    return parts;
}

// A replaced part keeps its old place: adding a, b and a again runs the new a before b.
void Add(std::vector<NamedPart>& list, const std::string& name, GameScenePart part) {
    for (NamedPart& p : list)
        if (p.name == name) {
            p.build = std::move(part);
            return;
        }
    list.push_back({name, std::move(part)});
}

// The builder lives only while slices remain; once `built` is set it stays for the run.
struct CityCache {
    std::unique_ptr<city::CityBuilder> builder;
    std::unique_ptr<city::BuiltCity> built;
};
CityCache& Cache() {
    static CityCache cache;
    return cache;
}

// Until the player's part brings its own camera, the city is seen from the
// start, at a driver's height along the street.
void ViewFromTheStart(Scene& scene, const city::CityPlan& plan) {
    // By tag in the scene: cameras made while the scene builds are not enabled yet.
    for (const auto& o : scene.objects())
        if (o->tag == "MainCamera") return;
    const city::PlaceDesc* start = plan.SpawnPoint(0);
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    Vec3 at = start ? start->positionM : Vec3(0);
    float yaw = start ? start->yawDeg : 0;
    Vec3 forward{std::sin(yaw * kDeg2Rad), 0, std::cos(yaw * kDeg2Rad)};
    // Six metres behind the start and 2.4 m up: from (10, 0, 5) with yaw 90 the camera stands at
    // (4, 2.4, 5).
    cam.transform().localPosition = at - forward * 6.0f + Vec3(0, 2.4f, 0);
    cam.transform().SetLocalEulerAngles({8, yaw, 0});
    cam.AddComponent<Camera>().fieldOfView = 60;
}

void BuildGame(Scene& scene) {
    const city::CityPlan& plan = city::GamePlan();
    city::AddCityToScene(scene, GameCity());
    for (const NamedPart& p : CityParts()) p.build(scene, plan);
    for (const NamedPart& p : Extensions()) p.build(scene, plan);
    // Must come last, since it adds a camera only if no part has made one tagged MainCamera.
    ViewFromTheStart(scene, plan);
}

}  // namespace

void AddCityPart(const std::string& name, GameScenePart part) { Add(CityParts(), name, std::move(part)); }
void AddGameSceneExtension(const std::string& name, GameScenePart part) { Add(Extensions(), name, std::move(part)); }

float PrepareGameCity() {
    CityCache& cache = Cache();
    if (cache.built) return 1;
    if (!cache.builder) cache.builder = std::make_unique<city::CityBuilder>(city::GamePlan());
    // Step returns true while work remains. Progress must stay below 1 until then, as GameCity
    // stops at 1 and dereferences `built`.
    if (cache.builder->Step()) return cache.builder->Progress();
    cache.built = std::make_unique<city::BuiltCity>(cache.builder->Take());
    cache.builder.reset();
    return 1;
}

// The reference stays valid for the run, because `built` is never replaced.
const city::BuiltCity& GameCity() {
    while (PrepareGameCity() < 1) {
    }
    return *Cache().built;
}

void RegisterGameScene() {
    SceneRegistry::Register(Loader::NameOf(Loader::Scene::Game), BuildGame);
    Loader::SetPreparation(Loader::NameOf(Loader::Scene::Game), PrepareGameCity);
}

}  // namespace tt::world
