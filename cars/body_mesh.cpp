/*
 * Turns a BodyShape into meshes: one fixed body mesh, plus separate leaves for doors, trunk or
 * tailgate, sliding door and mirrors. BuildBodyMesh extrudes the side outline from LowerProfile,
 * then lets helpers stack the shoulder, cabin, fenders and details onto it in one MeshBuilder. The
 * builder's current submesh is shared state, so a helper picks its material before adding shapes,
 * and a changed order can recolour what follows. The shape must have been through Derive first,
 * since the axle, roof and deck lines read here are computed there. Leaf meshes are stored
 * relative to their hinge, which is kept beside them in car space.
 */
#include "cars/body_mesh.h"

#include <algorithm>

#include "cars/lamps.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {

void AddBeam(MeshBuilder& b, const Vec3& a, const Vec3& c, Vec2 section) {
    float len = 0;
    Mat4 m = SegmentFrame(a, c, len);
    // Coincident end points leave len at zero and add nothing, so callers may pass a beam that has
    // shrunk to a point.
    if (len > 0) b.AddBox({section.x, section.y, len}, m);
}

namespace {

// The lower edge of the painted body. It sits 2 cm above the clearance, while the shadow plate in
// BuildBodyMesh is 3 cm thick from the clearance up, so the two overlap by 1 cm and leave no slit.
float Bottom(const BodyShape& s) { return s.clearance + 0.02f; }

// Appends one wheel opening to an outline that is running forwards along the floor: up the rear
// side, over the wheel from 180 to 0 degrees, down the front side. The arc is centred at wheel
// height, so the two floor points make its sides drop straight down to the body's edge.
void AddArch(std::vector<Vec2>& p, const BodyShape& s, float axleZ, float bottom) {
    p.push_back({axleZ - s.archRadius, bottom});
    ArcPoints(p, {axleZ, s.wheelRadius}, s.archRadius, 180, 0, 9);
    p.push_back({axleZ + s.archRadius, bottom});
}

}  // namespace

// Walks the floor from tail to nose, then returns over the top line to the tail. The rear arch has
// to come before the front one, or the outline would cross itself.
std::vector<Vec2> LowerProfile(const BodyShape& s) {
    float bot = Bottom(s);
    std::vector<Vec2> p;
    p.push_back({s.zRear + 0.05f, bot + 0.12f});
    p.push_back({s.zRear + 0.22f, bot});
    AddArch(p, s, s.zAxleR, bot);
    AddArch(p, s, s.zAxleF, bot);
    p.push_back({s.zFront - 0.14f, bot + 0.02f});
    p.push_back({s.zFront, bot + 0.2f});
    // A pickup keeps the top line only as far back as the cowl. The small tolerance stops rounding
    // from dropping the cowl point itself. From there the outline steps down behind the cab to the
    // bed floor and runs to the tail; AddBed adds the walls above it.
    if (s.hasBed) {
        for (const Vec2& t : s.topLine)
            if (t.x >= s.zCowl - 1e-4f) p.push_back(t);
        float cabBack = s.zRoofRear - 0.08f;
        p.push_back({cabBack, s.cowlY});
        p.push_back({cabBack, s.bedFloorY});
        p.push_back({s.zRear + 0.03f, s.bedFloorY});
        p.push_back({s.zRear, s.bedFloorY - 0.05f});
    } else {
        p.insert(p.end(), s.topLine.begin(), s.topLine.end());
    }
    // The last point lies on the rear face. The outline then closes to its first point, 5 cm
    // further forward and 13 cm lower, which gives the tail its slanted lower edge.
    p.push_back({s.zRear, bot + 0.25f});
    return p;
}

