// A car's proportions, read from the "body" object of its catalogue file, and
// the key lines of its silhouette worked out from them. Every model and part
// of the car is placed from these numbers, so a part fits each body.
//
// Car space: origin on the ground under the middle of the wheelbase, X right,
// Y up, Z forward.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace tt::cars {

enum class Style { Hatchback, Sedan, Coupe, Pickup, Suv, Muscle, Sports, Rally, Van, Supercar };

// The luggage space at the back that the sound items stand in: from z0 (in
// front of the rear wall) to z1, on a floor at y, between -hw and hw; an
// item may be up to h tall. A box stands against the front, facing back.
struct LuggageBay {
    static constexpr float kBoxDepth = 0.32f;
    float z0, z1, y, hw, h = 0.42f;
    float BoxFace() const { return std::max(z0 + 0.05f, z1 - kBoxDepth - 0.03f); }
};

struct BodyShape {
    Style style = Style::Sedan;
    float length = 4.5f, width = 1.8f, height = 1.45f;
    float wheelbase = 2.7f, frontOverhang = 0.9f, clearance = 0.15f;
    int Size = 14;  // stock rim size, on the fitment sliders' scale

    // Worked out by Derive():
    float zFront = 0, zRear = 0;       // bumper faces
    float zAxleF = 0, zAxleR = 0;      // axle lines
    float wheelRadius = 0.29f;         // tyre radius at the stock size
    float track = 1.5f;                // wheel centre to wheel centre, across (rear axle)
    float frontTrack = 1.5f;           // a mid-engined car runs a narrower front track
    float noseY = 0, cowlY = 0, deckY = 0, tailY = 0, roofY = 0;
    float zCowl = 0, zRoofFront = 0, zRoofRear = 0, zDeck = 0;  // windscreen base … rear glass base
    float zBPillar = 0;                // end of the front doors
    float cabinTaper = 0.8f;           // roof half-width ÷ body half-width
    float archRadius = 0.33f;
    float suspensionTravel = 0.19f;    // the springs' stock travel, m
    bool hasTrunkLid = false;          // a lid on the rear deck (sedan, coupé, muscle)
    bool hasTailgate = false;          // a hatch from the roof (hatch, SUV, rally, van)
    bool hasBed = false;               // pickup
    bool midEngine = false;            // front trunk (supercar)
    bool scissorDoors = false;
    bool slidingDoor = false;          // van
    bool flares = false;               // rally arches
    float bedFloorY = 0;
    // The body's upper edge seen from the side, (z, y) from the nose to the
    // tail: hood, belt and deck. Its first point tops the front face, its
    // last the rear face.
    std::vector<Vec2> topLine;
    float zHoodFront = 0, hoodFrontY = 0;  // leading edge of the flat of the hood

    // A lid, tailgate or bed gate that opens at the back (a mid-engined car's
    // lid is at the front).
    bool HasRearTrunk() const { return hasTrunkLid || hasTailgate || hasBed; }
    // A lid or a tailgate opens onto a well in the body; a pickup's bed and a
    // van's cargo box are spaces of their own.
    bool HasLuggageWell() const { return (hasTrunkLid || hasTailgate) && style != Style::Van; }
    LuggageBay Luggage() const;
    float halfWidth() const { return width * 0.5f; }
    // The panel under the car runs from behind the front arches to the tail
    // and stays inboard of the widest, most cambered rear tyre the workshop
    // fits, so no tyre ever passes through it (the front ones steer).
    float UnderPanelHalfWidth() const { return std::min(halfWidth() - 0.1f, track * 0.5f - 0.26f); }
    float UnderPanelFront() const { return zAxleF - archRadius - 0.02f; }
    float UnderPanelRear() const { return zRear + 0.3f; }
    float roofHalfWidth() const { return halfWidth() * cabinTaper; }
    // Height of the body's top line at z (hood, belt or deck).
    float TopAt(float z) const;
    float FrontFaceTop() const { return topLine.empty() ? noseY : topLine.front().y; }
    float RearFaceTop() const { return topLine.empty() ? tailY : topLine.back().y; }
    // Wheel holder positions, front left, front right, rear left, rear right.
    Vec3 WheelPosition(int i) const;
};

// Gap over the stock tyre that the body's lines are drawn round, and the gap
// the arch openings are cut to where the lines over them leave room, m.
constexpr float kArchLineRoom = 0.05f;
constexpr float kArchRoom = 0.09f;
// A dropped nose's hood swells over an arch with this gap over the tyre.
constexpr float kArchHoodRoom = 0.065f;

// The springs' travel of each body style, m.
float SuspensionTravelOf(Style s);
// Reads the proportions; false with `error` naming the faulty field.
bool ParseBody(const std::string& json, BodyShape& out, std::string& error);
void Derive(BodyShape& s);
// Works out `topLine` and the hood's leading edge; part of Derive.
void BuildTopLine(BodyShape& s);
// Widens `archRadius` towards kArchRoom over the tyre, as far as the top
// line over both arches allows; part of Derive, after BuildTopLine.
void OpenArches(BodyShape& s);
const char* StyleName(Style s);

// The stock tyre radius of a rim size: 14 is 0.29 m, each size adds 5 %.
inline float TyreRadiusFor(int size) { return 0.29f * RimDiameterScale(static_cast<float>(size)); }

}  // namespace tt::cars
