// The city's map: a small map in the corner that follows the player and turns
// with the car, drawn by a camera high above that sees only the map layer;
// and the full-screen map, which pauses the game, looks straight down, pans
// with one finger (or the keys, or the left stick) and zooms with two fingers
// (or the mouse wheel, +/-, the triggers) within the plan's bounds. N or the
// gamepad's Back opens and closes it.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace tt {

class GPS;
class RawImage;
class CanvasPlayer;
struct PinchEvent;
struct PointerEvent;

class MiniMap : public Component {
public:
    // Authored.
    Transform* car = nullptr;          // followed; null: the player's car, or the figure on foot
    GameObject* pivot = nullptr;       // the rig above the followed object; first child is the camera
    RenderTextureRef Tex, TexBig;
    RawImage* render = nullptr;        // the small map's image
    RawImage* renderBig = nullptr;     // the full-screen map's image
    GameObject* smallPanel = nullptr;  // shown with the small map
    GameObject* bigPanel = nullptr;    // shown with the full-screen map
    Vec2 min{-500, -500}, max{500, 500};
    float smallHalfHeight = 110;       // metres shown above and below the car on the small map
    CanvasPlayer* canvasPlayer = nullptr;
    GameObject* markers = nullptr;     // the car markers' parent: they grow as the map zooms out
    GameObject* footMarker = nullptr;  // the figure's dot in the small map's middle, shown on foot

    // Run time.
    GameObject* cam = nullptr;
    Camera* camComponent = nullptr;
    GPS* gps = nullptr;
    bool bigMap = false;
    Vec3 lastPos{0}, lastRot{0};
    Vec3 newPos{0};  // x, z of the camera; y the orthographic half-height
    std::uint64_t toggledFrame = ~std::uint64_t(0);  // so Escape closing the map opens no pause too

    static constexpr float kMinHalfHeight = 100, kMaxHalfHeight = 400, kOpenHalfHeight = 200;
    static constexpr float kPivotHeight = 200;

    void BigMap(bool open);  // the open and close buttons
    void Func();
    // Moves the full map's view by a drag of `pixels` on the screen.
    void Pan(Vec2 pixels);
    // Two fingers `previous` and `current` pixels apart; spreading zooms in.
    void Pinch(float previous, float current);
    void Zoom(float halfHeightDelta);
    // The world point under a screen pixel of the full map.
    Vec3 ScreenToWorld(Vec2 pixel) const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // What the map follows: `car`, else the figure on foot, else the player's car.
    Transform* Followed() const;

private:
    void KeysAndPad();
    void Apply();
    // The full map covers the screen: the city's camera rests meanwhile.
    Camera* restingCamera_ = nullptr;
};

}  // namespace tt