namespace {

// The glass is one solid block from cowl to deck, and painted roof, pillars and seals are laid
// over its edges. Its foot sinks 2 cm below the cowl or deck line and its top stays 3 cm below the
// roof, so that both joints are covered.
void AddCabin(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    Prism glass;
    glass.yLow = s.cowlY;
    glass.yHigh = s.roofY;
    glass.halfWidthLow = hw - 0.05f;
    glass.halfWidthHigh = s.roofHalfWidth();
    float roof = s.roofY - 0.03f;
    if (s.style == Style::Van) {
        glass.profile = {{s.zCowl, s.cowlY - 0.02f}, {s.zRoofFront, roof}, {s.zBPillar, roof}, {s.zBPillar, s.cowlY - 0.02f}};
    } else if (s.hasBed) {
        float back = s.zRoofRear - 0.08f;
        glass.profile = {{s.zCowl, s.cowlY - 0.02f}, {s.zRoofFront, roof}, {s.zRoofRear, roof}, {back, s.cowlY - 0.02f}};
    } else {
        glass.profile = {{s.zCowl, s.cowlY - 0.02f}, {s.zRoofFront, roof}, {s.zRoofRear, roof},
                         {s.zDeck, s.deckY - 0.02f}};
    }
    b.SetSubMesh(kGlass);
    AddPrism(b, glass);

    b.SetSubMesh(kPaint);
    if (s.style == Style::Van) {
        // The cargo box behind the cab.
        Prism box = glass;
        // The box copies the glass prism for its height range, then grows by 2 cm per side at the
        // belt and 1 cm at the roof. That keeps its faces out of the plane of the cab glass where
        // the two meet at the B pillar.
        box.halfWidthLow = hw - 0.03f;
        box.halfWidthHigh = s.roofHalfWidth() + 0.01f;
        box.profile = {{s.zBPillar, s.cowlY - 0.03f}, {s.zBPillar, roof + 0.01f}, {s.zRear + 0.06f, roof + 0.01f},
                       {s.zRear, roof - 0.08f}, {s.zRear, s.cowlY - 0.03f}};
        AddPrism(b, box);
    }
    // Roof panel.
    float rear = s.style == Style::Van ? s.zRear + 0.02f : s.zRoofRear - 0.02f;
    AddSlab(b, {{s.zRoofFront - 0.04f, s.roofY - 0.05f}, {s.zRoofFront - 0.12f, s.roofY}, {rear + 0.06f, s.roofY},
                {rear, s.roofY - 0.05f}},
            s.roofHalfWidth() + 0.012f);
    // Pillars: A at the windscreen, C at the rear glass, B trim behind the doors.
    for (int side : {-1, 1}) {
        float xl = side * (hw - 0.045f), xh = side * (s.roofHalfWidth() + 0.005f);
        AddBeam(b, {xl, s.cowlY - 0.01f, s.zCowl}, {xh, s.roofY - 0.02f, s.zRoofFront - 0.04f}, {0.07f, 0.05f});
        // A van has its cargo box here, so it gets no C pillar. A pickup's pillar ends at the back
        // of the cab and the others' at the deck, the same places where their glass ends.
        if (s.style != Style::Van) {
            float zc = s.hasBed ? s.zRoofRear - 0.08f : s.zDeck;
            float yc = s.hasBed ? s.cowlY : s.deckY;
            AddBeam(b, {xh, s.roofY - 0.02f, s.zRoofRear + 0.02f}, {xl, yc - 0.01f, zc + 0.04f}, {0.09f, 0.06f});
        }
        b.SetSubMesh(kTrim);
        float yb = s.TopAt(s.zBPillar);
        float xm = side * Lerp(hw - 0.04f, s.roofHalfWidth() + 0.01f, 0.5f);
        AddBeam(b, {side * (hw - 0.035f), yb, s.zBPillar}, {side * (s.roofHalfWidth() + 0.012f), s.roofY - 0.03f, s.zBPillar},
                {0.03f, 0.07f});
        (void)xm;
        // Window seal along the belt.
        float zEnd = s.style == Style::Van ? s.zBPillar : (s.hasBed ? s.zRoofRear - 0.08f : s.zDeck);
        // The seal ends where the side glass does: at the B pillar on a van, behind the cab on a
        // pickup, at the deck otherwise. Its rear height comes from TopAt, so it slopes with the
        // body.
        AddBeam(b, {side * (hw - 0.02f), s.cowlY + 0.005f, s.zCowl - 0.02f},
                {side * (hw - 0.02f), s.TopAt(zEnd) + 0.005f, zEnd + 0.03f}, {0.05f, 0.025f});
        // Back to paint, because the next pass of the loop adds its A and C pillars without
        // choosing a material.
        b.SetSubMesh(kPaint);
    }
}

void AddFenders(MeshBuilder& b, const BodyShape& s) {
    // Arch lips stand proud of the body side: black plastic flares on rally
    // and off-road bodies, wide painted ones on muscle and sports cars, and
    // haunches over the wide rear track of a mid-engined car.
    for (float axle : {s.zAxleF, s.zAxleR}) {
        // Derive centres the wheelbase on z = 0, so the sign tells the axles apart: a 2.6 m
        // wheelbase puts them at +1.3 and -1.3.
        bool rear = axle < 0;
        float out = 0.015f, lip = 0.06f;
        if (s.flares) out = 0.06f, lip = 0.1f;
        if (s.style == Style::Muscle || s.style == Style::Sports) out = 0.035f, lip = 0.08f;
        if (s.style == Style::Supercar) out = rear ? 0.075f : 0.03f, lip = rear ? 0.13f : 0.08f;
        for (int side : {-1, 1}) {
            std::vector<Vec2> ring;
            // The outer arc runs one way and the inner arc back, which closes a crescent around
            // the opening. Both go 5 degrees past the horizontal, so the lip reaches slightly
            // below the wheel centre.
            ArcPoints(ring, {axle, s.wheelRadius}, s.archRadius + lip, 185, -5, 10);
            ArcPoints(ring, {axle, s.wheelRadius}, s.archRadius, -5, 185, 10);
            float hw = s.halfWidth();
            b.SetSubMesh(s.flares ? kTrim : kPaint);
            // Half thickness and centre are chosen together so that the inner face stays at hw -
            // 0.12 whatever the flare. With out = 0.06 the half thickness is 0.09 and the centre
            // hw - 0.03, so the lip spans hw - 0.12 to hw + 0.06.
            AddSlab(b, ring, (0.12f + out) * 0.5f, side * (hw - 0.06f + out * 0.5f));
        }
    }
    b.SetSubMesh(kPaint);
}

void AddFrontDetails(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    float bot = Bottom(s);
    float zf = s.zFront;
    bool low = s.style == Style::Sports || s.style == Style::Supercar;
    if (s.style == Style::Muscle) {
        // A full-width grille with a chrome surround that carries the lamps.
        b.SetSubMesh(kChrome);
        AddBoxMinMax(b, {-hw + 0.04f, s.noseY - 0.23f, zf - 0.05f}, {hw - 0.04f, s.noseY - 0.015f, zf + 0.004f});
        b.SetSubMesh(kTrim);
        // The dark inset is 2 cm smaller on every edge and reaches 4 mm further forward than the
        // chrome block, so the chrome shows as an even frame without the two front faces sharing a
        // plane.
        AddBoxMinMax(b, {-hw + 0.06f, s.noseY - 0.21f, zf - 0.04f}, {hw - 0.06f, s.noseY - 0.035f, zf + 0.008f});
    } else if (s.style == Style::Coupe) {
        // Twin upright grilles between the lamps.
        b.SetSubMesh(kChrome);
        // The corners are picked per side because a box needs its smaller x first: the right
        // grille runs from 0.03 to 0.19, the left from -0.19 to -0.03.
        for (int side : {-1, 1})
            AddBoxMinMax(b, {side > 0 ? 0.03f : -0.19f, s.noseY - 0.27f, zf - 0.05f},
                         {side > 0 ? 0.19f : -0.03f, s.noseY - 0.11f, zf + 0.01f}, 0.02f);
    } else if (!low) {
        b.SetSubMesh(s.style == Style::Pickup ? kChrome : kTrim);
        float gw = s.style == Style::Pickup || s.style == Style::Suv ? hw * 0.62f : hw * 0.42f;
        AddBoxMinMax(b, {-gw, s.noseY - 0.2f, zf - 0.05f}, {gw, s.noseY - 0.06f, zf + 0.012f});
    }
    b.SetSubMesh(kTrim);
    if (low) {
        // Big cooling intakes low in the nose, a wide one and one each side.
        float top = std::min(s.FrontFaceTop() - 0.04f, bot + 0.24f);
        // The intakes stop 4 cm under the top of the front face or 24 cm above the body's bottom,
        // whichever is lower, so a dropped nose shortens them. The middle one ends 3 cm below its
        // neighbours.
        AddBoxMinMax(b, {-hw * 0.38f, bot + 0.04f, zf - 0.06f}, {hw * 0.38f, top - 0.03f, zf + 0.01f});
        for (int side : {-1, 1})
            AddBoxMinMax(b, {side > 0 ? hw * 0.48f : -hw + 0.06f, bot + 0.04f, zf - 0.06f},
                         {side > 0 ? hw - 0.06f : -hw * 0.48f, top, zf + 0.01f});
    } else {
        AddBoxMinMax(b, {-hw * 0.55f, bot + 0.08f, zf - 0.06f}, {hw * 0.55f, bot + 0.2f, zf + 0.01f});
    }
    for (int side : {-1, 1})
        for (const LampLens& l : HeadLamps(s, side)) AddLampLens(b, l, kHeadLamp, true);
    // Low cars go without these. Their side intakes can rise to bot + 0.24, into the band from bot
    // + 0.22 to bot + 0.27 that the amber lights take.
    if (!low) {
        b.SetSubMesh(kAmber);
        for (int side : {-1, 1})
            AddBoxMinMax(b, {side > 0 ? hw - 0.16f : -hw + 0.04f, bot + 0.22f, zf - 0.04f},
                         {side > 0 ? hw - 0.04f : -hw + 0.16f, bot + 0.27f, zf + 0.006f});
        // Number plate.
        b.SetSubMesh(kChrome);
        AddBoxMinMax(b, {-0.26f, bot + 0.21f, zf}, {0.26f, bot + 0.32f, zf + 0.015f});
    }
    if (s.style == Style::Muscle || s.style == Style::Coupe) {
        // Chrome bumper bar right across the nose.
        b.SetSubMesh(kChrome);
        // The bar stands 4 cm ahead of the nose and the lower grille only 1 cm, so the bar passes
        // in front where their heights overlap.
        float y = s.style == Style::Muscle ? bot + 0.16f : bot + 0.13f;
        AddBoxMinMax(b, {-hw + 0.02f, y, zf - 0.05f}, {hw - 0.02f, y + 0.06f, zf + 0.04f}, 0.015f);
    }
}

// Intakes that feed the engine behind the seats, and slats over it.
void AddMidEngineDetails(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth(), bot = Bottom(s);
    // The scoop lies between the rear arch and the B pillar, with 6 cm of body left at the arch
    // and 2 cm at the pillar. The top edge is measured at the front end and stays level.
    float z0 = s.zAxleR + s.archRadius + 0.06f, z1 = s.zBPillar - 0.02f;
    float belt = s.TopAt(z1) - 0.06f;
    for (int side : {-1, 1}) {
        // The scoop: a dark recess whose leading edge sweeps back and down.
        b.SetSubMesh(kTrim);
        AddSlab(b, {{z0, bot + 0.14f}, {z1 - 0.45f, bot + 0.14f}, {z1, belt}, {z0, belt}}, 0.02f, side * (hw - 0.005f));
        // A body-coloured blade along its lower edge.
        b.SetSubMesh(kPaint);
        AddSlab(b, {{z0 - 0.02f, bot + 0.1f}, {z1 - 0.4f, bot + 0.1f}, {z1 - 0.33f, bot + 0.15f}, {z0 - 0.02f, bot + 0.15f}},
                0.025f, side * (hw + 0.005f));
    }
    // Engine-cover slats across the deck behind the rear glass.
    b.SetSubMesh(kTrim);
    float za = s.zDeck - 0.08f, zb = s.zRear + 0.22f;
    // Dividing by 5 puts the sixth slat exactly on zb: from -1.2 to -1.7 they fall every 0.1. When
    // the deck is too close to the tail, za is not ahead of zb and no slats are added.
    for (int i = 0; i < 6 && za > zb; ++i) {
        float z = Lerp(za, zb, static_cast<float>(i) / 5);
        float y = s.TopAt(z) + 0.008f;
        AddBeam(b, {-s.roofHalfWidth(), y, z}, {s.roofHalfWidth(), y, z}, {0.05f, 0.014f});
    }
}

// The character lines of a style that are part of the body itself.
void AddStyleDetails(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    if (s.style == Style::Muscle) {
        // A long power bulge down the middle of the hood.
        b.SetSubMesh(kPaint);
        Prism bulge;
        float z0 = s.zCowl + 0.05f, z1 = s.zFront - 0.35f;
        // The foot sinks 2 cm into the hood so no gap opens. The top stands 6 cm proud at the cowl
        // and 4 cm at the front, where the last 10 cm form a ramp. The hood is sampled near the
        // two ends, with straight lines between.
        bulge.profile = {{z0, s.TopAt(z0) - 0.02f}, {z1, s.TopAt(z1) - 0.02f}, {z1 - 0.1f, s.TopAt(z1 - 0.1f) + 0.04f},
                         {z0, s.TopAt(z0) + 0.06f}};
        bulge.yLow = s.noseY - 0.02f;
        bulge.yHigh = s.cowlY + 0.06f;
        bulge.halfWidthLow = 0.36f;
        bulge.halfWidthHigh = 0.26f;
        AddPrism(b, bulge);
    }
    if (s.style == Style::Supercar) AddMidEngineDetails(b, s);
    if (s.style == Style::Suv) {
        // Factory roof rails.
        b.SetSubMesh(kTrim);
        for (int side : {-1, 1}) {
            float x = side * (s.roofHalfWidth() - 0.05f);
            AddBeam(b, {x, s.roofY + 0.05f, s.zRoofFront - 0.15f}, {x, s.roofY + 0.05f, s.zRoofRear + 0.1f}, {0.035f, 0.03f});
            // A post at either end of the rail. It rises to 6 cm above the roof, past the rail's
            // centre line at 5 cm, so the two parts join.
            for (float z : {s.zRoofFront - 0.15f, s.zRoofRear + 0.1f})
                AddBeam(b, {x, s.roofY, z}, {x, s.roofY + 0.06f, z}, {0.04f, 0.04f});
        }
    }
    // The stripes go into the kTailLamp submesh, so they share their material with the tail lamps.
    if (s.style == Style::Rally) {
        // Twin stripes over the hood and the roof.
        b.SetSubMesh(kTailLamp);
        float len;
        for (float x : {-0.2f, 0.2f}) {
            Vec3 a(x, s.noseY + 0.004f, s.zFront - 0.09f), c(x, s.cowlY + 0.004f, s.zCowl);
            len = glm::length(c - a);
            AddBeam(b, a, c, {0.14f, 0.006f});
            AddBeam(b, {x, s.roofY + 0.003f, s.zRoofFront - 0.12f}, {x, s.roofY + 0.003f, s.zRoofRear + 0.02f}, {0.14f, 0.006f});
        }
        (void)len;
        (void)hw;
    }
}

void AddRearDetails(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    float bot = Bottom(s);
    float zr = s.zRear;
    for (int side : {-1, 1})
        for (const LampLens& l : TailLamps(s, side)) AddLampLens(b, l, kTailLamp, false);
    // A thin light bar joins the tail lamps. It ends 42 cm inside either flank.
    if (s.style == Style::Supercar || s.style == Style::Sports) {
        b.SetSubMesh(kTailLamp);
        float y = s.RearFaceTop() - 0.05f;
        AddBoxMinMax(b, {-hw + 0.42f, y - 0.012f, zr - 0.006f}, {hw - 0.42f, y + 0.012f, zr + 0.03f});
    }
    b.SetSubMesh(kChrome);
    // The rear faces -z, so a part stands out further the more is taken from zr. The plate's 15 mm
    // clears the supercar's mesh panel, which stands out 10 mm and covers the same heights.
    AddBoxMinMax(b, {-0.26f, bot + 0.3f, zr - 0.015f}, {0.26f, bot + 0.41f, zr + 0.01f});
    bool chrome = s.style == Style::Muscle || s.style == Style::Coupe;
    b.SetSubMesh(chrome ? kChrome : kTrim);
    if (chrome) {
        AddBoxMinMax(b, {-hw + 0.02f, bot + 0.14f, zr - 0.04f}, {hw - 0.02f, bot + 0.21f, zr + 0.1f}, 0.015f);
    } else if (s.style == Style::Supercar) {
        // A mesh panel across the tail between the lamps and the diffuser.
        AddBoxMinMax(b, {-hw + 0.1f, bot + 0.1f, zr - 0.01f}, {hw - 0.1f, s.RearFaceTop() - 0.1f, zr + 0.1f});
    } else {
        AddBoxMinMax(b, {-hw + 0.04f, bot + 0.05f, zr - 0.03f}, {hw - 0.04f, bot + 0.22f, zr + 0.1f});
    }
}

void AddBed(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    float cabBack = s.zRoofRear - 0.08f;
    b.SetSubMesh(kPaint);
    // Walls 7 cm thick rise from just under the bed floor to the deck height. The rear stays open
    // here, because BuildTrunkLeaf makes the tailgate as a moving part that fits between them.
    for (int side : {-1, 1})
        AddBoxMinMax(b, {side > 0 ? hw - 0.07f : -hw, s.bedFloorY - 0.02f, s.zRear + 0.02f},
                     {side > 0 ? hw : -hw + 0.07f, s.deckY, cabBack});
    AddBoxMinMax(b, {-hw, s.bedFloorY - 0.02f, cabBack - 0.07f}, {hw, s.deckY, cabBack});
    b.SetSubMesh(kTrim);
    // The liner's top is 1 cm above the bed floor of LowerProfile, so it covers the painted
    // surface instead of sharing its plane.
    AddBoxMinMax(b, {-hw + 0.07f, s.bedFloorY - 0.01f, s.zRear + 0.06f}, {hw - 0.07f, s.bedFloorY + 0.01f, cabBack - 0.07f});
    // Rail caps.
    for (int side : {-1, 1})
        AddBoxMinMax(b, {side > 0 ? hw - 0.08f : -hw - 0.005f, s.deckY, s.zRear + 0.02f},
                     {side > 0 ? hw + 0.005f : -hw + 0.08f, s.deckY + 0.02f, cabBack});
}

// A band of the shoulder from z0 to z1 that stays under the body's upper
// edge, so it ends where a nose or a tail falls away.
void AddShoulder(MeshBuilder& b, const BodyShape& s, float z0, float z1, float y0, float y1) {
    auto top = [&](float z) { return std::min(y1, s.TopAt(z) - 0.025f); };
    while (z1 - z0 > 0.08f && top(z1) < y0 + 0.04f) z1 -= 0.02f;
    while (z1 - z0 > 0.08f && top(z0) < y0 + 0.04f) z0 += 0.02f;
    // Also drops spans that arrive reversed. With 0.4 m of front overhang and a gap of 0.43 m, the
    // front span would start 7 cm ahead of its own end, so the loops above don't run and nothing
    // is drawn.
    if (z1 - z0 < 0.08f) return;
    std::vector<Vec2> p = {{z0, y0}, {z1, y0}};
    const int n = 8;
    // The lower edge ran from z0 to z1, so the upper edge is walked from z1 back to z0 to keep the
    // outline a single loop.
    for (int i = n; i >= 0; --i) {
        float z = Lerp(z0, z1, static_cast<float>(i) / n);
        p.push_back({z, top(z)});
    }
    // The slab goes right through the car. It shows at the flanks because it has the full half
    // width, while the lower body is given 3 cm less at its bottom and 5 cm less at its top.
    AddSlab(b, p, s.halfWidth());
}

}  // namespace

