#include "races/parking_sensors.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "races/parking_challenge.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"

namespace tt {

namespace {
constexpr float kBeepLengthS = 0.09f;  // the "Sensor" pip; a steady tone repeats it back to back
// The rays start this far inside the body, so a wall the bumper already
// touches (a ray starting inside it sees nothing) still reads as near.
constexpr float kInsideM = 0.5f;

// What a sensor sees: solid things, and the cones the car rolls over (their
// touch volumes), not the other volumes of the scene.
bool Seen(const RaycastHit& hit, const Rigidbody* self, const Rigidbody* towed) {
    if (!hit.collider || (self && hit.rigidbody == self) || (towed && hit.rigidbody == towed)) return false;
    return !hit.collider->isTrigger || hit.collider->gameObject().GetComponent<ParkingObstacle>();
}

void ShowBar(Image* bar, float distanceM, float silentOverM) {
    if (!bar) return;
    float near = std::isfinite(distanceM) ? std::clamp(1 - distanceM / silentOverM, 0.0f, 1.0f) : 0;
    bar->fillAmount = near;
    bar->color = near > 0.75f  ? Color::FromHex(0xE5484D)
                 : near > 0.4f ? Color::FromHex(0xF5A524)
                               : Color::FromHex(0x2DBE6C);
}
}  // namespace

float ParkingSensors::Nearest(const Rigidbody* self, const Rigidbody* towed, const Vec3& origin,
                              const std::vector<Vec3>& dirs, float reachM) {
    float nearest = kNone;
    for (const Vec3& d : dirs)
        for (const RaycastHit& hit : Physics::RaycastAll(origin, d, reachM, kAllLayers, QueryTriggers::Collide))
            if (Seen(hit, self, towed)) nearest = std::min(nearest, hit.distance);
    return nearest;
}

void ParkingSensors::Watch(VehicleController* car, const Rigidbody* towed) {
    car_ = car;
    towed_ = towed;
    eyes_.clear();
    front_ = rear_ = kNone;
    sinceBeepS_ = 0;
    auto* box = car ? car->gameObject().GetComponent<BoxCollider>() : nullptr;
    if (!box) return;
    // The body's box gives the corners: bumper height, just outside each end.
    Vec3 h = box->size * 0.5f;
    float across = std::max(0.0f, h.x - cornerInsetM), turn = outwardDeg * kDeg2Rad;
    for (float end : {1.0f, -1.0f})
        for (float side : {-1.0f, 1.0f}) {
            Vec3 origin = box->center + Vec3(side * across, -h.y * 0.3f, end * (h.z - kInsideM));
            Vec3 out(side * std::sin(turn), 0, end * std::cos(turn));
            eyes_.push_back({origin, {Vec3(0, 0, end), out}, end > 0});
        }
}

void ParkingSensors::Look() {
    front_ = rear_ = kNone;
    if (!car_ || car_->destroyed()) return;
    const Transform& t = car_->transform();
    for (const Eye& e : eyes_) {
        std::vector<Vec3> dirs;
        for (const Vec3& d : e.dirs) dirs.push_back(t.rotation() * d);
        // The turned ray leaves the bumper a little further on; both count from the body's end.
        float d = Nearest(car_->rigidbody(), towed_, t.TransformPoint(e.origin), dirs, rule.silentOverM + kInsideM + 0.5f);
        float& end = e.front ? front_ : rear_;
        end = std::min(end, std::max(0.0f, d - kInsideM));
    }
}

void ParkingSensors::Start() {
    if (frontLabel) frontLabel->text = Translator::Text("front");
    if (rearLabel) rearLabel->text = Translator::Text("rear");
}

void ParkingSensors::FixedUpdate() { Look(); }

void ParkingSensors::Beep(float dt) {
    float interval = BeepIntervalS(rule, std::min(front_, rear_));
    sinceBeepS_ += dt;
    if (interval < 0) return;
    if (sinceBeepS_ < std::max(interval, kBeepLengthS)) return;
    sinceBeepS_ = 0;
    if (auto* sm = Engine::Current().FindObjectOfType<SoundManager>()) sm->PlaySoundEffect("Sensor");
}

void ParkingSensors::Update() {
    if (!car_) return;
    ShowBar(frontBar, front_, rule.silentOverM);
    ShowBar(rearBar, rear_, rule.silentOverM);
    Beep(GameTime().deltaTime);
}

}  // namespace tt
