#include "platform/render/frame_plan.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/static_batch.h"

namespace tt {

Vec3 ToLinear(const Color& c) { return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)}; }

Frustum Frustum::FromMatrix(const Mat4& m) {
    // Gribb and Hartmann: the planes are sums of the matrix rows.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    f.planes[0] = row(3) + row(0);
    f.planes[1] = row(3) - row(0);
    f.planes[2] = row(3) + row(1);
    f.planes[3] = row(3) - row(1);
    f.planes[4] = row(3) + row(2);
    f.planes[5] = row(3) - row(2);
    for (auto& p : f.planes) p /= glm::length(Vec3(p));
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (auto& p : planes) {
        Vec3 n(p);
        float r = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + r < 0) return false;
    }
    return true;
}

bool Frustum::IntersectsSphere(const Vec3& c, float r) const {
    for (auto& p : planes)
        if (glm::dot(Vec3(p), c) + p.w + r < 0) return false;
    return true;
}

namespace {

constexpr float kMinPixelRadius = 0.75f;  // half a pixel and a bit: a speck at most

struct Live {
    MeshRenderer* renderer;
    Bounds bounds;
    std::uint32_t instance;  // into the per-renderer instance cache
};

InstanceData MakeInstance(const Mat4& m) {
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    return {m, Vec4(n[0], 0), Vec4(n[1], 0), Vec4(n[2], 0)};
}

// What a surface is drawn in: linear colour, and alpha only for glass.
Vec4 SurfaceColor(const Material& m, const Color& c) { return Vec4(ToLinear(c), m.transparent ? c.a : 1.0f); }

struct Pending {
    const Mesh* mesh;
    int subMesh;
    const Material* material;
    bool receive;
    float distance;
    std::uint32_t instance;
    Vec4 color{1};
};

// Groups pending draws with the same mesh, sub-mesh and material into one
// instanced batch each (whatever their instance colours), appending their
// instances to the frame. Glass wants its instances far to near.
void Flatten(std::vector<Pending>& pend, const std::vector<InstanceData>& cache, FramePlan& plan,
             std::vector<DrawBatch>& out, bool farFirst = false) {
    std::sort(pend.begin(), pend.end(), [farFirst](const Pending& a, const Pending& b) {
        float da = farFirst ? -a.distance : a.distance, db = farFirst ? -b.distance : b.distance;
        return std::tie(a.mesh, a.subMesh, a.material, a.receive, da) <
               std::tie(b.mesh, b.subMesh, b.material, b.receive, db);
    });
    for (std::size_t i = 0; i < pend.size();) {
        std::size_t j = i;
        DrawBatch b{pend[i].mesh, pend[i].subMesh, pend[i].material, pend[i].receive,
                    static_cast<std::uint32_t>(plan.instances.size()), 0, pend[i].distance};
        while (j < pend.size() && pend[j].mesh == b.mesh && pend[j].subMesh == b.subMesh &&
               pend[j].material == b.material && pend[j].receive == b.receiveShadows) {
            plan.instances.push_back(cache[pend[j].instance]);
            plan.instances.back().color = pend[j].color;
            ++j;
        }
        b.instanceCount = static_cast<std::uint32_t>(j - i);
        out.push_back(b);
        i = j;
    }
}

Light* FindSun() {
    Light* s = RenderSettings::sun;
    auto& lights = RenderRegistry<Light>::list();
    if (s && std::find(lights.begin(), lights.end(), s) != lights.end() && s->isActiveAndEnabled()) return s;
    for (Light* l : lights)
        if (l->type == LightType::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void PlanShadow(FramePlan& plan, Light* sun, const std::vector<Live>& live, const StaticBatches& statics,
                const std::vector<InstanceData>& cache) {
    ShadowPlan& sp = plan.shadow;
    ShadowQuality q = QualitySettings::shadows();
    Camera* cam = Camera::main();
    if (!sun || !cam || sun->shadows == LightShadows::None || q == ShadowQuality::Disable) return;
    if (sun->shadows == LightShadows::Hard) q = ShadowQuality::HardOnly;
    float dist = std::min(QualitySettings::shadowDistance(), cam->farClipPlane);
    if (dist <= 0) return;
    sp.enabled = true;
    sp.mode = q;
    sp.resolution = QualitySettings::shadowResolution();
    sp.strength = Clamp01(sun->shadowStrength);

    // A sphere around the near part of the view; shadows beyond it fade out.
    Vec3 camPos = cam->transform().position(), fwd = cam->transform().forward();
    float radius = dist * 0.6f;
    Vec3 centre = camPos + fwd * (dist * 0.4f);
    Vec3 dir = plan.sunDirection;
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Quat rot = glm::quatLookAtLH(dir, up);
    // Snap the centre to whole shadow texels so edges do not crawl as the camera moves.
    float texel = 2 * radius / sp.resolution;
    Vec3 local = glm::inverse(rot) * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rot * local;
    float depthRange = radius + 150.0f;  // tall buildings behind the sphere still cast
    Vec3 eye = centre - dir * depthRange;
    Mat4 view = glm::inverse(glm::translate(Mat4(1), eye) * glm::mat4_cast(rot));
    Mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, depthRange + radius);
    sp.lightViewProj = proj * view;
    Frustum f = Frustum::FromMatrix(sp.lightViewProj);

    std::vector<Pending> pend;
    for (const Live& l : live) {
        MeshRenderer* r = l.renderer;
        // Casters under a shadow texel leave no visible mark: skip their draws.
        if (!r->castShadows || glm::length(l.bounds.extents) < texel * 0.5f || !f.Intersects(l.bounds)) continue;
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            MaterialRef m = r->MaterialForSubMesh(s);
            if (!m || m->transparent) continue;
            pend.push_back({r->mesh.get(), s, nullptr, false, 0, l.instance});
        }
    }
    Flatten(pend, cache, plan, sp.casters);
    for (auto& c : statics.chunks())
        if (c.castShadows && !c.material->transparent && f.Intersects(c.bounds))
            sp.casters.push_back({c.mesh.get(), 0, nullptr, false, 0, 1, 0});
}

void PlanLights(ViewPlan& v, const Frustum& f) {
    struct Cand {
        float key;
        Light* l;
    };
    std::vector<Cand> cands;
    for (Light* l : RenderRegistry<Light>::list()) {
        if (l->type == LightType::Directional || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
        if (!(v.camera->cullingMask & (1u << (l->gameObject().layer & 31)))) continue;
        Vec3 p = l->transform().position();
        if (!f.IntersectsSphere(p, l->range)) continue;
        cands.push_back({std::max(0.0f, glm::distance(p, v.position) - l->range) + glm::distance(p, v.position) * 1e-3f, l});
    }
    std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.key < b.key; });
    int cap = std::min(QualitySettings::pixelLightCount(), 8);
    for (auto& c : cands) {
        if (static_cast<int>(v.lights.size()) >= cap) break;
        Light* l = c.l;
        LightData d;
        d.type = l->type;
        d.position = l->transform().position();
        d.direction = l->transform().forward();
        d.color = ToLinear(l->color) * l->intensity;
        d.range = std::max(l->range, 0.01f);
        float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
        d.cosOuter = l->type == LightType::Spot ? std::cos(half) : -2.0f;
        // A wide soft edge: head lights and street lamps have no hard rim.
        d.cosInner = l->type == LightType::Spot ? std::cos(half * 0.5f) : -1.0f;
        v.lights.push_back(d);
    }
}

}  // namespace

