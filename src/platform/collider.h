// The shapes that collide. A collider belongs to the nearest Rigidbody on its node or above, and is part of that
// body's shape; without one it is scenery. Shapes are given in the node's own frame and follow its scale.
// Every field may be changed at any time; the solver takes the change up at its next step.
#pragma once

#include <memory>

#include "platform/listed.h"
#include "platform/mesh.h"
#include "platform/physics.h"

namespace tavix {

/// Shared between colliders; the wheels tell grounds apart by which one they stand on.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;  ///< 0..1.
};
using PhysicMaterialPtr = std::shared_ptr<PhysicMaterial>;

class Collider : public Listed<Collider> {
 public:
  /// Touches nothing, and tells both sides when something comes in or goes out. Switching it on around something
  /// counts as that thing coming in.
  bool isTrigger = false;
  PhysicMaterialPtr material;  ///< Null: the defaults of PhysicMaterial.

  /// The body it is part of; absent for scenery.
  Ref<Rigidbody> AttachedRigidbody() const;

 protected:
  Collider() = default;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnRearranged() override;
};

class BoxCollider final : public Collider {
 public:
  Vec3 center;
  Vec3 size{1};
};

class SphereCollider final : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;
};

/// Round at both ends. `height` includes the two caps.
class CapsuleCollider final : public Collider {
 public:
  enum Direction { AlongX, AlongY, AlongZ };

  Vec3 center;
  float radius = 0.5f;
  float height = 2;
  Direction direction = AlongY;
};

/// A triangle mesh for scenery. On a body, or when `convex` is set, the mesh's convex hull collides instead.
/// Call mesh->Changed() after changing its triangles.
class MeshCollider final : public Collider {
 public:
  MeshPtr mesh;
  bool convex = false;
};

}  // namespace tavix
