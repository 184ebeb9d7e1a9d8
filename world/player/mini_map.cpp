/*
 * Drives one map camera in two modes. For the small map it rides on a pivot that LateUpdate keeps
 * over the followed object. With the full map open, input changes only newPos, and Apply writes
 * that to the camera once the pivot has moved. Func makes the switch: it saves or restores the
 * camera's local pose, swaps the render texture and sets time scale and volume.
 */
#include "world/player/mini_map.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_registry.h"
#include "world/player/canvas_player.h"
#include "world/player/gps.h"

namespace tt {

namespace {
Vec2 ScreenSize() {
    UiSystem* ui = UiSystem::Current();
    // A 1280 by 720 screen is assumed while there is no UI system, so the pixel conversions still
    // have a size to work with.
    return ui ? Vec2(ui->screenWidth(), ui->screenHeight()) : Vec2(1280, 720);
}
}  // namespace

void MiniMap::Awake() {
    if (pivot && !pivot->children().empty()) cam = pivot->children()[0];
    if (cam) {
        camComponent = cam->GetComponent<Camera>();
        gps = cam->GetComponent<GPS>();
    }
}

Transform* MiniMap::Followed() const {
    if (car) return car;
    if (canvasPlayer && canvasPlayer->isOut && canvasPlayer->player) return &canvasPlayer->player->transform();
    if (VehicleRegistry* r = VehicleRegistry::instance)
        if (GameObject* o = r->activeVehicleObject()) return &o->transform();
    return nullptr;
}

void MiniMap::BigMap(bool open) {
    // Needed for more than speed: a second open would make Func save the full map's pose over
    // lastPos and lastRot, and the small map's pose would be lost.
    if (open == bigMap) return;
    bigMap = open;
    toggledFrame = GameTime().frameCount;
    Func();
}

void MiniMap::Func() {
    if (!cam || !camComponent) return;
    Transform& c = cam->transform();
    if (bigMap) {
        engine().SetTimeScale(0);
        AudioListener::SetVolume(0.1f);
        // Saved in local space because the camera hangs under the pivot; restoring it puts the
        // camera back in its place on the rig wherever the pivot is by then.
        lastPos = c.localPosition;
        lastRot = c.localEulerAngles();
        Transform* f = Followed();
        Vec3 at = f ? f->position() : c.position();
        newPos = {std::clamp(at.x, min.x, max.x), kOpenHalfHeight, std::clamp(at.z, min.y, max.y)};
        // The camera keeps its height. Zoom comes from orthographicSize, so newPos.y is a
        // half-height and not a position.
        c.SetPosition({newPos.x, c.position().y, newPos.z});
        c.SetEulerAngles({90, 0, 0});
        camComponent->orthographicSize = newPos.y;
        camComponent->targetTexture = TexBig;
        restingCamera_ = Camera::main();
        // If the main camera is the map camera itself, disabling it would switch off the map being
        // opened.
        if (restingCamera_ == camComponent) restingCamera_ = nullptr;
        if (restingCamera_) restingCamera_->SetEnabled(false);
    } else {
        if (restingCamera_) restingCamera_->SetEnabled(true);
        restingCamera_ = nullptr;
        engine().SetTimeScale(1);
        AudioListener::SetVolume(0.5f);
        c.localPosition = lastPos;
        c.SetLocalEulerAngles(lastRot);
        camComponent->orthographicSize = smallHalfHeight;
        camComponent->targetTexture = Tex;
    }
    if (smallPanel) smallPanel->SetActive(!bigMap);
    if (bigPanel) bigPanel->SetActive(bigMap);
}

void MiniMap::Pan(Vec2 pixels) {
    if (!bigMap) return;
    // The map follows the finger: one screen height is twice the half-height.
    float metresPerPixel = 2 * newPos.y / std::max(1.0f, ScreenSize().y);
    // At a half-height of 200 on a 1080-pixel screen, one pixel is 400 / 1080, about 0.37 m. The
    // view moves against the drag, hence the minus, and stops at the plan's bounds.
    newPos.x = std::clamp(newPos.x - pixels.x * metresPerPixel, min.x, max.x);
    newPos.z = std::clamp(newPos.z - pixels.y * metresPerPixel, min.y, max.y);
}

// Spreading from 200 to 260 pixels gives -30, so the half-height shrinks by 30 m.
void MiniMap::Pinch(float previous, float current) { Zoom((previous - current) * 0.5f); }

void MiniMap::Zoom(float halfHeightDelta) {
    if (!bigMap) return;
    newPos.y = std::clamp(newPos.y + halfHeightDelta, kMinHalfHeight, kMaxHalfHeight);
}

Vec3 MiniMap::ScreenToWorld(Vec2 pixel) const {
    Vec2 screen = ScreenSize();
    float aspect = screen.x / std::max(1.0f, screen.y);
    Vec2 uv = pixel / screen - Vec2(0.5f);
    // Looking straight down, the picture's up is +Z and its right +X.
    return {newPos.x + uv.x * 2 * newPos.y * aspect, 0, newPos.z + uv.y * 2 * newPos.y};
}

void MiniMap::KeysAndPad() {
    // Unscaled, because the open map sets the time scale to 0 and scaled time would freeze panning
    // and zooming.
    float dt = GameTime().unscaledDeltaTime;
    Vec2 pan{0, 0};
    if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) pan.x += 1;
    if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) pan.x -= 1;
    if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) pan.y += 1;
    if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) pan.y -= 1;
    Vec2 stick{Input::GetAxis(GamepadAxis::LeftX), Input::GetAxis(GamepadAxis::LeftY)};
    if (glm::length(stick) > 0.15f) pan += stick;
    // Keys move the view, not the map: half a screen per second.
    if (pan != Vec2(0, 0)) Pan(-pan * ScreenSize().y * 0.5f * dt);
    float zoom = 0;
    if (Input::GetKey(Key::Minus) || Input::GetKey(Key::PageDown)) zoom += 1;
    if (Input::GetKey(Key::Equals) || Input::GetKey(Key::PageUp)) zoom -= 1;
    zoom += Input::GetAxis(GamepadAxis::TriggerLeft) - Input::GetAxis(GamepadAxis::TriggerRight);
    // One held key changes the half-height by 250 m per second, so going from 100 to 400 takes 1.2
    // seconds.
    if (zoom != 0) Zoom(zoom * 250 * dt);
    if (float wheel = Input::mouseScrollDelta(); wheel != 0 && !Input::IsPointerOverUI()) Zoom(-wheel * 25);
}

