/*
 * Works out a whole frame without GL: which things are drawn, in what order and with which
 * instance data. PlanFrame finds the sun, settles detail levels, gathers moving renderers, updates
 * the static chunks and plans the shadow once; then it culls, batches, lights and counts for each
 * camera. Two instance arrays are in play: a per-frame cache with one entry per moving renderer,
 * and plan.instances, which the batches point into by index. Slot 0 of the cache is an identity
 * instance that static chunks copy, so it has to be filled before anything else.
 */
#include "platform/render/frame_plan.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/frame_plan_internal.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/static_batch.h"

namespace tt {

// Approximates the sRGB curve with a power of 2.2 and drops alpha; 0.5 becomes about 0.218.
Vec3 ToLinear(const Color& c) { return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)}; }

Frustum Frustum::FromMatrix(const Mat4& m) {
    // Gribb and Hartmann: the planes are sums of the matrix rows.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    // In order: left, right, bottom, top, near, far, with the inside on the positive side. The
    // near plane as row 3 plus row 2 relies on clip depth running from -w to w, as the camera's
    // projections give it.
    f.planes[0] = row(3) + row(0);
    f.planes[1] = row(3) - row(0);
    f.planes[2] = row(3) + row(1);
    f.planes[3] = row(3) - row(1);
    f.planes[4] = row(3) + row(2);
    f.planes[5] = row(3) - row(2);
    // Unit normals make plane distances real metres, which the sphere test needs to compare them
    // with a radius.
    for (auto& p : f.planes) p /= glm::length(Vec3(p));
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (auto& p : planes) {
        Vec3 n(p);
        // The box's reach along the normal. For normal (1, 0, 0) and extents (2, 1, 1) it is 2, so
        // a centre 3 m outside is rejected and one 1 m outside is kept. A box near a frustum
        // corner can pass though it is out of view; one that is partly inside is never dropped.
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

Light* FindSun() {
    Light* s = RenderSettings::sun;
    auto& lights = RenderRegistry<Light>::list();
    // The search compares addresses only, so the assigned sun isn't dereferenced until it is known
    // to be in the registry. Otherwise the first active directional light is used.
    if (s && std::find(lights.begin(), lights.end(), s) != lights.end() && s->isActiveAndEnabled()) return s;
    for (Light* l : lights)
        if (l->type == LightType::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void PlanLights(ViewPlan& v, const Frustum& f) {
    struct Cand {
        float key;
        Light* l;
    };
    std::vector<Cand> cands;
    for (Light* l : RenderRegistry<Light>::list()) {
        if (l->type == LightType::Directional || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
        // Masking with 31 keeps the shift within the 32 bits of the culling mask.
        if (!(v.camera->cullingMask & (1u << (l->gameObject().layer & 31)))) continue;
        Vec3 p = l->transform().position();
        if (!f.IntersectsSphere(p, l->range)) continue;
        // Sorts by distance to the edge of the light's range, so a far but wide light can beat a
        // near small one. Inside several ranges that part is 0 and the small share of the centre
        // distance decides: with range 10, lights at 3 m and 6 m get 0.003 and 0.006.
        cands.push_back({std::max(0.0f, glm::distance(p, v.position) - l->range) + glm::distance(p, v.position) * 1e-3f, l});
    }
    std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.key < b.key; });
    // The quality setting can lower the number of lights per view but not raise it above 8.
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
        // spotAngle is the full cone, so 60 degrees gives a half angle of 30, an outer cosine of
        // 0.866 and an inner one of 0.966. No cosine is below -1, so the values for other types
        // leave no direction outside the cone.
        d.cosOuter = l->type == LightType::Spot ? std::cos(half) : -2.0f;
        // A wide soft edge: head lights and street lamps have no hard rim.
        d.cosInner = l->type == LightType::Spot ? std::cos(half * 0.5f) : -1.0f;
        v.lights.push_back(d);
    }
}

// The live renderers at their detail levels, with one instance each.
void GatherLive(std::vector<Live>& live, std::vector<MeshRenderer*>& statics, std::vector<InstanceData>& cache) {
    for (MeshRenderer* r : RenderRegistry<MeshRenderer>::list()) {
        if (!r->mesh || r->sharedMaterials.empty() || !r->isActiveAndEnabled()) continue;
        // Static renderers leave before the detail level check; they are drawn through the static
        // chunks.
        if (r->isStatic) {
            statics.push_back(r);
            continue;
        }
        bool draws = true, casts = true, simple = false;
        if (LodGroup* g = r->lodGroup()) {
            int level = g->level();
            // The cheap light for the stand-in bodies only: parts drawn at full
            // detail too keep one batch with their twins on nearer models.
            simple = level > 0 && !r->DrawsAtLevel(0);
            draws = r->DrawsAtLevel(level);
            // A pinned model casts its full shadow, as drawn.
            casts = g->pinnedFullDetail() ? draws : r->CastsAtLevel(level);
            // A renderer that only casts is kept, because its shadow can matter where its body
            // isn't drawn.
            if (!draws && !casts) continue;
        }
        Mat4 m = r->transform().WorldMatrix();
        // The instance index is the cache size before the push below, so the two pushes have to
        // stay paired and in this order.
        live.push_back({r, r->mesh->bounds().Transformed(m), static_cast<std::uint32_t>(cache.size()), draws, casts, simple});
        cache.push_back(MakeInstance(m));
    }
}

ViewPlan StartView(Camera* cam, int screenW, int screenH) {
    ViewPlan v;
    v.camera = cam;
    v.view = cam->worldToCameraMatrix();
    v.proj = cam->projectionMatrix();
    v.viewProj = v.proj * v.view;
    v.position = cam->transform().position();
    // The projection takes its aspect from the camera's own pixel size, which reads Screen;
    // screenW and screenH need the same proportions or the picture is stretched.
    int tw = cam->targetTexture ? cam->targetTexture->width() : screenW;
    int th = cam->targetTexture ? cam->targetTexture->height() : screenH;
    v.viewport[0] = int(cam->rect.x * tw + 0.5f);
    v.viewport[1] = int(cam->rect.y * th + 0.5f);
    v.viewport[2] = std::max(1, int(cam->rect.width * tw + 0.5f));
    v.viewport[3] = std::max(1, int(cam->rect.height * th + 0.5f));
    v.drawSky = cam->clearFlags == CameraClearFlags::Skybox;
    return v;
}

constexpr float kGroundLast = 1e6f;  // added to a ground chunk's sorting distance

// Culls the live renderers and the static chunks for one view and batches them.
void PlanDraws(FramePlan& plan, ViewPlan& v, const Frustum& f, const std::vector<Live>& live,
               const StaticBatches& statics, const std::vector<InstanceData>& cache) {
    Camera* cam = v.camera;
    std::uint32_t mask = cam->cullingMask;
    // Pixels per metre at one metre away (perspective) or anywhere (orthographic):
    // things smaller than about a pixel are not drawn at all.
    float pixelsPerMetre = v.viewport[3] * 0.5f /
                           (cam->orthographic ? std::max(cam->orthographicSize, 1e-3f)
                                              : std::tan(glm::radians(std::clamp(cam->fieldOfView, 1.0f, 179.0f)) * 0.5f));
    auto tooSmall = [&](const Bounds& b, float d) {
        float r = glm::length(b.extents);
        // Measures to the near side of the bounding sphere. At 720 pixels high and 60 degrees, one
        // metre at one metre is about 624 pixels, so a 0.1 m radius disappears beyond roughly 83
        // m. With the camera inside the sphere the floor applies and big things stay.
        return r * pixelsPerMetre < kMinPixelRadius * (cam->orthographic ? 1.0f : std::max(d - r, 1e-3f));
    };
    std::vector<Pending> opaque, glass;
    for (const Live& l : live) {
        MeshRenderer* r = l.renderer;
        if (!l.draws || !(mask & (1u << (r->gameObject().layer & 31))) || !f.Intersects(l.bounds)) continue;
        float d = glm::distance(l.bounds.center, v.position);
        if (tooSmall(l.bounds, d)) continue;
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            MaterialRef m = r->MaterialForSubMesh(s);
            SubMesh sm = r->mesh->subMesh(s);
            // A sub-mesh without a material or indices makes no batch, while the mesh's others
            // still draw.
            if (!m || sm.indexCount == 0) continue;
            (m->transparent ? glass : opaque)
                .push_back({r->mesh.get(), s, sm.firstIndex, sm.indexCount, m.get(), r->receiveShadows, d, l.instance,
                            SurfaceColor(*m, r->DrawColor(s)), l.simple});
        }
    }
    Flatten(opaque, cache, plan, v.opaque);
    Flatten(glass, cache, plan, v.transparent, true);
    for (auto& c : statics.chunks()) {
        if (!(mask & (1u << (c.layer & 31))) || !f.Intersects(c.bounds)) continue;
        // Chunks can be large, so the near side of their bounding sphere counts, not the centre; 0
        // means the camera is inside it.
        float d = std::max(glm::distance(c.bounds.center, v.position) - glm::length(c.bounds.extents), 0.0f);
        // Wide flat ground hides nothing that stands on it: drawn after the
        // rest, the depth test spares its pixels under cars and buildings.
        const Vec3& e = c.bounds.extents;
        // A ground chunk 40 m away sorts as 1000040, behind ordinary opaque things but still in
        // order among ground chunks. In the transparent list, which runs far to near, the same
        // offset puts it first.
        if (e.y < 0.5f && std::max(e.x, e.z) > 8.0f) d += kGroundLast;
        SubMesh all = c.mesh->subMesh(0);
        // firstInstance is the size before the push below, so it names the entry about to be
        // added.
        DrawBatch b{c.mesh.get(), 0, c.material.get(), c.receiveShadows, static_cast<std::uint32_t>(plan.instances.size()),
                    1, d, all.firstIndex, all.indexCount};
        // Each visible chunk gets its own copy of the identity instance because the colour is
        // stored per instance.
        plan.instances.push_back(cache[0]);
        plan.instances.back().color = SurfaceColor(*c.material, c.tinted ? c.color : c.material->color);
        (c.material->transparent ? v.transparent : v.opaque).push_back(b);
    }
    // Near things first, so the depth test rejects what they hide.
    std::sort(v.opaque.begin(), v.opaque.end(), [](const DrawBatch& a, const DrawBatch& b) { return a.distance < b.distance; });
    // Blending needs what lies behind to be drawn already, so the order here is reversed.
    std::sort(v.transparent.begin(), v.transparent.end(),
              [](const DrawBatch& a, const DrawBatch& b) { return a.distance > b.distance; });
}

void CountView(FramePlan& plan, const ViewPlan& v) {
    PassStats opaque = CountPass(v.opaque), glass = CountPass(v.transparent);
    // All flares share one draw with two triangles each, and the sky is one draw of one triangle:
    // sky plus 3 flares adds 2 draws and 7 triangles.
    int extras = (v.drawSky ? 1 : 0) + (v.flares.empty() ? 0 : 1);
    plan.mainPass.drawCalls += opaque.drawCalls + glass.drawCalls + extras;
    plan.mainPass.triangles +=
        opaque.triangles + glass.triangles + (v.drawSky ? 1 : 0) + 2 * static_cast<std::int64_t>(v.flares.size());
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

    // Detail levels go by the main camera, so every view (and the shadow)
    // shows a model at the same level.
    const Camera* main = Camera::main();
    // Has to run before GatherLive, which reads the levels set here.
    for (LodGroup* g : RenderRegistry<LodGroup>::list()) g->UpdateLevel(main);

    std::vector<MeshRenderer*> staticList;
    std::vector<Live> live;
    std::vector<InstanceData> cache;
    cache.push_back(MakeInstance(Mat4(1)));  // the static chunks' instance
    GatherLive(live, staticList, cache);
    statics.Update(staticList);
    plan.instances.push_back(cache[0]);
    // Planned from the full live list before any camera culls it, so things out of view can still
    // cast into view.
    PlanShadow(plan, sun, live, statics, cache);

    std::vector<Camera*> cams;
    for (Camera* c : RenderRegistry<Camera>::list())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Texture cameras go first so that their pictures are finished before a screen camera's view
    // can show them. The stable sort keeps registry order for equal depths.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
        if (bool(a->targetTexture) != bool(b->targetTexture)) return bool(a->targetTexture);
        return a->depth < b->depth;
    });
    for (Camera* cam : cams) {
        ViewPlan v = StartView(cam, screenW, screenH);
        Frustum f = Frustum::FromMatrix(v.viewProj);
        PlanDraws(plan, v, f, live, statics, cache);
        for (LensFlare* fl : RenderRegistry<LensFlare>::list())
            if (fl->isActiveAndEnabled() && (cam->cullingMask & (1u << (fl->gameObject().layer & 31))) &&
                f.IntersectsSphere(fl->transform().position(), fl->size * fl->brightness))
                v.flares.push_back(fl);
        PlanLights(v, f);
        // Reads the batches and flares gathered above, so it has to come after them and before the
        // view is moved into the plan.
        CountView(plan, v);
        plan.views.push_back(std::move(v));
    }
    if (plan.shadow.enabled) plan.shadowPass = CountPass(plan.shadow.casters);
    plan.drawCalls = plan.mainPass.drawCalls + plan.shadowPass.drawCalls;
    return plan;
}

}  // namespace tt
