/*
 * Turns the loaded catalogue into registered templates: the rims first, then for each car its
 * materials, its meshes, its parts and three templates of the whole car. What is registered is a
 * builder function that fills an empty root object, and each builder holds its own reference to
 * the mesh or model it needs. The static state keeps the models, the meshes and the three lists
 * that the lookups by car ID read. Registration has to succeed before those lookups can find a
 * car.
 */
#include "cars/car_templates.h"

#include <cstdlib>
#include <memory>

#include "cars/car_lods.h"
#include "cars/car_materials.h"
#include "cars/car_model.h"
#include "cars/part_models.h"
#include "cars/rim_models.h"
#include "cars/slots.h"
#include "cars/catalogue.h"
#include "cars/part_blocker.h"
#include "cars/parts_aux.h"
#include "cars/wheel_mat.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/paths.h"
#include "platform/render/mesh_renderer.h"

namespace tt {
namespace {

// Kept for the whole run and never destroyed: the meshes must not be torn
// down during static destruction, after the renderer's release queue is gone.
struct Registered {
    std::vector<std::shared_ptr<cars::CarModel>> models;
    std::vector<MeshRef> meshes;
    // Indexed by car ID: the loader insists that an ID equals its position, and cars are pushed in
    // that order.
    std::vector<TemplateRef> display, drivable, opponent;
};
Registered& State() {
    static Registered* r = new Registered;
    return *r;
}

TemplateRef WheelTemplate(const std::string& rim, std::string& error) {
    std::string name = "wheel " + rim;
    // The name is the cache key, so a rim used by several wheel sets gets one mesh and one
    // template.
    if (TemplateRef t = Templates::Find(name)) return t;
    MeshRef mesh = cars::BuildWheelMesh(rim);
    if (!mesh) {
        error = "catalogue wheels.json: rim \"" + rim + "\" has no wheel design";
        return nullptr;
    }
    State().meshes.push_back(mesh);
    return Templates::Register(name, [mesh](GameObject& root) {
        root.tag = "wheel";
        auto& r = root.AddComponent<MeshRenderer>(mesh, cars::WheelMaterialList());
        // Tells the wheel which renderer and slot hold the rim, so its material can be exchanged
        // later.
        root.AddComponent<WheelMat>().materials = {ColorInfo{&r, cars::kRim}};
    });
}

// A part template: its slot tag, its mesh on the model's materials, its code
// and conflicts, and the door blocker for kits that need one.
TemplateRef PartTemplate(const std::string& name, const std::string& tag, const std::string& model, int code,
                         std::vector<int> conflicts, const cars::CarModel& car, std::string& error,
                         const std::string& where, Bounds& onCar) {
    cars::PartDesign design = cars::FindPartDesign(model);
    if (!design) {
        error = "catalogue " + where + ": no part design named \"" + model + "\"";
        return nullptr;
    }
    MeshBuilder b;
    cars::PartLook look;
    // The design both adds geometry to the builder, fitted to this car's shape, and sets the flags
    // in `look`, so it has to run before the builder function below copies them.
    design(b, car.shape, look);
    MeshRef mesh = b.Build(name);
    State().meshes.push_back(mesh);
    onCar = mesh->bounds();
    // The list is copied but its materials are shared with the car, so repainting the model's
    // paint also recolours its fitted parts.
    std::vector<MaterialRef> materials = car.materials;
    // Captures by value because the builder can run after this call has returned and its
    // parameters are gone.
    return Templates::Register(name, [=](GameObject& root) {
        root.tag = tag;
        auto& r = root.AddComponent<MeshRenderer>(mesh, materials);
        auto& aux = root.AddComponent<PartsAux>();
        aux.CodIndex = code;
        aux.conflictCodes = conflicts;
        if (look.painted) {
            // Names the renderer and slot that take the car's paint; parts whose design is not
            // painted leave both unset.
            aux.MeshRandom = &r;
            aux.IndexMaterial = cars::kPaint;
        }
        if (look.blockDoor) root.AddComponent<PartBlocker>().BlockDoor = true;
        // The extras menu puts its marker on the first child: the part's middle.
        GameObject& mark = root.scene().CreateObject("Marker", &root);
        mark.transform().localPosition = mesh->bounds().center;
    });
}

bool RegisterParts(cars::CarModel& car, PackParts& pack, std::string& error) {
    // Each name must be one that PartsList knows, since the result is dereferenced at once. The
    // name also becomes the part's tag.
    for (const char* slot : {"spoiler", "hood", "roof", "exhaust", "extra", "frontskirt", "sideskirt", "backskirt"}) {
        std::vector<Parts>& list = *pack.PartsList(slot);
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = pack.source + ": " + slot + " " + std::to_string(i + 1);
            // The second spoiler of car1 is registered as "car1/spoiler/2", which keeps names
            // unique across cars, slots and positions.
            list[i].Object = PartTemplate(pack.nameCar + "/" + slot + "/" + std::to_string(i + 1), slot, list[i].model,
                                          list[i].code, list[i].conflicts, car, error, where, list[i].onCar);
            if (!list[i].Object) return false;
        }
    }
    // Sound items have a record type of their own and no conflicts, hence the separate loop and
    // the empty list.
    for (size_t i = 0; i < pack.Sounds.size(); ++i) {
        std::string where = pack.source + ": Sounds " + std::to_string(i + 1);
        pack.Sounds[i].Object = PartTemplate(pack.nameCar + "/sound/" + std::to_string(i + 1), "sound",
                                             pack.Sounds[i].model, pack.Sounds[i].code, {}, car, error, where,
                                             pack.Sounds[i].onCar);
        if (!pack.Sounds[i].Object) return false;
    }
    return true;
}

}  // namespace

