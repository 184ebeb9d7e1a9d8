// Materials: shared assets that live for the whole run, found by name.
// Recolouring a shared material changes every renderer that uses it, in every
// scene. A renderer's own copy (MeshRenderer::material) is named after the
// original with " (Instance)" appended and is not registered.
//
// Properties: the colour ("_Color"), a main picture, "_Metallic" and
// "_Glossiness" (0 … 1: matte 0/0.2, metallic 1/0.6, reflective 1/0.95),
// "_EmissionColor" (lamps, lit windows), and transparency for glass.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace tt {

class RenderTexture;
class Material;
using MaterialRef = std::shared_ptr<Material>;

class Material {
public:
    // The shared material with that name, made (white, matte) when it is new.
    static MaterialRef Create(const std::string& name);
    // The shared material with that name; when it is new, made with this look
    // (a later call with other numbers finds the first one as it is).
    static MaterialRef Create(const std::string& name, const Color& color, float metallic, float glossiness);
    // The shared material with that name; when it is new, `setUp` gives it its look first.
    static MaterialRef Create(const std::string& name, const std::function<void(Material&)>& setUp);
    static MaterialRef Find(const std::string& name);
    static std::vector<std::string> Names();

    explicit Material(std::string name);
    // An unregistered copy with every property of this one.
    MaterialRef Clone(std::string newName) const;

    std::string name;
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};  // added light, may exceed 1 for bright lamps
    PictureRef mainTexture;
    // A camera's target drawn instead of mainTexture (mirrors, screens).
    std::shared_ptr<RenderTexture> renderTexture;
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset{0, 0};
    bool transparent = false;    // blended with color.a; drawn after opaque things
    bool doubleSided = false;    // leaves, flags, thin panels
    bool unlit = false;          // colour as is: markers, signs, screens

    // "_Metallic" and "_Glossiness" are kept within 0 … 1; other names are free.
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;  // 0 when absent
    bool HasProperty(const std::string& property) const;
    // "_Color" is `color`, "_EmissionColor" is `emission`; others are kept by name.
    void SetColor(const std::string& property, const Color& c);
    Color GetColor(const std::string& property) const;

    float metallic() const { return GetFloat("_Metallic"); }
    float glossiness() const { return GetFloat("_Glossiness"); }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

}  // namespace tt
