#include "cars/load_colors.h"

#include "cars/catalogue.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/store/save_store.h"

namespace tt {

LoadColors& LoadColors::AddToScene(Scene& scene) {
    auto& lc = scene.CreateObject("LoadColors").AddComponent<LoadColors>();
    if (HasCatalogue())
        for (const Cars& c : Catalogue()) lc.cars.push_back(&c.packParts);
    return lc;
}

void LoadColors::Start() {
    for (const PackParts* p : cars)
        if (p) Paint(*p, BigSpeakers);
}

void LoadColors::Paint(const PackParts& p, const std::vector<PictureRef>& bigSpeakers) {
    SaveStore& store = SaveStore::Current();
    const std::string& N = p.nameCar;
    auto finish = [&](Material& m, const char* col, Color def, const char* met, const char* glo, float gloDef) {
        m.color = store.GetColor(N + col, def);
        m.SetFloat("_Metallic", store.GetFloat(N + met, 0));
        m.SetFloat("_Glossiness", store.GetFloat(N + glo, gloDef));
    };
    // An unpainted body is the saved state's light grey, the same on every model.
    if (p.carMaterial) finish(*p.carMaterial, "Mat", Color(0.8f, 0.8f, 0.8f, 1), "Met", "Glo", 1);
    if (p.mirrorMaterial) finish(*p.mirrorMaterial, "MirMat", Color(0, 0, 0, 1), "MirMet", "MirGlo", 0);
    if (p.soundMaterial) p.soundMaterial->color = store.GetColor(N + "SoundMat", Color(0.5f, 0.5f, 0.5f, 1));
    if (p.bigSpeakerMaterial && !bigSpeakers.empty()) {
        int i = store.GetInt(N + "BigSpeaker", 0);
        if (i < 0 || i >= static_cast<int>(bigSpeakers.size())) {
            Log::Warn(N + "BigSpeaker holds " + std::to_string(i) + ", not one of the " +
                      std::to_string(bigSpeakers.size()) + " speaker pictures; showing the first");
            i = 0;
        }
        p.bigSpeakerMaterial->mainTexture = bigSpeakers[static_cast<size_t>(i)];
    }
    if (p.rimsMaterial) finish(*p.rimsMaterial, "WheelMat", Color(1, 1, 1, 1), "WheelMet", "WheelGlo", 1);
}

}  // namespace tt
