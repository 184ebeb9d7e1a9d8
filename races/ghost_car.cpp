#include "races/ghost_car.h"

#include "cars/car_templates.h"
#include "cars/wheel_aux.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"
#include "races/ghost.h"

namespace tt {

namespace {
const Vec3 kOutOfSight{0, -500, 0};
}

MaterialRef GhostCar::GhostMaterial() {
    const char* name = "Race Ghost";
    if (MaterialRef m = Material::Find(name)) return m;
    MaterialRef m = Material::Create(name);
    m->color = Color(0.55f, 0.85f, 1.0f, 0.38f);
    m->emission = Color(0.12f, 0.22f, 0.3f, 1);
    m->transparent = true;
    m->SetFloat("_Glossiness", 0.8f);
    return m;
}

void GhostCar::ShowAt(float t) {
    if (!run || run->samples.empty()) return;
    GhostSample s = run->At(t);
    transform().SetPosition(s.position);
    transform().SetRotation(s.rotation);
}

void GhostCar::Dress() {
    std::vector<MeshRenderer*> renderers = gameObject().GetComponentsInChildren<MeshRenderer>(true);
    if (renderers.size() == dressed_) return;
    MaterialRef ghost = GhostMaterial();
    for (MeshRenderer* r : renderers) {
        for (std::size_t i = 0; i < r->sharedMaterials.size(); ++i) r->ClearInstanceColor((int)i);
        r->sharedMaterials.assign(std::max<std::size_t>(1, r->sharedMaterials.size()), ghost);
        r->castShadows = false;
    }
    dressed_ = renderers.size();
}

// Parts are fitted on the car after its first frame; they are dressed as they come.
void GhostCar::LateUpdate() { Dress(); }

GhostCar* MakeGhostCar(int carId, const GhostRun& run) {
    TemplateRef tpl = DisplayCarTemplate(carId);
    if (!tpl) return nullptr;
    GameObject& car = Instantiate(tpl, kOutOfSight);
    car.name = "GhostCar";
    car.tag = "Ghost";
    // A shell only: no body, no colliders, nothing to hit; the wheels stay in
    // their places on the body.
    if (auto* aux = car.GetComponent<WheelAux>()) {
        aux->WheelsCol.clear();
        Destroy(aux);
    }
    for (Collider* c : car.GetComponentsInChildren<Collider>(true)) Destroy(c);
    for (WheelCollider* w : car.GetComponentsInChildren<WheelCollider>(true)) Destroy(w);
    for (Rigidbody* b : car.GetComponentsInChildren<Rigidbody>(true)) Destroy(b);
    if (auto* lod = car.GetComponent<LodGroup>()) {
        // The simple body level always: a see-through cabin would only be clutter.
        lod->PinFullDetail(false);
        lod->switchHeights = {1e9f, 0.0f};
    }
    auto& ghost = car.AddComponent<GhostCar>();
    ghost.run = &run;
    ghost.Dress();
    return &ghost;
}

}  // namespace tt
