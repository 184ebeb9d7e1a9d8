// The traffic's soak run: MINUTES of city time (default 60) headless at a
// fixed step, traffic on, the player's car driven round the lanes. Prints what
// went wrong, if anything: vehicles inside one another or under the ground,
// vehicles stuck for more than 30 s away from a red light, vehicles placed or
// sent back to the pool inside the camera's view, and memory at the end
// against the start.
//   traffic_soak [MINUTES]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "bench/traffic/traffic_city.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "traffic/ai_vehicle.h"
#include "traffic/traffic_layers.h"

namespace {

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// At the head of its queue stands the player's car (standing in the lane, or
// crashed across it): the traffic waits, as it should.
bool WaitsForThePlayer(const tt::AIVehicle& ai) {
    using namespace tt;
    const AIVehicle* head = &ai;
    for (int hop = 0; hop < 20 && head->blockedBy(); ++hop) head = head->blockedBy();
    Vec3 o = head->sensorStartPosition->transform().position();
    Vec3 f = head->transform().forward();
    for (float a : {0.0f, 22.0f, -22.0f}) {
        RaycastHit hit;
        if (!Physics::Raycast(o, glm::angleAxis(a * kDeg2Rad, kUp) * f, &hit, head->sensorLength()) || !hit.collider)
            continue;
        for (GameObject* g = &hit.collider->gameObject(); g; g = g->parent())
            if (g->tag == "Player") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tt;
    float minutes = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 60.0f;
    bench::TrafficCity city(true);
    if (!city.ready()) {
        std::fprintf(stderr, "traffic_soak: the game's content did not load\n");
        return 1;
    }
    const int framesPerSecond = 60;
    const long frames = static_cast<long>(minutes * 60 * framesPerSecond);
    std::map<GameObject*, bool> wasActive;
    std::map<GameObject*, Vec3> lastPosition;
    std::set<GameObject*> stuckLong, overlapping, behindPlayer;
    long placedInView = 0, returnedInView = 0, placed = 0, returned = 0, underGround = 0, overlapSamples = 0;
    int peakActive = 0;
    long startKb = 0;
    double playerMetres = 0;
    Vec3 playerLast{0};
    for (long f = 0; f < frames; ++f) {
        city.Frame();
        AIController* c = AIController::instance;
        if (!c) continue;
        if (f == 60L * framesPerSecond) startKb = ResidentKb();  // after a minute: pools and caches are warm
        if (VehicleController* p = city.player()) {
            Vec3 at = p->transform().position();
            if (f > 0) playerMetres += glm::length(at - playerLast);
            playerLast = at;
        }
        // Every vehicle of the pool and the group: transitions, each frame.
        std::vector<GameObject*> all(c->parentVehicles->children());
        all.insert(all.end(), c->parentCurrentVehicles->children().begin(), c->parentCurrentVehicles->children().end());
        int active = 0;
        for (GameObject* v : all) {
            bool on = v->activeInHierarchy();
            bool before = wasActive.count(v) ? wasActive[v] : false;
            Vec3 at = on ? v->transform().position() : lastPosition[v];
            if (on && !before) {
                ++placed;
                placedInView += AIController::InPlayerView(at, 2.5f);
            } else if (!on && before) {
                ++returned;
                returnedInView += AIController::InPlayerView(lastPosition[v], 2.5f);
            }
            wasActive[v] = on;
            if (!on) continue;
            ++active;
            lastPosition[v] = at;
        }
        peakActive = std::max(peakActive, active);
        if (f % framesPerSecond != 0) continue;
        // Once a second: the state of every vehicle on the road.
        for (GameObject* v : c->parentCurrentVehicles->children()) {
            auto* ai = v->GetComponent<AIVehicle>();
            Vec3 at = v->transform().position();
            if (at.y < -0.5f) ++underGround;
            if (ai && ai->stuckSeconds() > 30 && WaitsForThePlayer(*ai)) behindPlayer.insert(v);
            else if (ai && ai->stuckSeconds() > 30 && stuckLong.insert(v).second && std::getenv("TT_SOAK_VERBOSE")) {
                Vec3 o = ai->sensorStartPosition->transform().position();
                std::printf("stuck at %.0f %.0f heading %.0f:", at.x, at.z, EulerAngles(v->transform().rotation()).y);
                for (float a : {0.0f, 22.0f, -22.0f}) {
                    RaycastHit hit;
                    Vec3 dir = glm::angleAxis(a * kDeg2Rad, kUp) * v->transform().forward();
                    if (Physics::Raycast(o, dir, &hit, ai->sensorLength()) && hit.collider)
                        std::printf(" [%+.0f: %s @%.1f]", a, hit.collider->gameObject().name.c_str(), hit.distance);
                }
                std::printf("\n");
            }
            auto* box = v->GetComponent<BoxCollider>();
            if (!box || (ai && ai->failed())) continue;
            Vec3 half = box->size * 0.45f;
            for (Collider* other : Physics::OverlapBox(v->transform().TransformPoint(box->center), half,
                                                        v->transform().rotation(), LayerBit(traffic::kTrafficLayer))) {
                if (&other->gameObject() == v) continue;
                ++overlapSamples;
                overlapping.insert(v);
            }
        }
    }
    long endKb = ResidentKb();
    AIController* c = AIController::instance;
    std::printf("soak: %.0f min of city time, %ld frames, the player drove %.1f km\n", minutes, frames, playerMetres / 1000);
    std::printf("vehicles placed %ld, returned %ld, at most %d on the road at once, %d returned when stuck\n", placed,
                returned, peakActive, c ? c->returnedStuck : 0);
    std::printf("placed in view: %ld, returned in view: %ld\n", placedInView, returnedInView);
    std::printf("stuck > 30 s away from a red light: %zu vehicles (and %zu queued behind the player's own car)\n",
                stuckLong.size(), behindPlayer.size());
    std::printf("inside another vehicle: %zu vehicles (%ld samples); under the ground: %ld samples\n",
                overlapping.size(), overlapSamples, underGround);
    std::printf("memory: %ld kB after the first minute, %ld kB at the end (%+.1f %%)\n", startKb, endKb,
                startKb ? 100.0 * (endKb - startKb) / startKb : 0.0);
    return 0;
}