MeshRef BuildBodyMesh(const BodyShape& s) {
    MeshBuilder b;
    b.SetSubMesh(kPaint);
    Prism lower;
    lower.profile = LowerProfile(s);
    // Sides round off towards the top and bottom like a real body.
    lower.yLow = Bottom(s);
    // Either the cowl or the deck may be higher after Derive has lifted them over the arches, so
    // the larger one ends the height range.
    lower.yHigh = std::max(s.cowlY, s.deckY);
    lower.halfWidthLow = s.halfWidth() - 0.03f;
    lower.halfWidthHigh = s.halfWidth() - 0.05f;
    AddPrism(b, lower);
    // A shoulder band at full width gives the side its crease; it runs
    // between the arches, never across a wheel.
    float yc = Lerp(Bottom(s), s.cowlY, 0.62f);
    float gap = s.archRadius + 0.05f;
    float spans[3][2] = {{s.zAxleF + gap, s.zFront - 0.04f}, {s.zAxleR + gap, s.zAxleF - gap}, {s.zRear + 0.04f, s.zAxleR - gap}};
    // True when the band's lower edge passes above the top of the arches. With a wheel radius of
    // 0.33 and an arch radius of 0.38 that top is 0.71, so yc has to exceed 0.83.
    bool clear = yc - 0.12f > s.wheelRadius + s.archRadius;
    if (clear) spans[0][0] = spans[2][1] = 0, spans[1][0] = s.zRear + 0.04f, spans[1][1] = s.zFront - 0.04f;
    for (auto& span : spans) AddShoulder(b, s, span[0], span[1], yc - 0.12f, yc + 0.04f);
    AddCabin(b, s);
    AddFenders(b, s);
    if (s.hasBed) AddBed(b, s);
    AddFrontDetails(b, s);
    AddRearDetails(b, s);
    AddStyleDetails(b, s);
    // Sills, ending a little short of the arches: an end face in the arch's
    // own surface flickers with it, in whichever order the two are drawn.
    b.SetSubMesh(kTrim);
    for (int side : {-1, 1})
        AddBoxMinMax(b, {side > 0 ? s.halfWidth() - 0.06f : -s.halfWidth() - 0.005f, Bottom(s) - 0.01f, s.zAxleR + s.archRadius + 0.012f},
                     {side > 0 ? s.halfWidth() + 0.005f : -s.halfWidth() + 0.06f, Bottom(s) + 0.07f, s.zAxleF - s.archRadius - 0.012f});
    // Underside shadow plate, so the ground is not seen through the arches.
    float panel = s.UnderPanelHalfWidth();
    AddBoxMinMax(b, {-panel, s.clearance, s.UnderPanelRear()}, {panel, s.clearance + 0.03f, s.UnderPanelFront()});
    return b.Build(std::string(StyleName(s.style)) + " body");
}

