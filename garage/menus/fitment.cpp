/*
 * Keeps the car on the lift in step with pairs of front and rear sliders. Start turns the car's
 * present fitment into slider units and sets ready_, before which no frame touches the wheels.
 * From then on the sliders hold the state: each frame their values are written to the wheel meshes
 * and colliders. Enter remembers a page's two values, Save converts them and stores them per axle,
 * and BackPage puts them back on the sliders, from where the car follows.
 */
#include "garage/menus/fitment.h"

#include <algorithm>
#include <cmath>

#include "cars/catalogue.h"
#include "cars/wheel_aux.h"
#include "garage/menus/menu_kit.h"
#include "platform/core/engine.h"
#include "platform/physics/wheel_collider.h"
#include "platform/store/save_store.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle_wheel.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_wheel.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {

using namespace parts_menu;

namespace {
void Set(Text* t, const std::string& key) {
    if (t) t->text = Translator::Text(key);
}
// The value is clamped to the new limits, so 2.8 in a range of 1 to 2.5 shows as 2.5; lo must not
// exceed hi. It is set without notifying, so filling the sliders does not count as a player's
// change.
void Range(Slider* s, float lo, float hi, float value) {
    if (!s) return;
    s->minValue = lo;
    s->maxValue = hi;
    s->SetValueWithoutNotify(std::clamp(value, lo, hi));
}
float V(const Slider* s) { return s ? s->value() : 0; }
}  // namespace

void ConfigWheels::Start() {
    GameObject* car = engine().FindWithTag("Player");
    Player = car ? car->GetComponent<WheelAux>() : nullptr;
    NameCar = Garage::carName;
    // Wheels 0 and 1 are the front axle, 2 and 3 the rear. With fewer than four, ready_ stays
    // false and the frame updates do nothing.
    if (!Player || Player->WheelsMesh.size() < 4 || Player->WheelsCol.size() < 4) return;
    // Each body leaves its own room in the arches: bigger rims, wider tyres,
    // more camber and a lower car only as far as no tyre touches the body.
    const PackParts* pack = Garage::instance ? Garage::instance->currentPackParts : nullptr;
    cars::BodyShape shape;
    std::string error;
    // Without a pack, or when its body cannot be parsed, the authored ranges stay in force.
    if (pack && cars::ParseBody(pack->body, shape, error))
        ranges = cars::FitmentRangesFor(shape, VehicleController().maxSteerAngleDeg);
    WheelsMesh = Player->WheelsMesh;
    WheelCol = Player->WheelsCol;
    SizeMin = Player->Size - ranges.SizeRange;
    SizeMax = Player->Size + ranges.SizeRange;
    // The starting values are read from the car as it stands, after its
    // own start applied the stored fitment.
    auto sizeOf = [&](int k) { return std::round((WheelsMesh[k]->transform().localScale.y - 1) * 20 + 14); };
    // The sign is dropped because even-numbered wheels are mirrored by a negative x scale: -0.25
    // reads as 2.5 on the slider.
    auto widthOf = [&](int k) { return std::abs(WheelsMesh[k]->transform().localScale.x) * 10; };
    // A suspension distance of 0.16 m gives (0.16 + 0.09) × 10 = 2.5; UpdateHeight and Save undo
    // it with 2.5 / 10 - 0.09.
    auto heightOf = [&](int k) { return (WheelCol[k]->suspensionDistanceM + 0.09f) * 10; };
    SaveStore& st = SaveStore::Current();
    // One wheel speaks for its axle: 0 for the front, 2 for the rear. A mesh scale of 1.2 becomes
    // size 0.2 × 20 + 14 = 18.
    Range(SizeF, float(SizeMin), float(SizeMax), sizeOf(0));
    Range(SizeR, float(SizeMin), float(SizeMax), sizeOf(2));
    Range(WidthF, ranges.WidthMin * 10, ranges.WidthMax * 10, widthOf(0));
    Range(WidthR, ranges.WidthMin * 10, ranges.WidthMax * 10, widthOf(2));
    // Camber is taken from the store, per axle (0 front, 1 rear), and is 0 when nothing was saved.
    auto storedCamber = [&](int axle) { return GetFloatIn(st, keys::Camber(NameCar, axle), fitment_limits::kCamberDeg, 0); };
    Range(CamberF, float(-ranges.CamberRange), float(ranges.CamberRange), storedCamber(0));
    Range(CamberR, float(-ranges.CamberRange), float(ranges.CamberRange), storedCamber(1));
    float hLo = (ranges.HeightMin + 0.09f) * 10, hHi = (ranges.HeightMax + 0.09f) * 10;
    Range(HeightF, hLo, hHi, heightOf(0));
    Range(HeightR, hLo, hHi, heightOf(2));
    Set(size, "size"), Set(sizeBtn, "size"), Set(camber, "camber"), Set(camberBtn, "camber");
    Set(width, "width"), Set(widthBtn, "width"), Set(height, "height"), Set(heightBtn, "height");
    Set(InfoSuspension, "suspension"), Set(InfoWheels, "wheel"), Set(warningText, "WarningSuspension");
    // Set last: an earlier Update would put the sliders' unfilled values on the car.
    ready_ = true;
}

void ConfigWheels::Update() {
    if (!ready_) return;
    UpdateSizeAndWidth();
    UpdateHeight(engine().time().deltaTime);
}

