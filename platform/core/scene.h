// Scenes (registered by name with a builder) and templates (named builders of
// an object tree, instanced at a position and rotation under a parent).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace tt {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Creates a root object in this scene (under parent when given).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class Engine;
    friend class GameObject;
    friend void DontDestroyOnLoad(GameObject*);
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, roots and children
};

using SceneBuilder = std::function<void(Scene&)>;

// Scene names known to the build.
class SceneRegistry {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static const SceneBuilder* Find(const std::string& name);
    static std::vector<std::string> Names();
};

// An authored template: builds the tree under the given root object.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};
using TemplateRef = const Template*;

class Templates {
public:
    static TemplateRef Register(const std::string& name, std::function<void(GameObject&)> build);
    static TemplateRef Find(const std::string& name);
};

// Instances a template in the active scene: the whole tree is built, then its
// components awake (so authored field values are in place by Awake).
GameObject& Instantiate(TemplateRef tpl, const Vec3& position = {}, const Quat& rotation = Quat(1, 0, 0, 0),
                        GameObject* parent = nullptr);

struct AsyncOperation {
    float progress = 0;  // 0 … 1
    bool isDone = false;
};

}  // namespace tt