namespace {

// Builds a door in coordinates relative to its hinge, so that turning the leaf object turns it
// about that point. z0 is the rear edge and z1 the front; both arrive in car space and have the
// hinge taken off. The x values are local already and only mirrored by side.
MeshRef DoorMesh(const BodyShape& s, float z0, float z1, int side, const Vec3& hinge) {
    MeshBuilder b;
    b.SetSubMesh(kPaint);
    // The sill's top is at Bottom + 0.07, so the door's lower edge clears it by 2 cm.
    float yb = Bottom(s) + 0.09f;
    std::vector<Vec2> prof = {{z1 - hinge.z, yb - hinge.y},
                              {z0 - hinge.z, yb - hinge.y},
                              {z0 - hinge.z, s.TopAt(z0) - 0.015f - hinge.y},
                              {z1 - hinge.z, s.TopAt(z1) - 0.015f - hinge.y}};
    AddSlab(b, prof, 0.018f, side * 0.012f);
    // Handle near the rear edge.
    b.SetSubMesh(kChrome);
    float zh = z0 + 0.12f - hinge.z;
    float yh = s.TopAt(z0) - 0.12f - hinge.y;
    // The door skin's outer face is at 0.012 + 0.018 = 0.03. The handle starts at 0.028, sunk 2 mm
    // into it, and so never floats.
    AddBoxMinMax(b, {side > 0 ? 0.028f : -0.045f, yh, zh}, {side > 0 ? 0.045f : -0.028f, yh + 0.035f, zh + 0.14f});
    return b.Build("door");
}

// A lid skin that follows the body's upper edge from z0 to z1, about the hinge.
std::vector<Vec2> LidProfile(const BodyShape& s, const Vec3& hinge, float z0, float z1) {
    std::vector<Vec2> top, out;
    const int n = 8;
    for (int i = 0; i <= n; ++i) {
        float z = Lerp(z0, z1, static_cast<float>(i) / n);
        top.push_back({z - hinge.z, s.TopAt(z) - hinge.y});
    }
    // The upper face is raised 16 mm and the lower one dropped 10 mm, giving a skin 26 mm thick.
    // Walking the samples back in reverse closes the outline.
    for (const Vec2& p : top) out.push_back(p + Vec2(0, 0.016f));
    for (auto it = top.rbegin(); it != top.rend(); ++it) out.push_back(*it - Vec2(0, 0.01f));
    return out;
}

}  // namespace