void ConfigWheels::UpdateSizeAndWidth() {
    const float dF = RimDiameterScale(V(SizeF)), dR = RimDiameterScale(V(SizeR));
    const float wF = V(WidthF) / 10, wR = V(WidthR) / 10;
    for (int k = 0; k < 4; ++k) {
        float d = k < 2 ? dF : dR, w = k < 2 ? wF : wR;
        // Even wheels get a negative x scale, which mirrors them for the other side: a width
        // slider at 2.5 gives -0.25 on wheel 0 and 0.25 on wheel 1.
        WheelsMesh[k]->transform().localScale = {k % 2 == 0 ? -w : w, d, d};
        // The collider follows the diameter only; its x stays 1, so width changes the mesh and not
        // the collider.
        WheelCol[k]->gameObject().transform().localScale = {1, d, d};
    }
    if (SizeFText) SizeFText->text = ToText(static_cast<int>(std::lround(V(SizeF))));
    if (SizeRText) SizeRText->text = ToText(static_cast<int>(std::lround(V(SizeR))));
}

// The angle goes on the children, as the mesh object itself carries the scale. Both wheels of an
// axle take the same angle, since the mirrored x scale turns the lean round on the even side. A
// wheel without children is skipped.
void ConfigWheels::UpdateCamber() {
    if (!ready_) return;
    for (int k = 0; k < 4; ++k) {
        GameObject* h = WheelsMesh[k];
        if (h->children().empty()) continue;
        float angle = k < 2 ? V(CamberF) : V(CamberR);
        for (GameObject* wheel : h->children()) wheel->transform().localRotation = Euler(0, 0, angle);
    }
}

void ConfigWheels::UpdateHeight(float dt) {
    for (int k = 0; k < 4; ++k) {
        float target = (k < 2 ? V(HeightF) : V(HeightR)) / 10 - 0.09f;
        float& h = WheelCol[k]->suspensionDistanceM;
        // Eases towards the slider instead of jumping: a frame of 0.1 s closes 20% of the gap. The
        // clamp keeps a frame of half a second or longer from overshooting the target.
        h += (target - h) * std::clamp(2 * dt, 0.0f, 1.0f);
    }
    // Near the bottom: within one slider unit, or the lowest quarter of a
    // range the car's arches keep shorter than that.
    auto near = [](const Slider* s) {
        // A slider from 1 to 3 warns up to 1.5, a quarter of its range; one from 1 to 7 warns up
        // to 2, where the one-unit limit is the smaller.
        return s && V(s) <= s->minValue + std::min(1.0f, 0.25f * (s->maxValue - s->minValue));
    };
    bool low = near(HeightF) || near(HeightR);
    if (WarningSuspension && WarningSuspension->activeSelf() != low) WarningSuspension->SetActive(low);
}

std::pair<Slider*, Slider*> ConfigWheels::SlidersOf(Setting s) const {
    switch (s) {
        case Setting::Size: return {SizeF, SizeR};
        case Setting::Width: return {WidthF, WidthR};
        case Setting::Camber: return {CamberF, CamberR};
        case Setting::Height: return {HeightF, HeightR};
    }
    return {nullptr, nullptr};
}

GameObject* ConfigWheels::PageOf(Setting s) const {
    switch (s) {
        case Setting::Size: return SizeParent;
        case Setting::Width: return WidthParent;
        case Setting::Camber: return CamberParent;
        case Setting::Height: return HeightParent;
    }
    return nullptr;
}

void ConfigWheels::Enter(Setting s) {
    auto [front, rear] = SlidersOf(s);
    // Only one pair is remembered, so these values belong to the page opened last.
    lastValue1 = V(front);
    lastValue2 = V(rear);
    open = s;
    pageOpen_ = true;
    Show(MainCanvas, false);
    Show(MainConfig, true);
    for (Setting p : {Setting::Size, Setting::Width, Setting::Camber, Setting::Height}) Show(PageOf(p), p == s);
}

void ConfigWheels::Save(Setting s) {
    SaveStore& st = SaveStore::Current();
    auto [front, rear] = SlidersOf(s);
    // Copied in by name: the browser's compiler cannot capture structured bindings.
    st.Atomically([&, front = front, rear = rear] {
        for (int a = 0; a < 2; ++a) {
            float v = V(a == 0 ? front : rear);
            // Each setting is stored in the car's units, not the slider's: size as a scale, width
            // as a tenth, height in metres, camber unchanged. The height stored is the slider's
            // target, even if the car is still easing towards it.
            switch (s) {
                case Setting::Size: st.SetFloat(keys::Size(NameCar, a), RimDiameterScale(v)); break;
                case Setting::Width: st.SetFloat(keys::Width(NameCar, a), v / 10); break;
                case Setting::Camber: st.SetFloat(keys::Camber(NameCar, a), v); break;
                case Setting::Height: st.SetFloat(keys::Height(NameCar, a), v / 10 - 0.09f); break;
            }
        }
    });
    pageOpen_ = false;
    Show(MainCanvas, true);
    Show(MainConfig, false);
    Show(PageOf(s), false);
}

// Only the sliders are put back; the next frames carry the wheels after them, with the ride height
// easing back.
void ConfigWheels::BackPage(Setting s) {
    auto [front, rear] = SlidersOf(s);
    if (front) front->SetValue(lastValue1);
    if (rear) rear->SetValue(lastValue2);
    pageOpen_ = false;
    Show(MainCanvas, true);
    Show(MainConfig, false);
    Show(PageOf(s), false);
}

void ConfigWheels::OpenPage(const std::string&) {
    Show(&gameObject(), true);
    Show(MainCanvas, true);
    Show(MainConfig, false);
}

void ConfigWheels::ClosePage() {
    // Closing with a page open counts as Back. After Save pageOpen_ is false, so values just saved
    // are not undone.
    if (pageOpen_) BackPage(open);
    Show(&gameObject(), false);
    if (Garage::instance && Garage::instance->openPage() == this) Garage::instance->MenuClosed();
}

}  // namespace tt
