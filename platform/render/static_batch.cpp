/*
 * Merges static renderers' sub-meshes into world-space chunks that can each be drawn as one.
 * Update compares a snapshot of the renderers with the previous one and rebuilds everything on a
 * difference. Rebuild then sorts sub-meshes by material, layer, shadow flags, tint and ground
 * cell, and appends their transformed triangles to the matching chunk.
 */
#include "platform/render/static_batch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"

namespace tt {

void StaticBatches::Clear() {
    keys_.clear();
    chunks_.clear();
}

void StaticBatches::Update(const std::vector<MeshRenderer*>& statics) {
    std::vector<Key> now;
    now.reserve(statics.size());
    for (MeshRenderer* r : statics) {
        // The mesh version catches edits made in place, which the pointer alone would miss.
        // Transforms, layers and shadow flags are not recorded, so changing only those does not
        // cause a rebuild.
        Key k{r, r->mesh.get(), r->mesh ? r->mesh->version() : 0u, {}, {}, {}};
        for (int i = 0; i < static_cast<int>(r->sharedMaterials.size()); ++i) {
            k.materials.push_back(r->sharedMaterials[i].get());
            k.tinted.push_back(r->HasInstanceColor(i));
            k.tints.push_back(r->HasInstanceColor(i) ? r->DrawColor(i) : Color());
        }
        now.push_back(std::move(k));
    }
    if (now == keys_) return;
    keys_ = std::move(now);
    Rebuild(statics);
}

void StaticBatches::Rebuild(const std::vector<MeshRenderer*>& statics) {
    ++rebuilds_;
    chunks_.clear();
    using ChunkKey = std::tuple<const Material*, int, bool, bool, int, int, bool, float, float, float, float>;
    std::map<ChunkKey, std::size_t> index;
    for (MeshRenderer* r : statics) {
        if (!r->mesh || r->sharedMaterials.empty()) continue;
        const Mesh& src = *r->mesh;
        Mat4 m = r->transform().WorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven
        // scaling.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        // A negative determinant means the transform mirrors, which reverses the winding; two
        // corners are swapped below to restore it.
        bool flip = glm::determinant(glm::mat3(m)) < 0;
        Bounds wb = src.bounds().Transformed(m);
        // Floor, not truncation, keeps cells equal around zero: -0.2 falls in cell -1, not 0. The
        // whole renderer goes by its centre, so a chunk may reach beyond its cell.
        int cx = int(std::floor(wb.center.x / kCellSize)), cz = int(std::floor(wb.center.z / kCellSize));
        for (int s = 0; s < src.subMeshCount(); ++s) {
            MaterialRef mat = r->MaterialForSubMesh(s);
            if (!mat) continue;
            // Sub-meshes past the end of the material list ask about the last slot: with two
            // materials, sub-mesh 3 checks slot 1.
            bool tinted = r->HasInstanceColor(std::min(s, static_cast<int>(r->sharedMaterials.size()) - 1));
            Color tint = tinted ? r->DrawColor(s) : Color();
            ChunkKey key{mat.get(), r->gameObject().layer, r->castShadows, r->receiveShadows, cx, cz,
                         tinted,    tint.r,               tint.g,          tint.b,            tint.a};
            auto it = index.find(key);
            if (it == index.end()) {
                StaticChunk c;
                c.mesh = std::make_shared<Mesh>();
                c.mesh->name = "static " + mat->name;
                c.material = mat;
                c.tinted = tinted;
                c.color = tint;
                c.layer = r->gameObject().layer;
                c.castShadows = r->castShadows;
                c.receiveShadows = r->receiveShadows;
                // Stores a position, not a pointer, because growing chunks_ can move its elements.
                // The size is read before the push, so it is the new chunk's index.
                it = index.emplace(key, chunks_.size()).first;
                chunks_.push_back(std::move(c));
            }
            Mesh& dst = *chunks_[it->second].mesh;
            SubMesh sm = src.subMesh(s);
            // Only the vertices this sub-mesh uses, renumbered.
            std::map<std::uint32_t, std::uint32_t> remap;
            auto vert = [&](std::uint32_t i) {
                // Offers the next free number, which is kept only for a vertex not seen before:
                // with 100 vertices present, source indices 7, 2, 7 become 100, 101, 100.
                auto [pos, fresh] = remap.emplace(i, static_cast<std::uint32_t>(dst.positions.size()));
                if (fresh) {
                    dst.positions.push_back(Vec3(m * Vec4(src.positions[i], 1)));
                    Vec3 n = i < src.normals.size() ? nm * src.normals[i] : Vec3(0, 1, 0);
                    float l = glm::length(n);
                    dst.normals.push_back(l > 1e-12f ? n / l : Vec3(0, 1, 0));
                    dst.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vec2(0));
                    dst.colors.push_back(i < src.colors.size() ? src.colors[i] : Color());
                }
                return pos->second;
            };
            std::uint32_t end = std::min<std::uint32_t>(sm.firstIndex + sm.indexCount, src.indices.size());
            for (std::uint32_t t = sm.firstIndex; t + 3 <= end; t += 3) {
                // Checked before any corner is added, so a skipped triangle leaves no stray
                // vertices behind.
                if (src.indices[t] >= src.positions.size() || src.indices[t + 1] >= src.positions.size() ||
                    src.indices[t + 2] >= src.positions.size())
                    continue;
                std::uint32_t a = vert(src.indices[t]), b = vert(src.indices[t + 1]), c = vert(src.indices[t + 2]);
                dst.indices.insert(dst.indices.end(), {a, flip ? c : b, flip ? b : c});
            }
        }
    }
    // Bounds are taken only now, when each chunk has all its geometry.
    for (auto& c : chunks_) {
        c.mesh->MarkChanged();
        c.bounds = c.mesh->bounds();
    }
}

}  // namespace tt
