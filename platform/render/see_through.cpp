/*
 * Fades objects that stand between an eye and a target and restores them once they are clear.
 * Enabled components register in a shared list, which FadeBetween walks, testing each renderer's
 * bounds against the line of sight and switching the fade on or off. A component keeps the solid
 * materials and slot colours while faded, so they can be put back.
 */
#include "platform/render/see_through.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"

namespace tt {

namespace {

std::vector<SeeThrough*>& Registered() {
    static std::vector<SeeThrough*> all;
    return all;
}

MaterialRef FadedCopy(const MaterialRef& m, float alpha) {
    // An empty slot stays empty, so the faded list keeps the same slot numbers as the solid one.
    if (!m) return m;
    return Material::Create(m->name + " (See-through)", [&](Material& f) {
        f.color = Color(m->color.r, m->color.g, m->color.b, m->color.a * alpha);
        f.emission = m->emission;
        f.mainTexture = m->mainTexture;
        f.mainTextureScale = m->mainTextureScale;
        f.mainTextureOffset = m->mainTextureOffset;
        f.doubleSided = m->doubleSided;
        f.unlit = m->unlit;
        f.SetFloat("_Metallic", m->metallic());
        f.SetFloat("_Glossiness", m->glossiness());
        f.transparent = true;
    });
}

// Whether the segment a→b meets the box (slab test).
bool SegmentMeetsBox(const Vec3& a, const Vec3& b, const Vec3& lo, const Vec3& hi) {
    // The part of the segment inside all slabs so far. Going from x 0 to 10 through a slab 4 to 6
    // leaves 0.4 to 0.6; if y then allows just 0.7 to 0.9, the range is empty and the segment
    // misses.
    float t0 = 0, t1 = 1;
    Vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, so the start point alone
        // decides.
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float ta = (lo[i] - a[i]) / d[i], tb = (hi[i] - a[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

const std::vector<SeeThrough*>& SeeThrough::All() { return Registered(); }

MeshRenderer* SeeThrough::renderer() const { return gameObject().GetComponent<MeshRenderer>(); }

void SeeThrough::SetFaded(bool on) {
    MeshRenderer* r = renderer();
    // FadeBetween calls this for every object each time; without the check, the faded copies would
    // be saved as the solid ones.
    if (!r || on == faded_) return;
    faded_ = on;
    if (on) {
        solid_ = r->sharedMaterials;
        std::vector<MaterialRef> faded;
        for (const MaterialRef& m : solid_) faded.push_back(FadedCopy(m, alpha));
        r->sharedMaterials = faded;
        // A slot in a colour of its own (a sign's board) fades by that colour.
        tints_.clear();
        for (int slot = 0; slot < static_cast<int>(solid_.size()); ++slot) {
            if (!r->HasInstanceColor(slot)) continue;
            Color c = r->DrawColor(slot);
            // Saved before the faded colour replaces it, so restoring does not multiply by alpha
            // twice.
            tints_.push_back({slot, c});
            r->SetInstanceColor(slot, Color(c.r, c.g, c.b, c.a * alpha));
        }
    } else {
        // Puts back the whole list taken at fading, overwriting any material changes made
        // meanwhile.
        r->sharedMaterials = solid_;
        for (const auto& [slot, c] : tints_) r->SetInstanceColor(slot, c);
        tints_.clear();
    }
}

void SeeThrough::OnEnable() {
    auto& all = Registered();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void SeeThrough::OnDisable() {
    // Must happen before leaving the list, since FadeBetween can no longer restore an object it
    // does not find there.
    SetFaded(false);
    auto& all = Registered();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void SeeThrough::OnDestroy() { OnDisable(); }

void FadeBetween(const Vec3& eye, const Vec3& target, float radiusM) {
    const Vec3 lo = glm::min(eye, target) - Vec3(radiusM), hi = glm::max(eye, target) + Vec3(radiusM);
    for (SeeThrough* s : SeeThrough::All()) {
        MeshRenderer* r = s->gameObject().GetComponent<MeshRenderer>();
        if (!r || !r->mesh) continue;
        Bounds b = r->bounds();
        // Growing the box by the radius lets a thin segment stand for a thick line of sight; the
        // overlap test is a cheap first rejection.
        Vec3 bl = b.min() - Vec3(radiusM), bh = b.max() + Vec3(radiusM);
        bool near = bl.x <= hi.x && bh.x >= lo.x && bl.y <= hi.y && bh.y >= lo.y && bl.z <= hi.z && bh.z >= lo.z;
        s->SetFaded(near && SegmentMeetsBox(eye, target, bl, bh));
    }
}

bool IsSeeThrough(const GameObject& object) {
    // Starts at the object itself and climbs, so a component on a parent covers its children too.
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->GetComponent<SeeThrough>()) return true;
    return false;
}

}  // namespace tt
