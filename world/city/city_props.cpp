/*
 * Models the repeated props around an origin at ground level, so an instance's position is the
 * point where it stands. PropModelOf builds the four models on its first call and then hands out
 * references to them. Each model lists one material per sub-mesh, and tintSlot names the sub-mesh
 * that takes the instance's colour.
 */
#include "world/city/city_props.h"

#include <glm/gtc/matrix_transform.hpp>

#include "world/city/city_kit.h"

namespace tt::city {
namespace {

Mat4 At(Vec3 p) { return glm::translate(Mat4(1), p); }

PropModel Tree() {
    MeshBuilder b;
    b.SetSubMesh(0);
    b.SetColor(Hex(0x6B4A2F));
    b.AddCylinder(0.2f, 2.8f, 6, false, false, At({0, 1.4f, 0}));
    b.SetSubMesh(1);
    // White leaves the foliage shade to the instance's tint.
    b.SetColor(Hex(0xFFFFFF));
    b.AddSphere(2.0f, 4, 7, false, At({0, 3.9f, 0}));
    b.AddSphere(1.45f, 3, 6, false, At({0.5f, 5.1f, -0.3f}));
    return {b.Build("City Tree"), {CityMaterials()[kMatte], CityMaterials()[kFoliage]}, 1};
}

PropModel Pine() {
    MeshBuilder b;
    b.SetSubMesh(0);
    b.SetColor(Hex(0x5E4330));
    b.AddCylinder(0.18f, 2.0f, 6, false, false, At({0, 1.0f, 0}));
    b.SetSubMesh(1);
    b.SetColor(Hex(0xB8D0B0));
    // Profile points are radius and height. The lower cone ends at 5.2 m and the upper one starts
    // at 4.0 m, so they overlap without a gap.
    b.AddLathe({{2.2f, 1.6f}, {0.05f, 5.2f}}, 7, false, false);
    b.AddLathe({{1.6f, 4.0f}, {0.05f, 7.4f}}, 7, false, false);
    return {b.Build("City Pine"), {CityMaterials()[kMatte], CityMaterials()[kFoliage]}, 1};
}

PropModel Lamp() {
    MeshBuilder b;
    b.SetSubMesh(0);
    b.SetColor(Hex(0x4C5258));
    b.AddCylinder(0.14f, 0.6f, 8, true, true, At({0, 0.3f, 0}));
    b.AddCylinder(0.08f, 7.4f, 8, true, true, At({0, 3.7f, 0}));
    b.AddBox({0.1f, 0.1f, 1.8f}, At({0, 7.3f, 0.85f}));
    b.AddBox({0.5f, 0.22f, 0.9f}, At({0, 7.25f, 1.75f}));
    b.SetSubMesh(1);
    b.SetColor(Hex(0xFFFFFF));
    // The glowing panel's underside is at 7.09 m, 5 cm below the lamp head's, so it shows from the
    // street.
    b.AddBox({0.4f, 0.06f, 0.75f}, At({0, 7.12f, 1.75f}));
    return {b.Build("City Lamp Post"), {CityMaterials()[kMatte], CityMaterials()[kLamp]}, -1};
}

PropModel Sign() {
    MeshBuilder b;
    b.SetSubMesh(0);
    b.SetColor(Hex(0x5A6067));
    for (float x : {-1.05f, 1.05f}) b.AddBox({0.12f, 3.2f, 0.12f}, At({x, 1.6f, 0}));
    b.SetSubMesh(1);
    b.SetColor(Hex(0xFFFFFF));
    b.AddBevelBox({2.4f, 1.3f, 0.12f}, 0.03f, 1, At({0, 2.5f, 0}));
    // The caption face, its picture painted when the scene starts.
    b.SetSubMesh(2);
    b.SetColor(Hex(0xFFFFFF));
    const Vec3 n{0, 0, 1};
    // Seen from the front, local +x is on the reader's left.
    auto v0 = b.AddVertex({-1.12f, 1.92f, 0.066f}, n, {1, 0}), v1 = b.AddVertex({1.12f, 1.92f, 0.066f}, n, {0, 0});
    auto v2 = b.AddVertex({1.12f, 3.08f, 0.066f}, n, {0, 1}), v3 = b.AddVertex({-1.12f, 3.08f, 0.066f}, n, {1, 1});
    b.AddTriangle(v0, v1, v2);
    b.AddTriangle(v0, v2, v3);
    auto board = Material::Find("City Sign Board");
    if (!board) board = Material::Create("City Sign Board", Color(1, 1, 1, 1), 0, 0.35f);
    // Board and caption share a material but keep separate slots, so the tint in slot 1 colours
    // the board and not the caption.
    return {b.Build("City Sign"), {CityMaterials()[kMatte], board, board}, 1};
}

}  // namespace

const PropModel& PropModelOf(PropKind kind) {
    // The order must follow PropKind, because the kind is used as the index without a check.
    static const PropModel models[] = {Tree(), Pine(), Lamp(), Sign()};
    return models[static_cast<int>(kind)];
}

Color SignColour(const std::string& key) {
    if (key == "FuelStationName") return Hex(0xC8362E);
    if (key == "HousesName" || key == "ForSaleName") return Hex(0x2F8F4E);
    if (key == "TuningName" || key == "SpawnOtherName") return Hex(0x2C5FA8);
    if (key == "TitleInfo") return Hex(0xE0A526);
    return Hex(0x7B3FA0);  // the races
}

}  // namespace tt::city