std::vector<Leaf> BuildDoorLeaves(const BodyShape& s) {
    std::vector<Leaf> out;
    float hw = s.halfWidth();
    // z grows towards the nose, so min picks the edge further back: the door starts behind both
    // the cowl and the front arch.
    float frontEdge = std::min(s.zCowl - 0.04f, s.zAxleF - s.archRadius - 0.07f);
    // max picks the limit further forward. With the B pillar at -0.3, the rear axle at -1.3 and an
    // arch of 0.38, the choice is -0.28 against -0.82, so the pillar decides. A pillar at -0.9
    // would leave it to the arch.
    float rearEdge = std::max(s.zBPillar + 0.02f, s.zAxleR + s.archRadius + 0.1f);
    bool fourDoors = s.style == Style::Sedan || s.style == Style::Suv || s.style == Style::Hatchback;
    if (s.style == Style::Van || s.hasBed) rearEdge = std::max(s.zBPillar + 0.02f, s.zRoofRear + 0.02f);
    for (int side : {-1, 1}) {
        Leaf l;
        l.name = side < 0 ? "DoorFL" : "DoorFR";
        l.side = side;
        l.hinge = {side * (hw - 0.045f), Bottom(s), frontEdge};
        // Scissor doors turn about the top of their front edge.
        if (s.scissorDoors) l.hinge.y = s.TopAt(frontEdge) - 0.06f;
        if (s.scissorDoors)
            l.openEuler = {68, static_cast<float>(side) * 8.0f, 0};
        else
            l.openEuler = {0, side < 0 ? 62.0f : -62.0f, 0};
        // The hinge must be final by now, including the raised one of scissor doors, because
        // DoorMesh subtracts it from the outline.
        l.mesh = DoorMesh(s, rearEdge, frontEdge, side, l.hinge);
        out.push_back(l);
        if (fourDoors) {
            Leaf r;
            r.name = side < 0 ? "DoorRL" : "DoorRR";
            r.side = side;
            r.front = false;
            // The rear door starts 2 cm behind the B pillar's line and turns about that front
            // edge. Where the pillar also limits the front door, this leaves a 4 cm gap for the
            // pillar trim.
            float z1 = s.zBPillar - 0.02f;
            float z0 = std::max(s.zRoofRear - 0.05f, s.zAxleR + s.archRadius + 0.06f);
            r.hinge = {side * (hw - 0.045f), Bottom(s), z1};
            // The door reaches from its hinge towards -z, so the two sides need opposite angles to
            // swing outwards.
            r.openEuler = {0, side < 0 ? 58.0f : -58.0f, 0};
            r.mesh = DoorMesh(s, z0, z1, side, r.hinge);
            out.push_back(r);
        }
    }
    return out;
}

