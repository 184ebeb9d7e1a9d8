/*
 * Creates and owns a scene's objects, keeps scene builders and templates in two maps by name, and
 * turns a template into a live object tree. Instantiate works through the current engine, so one
 * must exist before it is called.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"

namespace tt {

Scene::~Scene() {
    // Children first is not needed: objects only hold raw links to each other.
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    // With keepWorld false the new object keeps its default local pose and so starts exactly at
    // its parent.
    if (parent) o.SetParent(parent, false);
    return o;
}

namespace {
// A static inside a function is made on first use, so registering from another file's static
// initialiser works in any order.
std::map<std::string, SceneBuilder>& SceneMap() {
    static std::map<std::string, SceneBuilder> m;
    return m;
}
std::map<std::string, std::unique_ptr<Template>>& TemplateMap() {
    static std::map<std::string, std::unique_ptr<Template>> m;
    return m;
}
}  // namespace

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) { SceneMap()[name] = std::move(builder); }

const SceneBuilder* SceneRegistry::Find(const std::string& name) {
    auto it = SceneMap().find(name);
    return it == SceneMap().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : SceneMap()) out.push_back(k);
    return out;
}

TemplateRef Templates::Register(const std::string& name, std::function<void(GameObject&)> build) {
    auto& slot = TemplateMap()[name];
    // Registering a name again refills the same Template, so a TemplateRef handed out earlier
    // stays valid and uses the new builder.
    if (!slot) slot = std::make_unique<Template>();
    slot->name = name;
    slot->build = std::move(build);
    return slot.get();
}

TemplateRef Templates::Find(const std::string& name) {
    auto it = TemplateMap().find(name);
    return it == TemplateMap().end() ? nullptr : it->second.get();
}

GameObject& Instantiate(TemplateRef tpl, const Vec3& position, const Quat& rotation, GameObject* parent) {
    Engine& e = Engine::Current();
    e.BeginBuild();
    // A null template still gives an object, empty and named "missing template".
    GameObject& root = e.CreateObject(tpl ? tpl->name : std::string("missing template"), parent);
    // Position and rotation are world values. Under a parent the setters must convert them; for a
    // root, local and world are the same.
    if (parent) {
        root.transform().SetPosition(position);
        root.transform().SetRotation(rotation);
    } else {
        root.transform().localPosition = position;
        root.transform().localRotation = rotation;
    }
    // Runs after the pose is set, so the builder sees the root in place.
    if (tpl && tpl->build) tpl->build(root);
    e.EndBuild();
    return root;
}

}  // namespace tt
