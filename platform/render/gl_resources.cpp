/*
 * Keeps the GL copies of meshes, pictures and render textures, made when a draw first asks for
 * them and renewed when their version or size changes. Meshes and pictures carry a gpuId that
 * indexes a slot here; the slot's owner pointer decides whether that id still holds, so an
 * outdated id leads to a new slot and not to another object's data. Instance data lives in one
 * shared buffer: UploadInstances fills it, then BindInstances aims a mesh's vertex array at the
 * part a draw needs. All of it, construction and destruction included, needs a current GL context.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_internal.h"
#include "platform/render/gpu_release.h"

namespace tt::gl {
namespace {

// One interleaved vertex of 40 bytes as it lies in the vertex buffer; the attribute pointers in
// MeshFor must follow any change of field or type.
struct Vertex {
    float pos[3];
    float normal[3];
    float uv[2];
    std::uint16_t color[4];  // linear: the shader need not convert every vertex
};

// Vertex colours are 8-bit sRGB, stored linear in 16 bits so darks keep their steps.
std::uint16_t Linear16(float v) {
    // Snaps to the 256 sRGB steps first, then applies the curve: 20/255 is stored as about 242 of
    // 65535, where 8 linear bits would leave just 1. The added half rounds to nearest, and 1.0
    // still ends at 65535.
    float srgb = std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f;
    return static_cast<std::uint16_t>(std::pow(srgb, 2.2f) * 65535.0f + 0.5f);
}
// For alpha, which is already linear and so takes no curve.
std::uint16_t Unorm16(float v) { return static_cast<std::uint16_t>(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f); }

}  // namespace

// The white pixel stands in where a material has no usable picture. Its filters must be set
// because GL's default minifying filter expects mipmaps, and a texture without them would count as
// incomplete. Without the anisotropy extension maxAnisotropy_ stays 1, which turns that setting
// off everywhere else.
Resources::Resources() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &instanceVbo_);
    if (HasExtension("GL_EXT_texture_filter_anisotropic") ||
        HasExtension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
}

Resources::~Resources() {
    for (auto& m : meshes_)
        if (m.vao) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
    FreePictures();
    for (auto& [id, t] : targets_) DeleteTarget(t);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &instanceVbo_);
}

// Finds or claims the mesh's slot, then uploads if the version moved on. The returned pointer
// points into meshes_, so it holds only until a later call adds a slot.
GpuMesh* Resources::MeshFor(const Mesh& mesh) {
    if (mesh.positions.empty() || mesh.indices.empty()) return nullptr;
    std::uint32_t id = mesh.gpuId;
    // An id can outlive its slot, which may since have gone to another mesh; the owner comparison
    // catches that. Freed slots are used again before the table grows.
    if (id == 0 || id >= meshes_.size() || meshes_[id].owner != &mesh) {
        if (!freeMeshIds_.empty()) {
            id = freeMeshIds_.back();
            freeMeshIds_.pop_back();
        } else {
            id = static_cast<std::uint32_t>(meshes_.size());
            meshes_.emplace_back();
        }
        meshes_[id] = GpuMesh{&mesh, 0, 0, 0, 0};
        const_cast<Mesh&>(mesh).gpuId = id;  // the cache slot, not the mesh's content
    }
    GpuMesh& g = meshes_[id];
    if (g.version == mesh.version() && g.vao) return &g;
    std::string why;
    if (!mesh.Validate(&why)) {
        if (g.version != mesh.version()) Log::Error("renderer: " + why);
        g.version = mesh.version();
        return nullptr;
    }
    std::vector<Vertex> verts(mesh.positions.size());
    // Normals are read at the same index as positions, so both arrays must be equally long, and so
    // must uvs and colors when present. Missing uvs become 0 and missing colours the default
    // Color.
    for (std::size_t i = 0; i < verts.size(); ++i) {
        Vertex& v = verts[i];
        std::memcpy(v.pos, &mesh.positions[i], sizeof v.pos);
        std::memcpy(v.normal, &mesh.normals[i], sizeof v.normal);
        Vec2 uv = mesh.uvs.empty() ? Vec2(0) : mesh.uvs[i];
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        Color c = mesh.colors.empty() ? Color() : mesh.colors[i];
        v.color[0] = Linear16(c.r), v.color[1] = Linear16(c.g), v.color[2] = Linear16(c.b);
        v.color[3] = Unorm16(std::round(std::clamp(c.a, 0.0f, 1.0f) * 255.0f) / 255.0f);
    }
    // A changed mesh keeps its GL names and gets new contents, so the vertex array stays valid.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(Vertex), verts.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it must be made while that array
    // is bound; a draw then needs to bind nothing but the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * 4, mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPos);
    glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, pos));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE scales the 16-bit values back to 0..1, so 65535 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_SHORT, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Locations 4 to 11 hold four model columns, three normal columns and the tint. A divisor of 1
    // advances them per instance instead of per vertex; their pointers are left to BindInstances,
    // since they differ from draw to draw.
    for (GLuint a = 0; a < 8; ++a) {
        glEnableVertexAttribArray(kModel0 + a);
        glVertexAttribDivisor(kModel0 + a, 1);
    }
    // Unbinding keeps a later index buffer binding from being recorded in this mesh's array.
    glBindVertexArray(0);
    g.version = mesh.version();
    return &g;
}

// Must run before the draws that read these instances, as it discards the buffer's former
// contents.
void Resources::UploadInstances(const std::vector<InstanceData>& inst) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    std::size_t bytes = inst.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        // Growth at least doubles, so a slowly rising count seldom reallocates: from 1000 bytes, a
        // need of 1200 gives 2000 and a need of 2500 gives 2500.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);  // orphan last frame's
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, inst.data());
}

// The instanced draw call used here takes no first instance, so the start goes into the attribute
// pointers as a byte offset. They are recorded in the bound vertex array and must be set again for
// each draw.
void Resources::BindInstances(std::uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = first * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + c * sizeof(Vec4)));
    // The normal columns lie a Vec4 apart but only three floats of each are read; the fourth is
    // padding.
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kNormal0 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + offsetof(InstanceData, normal0) + c * sizeof(Vec4)));
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + offsetof(InstanceData, color)));
}

GLuint Resources::TextureFor(const Picture* p, bool mipmaps) {
    // The cast to size_t comes before the multiplication, so large sizes do not overflow int. A 16
    // x 16 picture needs 1024 bytes; with fewer it draws as white.
    if (!p || p->width <= 0 || p->height <= 0 || p->rgba.size() < std::size_t(p->width) * p->height * 4) return white_;
    std::uint32_t id = p->gpuId;
    if (id == 0 || id >= textures_.size() || textures_[id].owner != p) {
        id = static_cast<std::uint32_t>(textures_.size());
        for (std::uint32_t i = 1; i < textures_.size(); ++i)
            if (!textures_[i].owner) {
                id = i;
                break;
            }
        if (id == textures_.size()) textures_.emplace_back();
        textures_[id] = GpuTexture{p, 0, 0, mipmaps};
        const_cast<Picture*>(p)->gpuId = id;
    }
    GpuTexture& t = textures_[id];
    if (t.tex && t.version == p->version) return t.tex;
    if (!t.tex) glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p->width, p->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, p->rgba.data());
    // Once a slot has mipmaps it keeps them through later uploads, even when the new caller does
    // not ask for them.
    t.mipmaps = t.mipmaps || mipmaps;
    if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Mipmapped pictures repeat, as tiled materials need; the others clamp, so filtering at an
    // edge does not bleed in the opposite side.
    GLint wrap = t.mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.mipmaps && maxAnisotropy_ > 1)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisotropy_, maxAnisotropy_));
    t.version = p->version;
    return t.tex;
}

// Updates the textures already uploaded; later uploads read anisotropy_ themselves. The level is
// capped by the driver: asking for 16 where it allows 8 sets 8.
void Resources::SetAnisotropy(float level) {
    if (level == anisotropy_) return;
    anisotropy_ = level;
    if (maxAnisotropy_ <= 1) return;
    for (auto& t : textures_)
        if (t.tex && t.mipmaps) {
            glBindTexture(GL_TEXTURE_2D, t.tex);
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisotropy_, maxAnisotropy_));
        }
}

void Resources::FreeReleased() {
    for (std::uint32_t id : gpu_release::TakeMeshes()) {
        if (id == 0 || id >= meshes_.size()) continue;
        GpuMesh& g = meshes_[id];
        if (g.vao) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
        }
        // Clearing the owner makes an id that still names this slot fail the check in MeshFor, so
        // the slot can be handed out again.
        g = GpuMesh{};
        freeMeshIds_.push_back(id);
    }
}

void Resources::FreePictures() {
    for (auto& t : textures_)
        if (t.tex) glDeleteTextures(1, &t.tex);
    // Pictures keep their old gpuId, but it now fails TextureFor's range or owner check, so they
    // claim a slot and upload afresh.
    textures_.assign(1, GpuTexture{});
}

// A new size means a new target, and its former picture is lost. If making it fails the entry
// stays empty, so the next call tries again.
Target* Resources::TargetFor(std::uint32_t id, int w, int h) {
    Target& t = targets_[id];
    if (t.fbo && t.width == w && t.height == h) return &t;
    DeleteTarget(t);
    if (!MakeTarget(t, w, h, 0, true)) return nullptr;
    return &t;
}

void Resources::FreeDeadTargets() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        // An id that no longer finds its RenderTexture belongs to a destroyed one; erase hands
        // back the next entry, so the loop must not advance as well.
        if (!RenderTexture::FromId(it->first)) {
            DeleteTarget(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

void DeleteTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) {
        if (t.colorIsTexture)
            glDeleteTextures(1, &t.color);
        else
            glDeleteRenderbuffers(1, &t.color);
    }
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Zeroing the names makes a second call harmless and lets MakeTarget fill the struct again.
    t = Target{};
}

// Overwrites the names in t, so a target in use must go through DeleteTarget first.
bool MakeTarget(Target& t, int w, int h, int samples, bool colorTexture) {
    t.width = w;
    t.height = h;
    t.colorIsTexture = colorTexture;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (colorTexture) {
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    } else {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // Depth must have as many samples as colour, or the framebuffer is incomplete. A colour
    // texture has a single sample here, so colorTexture needs samples to be 0.
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Error("renderer: cannot make a " + std::to_string(w) + " x " + std::to_string(h) + " target with " +
                   std::to_string(samples) + " samples");
        DeleteTarget(t);
    }
    return ok;
}

}  // namespace tt::gl