Leaf BuildTrunkLeaf(const BodyShape& s) {
    Leaf l;
    l.name = "Trunk";
    MeshBuilder b;
    float hw = s.halfWidth() - 0.07f;
    if (s.hasTrunkLid) {
        l.hinge = {0, s.deckY, s.zDeck};
        // The lid reaches backwards from its hinge and needs a positive angle to rise. The front
        // lid reaches forwards, hence its negative angle.
        l.openEuler = {58, 0, 0};
        b.SetSubMesh(kPaint);
        AddSlab(b, LidProfile(s, l.hinge, s.zDeck - 0.02f, s.zRear + 0.09f), hw);
    } else if (s.midEngine) {
        // Front lid over the luggage bay.
        l.hinge = {0, s.cowlY, s.zCowl};
        l.openEuler = {-55, 0, 0};
        b.SetSubMesh(kPaint);
        // Narrow, between the head lamps on the wings.
        AddSlab(b, LidProfile(s, l.hinge, s.zCowl + 0.03f, s.zFront - 0.12f), s.halfWidth() - 0.52f);
    } else if (s.hasBed) {
        // The tailgate is modelled upright with its foot on the hinge. Turning it by -88 degrees
        // lays it backwards, almost level with the bed floor.
        l.hinge = {0, s.bedFloorY, s.zRear + 0.015f};
        l.openEuler = {-88, 0, 0};
        b.SetSubMesh(kPaint);
        AddBoxMinMax(b, {-s.halfWidth() + 0.07f, 0, -0.03f}, {s.halfWidth() - 0.07f, s.deckY - s.bedFloorY, 0.03f});
        b.SetSubMesh(kChrome);
        AddBoxMinMax(b, {-0.12f, s.deckY - s.bedFloorY - 0.12f, -0.045f}, {0.12f, s.deckY - s.bedFloorY - 0.08f, -0.02f});
    } else if (s.hasTailgate) {
        // A hatch from the roof: rear window and the panel under it.
        l.hinge = {0, s.roofY - 0.02f, s.zRoofRear};
        l.openEuler = {70, 0, 0};
        // g is the lower edge of the window and t that of the panel below it, both measured from
        // the roof hinge. With the roof at 1.45 and the deck at 0.97, gy is 0.97 - 1.43 = -0.46.
        float gy = s.deckY - l.hinge.y, gz = s.zDeck - l.hinge.z;
        float ty = s.tailY - 0.14f - l.hinge.y, tz = s.zRear - 0.012f - l.hinge.z;
        // A van's deck line is close under its roof and would leave a sliver of window. At a
        // height of 2 m the deck is at 1.86 and gy would be -0.12; measured from the roof instead
        // it is -0.43.
        if (s.style == Style::Van) {
            gy = s.roofY - 0.45f - l.hinge.y;
            gz = s.zRear - 0.02f - l.hinge.z;
            ty = s.cowlY + 0.1f - l.hinge.y;
        }
        b.SetSubMesh(kGlass);
        AddSlab(b, {{0, 0}, {gz - 0.012f, gy + 0.01f}, {gz - 0.03f, gy}, {-0.02f, -0.02f}}, s.roofHalfWidth() - 0.02f);
        b.SetSubMesh(kPaint);
        AddSlab(b, {{gz - 0.015f, gy + 0.02f}, {tz, ty}, {tz + 0.035f, ty}, {gz + 0.02f, gy + 0.02f}},
                s.style == Style::Van ? s.halfWidth() - 0.05f : s.halfWidth() - 0.08f);
        // A painted strip over the top fifth of the window slope covers the edge of the glass at
        // the hinge.
        AddSlab(b, {{0.02f, 0.012f}, {gz * 0.2f, gy * 0.2f + 0.012f}, {gz * 0.2f, gy * 0.2f - 0.02f}, {0.02f, -0.02f}},
                s.roofHalfWidth() + 0.005f);
    } else {
        return l;
    }
    l.mesh = b.Build("trunk");
    return l;
}

