/*
 * Each frame the arrow looks up the player's car and the current track's next checkpoint, then
 * either hides its shape or moves over the car and yaws toward that gate. The builder makes a root
 * carrying the component and a child carrying the mesh.
 */
#include "races/gate_arrow.h"

#include <cmath>

#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "races/time_race.h"
#include "races/track_meshes.h"

namespace tt {

// x goes first into atan2, so that +z is 0: a gate 10 m along +x gives 90. Height is ignored,
// which keeps the arrow level.
float GateArrow::YawToward(const Vec3& from, const Vec3& to) {
    return std::atan2(to.x - from.x, to.z - from.z) * kRad2Deg;
}

void GateArrow::LateUpdate() {
    VehicleController* car = race ? race->PlayerCar() : nullptr;
    // The list is tested before currentTrack() is asked for, so a race without tracks just hides
    // the arrow.
    const Track* track = race && !race->tracks.empty() ? &race->currentTrack() : nullptr;
    Checkpoint* next = track && track->manager ? track->manager->next() : nullptr;
    bool on = car && next && (race->phase == RacePhase::Countdown || race->phase == RacePhase::Running);
    // Hides the child and not the root, as the root carries this component, which has to switch
    // the shape on again.
    if (shape) shape->SetActive(on);
    if (!on) return;
    Vec3 at = car->transform().position();
    transform().SetPosition(at + Vec3(0, heightM, 0));
    transform().SetRotation(Euler(0, YawToward(at, next->transform().position()), 0));
}

GateArrow& BuildGateArrow(Scene& scene, TimeRace& race) {
    GameObject& root = scene.CreateObject("GateArrow");
    auto& arrow = root.AddComponent<GateArrow>();
    arrow.race = &race;
    // Flat, pointing along +y in the drawing and along +z once laid down.
    const std::vector<Vec2> outline = {{0, 1.6f},      {0.95f, 0.45f}, {0.35f, 0.45f}, {0.35f, -1.1f},
                                       {-0.35f, -1.1f}, {-0.35f, 0.45f}, {-0.95f, 0.45f}};
    MeshBuilder mb;
    mb.AddExtrusion(outline, 0.16f, 0.03f, glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0)));
    GameObject& shape = scene.CreateObject("Shape", &root);
    shape.AddComponent<MeshRenderer>(mb.Build("Gate Arrow"),
                                     track::Mat("Gate Arrow", Color(1, 0.55f, 0.05f, 1), 0.4f, 0, Color(0.6f, 0.3f, 0, 1)));
    shape.SetActive(false);
    arrow.shape = &shape;
    return arrow;
}

}  // namespace tt
