// Paths over the ground of a scene. A NavMeshSurface bakes the scenery below its node (solid colliders that belong to
// no body) into a mesh of the places an agent of its size can stand on, and the queries and agents plan on the
// newest surface that is running. Units: metres, degrees.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/node.h"

namespace tavix {

namespace engine {
struct BakedNavMesh;
}

struct NavMeshSettings {
  float agentRadius = 1;
  float agentHeight = 2;
  float maxClimb = 0.5f;  ///< The highest kerb or step an agent goes up.
  float maxSlope = 40;
  float cellSize = 1;  ///< Across; a cell is free or blocked as a whole.
  float cellHeight = 0.25f;
  float tileSize = 256;  ///< The mesh is baked in squares of this side, each on its own.
};

/// Bakes its ground when it starts; queries plan on it until it is destroyed.
class NavMeshSurface : public Component {
 public:
  NavMeshSettings settings;

  NavMeshSurface();
  ~NavMeshSurface() override;
  /// Bakes again from the scenery now below the node. False when nothing in it can be stood on.
  bool Bake();
  bool IsBaked() const;
  /// The number of walkable polygons, for tests and the bench.
  int PolygonCount() const;
  const engine::BakedNavMesh* Baked() const { return baked_.get(); }

 private:
  void OnStart() override;
  void OnDestroy() override;

  std::unique_ptr<engine::BakedNavMesh> baked_;
};

class NavMesh {
 public:
  /// The point of the mesh nearest to `point`, no further than `range` across and `range` up or down.
  static std::optional<Vec3> SamplePosition(Vec3 point, float range);
  /// The corners of the shortest path, from the mesh's point nearest `from` to the one nearest `to` (or, when `to`
  /// cannot be reached, to the reachable point nearest it). Empty when `from` is off the mesh.
  static std::vector<Vec3> FindPath(Vec3 from, Vec3 to);
};

/// Plans a path from its node to a destination; it moves nothing. `DesiredVelocity` says where to go to follow it.
class NavMeshAgent : public Component {
 public:
  float radius = 1, height = 1;
  float speed = 1;  ///< m/s: the length of DesiredVelocity while a path lies ahead.
  float angularSpeed = 120, acceleration = 8;
  int avoidancePriority = 50;
  float replanEvery = 0.25f;  ///< s: a moving destination is planned for again no sooner than this.
  float snapRange = 4;        ///< m: how far off the mesh the node may stand and still count as on it.

  /// Whether the node stands on the mesh, as last seen by SetDestination or IsOnNavMesh.
  bool IsOnNavMesh();
  /// False when the node is off the mesh or nothing leads toward `point`.
  bool SetDestination(Vec3 point);
  void ResetPath();
  /// Toward the next corner of the path from where the node is now; zero with no path or at its end.
  Vec3 DesiredVelocity() const;
  const std::vector<Vec3>& Corners() const { return corners_; }
  bool HasPath() const { return next_ < corners_.size(); }
  /// The index in Corners of the corner being walked to.
  std::size_t NextCorner() const { return next_; }

 private:
  std::vector<Vec3> corners_;
  mutable std::size_t next_ = 0;  ///< The corner being walked to.
  std::optional<Vec3> destination_;
  float plannedAt_ = -1e9f;
  bool onMesh_ = false;
};

}  // namespace tavix
