// Queries and layer rules of the running physics world.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace tt {

class Collider;
class Rigidbody;

// 32 layers; a mask has bit n set for layer n.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }
// Everything not put on a layer of its own: the scenery, the player's cars and figure.
inline constexpr int kDefaultLayer = 0;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

namespace Physics {

Vec3 gravity();
void SetGravity(const Vec3& g);

// Layers a and b pass through each other when ignore is true (both ways).
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);

// The nearest hit along the ray within maxDistance.
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
             float maxDistance = 1e6f, std::uint32_t layerMask = kAllLayers,
             QueryTriggers triggers = QueryTriggers::Ignore);
// Several rays from one point, each answered exactly as Raycast answers it
// (`found[i]` and `hits[i]`), for the price of one walk of the world's
// bounds instead of one per ray. At most kMaxFanRays rays.
inline constexpr int kMaxFanRays = 8;
void RaycastFan(const Vec3& origin, const Vec3* directions, int count, RaycastHit* hits, bool* found,
                float maxDistance = 1e6f, std::uint32_t layerMask = kAllLayers,
                QueryTriggers triggers = QueryTriggers::Ignore);
std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = 1e6f,
                                   std::uint32_t layerMask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::Ignore);

// Colliders overlapping an oriented box (half sizes in metres).
std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                  const Quat& orientation = Quat(1, 0, 0, 0),
                                  std::uint32_t layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Ignore);
bool CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation = Quat(1, 0, 0, 0),
              std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

}  // namespace Physics
}  // namespace tt
