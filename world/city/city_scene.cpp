#include "world/city/city_scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/see_through.h"
#include "world/city/city_kit.h"
#include "world/city/city_props.h"
#include "world/city/sign_captions.h"

namespace tt::city {
namespace {

// A clear day; the fog hides the city's far edge at the distances the plan gives.
SceneLook CityLook(const CitySceneDesc& desc) {
    return {
        .skyZenith = Color(0.26f, 0.47f, 0.82f, 1),
        .skyHorizon = Color(0.80f, 0.86f, 0.93f, 1),
        .skyGround = Color(0.45f, 0.44f, 0.41f, 1),
        .sun = {.rotation = Euler(desc.sunPitchDeg, desc.sunYawDeg, 0), .color = Color(1, 0.96f, 0.9f, 1), .intensity = 1.2f},
        .ambientSky = Color(0.55f, 0.62f, 0.74f, 1),
        .ambientGround = Color(0.34f, 0.31f, 0.27f, 1),
        .ambientIntensity = 1.0f,
        .fog = true,
        .fogColor = Color(0.78f, 0.84f, 0.91f, 1),
        .fogStartDistance = desc.fogStartM,
        .fogEndDistance = desc.fogEndM};
}

void Lighting(Scene& scene, GameObject& root, const CitySceneDesc& desc) {
    RenderSettings::Apply(CityLook(desc), scene.CreateObject("Sun", &root).AddComponent<Light>());
}

void Props(Scene& scene, GameObject& root, const BuiltCity& city) {
    GameObject& parent = scene.CreateObject("Props", &root);
    parent.AddComponent<SignCaptions>();
    for (const PropInstance& p : city.props) {
        const PropModel& model = PropModelOf(p.kind);
        GameObject& o = scene.CreateObject(p.kind == PropKind::Sign ? "Sign " + p.textKey : "Prop", &parent);
        o.transform().localPosition = p.positionM;
        o.transform().SetLocalEulerAngles({0, p.yawDeg, 0});
        o.transform().localScale = Vec3(p.scale);
        auto& r = o.AddComponent<MeshRenderer>(model.mesh, model.materials);
        // Small props cast no shadow: the sun's texels are too coarse for a pole.
        r.castShadows = p.kind != PropKind::Lamp && p.kind != PropKind::Sign;
        if (model.tintSlot >= 0) r.SetInstanceColor(model.tintSlot, p.tint);
        // Posts the chase camera looks through rather than lose the car behind.
        if (p.kind == PropKind::Lamp || p.kind == PropKind::Sign) o.AddComponent<SeeThrough>();
    }
}

// Kerbs and buildings each become one static collider of boxes; the wide
// ground slabs stay boxes of their own, whose flat tops wheels roll over
// without seams.
void Solids(Scene& scene, GameObject& root, const BuiltCity& city) {
    GameObject& parent = scene.CreateObject("Solids", &root);
    StaticGeometryBuilder kerbs, buildings;
    for (const SolidBox& s : city.solids) {
        // Turns the box about its own centre, then moves it into place.
        Mat4 at = glm::rotate(glm::translate(Mat4(1), s.centreM), s.yawDeg * kDeg2Rad, Vec3(0, 1, 0));
        // Size alone decides here, not the kerb flag: a slab 400 m wide becomes its own collider,
        // while a 60 m one joins the kerbs or buildings. The yaw is not applied on this path, so a
        // slab this large has to be unrotated.
        if (s.sizeM.x > 300 || s.sizeM.z > 300) {
            GameObject& o = scene.CreateObject("Ground", &parent);
            o.transform().localPosition = s.centreM;
            o.AddComponent<BoxCollider>().size = s.sizeM;
        } else {
            (s.kerb ? kerbs : buildings).AddBox(s.sizeM, at);
        }
    }
    // A group without boxes gets no object, so a city without kerbs has no empty collider.
    if (!kerbs.empty()) kerbs.Build(scene.CreateObject("Kerbs", &parent));
    if (!buildings.empty()) buildings.Build(scene.CreateObject("Buildings", &parent), 0.4f);
}

}  // namespace

GameObject& AddCityToScene(Scene& scene, const BuiltCity& city, const CitySceneDesc& desc) {
    GameObject& root = scene.CreateObject("City");
    Lighting(scene, root, desc);
    GameObject& blocks = scene.CreateObject("Blocks", &root);
    for (const CityPiece& piece : city.pieces) {
        GameObject& o = scene.CreateObject(piece.name, &blocks);
        auto& r = o.AddComponent<MeshRenderer>(piece.mesh, CityMaterials());
        r.isStatic = true;
        // The names must match those given in CityBuilder::Step; renaming a piece there would make
        // the flat ground or markings cast shadows.
        r.castShadows = piece.name != "City Markings" && piece.name != "City Ground";
    }
    Props(scene, root, city);
    Solids(scene, root, city);
    return root;
}

}  // namespace tt::city
