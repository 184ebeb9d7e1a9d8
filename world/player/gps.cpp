/*
 * Guides the player to a chosen place with a route on the map, a caption and an arrow.
 * SetDestination stores the place and calls Route, which asks for the lane route and builds its
 * mesh. From then on Update watches for arrival, replaces the route when the player strays and
 * writes the distance, while LateUpdate aims the arrow along the route points. Clear ends the
 * guidance and hides it all; a null destination is the sign for both updates to do nothing.
 */
#include "world/player/gps.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "world/player/map_layer.h"
#include "world/player/canvas_player.h"
#include "world/player/mini_map.h"

namespace tt {

namespace {

// Distance on the ground plane, so a difference in height does not delay arrival or change the
// nearest place.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

// The largest float stands for "nothing to follow"; Update and LateUpdate test x for it before
// measuring.
Vec3 GPS::FollowedPosition() const {
    Transform* f = miniMap ? miniMap->Followed() : nullptr;
    return f ? f->position() : Vec3(std::numeric_limits<float>::max());
}

const city::PlaceDesc* GPS::FindNearest(const Vec3& point, float radiusM) const {
    if (!plan) return nullptr;
    const city::PlaceDesc* best = nullptr;
    // Starting at the radius makes it the limit: a place exactly on it still counts, and of two
    // equally near places the later one wins.
    float bestD = radiusM;
    for (const city::PlaceDesc& p : plan->places) {
        if (!map::HasIcon(p)) continue;
        float d = Flat(p.positionM, point);
        if (d <= bestD) best = &p, bestD = d;
    }
    return best;
}

const city::PlaceDesc* GPS::Cycle(const city::PlaceDesc* from, int step) const {
    if (!plan) return nullptr;
    std::vector<const city::PlaceDesc*> marked;
    for (const city::PlaceDesc& p : plan->places)
        if (map::HasIcon(p)) marked.push_back(&p);
    if (marked.empty()) return nullptr;
    int n = static_cast<int>(marked.size()), at = -1;
    for (int i = 0; i < n; ++i)
        if (marked[i] == from) at = i;
    // A null place, or one without an icon, has no position in the list, so stepping forward
    // begins at the first place and stepping back at the last.
    if (at < 0) return marked[step >= 0 ? 0 : n - 1];
    // The second modulo is needed because C++ keeps the sign: with 5 places, stepping back from 0
    // gives -1, then 4.
    return marked[((at + step) % n + n) % n];
}

void GPS::SetDestination(const city::PlaceDesc* place) {
    destination = place;
    if (!place) {
        Clear();
        return;
    }
    Route(FollowedPosition());
}

void GPS::Clear() {
    destination = nullptr;
    route = {};
    if (routeRenderer) routeRenderer->gameObject().SetActive(false);
    if (Arrow) Arrow->SetActive(false);
    if (labelPlate) labelPlate->SetActive(false);
}

void GPS::Route(const Vec3& from) {
    // Reset first, since Update waits for this age before it searches again.
    routeAge_ = 0;
    if (!plan || !destination) return;
    route = gps::ShortestRoute(*plan, from, destination->positionM);
    if (!route.found()) {
        // No lane leads there (a place off the streets): a straight line still guides.
        route.points = {from, destination->positionM};
        route.lengthM = Flat(from, destination->positionM);
    } else {
        // The lane route runs between lane points only, so both ends are added to reach the player
        // and the place itself.
        route.points.insert(route.points.begin(), from);
        route.points.push_back(destination->positionM);
    }
    if (routeRenderer) {
        routeRenderer->mesh = map::BuildRouteMesh(route.points, 7);
        routeRenderer->gameObject().SetActive(true);
    }
    if (Arrow) Arrow->SetActive(true);
    if (labelPlate) labelPlate->SetActive(true);
}

void GPS::Update() {
    if (!destination) return;
    // Unscaled time keeps the wait at real seconds, even when game time is slowed or stopped.
    routeAge_ += GameTime().unscaledDeltaTime;
    Vec3 at = FollowedPosition();
    if (at.x == std::numeric_limits<float>::max()) return;
    float left = Flat(at, destination->positionM);
    if (left < reachedM) {
        Clear();
        return;
    }
    float off = std::numeric_limits<float>::max();
    for (const Vec3& p : route.points) off = std::min(off, Flat(p, at));
    // At most about one new search a second while the player is off the route. The new route
    // begins at the player, which brings the distance back to zero.
    if (off > offRouteM && routeAge_ > 1) Route(at);
    if (label) {
        std::string name = gps::PlaceCaption(*destination);
        char buf[64];
        // From 1000 m on it shows kilometres with one decimal, below that metres cut down to tens:
        // 2340 gives 2.3 km, 347 gives 340 m.
        if (left >= 1000) std::snprintf(buf, sizeof buf, "  %.1f km", left / 1000);
        else std::snprintf(buf, sizeof buf, "  %d m", static_cast<int>(left / 10) * 10);
        label->text = name + buf;
    }
}

void GPS::LateUpdate() {
    if (!destination || !Arrow || route.points.size() < 2) return;
    Vec3 at = FollowedPosition();
    if (at.x == std::numeric_limits<float>::max()) return;
    // Aim at the route a little ahead of the nearest point, so bends show early.
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < route.points.size(); ++i)
        if (float d = Flat(route.points[i], at); d < best) best = d, nearest = i;
    // Near the end no point is more than 22 m away, and the arrow aims at the destination.
    Vec3 aim = route.points.back();
    // Begins at the nearest point, so the arrow does not turn back to points already passed.
    for (std::size_t i = nearest; i < route.points.size(); ++i)
        if (Flat(route.points[i], at) > 22) {
            aim = route.points[i];
            break;
        }
    Vec3 d = aim - at;
    // Over the car's roof while driving; on foot a little ahead at chest height, in view.
    bool onFoot = miniMap && miniMap->canvasPlayer && miniMap->canvasPlayer->isOut;
    // Normalizing a vector of almost no length would give NaN, so +Z is used when the aim is right
    // at the player.
    Vec3 flat = glm::length(Vec2(d.x, d.z)) > 0.01f ? glm::normalize(Vec3(d.x, 0, d.z)) : Vec3(0, 0, 1);
    Arrow->transform().SetPosition(onFoot ? at + flat * 3.0f + Vec3(0, 1.1f, 0) : at + flat * 4.0f + Vec3(0, 2.3f, 0));
    Arrow->transform().localScale = Vec3(onFoot ? 0.4f : 1.0f);
    // Tip raised towards the driving camera above and behind, so it reads as an arrow, not a bar.
    Arrow->transform().SetRotation(Euler(onFoot ? -10.0f : -40.0f, std::atan2(d.x, d.z) * kRad2Deg, 0));
}

}  // namespace tt
