/*
 * Writes the stored colour, metallic and gloss values into the materials that the cars of a model
 * share. AddToScene collects the models and speaker pictures, Start runs Paint over them, and
 * Paint reads the current save at each call, so running it again for one model brings the stored
 * look back.
 */
#include "cars/load_colors.h"

#include "cars/catalogue.h"
#include "cars/speaker_pictures.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/store/save_store.h"
#include "platform/store/stored_ranges.h"
#include "cars/car_keys.h"

namespace tt {

LoadColors& LoadColors::AddToScene(Scene& scene) {
    auto& lc = scene.CreateObject("LoadColors").AddComponent<LoadColors>();
    lc.BigSpeakers = BigSpeakerPictures();
    // The list points into the catalogue instead of copying it. Without a catalogue it stays empty
    // and Start paints nothing.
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
    // The last two arguments are the look of a surface never painted: glossy for body and rims,
    // black without gloss for mirrors.
    auto finish = [&](Material& m, const keys::Finish& k, Color def, float gloDef) {
        m.color = store.GetColor(k.colour, def);
        m.SetFloat("_Metallic", GetFloatIn(store, k.metallic, {0, 1}, 0));
        m.SetFloat("_Glossiness", GetFloatIn(store, k.glossiness, {0, 1}, gloDef));
    };
    // An unpainted body wears its model's showroom colour from the catalogue,
    // so the cars on sale (and a fresh first car) are not all one grey.
    if (p.carMaterial) finish(*p.carMaterial, keys::BodyPaint(N), p.stockPaint, 1);
    if (p.mirrorMaterial) finish(*p.mirrorMaterial, keys::MirrorPaint(N), Color(0, 0, 0, 1), 0);
    if (p.soundMaterial) p.soundMaterial->color = store.GetColor(keys::SoundMat(N), Color(0.5f, 0.5f, 0.5f, 1));
    if (p.bigSpeakerMaterial && !bigSpeakers.empty()) {
        int i = store.GetInt(keys::BigSpeaker(N), 0);
        // With 4 pictures, 0 to 3 pass; 4 or -1 shows picture 0, while the stored number stays as
        // it is.
        if (i < 0 || i >= static_cast<int>(bigSpeakers.size())) {
            Log::Warn(N + "BigSpeaker holds " + std::to_string(i) + ", not one of the " +
                      std::to_string(bigSpeakers.size()) + " speaker pictures; showing the first");
            i = 0;
        }
        p.bigSpeakerMaterial->mainTexture = bigSpeakers[static_cast<size_t>(i)];
    }
    if (p.rimsMaterial) finish(*p.rimsMaterial, keys::RimPaint(N), Color(1, 1, 1, 1), 1);
}

}  // namespace tt
