/*
 * Gives the general car rescue the city's own rules: what counts as outside, where the nearest
 * road is and what follows a rescue. CarRescue holds these as functions; the last one shows a
 * notice for a few seconds and saves the car.
 */
#include "world/player/city_rescue.h"

#include "cars/car_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/builder.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/translator.h"

namespace tt {

namespace {

// A line at the top of the screen for a few seconds after a rescue.
class RescueNotice : public Component {
public:
    GameObject* panel = nullptr;
    Text* label = nullptr;
    float seconds = 4;

    void Show() {
        if (!panel || !label) return;
        label->text = Translator::Text("carRescued");
        panel->SetActive(true);
        // A second rescue restarts the time: without the stop, one coming 3 seconds after the
        // first would lose its line after 1 second.
        if (hide_) StopRoutine(hide_);
        hide_ = StartRoutine(Hide());
    }

private:
    Routine Hide() {
        co_await Wait(seconds);
        panel->SetActive(false);
        hide_ = {};
    }
    RoutineId hide_{};
};

RescueNotice& BuildNotice(Scene& scene) {
    Canvas& canvas = ui::MakeCanvas(scene, "RescueCanvas", 25);
    auto& notice = canvas.gameObject().AddComponent<RescueNotice>();
    Image& panel = ui::MakePanel(canvas, ui::Top({1000, 120}, 290), Color(0.05f, 0.07f, 0.1f, 0.82f), "RescueNotice");
    notice.label = &ui::MakeText(panel, "", ui::Fill(30, 10, 30, 10), {.size = 34, .bold = true}, "Text");
    notice.panel = &panel.gameObject();
    notice.panel->SetActive(false);
    return notice;
}

}  // namespace

// Takes the nearest point on each street lane and keeps the closest; a tie keeps the earlier lane,
// and a plan without street lanes gives nothing.
std::optional<RoadPose> NearestStreetLane(const city::CityPlan& plan, const Vec3& p) {
    std::optional<RoadPose> best;
    float bestD = 0;
    for (const city::LaneDesc& lane : plan.lanes) {
        if (lane.street < 0) continue;
        std::optional<RoadPose> on = NearestOnPath(lane.pointsM, p);
        if (!on) continue;
        // Measured in x and z alone, so the depth a car has sunk to does not sway which lane wins.
        float d = glm::length(Vec2(on->positionM.x - p.x, on->positionM.z - p.z));
        if (!best || d < bestD) best = on, bestD = d;
    }
    return best;
}

// A point exactly on the edge counts as inside. boundsM holds the smallest x and z in x and y, the
// largest in z and w.
bool OutsidePlan(const city::CityPlan& plan, const Vec3& p) {
    const Vec4& b = plan.boundsM;
    return p.x < b.x || p.z < b.y || p.x > b.z || p.z > b.w;
}

CarRescue& BuildCityRescue(Scene& scene, const city::CityPlan& plan, VehicleRegistry& registry) {
    RescueNotice& notice = BuildNotice(scene);
    auto& rescue = scene.CreateObject("CarRescue").AddComponent<CarRescue>();
    rescue.registry = &registry;
    rescue.belowGroundM = kCityBelowGroundM;
    rescue.outside = [&plan](const Vec3& p) { return OutsidePlan(plan, p); };
    rescue.nearestRoad = [&plan](const Vec3& p) { return NearestStreetLane(plan, p); };
    rescue.onRescued = [&notice](VehicleController& car) {
        notice.Show();
        // The place on the street is the one the next visit finds.
        if (auto* cc = car.gameObject().GetComponent<CarController>()) cc->Save();
    };
    return rescue;
}

}  // namespace tt
