/*
 * Keeps named materials in one registry and stores their properties. The first Create for a name
 * decides the look; later calls return that same object untouched. The registry holds a reference
 * and nothing here erases entries, so a registered material outlives its users. Property names
 * reach either a public field or one of two maps.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace tt {
namespace {

// Ordered by name, so Names() returns a sorted list.
std::map<std::string, MaterialRef>& Registry() {
    static std::map<std::string, MaterialRef> r;
    return r;
}

bool IsUnitRange(const std::string& p) { return p == "_Metallic" || p == "_Glossiness"; }

}  // namespace

MaterialRef Material::Create(const std::string& name) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it != r.end()) return it->second;
    auto m = std::make_shared<Material>(name);
    r.emplace(name, m);
    return m;
}

MaterialRef Material::Create(const std::string& name, const std::function<void(Material&)>& setUp) {
    // Looking first keeps setUp from running again on a material that is already in use.
    if (MaterialRef m = Find(name)) return m;
    // Registered before setUp runs, so a lookup of this name inside setUp finds the same, still
    // unfinished material.
    MaterialRef m = Create(name);
    if (setUp) setUp(*m);
    return m;
}

MaterialRef Material::Create(const std::string& name, const Color& color, float metallic, float glossiness) {
    return Create(name, [&](Material& m) {
        m.color = color;
        m.SetFloat("_Metallic", metallic);
        m.SetFloat("_Glossiness", glossiness);
    });
}

MaterialRef Material::Find(const std::string& name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

std::vector<std::string> Material::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

Material::Material(std::string n) : name(std::move(n)) {
    floats_["_Metallic"] = 0.0f;
    floats_["_Glossiness"] = 0.3f;
}

MaterialRef Material::Clone(std::string newName) const {
    // Copies the property maps, so edits to the clone stay its own; the render texture it points
    // to is still shared.
    auto m = std::make_shared<Material>(*this);
    m->name = std::move(newName);
    return m;
}

// Setting "_Metallic" to 1.5 stores 1.
void Material::SetFloat(const std::string& p, float v) { floats_[p] = IsUnitRange(p) ? std::clamp(v, 0.0f, 1.0f) : v; }

float Material::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(const std::string& p) const {
    // The three built-in names count as present even when nothing was assigned to them.
    return p == "_Color" || p == "_EmissionColor" || p == "_MainTex" || floats_.count(p) || colors_.count(p);
}

void Material::SetColor(const std::string& p, const Color& c) {
    if (p == "_Color")
        color = c;
    else if (p == "_EmissionColor")
        emission = c;
    else
        colors_[p] = c;
}

Color Material::GetColor(const std::string& p) const {
    if (p == "_Color") return color;
    if (p == "_EmissionColor") return emission;
    auto it = colors_.find(p);
    // An absent colour reads as transparent black, the same as a stored one; HasProperty tells
    // them apart.
    return it == colors_.end() ? Color(0, 0, 0, 0) : it->second;
}

}  // namespace tt
