// The physics world on Bullet, as the physics system and the queries see it.
//
// A Rigidbody is one Bullet body whose compound shape holds the solid colliders below it; its origin is the centre of
// mass, not the node's origin. Triggers and scenery are collision objects of their own. Each record keeps what its
// Bullet object was built from, so that a change of a component's fields is noticed at the next step.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/contacts.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"

namespace tavix::engine {

struct BodyRecord;

/// What a collider's Bullet shape was built from.
struct ShapeKey {
  enum class Kind { Box, Sphere, Capsule, Mesh, Hull } kind = Kind::Box;
  Vec3 center, size, scale;
  int direction = 0;
  const Mesh* mesh = nullptr;
  std::uint32_t meshVersion = 0;

  bool operator==(const ShapeKey&) const = default;
};

struct ColliderRecord {
  Ref<Collider> collider;
  BodyRecord* body = nullptr;  ///< Null for scenery.
  ShapeKey key;
  bool trigger = false;
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btCollisionShape> shape;
  /// Its own object, for scenery and triggers; null for a part of a body's compound.
  std::unique_ptr<btCollisionObject> object;
  int childIndex = -1;
  /// The shape's pose in the body node's frame, in world units; for scenery, in the world.
  Vec3 position;
  Quat rotation;
  std::uint32_t poseVersion = 0;
  int layer = 0;
  const PhysicMaterial* material = nullptr;
  PhysicMaterial materialValues;
  bool seen = false;

  Collider* Get() const { return collider.Get(); }
  /// The world pose of the shape, as the solver last saw it.
  btTransform WorldTransform() const;
};

struct BodyRecord {
  Ref<Rigidbody> rigidbody;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> parts, triggers;
  bool rebuild = true;
  bool kinematic = false;
  float mass = 0;
  Vec3 centerOfMass;  ///< In world units along the node's axes, from the node's origin.
  std::uint32_t poseVersion = 0;
  Vec3 position, previousPosition;  ///< Of the node, after the last two steps.
  Quat rotation, previousRotation;
  bool showsInBetween = false;  ///< The node stands where Interpolate put it.
  /// As the solver was given them: for the relative velocity of a contact.
  Vec3 stepVelocity, stepAngularVelocity, stepCenter;
  LayerMask layers = 0, collidesWith = 0;
  bool materialChanged = false;
  bool seen = false;

  Vec3 PointVelocityBeforeStep(Vec3 point) const {
    return stepVelocity + Cross(stepAngularVelocity, point - stepCenter);
  }
};

/// One side of a contact: a body, or a piece of scenery.
struct ContactSide {
  ObjectId id;
  Ref<Rigidbody> rigidbody;
  Ref<Collider> collider;  ///< At the first point.
};

/// The layers that one layer collides with, as Physics::IgnoreLayerCollision left them.
LayerMask LayersCollidingWith(int layer);

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  static PhysicsWorld* Active() { return active_; }

  /// Brings the Bullet objects in line with the components.
  void Sync();
  /// Puts interpolated nodes back where the solver left them, and takes up pose writes made since.
  void BeginStep();
  void Solve(float step);
  void Report();
  void Interpolate(float blend);
  void LayerMatrixChanged();
  /// A structural change: the next query syncs first.
  void Touched() { touched_ = true; }
  /// Before a query: takes up new and removed colliders, and bodies that were moved.
  void CatchUp();

  struct Query {
    LayerMask mask = AllLayers;
    Triggers triggers = Triggers::Hit;
    bool skipCastLayer = true;
    const Rigidbody* ignore = nullptr;
  };
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, const Query& query);
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       const Query& query);
  std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, const Query& query);

  /// The record behind one of Bullet's objects, and the collider at a child index of it.
  ColliderRecord* ColliderAt(const btCollisionObject* object, int childIndex) const;
  BodyRecord* BodyOf(const btCollisionObject* object) const;
  bool Passes(const ColliderRecord& record, const Query& query) const;

  bool PairCollides(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  struct PairFilter;
  using TriggerKey = std::pair<std::uint64_t, std::uint64_t>;
  struct TriggerPair {
    Ref<Collider> a, b;
    bool missed = false;  ///< Not found this step; it ends if it is not found in the next either.
    bool Alive() const { return a && b; }
  };
  struct CollisionPair {
    ContactSide a, b;
    Vec3 relativeVelocity;             ///< Of b against a.
    std::vector<ContactPoint> points;  ///< As a sees them.
    bool missed = false;
    bool Alive() const { return a.collider && b.collider; }
  };
  template <class Pair>
  void Compare(std::map<TriggerKey, Pair>& found, std::map<TriggerKey, Pair>& previous);

  template <class Records>
  void SweepUnseen(Records& records);
  void SyncBody(Rigidbody& rigidbody);
  void SyncCollider(Collider& collider);
  void Detach(ColliderRecord& record);
  void Drop(ColliderRecord& record);
  void Drop(BodyRecord& record);
  void Build(BodyRecord& record);
  void AddObject(ColliderRecord& record);
  void PlaceBodyTriggers(BodyRecord& record);
  void PlaceTrigger(const BodyRecord& body, ColliderRecord& trigger);
  btVector3 Inertia(const BodyRecord& record) const;
  void ApplySettings(BodyRecord& record);
  void MoveCenterOfMass(BodyRecord& record, Vec3 centerOfMass);
  void Teleport(BodyRecord& record);
  void WriteBack(BodyRecord& record);
  void SetNodePose(BodyRecord& record, Vec3 position, Quat rotation);
  ContactSide SideOf(const btCollisionObject* object, ColliderRecord* collider) const;
  void Deliver(const CollisionPair& pair, ContactPhase phase);
  void Deliver(const TriggerPair& pair, ContactPhase phase);

  static inline PhysicsWorld* active_ = nullptr;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<PairFilter> filter_;

  // Keyed by the components' ids, not their addresses: the records are walked in this order as bodies are added to
  // and taken from the solver, and an order that followed the heap would make no two runs alike.
  std::unordered_map<std::uint64_t, std::unique_ptr<ColliderRecord>> colliders_;
  std::unordered_map<std::uint64_t, std::unique_ptr<BodyRecord>> bodies_;
  bool touched_ = true;
  bool resolveOwners_ = true;  ///< During a sync: whether a collider may have gained or lost its body.
  /// Freed at the end of a sync, once no compound points at them.
  std::vector<std::unique_ptr<btCollisionShape>> graveyard_;
  std::vector<std::unique_ptr<btTriangleMesh>> graveyardTriangles_;
  std::vector<std::unique_ptr<btCompoundShape>> graveyardCompounds_;

  std::map<TriggerKey, TriggerPair> triggerPairs_;
  std::map<TriggerKey, CollisionPair> collisionPairs_;
};

}  // namespace tavix::engine