Leaf BuildSlidingDoor(const BodyShape& s) {
    Leaf l;
    l.name = "DoorExtra";
    // The leaf returned here has a name but no mesh, so callers have to check the mesh before
    // using it.
    if (!s.slidingDoor) return l;
    l.side = 1;
    // The door is at most 1.05 m long, and shorter where the rear arch, with 10 cm to spare, comes
    // first.
    float z1 = s.zBPillar - 0.03f, z0 = std::max(z1 - 1.05f, s.zAxleR + s.archRadius + 0.1f);
    l.hinge = {s.halfWidth() - 0.03f, Bottom(s), z1};
    // Opening moves the door 9 cm outwards, to get past the body side, and back by 92 percent of
    // its length: 0.966 m for a 1.05 m door.
    l.openOffset = {0.09f, 0, -(z1 - z0) * 0.92f};
    MeshBuilder b;
    b.SetSubMesh(kPaint);
    float top = s.roofY - 0.12f - l.hinge.y;
    // The outer face is at 0.034. The glass below reaches 0.04 and the handle 0.05, so both stand
    // out from the paint.
    AddSlab(b, {{0, 0.09f}, {z0 - z1, 0.09f}, {z0 - z1, top}, {0, top}}, 0.02f, 0.014f);
    b.SetSubMesh(kGlass);
    AddSlab(b, {{-0.12f, top - 0.5f}, {z0 - z1 + 0.12f, top - 0.5f}, {z0 - z1 + 0.12f, top - 0.08f}, {-0.12f, top - 0.08f}},
            0.01f, 0.03f);
    b.SetSubMesh(kChrome);
    AddBoxMinMax(b, {0.03f, top - 0.62f, -0.25f}, {0.05f, top - 0.58f, -0.1f});
    l.mesh = b.Build("sliding door");
    return l;
}

