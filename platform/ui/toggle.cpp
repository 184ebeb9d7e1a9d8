/*
 * Switches a boolean on click and draws it as a pill with a sliding knob. isOn_ changes at once,
 * while knob_ follows it in Update, and Populate derives both the knob position and the pill
 * colour from knob_. SetIsOn notifies listeners only on a real change, after isOn_ already holds
 * the new value.
 */
#include "platform/ui/toggle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/pictures.h"

namespace tt {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    knob_ = on ? 1.0f : 0.0f;  // a silent set is a restore: no animation
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Update() {
    float target = isOn_ ? 1.0f : 0.0f;
    // Full travel takes 1/8 second, in unscaled time so it ignores the time scale.
    knob_ = MoveTowards(knob_, target, engine().time().unscaledDeltaTime * 8.0f);
}

namespace {
Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void Toggle::Populate(UiPainter& p, const Rect& r) {
    // The switch sits at the right end of the row; the label fills the rest.
    float h = std::min(r.height * 0.62f, 72.0f * p.unitScale * 1.2f);
    // A 100-pixel row at unitScale 1 gives h = min(62, 86.4) = 62 and w = 114.7.
    float w = h * 1.85f;
    Rect pill{r.xMax() - w, r.y + (r.height - h) * 0.5f, w, h};
    auto round = ui::RoundedRect(32);
    Color base = Mix(offColor, onColor, knob_);
    base.a *= color.a;
    // The last argument scales the 32-pixel corners to h / 2, making the ends half circles.
    p.NineSlice(pill, base, *round, {32, 32, 32, 32}, h * 0.5f / 32.0f);
    float kr = h * 0.5f - std::max(2.0f, h * 0.09f);
    float cx = Lerp(pill.x + h * 0.5f, pill.xMax() - h * 0.5f, knob_);
    float cy = pill.y + h * 0.5f;
    auto disk = ui::Circle(128);
    // The knob's shadow, lowered by 12% of the radius and drawn first so the knob covers it.
    p.Quad({cx - kr, cy - kr * 1.12f, kr * 2, kr * 2}, {0, 0, 0, 0.25f * color.a}, disk.get());
    p.Quad({cx - kr, cy - kr, kr * 2, kr * 2}, {knobColor.r, knobColor.g, knobColor.b, knobColor.a * color.a}, disk.get());
}

}  // namespace tt
