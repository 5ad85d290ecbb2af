// The physics world as a whole: what a contact reports, and the questions that can be asked of it. Lengths are metres,
// speeds m/s. One step of the solver lasts Time::Step.
#pragma once

#include <optional>
#include <vector>

#include "platform/node.h"

namespace tavix {

class Collider;
class Rigidbody;
namespace engine {
class PhysicsWorld;
}

namespace Layers {
inline constexpr int Default = 0;
/// Ray and sphere casts never see a collider on this layer, whatever their mask says.
inline constexpr int IgnoreCasts = 2;
}  // namespace Layers

/// Whether a query reports triggers.
enum class Triggers { Hit, Ignore };

struct ContactPoint {
  Vec3 point;            ///< In the world, halfway between the two surfaces.
  Vec3 normal;           ///< Of unit length, pointing away from the other side.
  float separation = 0;  ///< Negative while the two overlap.
  Ref<Collider> thisCollider, otherCollider;
};

/// What one side of a contact is told about the other.
struct Collision {
  Ref<Collider> collider;    ///< The other side's collider at the first contact point.
  Ref<Rigidbody> rigidbody;  ///< The other side's body; absent for scenery.
  /// The other side's velocity less this side's, at the first contact point, from before the contact was solved.
  Vec3 relativeVelocity;
  std::vector<ContactPoint> contacts;  ///< At least one on enter and stay; may be empty on exit.

  /// The other side's body node, or its collider's node for scenery. Absent once it is destroyed.
  Ref<Node> OtherNode() const;
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;         ///< Of the surface that was hit, facing the cast.
  float distance = 0;  ///< From the origin; for a sphere cast, how far the sphere's centre travelled.
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  ///< Absent for scenery.
};

/// Ray and sphere casts skip layer 2 and every collider that they start inside or touching. A query sees the layers,
/// the colliders and the bodies' poses as they are when it is made; a changed shape and moved scenery from the next
/// step on. Infinite lengths stop at 10 km.
class Physics {
 public:
  /// The layers that a cast sees by default.
  static constexpr LayerMask DefaultCasts = AllLayers & ~MaskOf(Layers::IgnoreCasts);

  static Vec3 Gravity();
  static void SetGravity(Vec3 acceleration);

  /// `direction` need not be of unit length.
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity,
                                           LayerMask mask = DefaultCasts, Triggers triggers = Triggers::Hit);
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, LayerMask mask = DefaultCasts,
                                           Triggers triggers = Triggers::Hit) {
    return Raycast(ray.origin, ray.direction, maxDistance, mask, triggers);
  }
  /// A ball of `radius` swept from `origin`; the first thing it would touch.
  static std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = Infinity,
                                              LayerMask mask = DefaultCasts, Triggers triggers = Triggers::Hit);
  /// Every collider that touches or lies inside the ball, each once; layer 2 too, unless the mask leaves it out.
  static std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask mask = AllLayers,
                                                  Triggers triggers = Triggers::Hit);

  /// Whether colliders on these two layers pass through each other, without contacts or trigger events.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace tavix
