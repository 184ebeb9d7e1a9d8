#include "cars/lamps.h"

#include <cmath>

#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {
namespace {

// The pitch of the body's upper edge at z, to lay a lens on a sloping nose.
float SlopeAt(const BodyShape& s, float z) {
    float dy = s.TopAt(z + 0.05f) - s.TopAt(z - 0.05f);
    return -std::atan2(dy, 0.1f) * kRad2Deg;
}

LampLens OnSlope(const BodyShape& s, float x, float z, Vec3 size) {
    LampLens l;
    l.centre = {x, s.TopAt(z) - size.y * 0.2f, z};
    l.size = size;
    l.pitch = SlopeAt(s, z);
    return l;
}

LampLens Round(float x, float y, float z, float diameter) {
    LampLens l;
    l.centre = {x, y, z};
    l.size = {diameter, diameter, 0.05f};
    l.round = true;
    return l;
}

}  // namespace

std::vector<LampLens> HeadLamps(const BodyShape& s, int side) {
    float hw = s.halfWidth(), zf = s.zFront, sx = static_cast<float>(side);
    switch (s.style) {
        case Style::Muscle:  // quad round lamps set in the wide grille
            return {Round(sx * (hw - 0.15f), s.noseY - 0.12f, zf - 0.01f, 0.15f),
                    Round(sx * (hw - 0.33f), s.noseY - 0.12f, zf - 0.01f, 0.13f)};
        case Style::Coupe:  // twin round lamps under the rounded nose
            return {Round(sx * (hw - 0.16f), s.noseY - 0.18f, zf - 0.01f, 0.16f),
                    Round(sx * (hw - 0.35f), s.noseY - 0.18f, zf - 0.01f, 0.12f)};
        case Style::Sports:  // slim lenses laid into the sloping nose
            return {OnSlope(s, sx * (hw - 0.26f), zf - 0.2f, {0.34f, 0.05f, 0.22f})};
        case Style::Supercar:  // narrow slits high on the wings
            return {OnSlope(s, sx * (hw - 0.29f), zf - 0.28f, {0.36f, 0.04f, 0.16f})};
        default: {
            LampLens l;
            l.size = {0.3f, 0.11f, 0.078f};
            l.centre = {sx * (hw - 0.07f - l.size.x * 0.5f), s.noseY - 0.095f, zf - 0.031f};
            return {l};
        }
    }
}

std::vector<LampLens> TailLamps(const BodyShape& s, int side) {
    float hw = s.halfWidth(), zr = s.zRear, sx = static_cast<float>(side);
    float top = s.RearFaceTop() + 0.08f;  // the deck edge above the chamfer
    if (s.hasBed) top = s.bedFloorY;
    if (s.style == Style::Van) top = s.cowlY + 0.1f;
    LampLens l;
    switch (s.style) {
        case Style::Muscle: {  // a full-width bar split by the badge
            float x0 = 0.1f, x1 = hw - 0.06f;
            l.size = {x1 - x0, 0.1f, 0.05f};
            l.centre = {sx * (x0 + x1) * 0.5f, s.RearFaceTop() - 0.1f, zr + 0.017f};
            return {l};
        }
        case Style::Coupe:  // twin round lamps each side
            return {Round(sx * (hw - 0.17f), s.RearFaceTop() - 0.1f, zr + 0.01f, 0.13f),
                    Round(sx * (hw - 0.34f), s.RearFaceTop() - 0.1f, zr + 0.01f, 0.13f)};
        case Style::Sports:
        case Style::Supercar:  // thin strips under the lip
            l.size = {0.36f, 0.05f, 0.05f};
            l.centre = {sx * (hw - 0.06f - 0.18f), s.RearFaceTop() - 0.05f, zr + 0.017f};
            return {l};
        default: {
            float h = s.style == Style::Suv || s.style == Style::Van || s.hasBed ? 0.26f : 0.11f;
            l.size = {0.28f, h, 0.058f};
            l.centre = {sx * (hw - 0.05f - 0.14f), top - 0.05f - h * 0.5f, zr + 0.021f};
            return {l};
        }
    }
}

void AddLampLens(MeshBuilder& b, const LampLens& l, int lensSlot, bool facingForward) {
    float dir = facingForward ? 1.0f : -1.0f;
    if (!l.round) {
        b.SetSubMesh(lensSlot);
        b.AddBox(l.size, TRS(l.centre, {l.pitch, 0, 0}));
        return;
    }
    float r = l.size.x * 0.5f;
    b.SetSubMesh(kChrome);
    b.AddCylinder(r + 0.015f, l.size.z, 16, true, true, TRS(l.centre, {90, 0, 0}));
    b.SetSubMesh(lensSlot);
    b.AddDisc(r, 16, true, TRS(l.centre + Vec3(0, 0, dir * (l.size.z * 0.5f + 0.002f)), {dir * 90, 0, 0}));
}

}  // namespace tt::cars
