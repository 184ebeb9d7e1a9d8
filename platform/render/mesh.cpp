/*
 * Holds mesh data with its bounds, and builds meshes from triangles, quads and other meshes.
 * MeshBuilder sends vertices through Put, which applies the matrix, and collects indices per
 * material slot; Build joins the slots into sub-meshes, welds equal vertices and refreshes the
 * bounds. A dying mesh only queues its GPU id, which TakeMeshes later hands over for freeing. Code
 * that edits the arrays directly must call MarkChanged, since bounds and version don't follow by
 * themselves.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/render/gpu_release.h"

namespace tt {

namespace gpu_release {
// Never destroyed: meshes kept in statics die at exit, after this would have.
static std::vector<std::uint32_t>& Released() {
    static auto* v = new std::vector<std::uint32_t>;
    return *v;
}
void Mesh(std::uint32_t id) {
    // Id 0 means the mesh was never uploaded, so there is nothing to free.
    if (id) Released().push_back(id);
}
// Leaves an empty list behind, so each queued entry is handed out once.
std::vector<std::uint32_t> TakeMeshes() { return std::exchange(Released(), {}); }
}  // namespace gpu_release

// ---- bounds ----

void Bounds::Encapsulate(const Vec3& p) {
    // A default box is a point at the origin, not an empty box: adding (2, 2, 2) to it gives the
    // box from 0 to 2. Start from the first point to avoid including the origin.
    Vec3 mn = glm::min(min(), p), mx = glm::max(max(), p);
    *this = FromMinMax(mn, mx);
}

void Bounds::Encapsulate(const Bounds& b) {
    Vec3 mn = glm::min(min(), b.min()), mx = glm::max(max(), b.max());
    *this = FromMinMax(mn, mx);
}

bool Bounds::Contains(const Vec3& p, float slack) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x + slack && d.y <= extents.y + slack && d.z <= extents.z + slack;
}

bool Bounds::Intersects(const Bounds& b) const {
    Vec3 d = glm::abs(b.center - center), e = extents + b.extents;
    // Boxes overlap when their centres are no further apart than the summed extents on each axis;
    // touching counts.
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Bounds Bounds::Transformed(const Mat4& m) const {
    // Arvo's method: the new extents are |M| applied to the old ones.
    Vec3 c = Vec3(m * Vec4(center, 1));
    // Absolute values stop opposite signs from cancelling: a quarter turn about Y takes extents
    // (1, 2, 3) to (3, 2, 1).
    Vec3 e{0};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::fabs(m[col][row]) * extents[col];
    return {c, e};
}

// ---- mesh ----

Mesh::~Mesh() { gpu_release::Mesh(gpuId); }

// gpuId and version_ are left out on purpose: a copy starts with no buffers of its own. Sharing
// the id would make both destructors queue the same buffers.
Mesh::Mesh(const Mesh& o)
    : name(o.name), positions(o.positions), normals(o.normals), uvs(o.uvs), colors(o.colors), indices(o.indices),
      subMeshes(o.subMeshes), bounds_(o.bounds_) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    positions = o.positions;
    normals = o.normals;
    uvs = o.uvs;
    colors = o.colors;
    indices = o.indices;
    subMeshes = o.subMeshes;
    bounds_ = o.bounds_;
    // The target keeps its own gpuId, so the raised version is what marks its uploaded data as
    // stale.
    ++version_;
    return *this;
}

SubMesh Mesh::subMesh(int i) const {
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    // A slot outside the list gives an empty range, which draws nothing.
    if (i < 0 || i >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[i];
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 mn = positions[0], mx = positions[0];
    for (auto& p : positions) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    bounds_ = Bounds::FromMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        auto a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Area-weighted: the cross product's length is twice the area.
        Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float l = glm::length(n);
        // Vertices used by no triangle, or only by degenerate ones, have no direction and get
        // straight up.
        n = l > 1e-12f ? n / l : Vec3(0, 1, 0);
    }
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

// Stops at the first problem and reports just that one. Normals are required, while uvs and
// colours may be empty.
bool Mesh::Validate(std::string* why) const {
    auto fail = [&](const std::string& w) {
        if (why) *why = "mesh '" + name + "': " + w;
        return false;
    };
    if (normals.size() != positions.size()) return fail("normals and positions differ in count");
    if (!uvs.empty() && uvs.size() != positions.size()) return fail("uvs and positions differ in count");
    if (!colors.empty() && colors.size() != positions.size()) return fail("colours and positions differ in count");
    if (indices.size() % 3) return fail("index count is not a multiple of 3");
    for (auto i : indices)
        if (i >= positions.size()) return fail("index " + std::to_string(i) + " out of range");
    for (auto& s : subMeshes)
        if (s.firstIndex + s.indexCount > indices.size() || s.indexCount % 3)
            return fail("a sub-mesh reaches past the indices");
    return true;
}

// ---- builder ----

void MeshBuilder::SetSubMesh(int slot) {
    // Negative slots become 0. Skipped slots are created empty: slot 3 on a new builder makes 0 to
    // 3, and Build keeps the empty ones so that slot numbers still match.
    slot_ = std::max(slot, 0);
    if (static_cast<int>(slots_.size()) <= slot_) slots_.resize(slot_ + 1);
}

std::uint32_t MeshBuilder::Put(const Vec3& p, const Vec3& n, const Vec2& uv, const Mat4& m) {
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching X by 2
    // turns the direction (1, 1, 0) into (0.5, 1, 0), still square to the stretched surface.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    mesh_.positions.push_back(Vec3(m * Vec4(p, 1)));
    Vec3 wn = nm * n;
    float l = glm::length(wn);
    mesh_.normals.push_back(l > 1e-12f ? wn / l : Vec3(0, 1, 0));
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color_);
    // Stays set once a colour other than white is used; Build drops the colour array when it never
    // was.
    if (color_ != Color(1, 1, 1, 1)) anyColor_ = true;
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

// Stores the order as given, so callers settle mirroring first.
void MeshBuilder::Emit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto& s = slots_[slot_];
    s.push_back(a);
    s.push_back(b);
    s.push_back(c);
}

std::uint32_t MeshBuilder::AddVertex(const Vec3& p, const Vec3& n, const Vec2& uv) { return Put(p, n, uv, transform_); }

// Mirroring is judged by the matrix current at this call, not the one the vertices were added
// under, so don't change the transform in between.
void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // A mirroring matrix turns the winding over; put it back.
    if (glm::determinant(glm::mat3(transform_)) < 0)
        Emit(a, c, b);
    else
        Emit(a, b, c);
}

void MeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 n = glm::cross(b - a, c - a);
    AddTriangle(a, b, c, n);
}

void MeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward) {
    Vec3 n = glm::cross(b - a, c - a);
    // Both vectors are in the space before the transform. For (0,0,0), (1,0,0), (0,1,0) the normal
    // is +Z; with outward -Z the last two corners swap and the normal turns. Mirroring is handled
    // separately by the indexed AddTriangle.
    bool swap = glm::dot(n, outward) < 0;
    if (swap) n = -n;
    float l = glm::length(n);
    // A triangle without area takes the outward direction; the tiny Y term gives straight up when
    // that is zero too.
    n = l > 1e-12f ? n / l : glm::normalize(outward + Vec3(0, 1e-9f, 0));
    auto i0 = Put(a, n, {0, 0}, transform_);
    auto i1 = Put(swap ? c : b, n, {1, 0}, transform_);
    auto i2 = Put(swap ? b : c, n, {1, 1}, transform_);
    AddTriangle(i0, i1, i2);
}

void MeshBuilder::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    AddQuad(a, b, c, d, glm::cross(b - a, c - a) + glm::cross(c - a, d - a));
}

void MeshBuilder::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward) {
    // Summing the normals of both halves gives a slightly bent quad one shared normal.
    Vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    bool swap = glm::dot(n, outward) < 0;
    if (swap) n = -n;
    float l = glm::length(n);
    n = l > 1e-12f ? n / l : Vec3(0, 1, 0);
    // Reversing (a b c d) to (a d c b) keeps it one quad, facing the other way.
    const Vec3& q1 = swap ? d : b;
    const Vec3& q3 = swap ? b : d;
    auto i0 = Put(a, n, {0, 0}, transform_);
    auto i1 = Put(q1, n, {1, 0}, transform_);
    auto i2 = Put(c, n, {1, 1}, transform_);
    auto i3 = Put(q3, n, {0, 1}, transform_);
    // Both triangles share the a to c diagonal, which stays in place when the quad is reversed.
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

void MeshBuilder::Append(const Mesh& src, const Mat4& at, bool keepSlots, int slotOffset) {
    Mat4 m = transform_ * at;
    // Taken from the combined matrix, so two mirrorings cancel out.
    bool flip = glm::determinant(glm::mat3(m)) < 0;
    Color saved = color_;
    std::uint32_t base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (std::size_t i = 0; i < src.positions.size(); ++i) {
        // Put reads color_, so it is borrowed for each source vertex and restored after the loop.
        // A source without full colours takes the builder's current one.
        color_ = src.colors.size() == src.positions.size() ? src.colors[i] : saved;
        Put(src.positions[i], i < src.normals.size() ? src.normals[i] : Vec3(0, 1, 0),
            i < src.uvs.size() ? src.uvs[i] : Vec2(0), m);
    }
    color_ = saved;
    int savedSlot = slot_;
    for (int s = 0; s < src.subMeshCount(); ++s) {
        // With slotOffset 2, sub-mesh 1 lands in slot 3.
        SetSubMesh(keepSlots ? s + slotOffset : savedSlot);
        SubMesh sm = src.subMesh(s);
        // Cuts a range that runs past the indices, and the loop then drops an incomplete last
        // triangle.
        std::uint32_t end = std::min<std::uint32_t>(sm.firstIndex + sm.indexCount, src.indices.size());
        for (std::uint32_t t = sm.firstIndex; t + 3 <= end; t += 3) {
            auto a = base + src.indices[t], b = base + src.indices[t + 1], c = base + src.indices[t + 2];
            // Calls Emit directly because AddTriangle would look at transform_ alone and miss a
            // mirroring in `at`.
            flip ? Emit(a, c, b) : Emit(a, b, c);
        }
    }
    SetSubMesh(savedSlot);
}

namespace {

// Vertices equal in every attribute are stored once: smooth shapes are built
// from separate faces, and sharing their corners saves most vertex work.
struct VertexKey {
    // Position, normal, uv and colour as raw bits. Matching is exact, so corners that differ only
    // in normal stay apart and hard edges survive.
    std::uint32_t bits[12];
    bool operator==(const VertexKey& o) const { return std::equal(bits, bits + 12, o.bits); }
};
struct VertexKeyHash {
    std::size_t operator()(const VertexKey& k) const {
        std::size_t h = 1469598103934665603ull;
        for (auto b : k.bits) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};

// Reads normals, uvs and colours for every position, so all four arrays must have equal length;
// Put fills them together.
void Weld(Mesh& m) {
    std::unordered_map<VertexKey, std::uint32_t, VertexKeyHash> seen;
    seen.reserve(m.positions.size());
    std::vector<std::uint32_t> remap(m.positions.size());
    Mesh out;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        VertexKey k{};
        float f[12] = {m.positions[i].x, m.positions[i].y, m.positions[i].z, m.normals[i].x, m.normals[i].y,
                       m.normals[i].z,   m.uvs[i].x,       m.uvs[i].y,       m.colors[i].r,  m.colors[i].g,
                       m.colors[i].b,    m.colors[i].a};
        for (int j = 0; j < 12; ++j) {
            if (f[j] == 0.0f) f[j] = 0.0f;  // -0 and +0 are the same corner
            std::memcpy(&k.bits[j], &f[j], 4);
        }
        // An already known vertex keeps its first index: corners A, B, A map to 0, 1, 0 and two
        // are stored.
        auto [it, fresh] = seen.emplace(k, static_cast<std::uint32_t>(out.positions.size()));
        if (fresh) {
            out.positions.push_back(m.positions[i]);
            out.normals.push_back(m.normals[i]);
            out.uvs.push_back(m.uvs[i]);
            out.colors.push_back(m.colors[i]);
        }
        remap[i] = it->second;
    }
    // Only index values change, not their number or order, so sub-mesh ranges stay valid.
    for (auto& idx : m.indices) idx = remap[idx];
    m.positions = std::move(out.positions);
    m.normals = std::move(out.normals);
    m.uvs = std::move(out.uvs);
    m.colors = std::move(out.colors);
}

}  // namespace

// Works on a copy, so the builder can go on adding and build again.
MeshRef MeshBuilder::Build(std::string name) const {
    auto m = std::make_shared<Mesh>(mesh_);
    m->name = std::move(name);
    m->indices.clear();
    m->subMeshes.clear();
    for (auto& s : slots_) {
        // Slots are laid end to end: 6 and 3 indices become the ranges (0, 6) and (6, 3).
        m->subMeshes.push_back({static_cast<std::uint32_t>(m->indices.size()), static_cast<std::uint32_t>(s.size())});
        m->indices.insert(m->indices.end(), s.begin(), s.end());
    }
    // Welding comes before the colours are dropped because it reads them, and MarkChanged comes
    // last so that the bounds match the final positions.
    Weld(*m);
    if (!anyColor_) m->colors.clear();
    m->MarkChanged();
    return m;
}

// Also resets the slot, colour and matrix, not just the geometry.
void MeshBuilder::Clear() { *this = MeshBuilder(); }

}  // namespace tt
