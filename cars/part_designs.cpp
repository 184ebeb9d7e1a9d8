#include <algorithm>
#include <map>

#include "cars/body_mesh.h"
#include "cars/part_models.h"
#include "cars/prism.h"

namespace tt::cars {
namespace {
std::map<std::string, PartDesign>& Table() {
    static std::map<std::string, PartDesign> t;
    return t;
}
}  // namespace

void RegisterPartDesign(const char* model, PartDesign design) { Table()[model] = design; }

PartDesign FindPartDesign(const std::string& model) {
    if (Table().empty()) {
        AddBodyPartDesigns();
        AddLowerPartDesigns();
        AddExtraDesigns();
        AddSoundDesigns();
    }
    auto it = Table().find(model);
    return it == Table().end() ? nullptr : it->second;
}

float Bottom(const BodyShape& s) { return s.clearance + 0.02f; }

Mat4 HoodFrame(const BodyShape& s, float* length) {
    Vec3 a(0, s.hoodFrontY, s.zHoodFront), c(0, s.cowlY, s.zCowl);
    // A low hood crowns over the front wheels: lift the straight panel so it
    // never sinks deeper into the crown than a stock sports hood's (5 cm).
    float swell = 0;
    for (int i = 1; i < 20; ++i) {
        float u = static_cast<float>(i) / 20;
        swell = std::max(swell, s.TopAt(Lerp(c.z, a.z, u)) - Lerp(c.y, a.y, u));
    }
    float lift = std::max(0.0f, swell - 0.05f);
    a.y += lift;
    c.y += lift;
    Vec3 d = a - c;
    float len = glm::length(d);
    if (length) *length = len;
    float pitch = -std::atan2(d.y, d.z) * kRad2Deg;
    return TRS((a + c) * 0.5f, {pitch, 0, 0});
}

Vec3 SpoilerMount(const BodyShape& s) {
    if (s.hasTailgate) return {0, s.roofY - 0.03f, s.zRoofRear - 0.04f};
    return {0, s.TopAt(s.zRear + 0.16f) + 0.01f, s.zRear + 0.16f};
}

void AddTubeZ(MeshBuilder& b, float x, float y, float z0, float z1, float r, int seg) {
    b.AddCylinder(r, std::abs(z1 - z0), seg, true, true, TRS({x, y, (z0 + z1) * 0.5f}, {90, 0, 0}));
}

void AddTubeBetween(MeshBuilder& b, const Vec3& a, const Vec3& c, float r, int seg) {
    float len = 0;
    Mat4 m = SegmentFrame(a, c, len);
    // The cylinder stands along y; turn it to lie along the frame's z.
    if (len > 0) b.AddCylinder(r, len, seg, true, true, glm::rotate(m, 90 * kDeg2Rad, Vec3(1, 0, 0)));
}

}  // namespace tt::cars
