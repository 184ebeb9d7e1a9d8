/*
 * Turns wheel slip into two meshes that are refilled in place: dark strips on the road and
 * camera-facing smoke puffs. Awake hands the meshes to renderers on two child objects. LateUpdate
 * reads the ground contact of up to four wheels, adds segments and puffs, ages the puffs and
 * rebuilds last, so the meshes show this frame's state. Marks are rebuilt only when the segment
 * list has changed, smoke on each update with live puffs, since they move and turn with the
 * camera.
 */
#include "platform/vehicle/tyre_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"

namespace tt {

namespace {
MaterialRef EffectMaterial(const char* name, Color c) {
    return Material::Create(name, [&](Material& m) {
        m.color = c;
        m.transparent = true;
        m.doubleSided = true;
        m.SetFloat("_Glossiness", 0.05f);
    });
}
}  // namespace

void TyreEffects::Awake() {
    if (!car) car = gameObject().GetComponentInParent<VehicleController>();
    marks_ = std::make_shared<Mesh>();
    marks_->name = "Skid Marks";
    smoke_ = std::make_shared<Mesh>();
    smoke_->name = "Tyre Smoke";
    GameObject& m = gameObject().scene().CreateObject("SkidMarks", &gameObject());
    auto& mr = m.AddComponent<MeshRenderer>(marks_, EffectMaterial("Skid Mark", Color(0.04f, 0.04f, 0.04f, 0.75f)));
    mr.castShadows = false;
    GameObject& s = gameObject().scene().CreateObject("TyreSmoke", &gameObject());
    auto& sr = s.AddComponent<MeshRenderer>(smoke_, EffectMaterial("Tyre Smoke", Color(0.86f, 0.86f, 0.88f, 0.55f)));
    sr.castShadows = false;
    sr.receiveShadows = false;
}

void TyreEffects::LateUpdate() {
    if (!car || car->destroyed()) return;
    float dt = GameTime().deltaTime;
    const VehicleSettings& settings = VehicleSettings::Get();
    auto wheels = car->wheels();
    float speed = car->speedKmh();
    for (std::size_t i = 0; i < wheels.size() && i < 4; ++i) {
        WheelHit hit;
        bool grounded = wheels[i]->GetGroundHit(hit);
        // Forward slip counts for 60%: a slip of 0.5 gives 0.3, enough for marks at the default
        // 0.22 but not for smoke at 0.38.
        float slide = grounded ? std::max(std::abs(hit.sidewaysSlip), std::abs(hit.forwardSlip) * 0.6f) : 0;
        bool marking = grounded && speed > 4 && slide > slideForMarks && !settings.dontUseSkidmarks;
        Vec3 p = hit.point + hit.normal * 0.015f;
        // lastPoint_ advances only when a segment is laid, so short steps add up until they pass
        // 15 cm.
        if (marking && marking_[i] && glm::length(p - lastPoint_[i]) > 0.15f) {
            Vec3 side = glm::normalize(glm::cross(hit.normal, p - lastPoint_[i])) * (markWidthM * 0.5f);
            // Opacity grows with the slide above the threshold: at the default, 0.42 gives (0.42 -
            // 0.22) * 3 = 0.6.
            Segment seg{lastPoint_[i] - side, lastPoint_[i] + side, p - side, p + side,
                        std::clamp((slide - slideForMarks) * 3, 0.35f, 1.0f)};
            segments_.push_back(seg);
            if ((int)segments_.size() > maxMarkSegments) segments_.erase(segments_.begin());
            lastPoint_[i] = p;
            marksDirty_ = true;
        } else if (marking && !marking_[i]) {
            // A new slide only records its start; a segment laid here would join it to the end of
            // the wheel's previous slide.
            lastPoint_[i] = p;
        }
        marking_[i] = marking;
        // Smoke from hard slides and burn-outs.
        if (grounded && slide > slideForSmoke && !settings.dontUseAnyParticleEffects && dt > 0) {
            // The wheels share one clock, each adding up to 30 puffs a second: a slide of 0.5 at
            // 60 frames a second adds 0.25, a puff every fourth frame.
            spawnClock_ += dt * 30 * std::min(1.0f, slide);
            while (spawnClock_ >= 1 && (int)puffs_.size() < maxPuffs) {
                spawnClock_ -= 1;
                Vec3 jitter(Random::Range(-0.2f, 0.2f), 0, Random::Range(-0.2f, 0.2f));
                puffs_.push_back({hit.point + Vec3(0, 0.2f, 0) + jitter,
                                  Vec3(Random::Range(-0.4f, 0.4f), Random::Range(0.5f, 1.1f), Random::Range(-0.4f, 0.4f)),
                                  0, Random::Range(1.2f, 2.0f), Random::Range(0.35f, 0.6f)});
            }
            // With the list full the clock keeps rising; the cap stops a backlog from bursting out
            // once puffs expire.
            spawnClock_ = std::min(spawnClock_, 1.0f);
        }
    }
    if (settings.dontUseSkidmarks && !segments_.empty()) {
        segments_.clear();
        marksDirty_ = true;
    }
    for (Puff& p : puffs_) {
        p.age += dt;
        p.pos += p.vel * dt;
        p.vel *= std::max(0.0f, 1 - dt * 0.8f);
    }
    // Must come before RebuildSmoke, which relies on age / life staying below 1.
    std::erase_if(puffs_, [](const Puff& p) { return p.age >= p.life; });
    if (settings.dontUseAnyParticleEffects) puffs_.clear();
    if (marksDirty_) RebuildMarks();
    RebuildSmoke();
}

void TyreEffects::RebuildMarks() {
    marksDirty_ = false;
    Mesh& m = *marks_;
    m.positions.clear();
    m.normals.clear();
    m.colors.clear();
    m.uvs.clear();
    m.indices.clear();
    int n = (int)segments_.size();
    for (int i = 0; i < n; ++i) {
        const Segment& s = segments_[i];
        // The oldest quarter fades out, so the ring buffer never pops.
        float age = n > 4 ? std::clamp((float)i / (n * 0.25f), 0.0f, 1.0f) : 1.0f;
        // With 800 segments the first 200 fade: index 100 has half its strength, and index 0 is
        // already invisible when it is dropped.
        Color c(1, 1, 1, s.strength * age);
        auto base = (std::uint32_t)m.positions.size();
        for (const Vec3& p : {s.a0, s.a1, s.b1, s.b0}) {
            m.positions.push_back(p);
            m.normals.push_back(kUp);
            m.colors.push_back(c);
        }
        // The corners were pushed in order round the quad, so the two triangles share the diagonal
        // from a0 to b1.
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    m.MarkChanged();
}

void TyreEffects::RebuildSmoke() {
    Mesh& m = *smoke_;
    // After the last puff dies the mesh still holds its vertices, so one more rebuild has to run
    // to empty it.
    if (puffs_.empty() && m.positions.empty()) return;
    m.positions.clear();
    m.normals.clear();
    m.colors.clear();
    m.indices.clear();
    Camera* cam = Camera::main();
    Vec3 right = cam ? cam->transform().right() : kRight;
    Vec3 up = cam ? cam->transform().up() : kUp;
    Vec3 facing = cam ? -cam->transform().forward() : -kForward;
    for (const Puff& p : puffs_) {
        float t = p.age / p.life;
        float size = p.size * (1 + t * 2.5f);
        // Fades in over the first eighth of a second, then out with the square of the life left: a
        // quarter at half-life.
        Color c(1, 1, 1, (1 - t) * (1 - t) * std::min(1.0f, p.age * 8));
        auto base = (std::uint32_t)m.positions.size();
        // A rough disc of six triangles looks softer than a square.
        m.positions.push_back(p.pos);
        m.normals.push_back(facing);
        m.colors.push_back(c);
        for (int k = 0; k < 6; ++k) {
            float a = k * 1.0471976f;
            m.positions.push_back(p.pos + (right * std::cos(a) + up * std::sin(a)) * size);
            m.normals.push_back(facing);
            m.colors.push_back(Color(1, 1, 1, 0));
        }
        // base is the centre and the next six vertices the rim; the modulo closes the last
        // triangle on the first rim vertex.
        for (std::uint32_t k = 0; k < 6; ++k) m.indices.insert(m.indices.end(), {base, base + 1 + k, base + 1 + (k + 1) % 6});
    }
    m.MarkChanged();
}

}  // namespace tt
