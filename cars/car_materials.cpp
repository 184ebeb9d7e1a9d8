/*
 * Fills the material lists that car and wheel renderers index by slot number. A common list gives
 * slots a fixed look, and wheels use it unchanged. For a car, CreateModelMaterials must run first:
 * it stores the model's own materials in the pack record, and ModelMaterialList then puts them
 * over the common entries. Both hold the same material objects, so a colour set through the record
 * shows wherever the list is used.
 */
#include "cars/car_materials.h"

#include "cars/slots.h"
#include "cars/catalogue.h"

namespace tt::cars {
namespace {

MaterialRef Lamp(const char* name, Color c, Color glow) {
    MaterialRef m = Material::Create(name, c, 0, 0.9f);
    m->emission = glow;
    return m;
}

std::vector<MaterialRef> Common() {
    // Sized up front because the slots are assigned by index below, not appended; a slot left
    // unassigned would hold an empty reference.
    std::vector<MaterialRef> list(kSlotCount);
    list[kGlass] = Material::Create("Car Glass", Color(0.08f, 0.11f, 0.14f, 0.82f), 0.2f, 0.95f);
    list[kGlass]->transparent = true;
    list[kTrim] = Material::Create("Car Trim", Color(0.06f, 0.06f, 0.07f, 1), 0, 0.35f);
    list[kChrome] = Material::Create("Car Chrome", Color(0.86f, 0.87f, 0.9f, 1), 1, 0.9f);
    list[kHeadLamp] = Lamp("Car Head Lamp", Color(0.95f, 0.96f, 1, 1), Color(0.6f, 0.62f, 0.6f, 1));
    list[kTailLamp] = Lamp("Car Tail Lamp", Color(0.75f, 0.04f, 0.04f, 1), Color(0.45f, 0.02f, 0.02f, 1));
    list[kAmber] = Lamp("Car Amber Lamp", Color(1, 0.55f, 0.08f, 1), Color(0.5f, 0.25f, 0.02f, 1));
    list[kTyre] = Material::Create("Car Tyre", Color(0.07f, 0.07f, 0.075f, 1), 0, 0.15f);
    list[kInterior] = Material::Create("Car Interior", Color(0.16f, 0.15f, 0.15f, 1), 0, 0.2f);
    list[kCarbon] = Material::Create("Car Carbon", Color(0.1f, 0.1f, 0.11f, 1), 0.6f, 0.8f);
    list[kRim] = Material::Create("Rim Silver", Color(0.78f, 0.79f, 0.8f, 1), 1, 0.75f);
    // Paint, mirror and rim are defaults: ModelMaterialList replaces them for a car, while a wheel
    // list keeps the silver rim.
    list[kPaint] = Material::Create("Paint Primer", Color(0.6f, 0.6f, 0.6f, 1), 0, 0.5f);
    list[kMirror] = Material::Create("Mirror Black", Color(0.05f, 0.05f, 0.05f, 1), 0, 0.4f);
    list[kSound] = Material::Create("Sound Carpet", Color(0.2f, 0.2f, 0.22f, 1), 0, 0.1f);
    list[kSpeaker] = Material::Create("Speaker Face", Color(0.12f, 0.12f, 0.13f, 1), 0.3f, 0.5f);
    return list;
}

}  // namespace

void CreateModelMaterials(PackParts& p) {
    // Not registered by name: every model has its own "CorCarro".
    p.carMaterial = std::make_shared<Material>("CorCarro");
    // The factory colour is copied once here, so stockPaint has to be read from the catalogue
    // before this call.
    p.carMaterial->color = p.stockPaint;
    p.carMaterial->SetFloat("_Glossiness", 1);
    p.mirrorMaterial = std::make_shared<Material>("CorRetrovisor");
    p.mirrorMaterial->color = Color(0, 0, 0, 1);
    p.rimsMaterial = std::make_shared<Material>("Rims " + p.nameCar);
    p.rimsMaterial->SetFloat("_Metallic", 0.8f);
    p.rimsMaterial->SetFloat("_Glossiness", 0.8f);
    // Without a sound box both pointers stay null, which ModelMaterialList takes as the sign to
    // keep the common carpet and speaker face.
    if (p.SoundBox) {
        p.soundMaterial = std::make_shared<Material>("SoundBox " + p.nameCar);
        p.soundMaterial->color = Color(0.5f, 0.5f, 0.5f, 1);
        p.bigSpeakerMaterial = std::make_shared<Material>("BigSpeaker " + p.nameCar);
        p.bigSpeakerMaterial->color = Color(1, 1, 1, 1);
    }
}

std::vector<MaterialRef> ModelMaterialList(const PackParts& p) {
    std::vector<MaterialRef> list = Common();
    list[kPaint] = p.carMaterial;
    list[kMirror] = p.mirrorMaterial;
    list[kRim] = p.rimsMaterial;
    if (p.soundMaterial) list[kSound] = p.soundMaterial;
    if (p.bigSpeakerMaterial) list[kSpeaker] = p.bigSpeakerMaterial;
    // Without a modelled interior the cab has privacy glass, not an empty shell to look into.
    if (!p.Interior) list[kGlass] = Material::Create("Car Glass Tinted", Color(0.05f, 0.06f, 0.08f, 1), 0.3f, 0.95f);
    return list;
}

std::vector<MaterialRef> WheelMaterialList() { return Common(); }

}  // namespace tt::cars
