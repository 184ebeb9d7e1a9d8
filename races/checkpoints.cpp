/*
 * Leads the player's car through the gates in order and measures its way along a road. Index is
 * one past the gate now shown, so next() looks at Index - 1 and is null while Index is 0. A gate
 * reports a pass only when it is that next one.
 */
#include "races/checkpoints.h"

#include <limits>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "races/time_race.h"

namespace tt {

void Checkpoint::OnTriggerEnter(Collider& other) {
    if (!manager || !manager->timeRace) return;
    auto* v = other.gameObject().GetComponentInParent<VehicleController>();
    // A second collider of the same car is dropped here, because next() has already moved on.
    if (!v || v != manager->timeRace->PlayerCar() || manager->next() != this) return;
    if (!manager->timeRace->canCount) return;
    if (Finish) {
        manager->Finish();
        gameObject().SetActive(false);
    } else {
        manager->timeRace->CheckpointPassed(index);
        manager->NextCheckpoint();
    }
}

void CheckpointManager::Start() {
    if (!audioSource) audioSource = gameObject().GetComponent<AudioSource>();
}

void CheckpointManager::NextCheckpoint() {
    for (Checkpoint* c : checkpoints) c->gameObject().SetActive(false);
    if (audioSource) audioSource->Play();
    // The list ends with the finish, so a finished run never asks past it.
    if (Index >= (int)checkpoints.size()) return;
    checkpoints[Index]->gameObject().SetActive(true);
    // From Index 0 this shows gate 0 and leaves 1, so next() returns gate 0.
    ++Index;
}

void CheckpointManager::Finish() {
    if (audioSource) audioSource->Play();
    if (timeRace) timeRace->Finish();
    Index = 0;
}

void CheckpointManager::ResetGates() {
    for (Checkpoint* c : checkpoints) c->gameObject().SetActive(false);
    Index = 0;
}

RoadProgress::RoadProgress(std::vector<Vec2> path) : path_(std::move(path)) {
    float s = 0;
    for (std::size_t i = 0; i < path_.size(); ++i) {
        if (i > 0) s += glm::length(path_[i] - path_[i - 1]);
        // One entry per point: (0,0), (3,4), (3,10) give 0, 5, 11.
        cumulative_.push_back(s);
    }
}

float RoadProgress::Follow(Vec2 p) {
    // The nearest point of the road within a window around the last place:
    // a little behind (reversing) to well ahead (a fast car between steps).
    constexpr float kBehindM = 40, kAheadM = 80;
    // Starting from the present place keeps it when no segment lies in the window.
    float best = std::numeric_limits<float>::max(), bestAlong = along_;
    for (std::size_t i = 0; i + 1 < path_.size(); ++i) {
        if (cumulative_[i + 1] < along_ - kBehindM || cumulative_[i] > along_ + kAheadM) continue;
        Vec2 a = path_[i], ab = path_[i + 1] - a;
        // The floor avoids dividing by zero on repeated points.
        float len2 = glm::max(glm::dot(ab, ab), 1e-6f);
        float t = glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
        float d = glm::length(p - (a + ab * t));
        if (d < best) {
            best = d;
            bestAlong = cumulative_[i] + t * std::sqrt(len2);
        }
    }
    along_ = bestAlong;
    return along_;
}

}  // namespace tt