Vec3 MirrorPosition(const BodyShape& s, int side) {
    // These limits are 4 and 5 cm behind the ones for the front door's leading edge in
    // BuildDoorLeaves, so the mirror lands on the door. Change them together. The result is in car
    // space, not relative to the door's hinge.
    float z = std::min(s.zCowl - 0.08f, s.zAxleF - s.archRadius - 0.12f);
    return {side * (s.halfWidth() + 0.02f), s.TopAt(z) + 0.06f, z};
}

MeshRef BuildMirrorMesh(const BodyShape& s, int side) {
    MeshBuilder b;
    float big = s.style == Style::Van || s.hasBed || s.style == Style::Suv ? 1.4f : 1.0f;
    b.SetSubMesh(kTrim);
    AddBeam(b, {-side * 0.03f, -0.02f, 0}, {side * 0.08f * big, 0.02f, -0.02f}, {0.03f, 0.025f});
    b.SetSubMesh(kMirror);
    // The housing moves outwards as it grows but still meets the stalk: at big = 1.4 its inner
    // edge is at 0.156 - 0.112 = 0.044 and the stalk ends at 0.112.
    Vec3 c(side * (0.1f + 0.04f * big), 0.04f, -0.03f);
    b.AddBevelBox({0.16f * big, 0.1f * big, 0.07f}, 0.02f, 1, Translate(c));
    b.SetSubMesh(kChrome);
    // The chrome plate sits on the housing's rear face, which is 0.035 behind its centre, and
    // stands out 6 mm towards the driver.
    b.AddBox({0.13f * big, 0.08f * big, 0.01f}, Translate(c + Vec3(0, 0, -0.036f)));
    return b.Build("side mirror");
}

}  // namespace tt::cars