bool TryRegisterCarTemplates(std::string& error) {
    CatalogueData loaded;
    if (!LoadCatalogue(Paths::ContentDir() / "catalogue", loaded, error)) return false;
    // Installed before any template is made, because the loops below write into these records and
    // each model keeps a pointer to its car's record.
    CatalogueData& cat = InstallCatalogue(std::move(loaded));
    // Every set holds its own copy of a rim's record, so Object is filled in for each copy.
    for (PackWheels& set : cat.wheelSets)
        for (Parts& w : set.wheels)
            if (!(w.Object = WheelTemplate(w.model, error))) return false;

    Registered& reg = State();
    // A repeated call must start from empty lists, or the new cars would land behind the old ones
    // and no longer match their IDs.
    reg.display.clear();
    reg.drivable.clear();
    reg.opponent.clear();
    for (Cars& c : cat.cars) {
        PackParts& pack = c.packParts;
        auto model = std::make_shared<cars::CarModel>();
        model->car = &c;
        std::string why;
        // The shape comes first: the car's meshes and its parts are both built from it.
        if (!cars::ParseBody(pack.body, model->shape, why)) {
            error = "catalogue " + pack.source + ": " + why;
            return false;
        }
        // The order matters: this stores the materials in the pack, the next line lists them from
        // there, and RegisterParts copies that list into each part.
        cars::CreateModelMaterials(pack);
        model->materials = cars::ModelMaterialList(pack);
        cars::BuildCarMeshes(*model);
        if (!RegisterParts(*model, pack, error)) return false;
        auto make = [&](const char* use, cars::CarUse kind) {
            return Templates::Register(pack.nameCar + " " + use,
                                       [model, kind](GameObject& root) {
                                           cars::EnsureCarLods(*model);
                                           cars::BuildCar(root, *model, kind);
                                       });
        };
        reg.display.push_back(make("display", cars::CarUse::Display));
        reg.drivable.push_back(make("drivable", cars::CarUse::Drivable));
        reg.opponent.push_back(make("opponent", cars::CarUse::Opponent));
        pack.car = reg.display.back();
        reg.models.push_back(model);
    }
    return true;
}

void RegisterCarTemplates() {
    std::string error;
    if (TryRegisterCarTemplates(error)) return;
    Log::Error(error);
    // A nonzero status tells whatever started the program that the content was at fault.
    std::exit(2);
}

namespace {
TemplateRef Pick(const std::vector<TemplateRef>& list, int id) {
    // Before registration the lists are empty, so every ID ends here with a null template.
    if (id < 0 || id >= static_cast<int>(list.size())) {
        Log::Error("no car with ID " + std::to_string(id) + " in the catalogue");
        return nullptr;
    }
    return list[static_cast<size_t>(id)];
}
}  // namespace

TemplateRef DisplayCarTemplate(int id) { return Pick(State().display, id); }
TemplateRef DrivableCarTemplate(int id) { return Pick(State().drivable, id); }
TemplateRef OpponentCarTemplate(int id) { return Pick(State().opponent, id); }

}  // namespace tt
