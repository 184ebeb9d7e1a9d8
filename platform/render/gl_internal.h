// Internal to the renderer: GL programs, uploaded meshes and pictures, render
// targets. Only files of platform/render include this (and so GL).
#pragma once

#include "platform/render/gl_api.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/render/frame_plan.h"
#include "platform/render/mesh.h"
#include "platform/render/picture.h"

namespace tt::gl {

class Program {
public:
    bool Build(const std::string& name, const char* vs, const char* fs, std::string* error);
    void Use() const { glUseProgram(id_); }
    GLint Loc(const char* uniform);
    GLuint id() const { return id_; }
    ~Program();

private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> locs_;  // looked up by C string without a copy
};

// What a lit draw needs of its shader (bits of a variant's number).
struct LitFeatures {
    enum : unsigned {
        kHardShadows = 1,  // one shadow-map tap
        kSoftShadows = 2,  // four filtered taps
        kLights = 4,       // point and spot lights
        kSimple = 8,       // the cheap lighting model of far detail levels
        kTextured = 16,
        kUnlit = 32,
        kAll = 63,
    };
    // The variant that draws those features: drops what another one implies
    // or overrides, so equal pictures share one program.
    static unsigned Normalise(unsigned features);
};

struct Shaders {
    static std::string LitVertex(unsigned features);
    static std::string LitFragment(unsigned features);
    static const char* SkyFunctions();
    static const char* InstancePrelude();
    static const char* DepthVertex();
    static const char* DepthFragment();
    static const char* SkyVertex();
    static const char* SkyFragment();
    static const char* FlareVertex();
    static const char* FlareFragment();
    static const char* EdgeFilterVertex();
    static const char* EdgeFilterFragment();
    static const char* UiVertex();
    static const char* UiFragment();
};

// Vertex attribute locations shared by the mesh programs.
enum Attr : GLuint { kPos = 0, kNormal = 1, kUv = 2, kColor = 3, kModel0 = 4, kNormal0 = 8, kTint = 11 };

struct GpuMesh {
    const Mesh* owner = nullptr;
    std::uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
};

struct GpuTexture {
    const Picture* owner = nullptr;
    std::uint32_t version = 0;
    GLuint tex = 0;
    bool mipmaps = false;
};

struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    // Texture and renderbuffer numbers are counted apart, so the colour
    // buffer's kind must be remembered: asking GL would name a live texture
    // that happens to share the renderbuffer's number.
    bool colorIsTexture = false;
    int width = 0, height = 0;
};

class Resources {
public:
    Resources();
    ~Resources();
    // Uploads when new or changed; null for an empty mesh.
    GpuMesh* MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Picture* picture, bool mipmaps);
    GLuint white() const { return white_; }
    // Frees what dead meshes left behind; per scene, the pictures' textures
    // (live pictures upload again on their next use).
    void FreeReleased();
    void FreePictures();
    void SetAnisotropy(float level);

    void UploadInstances(const std::vector<InstanceData>& instances);
    // Points the instance attributes of the bound VAO at instance `first`.
    void BindInstances(std::uint32_t first);

    Target* TargetFor(std::uint32_t renderTextureId, int w, int h);
    void FreeDeadTargets();

private:
    std::vector<GpuMesh> meshes_{1};  // index 0 unused: gpuId 0 means none
    std::vector<std::uint32_t> freeMeshIds_;
    std::vector<GpuTexture> textures_{1};
    std::map<std::uint32_t, Target> targets_;
    GLuint white_ = 0;
    GLuint instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    float anisotropy_ = 1;
    float maxAnisotropy_ = 1;
};

void DeleteTarget(Target& t);
// A colour + depth target; samples > 0 makes it multisampled (renderbuffers only).
bool MakeTarget(Target& t, int w, int h, int samples, bool colorTexture);

}  // namespace tt::gl
