// The body mesh from its regions (one file each, see body_regions.h), and
// the lower body's side outline they start from.
#include "cars/body_mesh.h"

#include <algorithm>

#include "cars/body_regions.h"
#include "cars/luggage_well.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {

// Builds the body mesh by passing one MeshBuilder through the region functions, which all work
// from the same constant BodyShape. LowerProfile gives the side outline that AddLowerBody turns
// into a prism, with AddArch shaping the wheel openings in its lower edge. AddBeam serves the
// style details and adds nothing unless the segment has positive length.
void AddBeam(MeshBuilder& b, const Vec3& a, const Vec3& c, Vec2 section) {
    float len = 0;
    Mat4 m = SegmentFrame(a, c, len);
    if (len > 0) b.AddBox({section.x, section.y, len}, m);
}

namespace {

// Upright edges reach the wheel centre's height and the arc joins them: radius 0.33 about a centre
// at 0.29 peaks at 0.62.
void AddArch(std::vector<Vec2>& p, const BodyShape& s, float axleZ, float bottom) {
    p.push_back({axleZ - s.archRadius, bottom});
    ArcPoints(p, {axleZ, s.wheelRadius}, s.archRadius, 180, 0, 9);
    p.push_back({axleZ + s.archRadius, bottom});
}

}  // namespace

std::vector<Vec2> LowerProfile(const BodyShape& s) {
    float bot = BodyBottom(s);
    std::vector<Vec2> p;
    p.push_back({s.zRear + 0.05f, bot + 0.12f});
    p.push_back({s.zRear + 0.22f, bot});
    // The underside runs tail to nose, so the rear arch must come first.
    AddArch(p, s, s.zAxleR, bot);
    AddArch(p, s, s.zAxleF, bot);
    p.push_back({s.zFront - 0.14f, bot + 0.02f});
    p.push_back({s.zFront, bot + 0.2f});
    if (s.hasBed) {
        // The tolerance keeps a point lying on the cowl despite float rounding.
        for (const Vec2& t : s.topLine)
            if (t.x >= s.zCowl - 1e-4f) p.push_back(t);
        // Must match cabBack in AddBed, whose front wall stands at this step.
        float cabBack = s.zRoofRear - 0.08f;
        p.push_back({cabBack, s.cowlY});
        p.push_back({cabBack, s.bedFloorY});
        p.push_back({s.zRear + 0.03f, s.bedFloorY});
        p.push_back({s.zRear, s.bedFloorY - 0.05f});
    } else {
        AppendTopLine(p, s);
    }
    p.push_back({s.zRear, bot + 0.25f});
    return p;
}

MeshRef BuildBodyMesh(const BodyShape& s) {
    MeshBuilder b;
    AddLowerBody(b, s);
    AddCabin(b, s);
    AddFenders(b, s);
    if (s.hasBed) AddBed(b, s);
    AddFrontDetails(b, s);
    AddRearDetails(b, s);
    AddStyleDetails(b, s);
    AddSills(b, s);
    // Underside shadow plate, so the ground is not seen through the arches.
    float panel = s.UnderPanelHalfWidth();
    AddBoxMinMax(b, {-panel, s.clearance, s.UnderPanelRear()}, {panel, s.clearance + 0.03f, s.UnderPanelFront()});
    return b.Build(std::string(StyleName(s.style)) + " body");
}

}  // namespace tt::cars
