/*
 * Fits out a new car from the save. Awake takes the model name and hands the performance values to
 * the vehicle controller; Start then launches a routine that fills in missing stock entries,
 * builds the wheels and branches on Enemy. An opponent waits for the end of the frame and draws
 * random parts, other cars get their stored ones. Stored part numbers are 1-based and the lists
 * 0-based, so StoredIndex can use 0 for "nothing usable".
 */
#include "cars/load_parts.h"

#include "cars/catalogue.h"
#include "cars/parts_aux.h"
#include "cars/performance_lists.h"
#include "cars/wheel_mat.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/store/money_ledger.h"
#include "platform/store/save_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/store/stored_ranges.h"
#include "cars/car_keys.h"

namespace tt {

// A model without a wheel list counts 0 and gets its stock number. With defaultWheel 2 and five
// wheels, a stored 9 gives 3 and a stored 4 gives 4.
int FittedWheel(const std::string& N, const PackParts& pack) {
    std::size_t count = pack.wheels ? pack.wheels->wheels.size() : 0;
    int stored = LoadParts::StoredIndex(keys::Wheel(N), count);
    return stored > 0 ? stored : pack.defaultWheel + 1;
}

void LoadParts::Awake() {
    nameCar = gameObject().name;
    // The name has to be set first, because StoredPerformance looks the tuning up by it.
    if (Engine && packParts) ApplyPerformance();
}

void LoadParts::ApplyPerformance() {
    const CarPerformance car = StoredPerformance(nameCar, *packParts);
    Engine->maxTorqueNm = car.torqueNm * torqueFactor_;
    Engine->maxSpeedKmh = car.maxSpeedKmh;
    Engine->clutchInertiaS = car.clutchInertiaS;
    Engine->gearShiftDelayS = car.shiftDelayS;
    Engine->brakeTorqueNm = car.brakeTorqueNm;
    Engine->useTurbo = car.turbo;
    Engine->useNitrous = car.nitrous;
}

void LoadParts::SetTorqueFactor(float factor) {
    torqueFactor_ = factor;
    if (Engine && packParts) ApplyPerformance();
}

void LoadParts::Start() {
    if (!packParts) {
        Log::Error(gameObject().name + ": tuning loader without a catalogue entry; nothing fitted");
        return;
    }
    StartRoutine(StartSequence());
}

int LoadParts::StoredIndex(const std::string& key, size_t count) {
    SaveStore& store = SaveStore::Current();
    if (!store.HasKey(key)) return 0;
    int v = store.GetInt(key);
    if (v >= 1 && v <= static_cast<int>(count)) return v;
    Log::Warn(key + " holds " + std::to_string(v) + ", outside its list of " + std::to_string(count) +
              " (a save from an older catalogue); showing the stock part");
    return 0;
}

Routine LoadParts::StartSequence() {
    SaveStore& store = SaveStore::Current();
    const std::string& N = nameCar;
    const PackParts& p = *packParts;
    std::string stockWheel = keys::WheelOwned(N, p.defaultWheel + 1);
    // The key's presence marks the grant as done, so it is not repeated on later loads.
    if (!store.HasKey(stockWheel)) {
        store.SetInt(stockWheel, 1);
        GrantOwnership(stockWheel, "stock wheel");
    }
    // Only a missing choice or one below 1 is rewritten here. A number past the end of the list
    // stays stored, and FittedWheel replaces it when reading.
    if (!store.HasKey(keys::Wheel(N)) || store.GetInt(keys::Wheel(N)) < 1) store.SetInt(keys::Wheel(N), p.defaultWheel + 1);
    // Must come before WheelsLoad, which picks a random or the stored wheel by this flag.
    if (Engine) Enemy = Engine->isOpponent;
    WheelsLoad();
    if (Enemy) {
        // RandomColor sets the colour this frame; the parts take it after.
        co_await EndOfFrame();
        FitRandom();
        co_return;
    }
    FitStored();
}

void LoadParts::WheelsLoad() {
    if (!packParts || !packParts->wheels || packParts->wheels->wheels.empty()) return;
    const auto& wheels = packParts->wheels->wheels;
    size_t index;
    if (Enemy) {
        // Drawn once, outside the holder loop, so the wheels of one car match.
        index = static_cast<size_t>(Random::Range(0, static_cast<int>(wheels.size())));
    } else {
        index = static_cast<size_t>(FittedWheel(nameCar, *packParts) - 1);
    }
    const Parts& wheel = wheels[index];
    MaterialRef rims;
    if (!Enemy) rims = packParts->rimsMaterial;
    for (GameObject* holder : WheelsMesh) {
        if (!holder) continue;
        // The first child is taken to be the old wheel, so nothing else may stand before it under
        // a holder.
        if (!holder->children().empty()) Destroy(holder->children()[0]);
        GameObject& w = Instantiate(wheel.Object, holder->transform().position(), holder->transform().rotation(), holder);
        if (rims)
            if (auto* mat = w.GetComponent<WheelMat>()) mat->LoadColor(rims);
    }
}

// Parts are modelled in car space, so even one hung under SpoilerParent is placed at the car's own
// position and rotation.
GameObject* LoadParts::Fit(const Parts& part, GameObject* parent) {
    if (!part.Object) return nullptr;
    return &Instantiate(part.Object, transform().position(), transform().rotation(), parent ? parent : &gameObject());
}

void LoadParts::FitRandom() {
    const PackParts& p = *packParts;
    auto fit = [&](const std::vector<Parts>& list, bool optional) {
        if (list.empty()) return;
        // Optional slots stay empty about half the time. Exhaust, front skirt and back skirt pass
        // false and skip this draw.
        if (optional && Random::Range(0, 10) < 5) return;
        GameObject* o = Fit(list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))], nullptr);
        if (!o) return;
        for (PartsAux* aux : o->GetComponentsInChildren<PartsAux>(true))
            if (aux->MeshRandom) aux->ApplyColor(RandomColor);
    };
    fit(p.spoiler, true);
    fit(p.hood, true);
    fit(p.roof, true);
    fit(p.sideskirt, true);
    fit(p.exhaust, false);
    fit(p.frontskirt, false);
    fit(p.backskirt, false);
}

