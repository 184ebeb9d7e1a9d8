/*
 * Turns pending draws into instanced batches and counts their cost. Flatten sorts draws so that
 * equal ones become neighbours, then folds each run into one DrawBatch whose instances lie side by
 * side in plan.instances. The sort key and the test that ends a run must name the same fields, or
 * equal draws would split into several batches.
 */
#include <algorithm>
#include <tuple>

#include "platform/render/frame_plan_internal.h"

namespace tt {

InstanceData MakeInstance(const Mat4& m) {
    // The inverse transpose keeps normals perpendicular under uneven scale: (2,1,1) scales them by
    // (0.5,1,1). The model's 3x3 part must be invertible.
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    return {m, Vec4(n[0], 0), Vec4(n[1], 0), Vec4(n[2], 0)};
}

Vec4 SurfaceColor(const Material& m, const Color& c) { return Vec4(ToLinear(c), m.transparent ? c.a : 1.0f); }

void Flatten(std::vector<Pending>& pend, const std::vector<InstanceData>& cache, FramePlan& plan,
             std::vector<DrawBatch>& out, bool farFirst) {
    // A negative determinant means reversed winding: scale (-1,1,1) gives -1, while (-1,-1,1)
    // gives 1.
    auto mirrored = [&cache](const Pending& p) { return glm::determinant(glm::mat3(cache[p.instance].model)) < 0; };
    std::sort(pend.begin(), pend.end(), [&](const Pending& a, const Pending& b) {
        // Negation puts the farthest first: 5 and 9 become -5 and -9. Distance is the last key, so
        // it orders instances only within a batch.
        float da = farFirst ? -a.distance : a.distance, db = farFirst ? -b.distance : b.distance;
        bool ma = mirrored(a), mb = mirrored(b);
        return std::tie(a.mesh, a.firstIndex, a.indexCount, a.material, a.receive, a.simple, ma, da) <
               std::tie(b.mesh, b.firstIndex, b.indexCount, b.material, b.receive, b.simple, mb, db);
    });
    for (std::size_t i = 0; i < pend.size();) {
        const Pending& p = pend[i];
        DrawBatch b{p.mesh, p.subMesh, p.material, p.receive, static_cast<std::uint32_t>(plan.instances.size()),
                    0, p.distance, p.firstIndex, p.indexCount, mirrored(p), p.simple};
        std::size_t j = i;
        while (j < pend.size() && pend[j].mesh == b.mesh && pend[j].firstIndex == b.firstIndex &&
               pend[j].indexCount == b.indexCount && pend[j].material == b.material &&
               pend[j].receive == b.receiveShadows && pend[j].simple == b.simpleShading &&
               mirrored(pend[j]) == b.mirrored) {
            plan.instances.push_back(cache[pend[j].instance]);
            plan.instances.back().color = pend[j].color;
            ++j;
        }
        b.instanceCount = static_cast<std::uint32_t>(j - i);
        out.push_back(b);
        i = j;
    }
}

PassStats CountPass(const std::vector<DrawBatch>& batches) {
    PassStats s;
    for (const DrawBatch& b : batches) {
        ++s.drawCalls;
        // Whole triangles per instance, widened before multiplying: 36 indices and 10 instances
        // give 120.
        s.triangles += std::int64_t(b.indexCount / 3) * b.instanceCount;
    }
    return s;
}

}  // namespace tt
