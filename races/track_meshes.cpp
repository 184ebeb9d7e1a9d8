/*
 * Makes the shared materials, static objects and meshes of the tracks, and answers geometric
 * questions about their paths. A path is a list of Vec2 whose y is the world's z, and its
 * right-hand side is (d.y, -d.x) for a direction d. Static and Ground put objects into the scene,
 * while Ribbon and AddDigits only produce geometry that the caller must place.
 */
#include "races/track_meshes.h"

#include <cmath>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace tt::track {

MaterialRef Mat(const std::string& name, Color c, float gloss, float metallic, Color emission) {
    // The name alone decides: the first call sets the look, and later calls with other colours or
    // gloss get that same material. A different look needs a different name.
    MaterialRef m = Material::Find(name);
    if (m) return m;
    m = Material::Create(name);
    m->color = c;
    m->emission = emission;
    m->SetFloat("_Glossiness", gloss);
    m->SetFloat("_Metallic", metallic);
    return m;
}

GameObject& Static(Scene& scene, const std::string& name, MeshRef mesh, MaterialRef mat, const Vec3& at, float yawDeg,
                   bool collide, GameObject* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().localPosition = at;
    o.transform().SetLocalEulerAngles({0, yawDeg, 0});
    if (collide) {
        auto& box = o.AddComponent<BoxCollider>();
        // The bounds are in the mesh's own space, so the box turns with the object. They must be
        // read before the mesh is moved into the renderer below.
        box.size = mesh->bounds().size();
        box.center = mesh->bounds().center;
    }
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat)).isStatic = true;
    return o;
}

void Ground(Scene& scene, float sizeM, MaterialRef mat, const Vec3& center) {
    GameObject& g = scene.CreateObject("Ground");
    g.transform().localPosition = center;
    g.AddComponent<MeshRenderer>(Shapes::Plane(sizeM, sizeM), std::move(mat)).isStatic = true;
    auto& box = g.AddComponent<BoxCollider>();
    box.size = {sizeM, 1, sizeM};
    // Half the 1 m thickness down, so the box's top lies level with the drawn plane.
    box.center = {0, -0.5f, 0};
    box.friction = 0.9f;
}

MeshRef Ribbon(const std::vector<Vec2>& path, float width, float y, bool closed) {
    MeshBuilder mb;
    int n = (int)path.size();
    // The direction at a point runs from its previous to its next neighbour, so adjoining quads
    // share an edge. Discs 2 mm lower round off the corners without fighting the quads for the
    // same depth.
    auto side = [&](int i) {
        Vec2 a = path[i > 0 ? i - 1 : (closed ? n - 1 : 0)];
        Vec2 b = path[i < n - 1 ? i + 1 : (closed ? 0 : n - 1)];
        Vec2 d = glm::normalize(b - a);
        return Vec2(d.y, -d.x) * (width * 0.5f);  // to the right of travel
    };
    // A closed path has one more segment, from the last point back to the first: four points give
    // 4 instead of 3.
    int segs = closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        int j = (i + 1) % n;
        Vec2 si = side(i), sj = side(j);
        Vec3 a(path[i].x - si.x, y, path[i].y - si.y), b(path[i].x + si.x, y, path[i].y + si.y);
        Vec3 c(path[j].x + sj.x, y, path[j].y + sj.y), d(path[j].x - sj.x, y, path[j].y - sj.y);
        mb.AddQuad(a, d, c, b, {0, 1, 0});
    }
    // Round joints so corners have no gaps.
    for (int i = 0; i < n; ++i) mb.AddDisc(width * 0.5f, 16, true, glm::translate(Mat4(1), Vec3(path[i].x, y - 0.002f, path[i].y)));
    return mb.Build("Road Ribbon");
}

void AddDigits(MeshBuilder& mb, const std::string& text, float h, const Mat4& at) {
    // Segments a … g of each digit, as (x, y, horizontal) in a 1 x 2 cell.
    static const char* kOn[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    struct Seg {
        float x, y;
        bool horizontal;
    };
    // In the order a to g, because the letters in kOn index this array.
    const Seg segs[7] = {{0.5f, 2, true}, {1, 1.5f, false}, {1, 0.5f, false}, {0.5f, 0, true},
                         {0, 0.5f, false}, {0, 1.5f, false}, {0.5f, 1, true}};
    float s = h / 2, t = h * 0.12f, pitch = s * 1.5f;
    // Centres the text on x = 0: "400" at h = 2 has s = 1 and pitch 1.5, so x0 = -2 and the cells
    // span -2 to 2.
    float x0 = -pitch * (text.size() - 1) * 0.5f - s * 0.5f;
    for (std::size_t k = 0; k < text.size(); ++k) {
        char ch = text[k];
        if (ch == 'm') {
            // a small "m": three legs and a bar
            for (int leg = 0; leg < 3; ++leg)
                mb.AddBox({t, s, t}, at * glm::translate(Mat4(1), Vec3(x0 + k * pitch + leg * s * 0.4f, s * 0.5f, 0)));
            mb.AddBox({s * 0.8f + t, t, t}, at * glm::translate(Mat4(1), Vec3(x0 + k * pitch + s * 0.4f, s, 0)));
            continue;
        }
        // Other characters draw nothing but still take up a cell.
        if (ch < '0' || ch > '9') continue;
        for (const char* c = kOn[ch - '0']; *c; ++c) {
            const Seg& g = segs[*c - 'a'];
            // The extra thickness lets bars meet at the corners.
            Vec3 size = g.horizontal ? Vec3(s + t, t, t) : Vec3(t, s + t, t);
            mb.AddBox(size, at * glm::translate(Mat4(1), Vec3(x0 + k * pitch + g.x * s, g.y * s, 0)));
        }
    }
}

void Daylight(Scene& scene, float yawDeg) {
    // A copy, so turning the sun leaves the shared look unchanged.
    SceneLook look = kDaylightLook;
    look.sun.rotation = Euler(50, yawDeg, 0);
    RenderSettings::Apply(look, scene.CreateObject("Sun").AddComponent<Light>());
}

Vec2 Side(const std::vector<Vec2>& path, int i) {
    int n = (int)path.size();
    // The indices are clamped, so an end point uses its one segment. The path needs at least two
    // points.
    Vec2 d = glm::normalize(path[std::min(i + 1, n - 1)] - path[std::max(i - 1, 0)]);
    return {d.y, -d.x};  // to the right of travel
}

std::vector<Vec2> Offset(const std::vector<Vec2>& path, float by) {
    std::vector<Vec2> out;
    // Not mitred: at an even right-angle bend, 10 m sideways leaves only about 7 m to each
    // segment.
    for (int i = 0; i < (int)path.size(); ++i) out.push_back(path[i] + Side(path, i) * by);
    return out;
}

float DistanceToPath(const std::vector<Vec2>& path, Vec2 p) {
    // Stays at this huge value when the path has fewer than two points.
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        Vec2 a = path[i], ab = path[i + 1] - a;
        // Clamping keeps the nearest point on the segment: from (0,0) to (10,0), the point (13,4)
        // gives t = 1 and distance 5. The 1e-6 avoids dividing by zero on a repeated point.
        float t = glm::clamp(glm::dot(p - a, ab) / glm::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

}  // namespace tt::track