FramePlan PlanFrame(StaticBatches& statics, int screenW, int screenH) {
    FramePlan plan;
    Light* sun = FindSun();
    if (sun) {
        plan.hasSun = true;
        plan.sunDirection = glm::normalize(sun->transform().forward());
        plan.sunColor = ToLinear(sun->color) * sun->intensity;
    }

    std::vector<MeshRenderer*> staticList;
    std::vector<Live> live;
    std::vector<InstanceData> cache;
    cache.push_back(MakeInstance(Mat4(1)));  // the static chunks' instance
    for (MeshRenderer* r : RenderRegistry<MeshRenderer>::list()) {
        if (!r->mesh || r->sharedMaterials.empty() || !r->isActiveAndEnabled()) continue;
        if (r->isStatic) {
            staticList.push_back(r);
            continue;
        }
        Mat4 m = r->transform().WorldMatrix();
        live.push_back({r, r->mesh->bounds().Transformed(m), static_cast<std::uint32_t>(cache.size())});
        cache.push_back(MakeInstance(m));
    }
    statics.Update(staticList);
    plan.instances.push_back(cache[0]);
    PlanShadow(plan, sun, live, statics, cache);

    std::vector<Camera*> cams;
    for (Camera* c : RenderRegistry<Camera>::list())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
        if (bool(a->targetTexture) != bool(b->targetTexture)) return bool(a->targetTexture);
        return a->depth < b->depth;
    });

    for (Camera* cam : cams) {
        ViewPlan v;
        v.camera = cam;
        v.view = cam->worldToCameraMatrix();
        v.proj = cam->projectionMatrix();
        v.viewProj = v.proj * v.view;
        v.position = cam->transform().position();
        int tw = cam->targetTexture ? cam->targetTexture->width() : screenW;
        int th = cam->targetTexture ? cam->targetTexture->height() : screenH;
        v.viewport[0] = int(cam->rect.x * tw + 0.5f);
        v.viewport[1] = int(cam->rect.y * th + 0.5f);
        v.viewport[2] = std::max(1, int(cam->rect.width * tw + 0.5f));
        v.viewport[3] = std::max(1, int(cam->rect.height * th + 0.5f));
        v.drawSky = cam->clearFlags == CameraClearFlags::Skybox;
        Frustum f = Frustum::FromMatrix(v.viewProj);
        std::uint32_t mask = cam->cullingMask;
        // Pixels per metre at one metre away (perspective) or anywhere (orthographic):
        // things smaller than about a pixel are not drawn at all.
        float pixelsPerMetre = v.viewport[3] * 0.5f /
                               (cam->orthographic ? std::max(cam->orthographicSize, 1e-3f)
                                                  : std::tan(glm::radians(std::clamp(cam->fieldOfView, 1.0f, 179.0f)) * 0.5f));
        auto tooSmall = [&](const Bounds& b, float d) {
            float r = glm::length(b.extents);
            return r * pixelsPerMetre < kMinPixelRadius * (cam->orthographic ? 1.0f : std::max(d - r, 1e-3f));
        };

        std::vector<Pending> opaque, glass;
        for (const Live& l : live) {
            MeshRenderer* r = l.renderer;
            if (!(mask & (1u << (r->gameObject().layer & 31))) || !f.Intersects(l.bounds)) continue;
            float d = glm::distance(l.bounds.center, v.position);
            if (tooSmall(l.bounds, d)) continue;
            for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
                MaterialRef m = r->MaterialForSubMesh(s);
                if (!m || r->mesh->subMesh(s).indexCount == 0) continue;
                (m->transparent ? glass : opaque)
                    .push_back({r->mesh.get(), s, m.get(), r->receiveShadows, d, l.instance,
                                SurfaceColor(*m, r->DrawColor(s))});
            }
        }
        Flatten(opaque, cache, plan, v.opaque);
        Flatten(glass, cache, plan, v.transparent, true);
        for (auto& c : statics.chunks()) {
            if (!(mask & (1u << (c.layer & 31))) || !f.Intersects(c.bounds)) continue;
            float d = glm::distance(c.bounds.center, v.position) - glm::length(c.bounds.extents);
            DrawBatch b{c.mesh.get(), 0, c.material.get(), c.receiveShadows,
                        static_cast<std::uint32_t>(plan.instances.size()), 1, std::max(d, 0.0f)};
            plan.instances.push_back(cache[0]);
            plan.instances.back().color = SurfaceColor(*c.material, c.tinted ? c.color : c.material->color);
            (c.material->transparent ? v.transparent : v.opaque).push_back(b);
        }
        // Near things first, so the depth test rejects what they hide.
        std::sort(v.opaque.begin(), v.opaque.end(),
                  [](const DrawBatch& a, const DrawBatch& b) { return a.distance < b.distance; });
        std::sort(v.transparent.begin(), v.transparent.end(),
                  [](const DrawBatch& a, const DrawBatch& b) { return a.distance > b.distance; });
        for (LensFlare* fl : RenderRegistry<LensFlare>::list())
            if (fl->isActiveAndEnabled() && (mask & (1u << (fl->gameObject().layer & 31))) &&
                f.IntersectsSphere(fl->transform().position(), fl->size * fl->brightness))
                v.flares.push_back(fl);
        PlanLights(v, f);
        plan.drawCalls += static_cast<int>(v.opaque.size() + v.transparent.size()) + (v.drawSky ? 1 : 0) +
                          (v.flares.empty() ? 0 : 1);
        plan.views.push_back(std::move(v));
    }
    if (plan.shadow.enabled) plan.drawCalls += static_cast<int>(plan.shadow.casters.size());
    return plan;
}

}  // namespace tt