void MiniMap::Update() {
    // N or the gamepad's Back opens and closes the full map; Escape or B closes it.
    bool toggle = Input::GetKeyDown(Key::N) || Input::GetButtonDown(GamepadButton::Back);
    bool close = Input::GetKeyDown(Key::Escape) || Input::GetButtonDown(GamepadButton::B);
    // Under the pause menu the game stands still already: the map waits for it to close.
    if (!bigMap && GameTime().timeScale == 0) toggle = false;
    if (toggle || (bigMap && close)) BigMap(!bigMap);
    if (bigMap) KeysAndPad();
}

void MiniMap::LateUpdate() {
    if (pivot) {
        if (Transform* f = Followed()) {
            Vec3 p = f->position();
            pivot->transform().SetPosition({p.x, kPivotHeight, p.z});
            Vec3 e = pivot->transform().eulerAngles();
            Vec3 fwd = f->forward();
            // Only the yaw follows the object; the rig's own pitch and roll are written back
            // unchanged.
            pivot->transform().SetEulerAngles({e.x, std::atan2(fwd.x, fwd.z) * kRad2Deg, e.z});
        }
    }
    // Must come after the pivot is moved: the camera is its child and would otherwise be shifted
    // and turned along with it.
    if (bigMap) Apply();
    bool onFoot = canvasPlayer && canvasPlayer->isOut;
    if (footMarker && footMarker->activeSelf() != onFoot) footMarker->SetActive(onFoot);
    // The scale is 1 on the small map, where 0.6 is raised to the minimum, and about 2.2 at a
    // half-height of 400 (0.6 * 400 / 110).
    if (markers && camComponent) {
        // A marker keeps about the same size on the screen at every zoom.
        Vec3 scale(std::max(1.0f, 0.6f * camComponent->orthographicSize / smallHalfHeight));
        for (GameObject* m : markers->children())
            if (m->transform().localScale != scale) m->transform().localScale = scale;
    }
}

void MiniMap::Apply() {
    if (!cam || !camComponent) return;
    Transform& c = cam->transform();
    c.SetPosition({newPos.x, c.position().y, newPos.z});
    c.SetEulerAngles({90, 0, 0});
    camComponent->orthographicSize = newPos.y;
}

}  // namespace tt