void LoadParts::FitStored() {
    SaveStore& store = SaveStore::Current();
    const std::string& N = nameCar;
    const PackParts& p = *packParts;
    if (int i = StoredIndex(keys::Part(N, "spoiler"), p.spoiler.size())) Fit(p.spoiler[i - 1], SpoilerParent);
    for (const char* slot : {"hood", "roof", "sideskirt"}) {
        const auto& list = *p.PartsList(slot);
        if (int i = StoredIndex(keys::Part(N, slot), list.size())) Fit(list[static_cast<size_t>(i - 1)], nullptr);
    }
    if (int i = StoredIndex(keys::Sound(N), p.Sounds.size()); i > 0 && p.Sounds[i - 1].Object) {
        // An offset along the car: never past either end of the longest body.
        Vec3 at = transform().position() + transform().forward() * GetFloatIn(store, keys::SoundPos(N), {-3.5f, 3.5f}, 0);
        Instantiate(p.Sounds[i - 1].Object, at, transform().rotation(), &gameObject());
    }
    for (const char* slot : {"exhaust", "frontskirt", "backskirt"}) {
        const auto& list = *p.PartsList(slot);
        if (list.empty()) continue;
        if (!store.HasKey(keys::Part(N, slot))) {
            store.SetInt(keys::Part(N, slot), 1);
            store.SetInt(keys::PartOwned(N, slot, 1), 1);
            GrantOwnership(keys::PartOwned(N, slot, 1), "stock part");
        }
        // With three parts listed, a stored 2 fits entry 1; a stored 5 is logged and falls back to
        // entry 0, so the slot is not left bare.
        int i = StoredIndex(keys::Part(N, slot), list.size());
        Fit(list[static_cast<size_t>(i > 0 ? i - 1 : 0)], nullptr);
    }
    for (const Parts& extra : p.extra) {
        if (!extra.Object) continue;
        int code = extra.code;
        // The key's presence alone fits the extra. Its value is not read, so taking one off means
        // deleting the key.
        if (store.HasKey(keys::ExtraFitted(N, code))) Fit(extra, nullptr);
    }
    if (!headLightsLens.empty() && headLightsLens[0] && headLightsLens[0]->gameObject().parent())
        headLightsLens[0]->gameObject().parent()->SetActive(false);
    Color lights = store.GetColor(keys::HeadLights(N), Color(1, 1, 1, 1));
    for (LensFlare* f : headLightsLens)
        if (f) f->color = lights;
    for (Light* l : headLights)
        if (l) l->color = lights;
}

}  // namespace tt
