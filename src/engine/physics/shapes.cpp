/*
 * Turns colliders into Bullet collision shapes by way of a ShapeKey, a plain description of kind,
 * size, scale and mesh. KeyOf reads the live collider; BuildShape, VolumeOf and OffsetOf then work
 * from the key, so a caller can compare an old key with a new one and build again when they
 * differ. The node's scale is multiplied in here, and tiny or empty input is raised to a small
 * minimum or becomes an empty shape. StartsInside asks a built shape, at its record's current
 * pose, how far off a point lies.
 */
#include "engine/physics/shapes.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

namespace tavix::engine {
namespace {

/// Bullet keeps this much of a convex shape's skin apart; small shapes get a thinner one.
constexpr float Margin = 0.04f;

float Largest(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

btVector3 Scaled(Vec3 position, Vec3 scale) { return ToBullet(position * scale); }

// Bullet's capsule height runs between the centres of the two caps, so both radii come off the
// full height. With radius 0.5, height 2, direction 1 and scale (1, 2, 3), the radius is 0.5 * 3 =
// 1.5 and the height 2 * 2 - 3 = 1. A capsule shorter than its own caps gets height 0, a ball.
std::unique_ptr<btCollisionShape> Capsule(const ShapeKey& key) {
  const Vec3 scale = glm::abs(key.scale);
  const int along = std::clamp(key.direction, 0, 2);
  const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  const float radius = std::max(key.size.x * across, 1e-3f);
  const float height = std::max(key.size.y * scale[along] - 2 * radius, 0.f);
  if (along == 0) return std::make_unique<btCapsuleShapeX>(radius, height);
  if (along == 2) return std::make_unique<btCapsuleShapeZ>(radius, height);
  return std::make_unique<btCapsuleShape>(radius, height);
}

}  // namespace

ShapeKey KeyOf(const Collider& collider, bool onBody) {
  ShapeKey key;
  key.scale = collider.node.Scale();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    key.kind = ShapeKey::Kind::Box;
    key.center = box->center;
    key.size = box->size;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    key.kind = ShapeKey::Kind::Sphere;
    key.center = sphere->center;
    key.size = Vec3(sphere->radius, 0, 0);
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    key.kind = ShapeKey::Kind::Capsule;
    key.center = capsule->center;
    key.size = Vec3(capsule->radius, capsule->height, 0);
    key.direction = capsule->direction;
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    key.kind = onBody || mesh->convex ? ShapeKey::Kind::Hull : ShapeKey::Kind::Mesh;
    key.mesh = mesh->mesh.get();
    // The pointer stays the same when a mesh is edited in place, so the version goes along with
    // it.
    key.meshVersion = mesh->mesh ? mesh->mesh->Version() : 0;
  }
  return key;
}

// The caller parks an earlier shape first, as Detach does, because a body's compound may still
// point at it and assigning here would destroy it.
void BuildShape(ColliderRecord& record) {
  const ShapeKey& key = record.key;
  const Vec3 scale = key.scale;
  record.triangles.reset();
  switch (key.kind) {
    case ShapeKey::Kind::Box: {
      const Vec3 half = glm::max(glm::abs(key.size * scale) * 0.5f, Vec3(1e-3f));
      auto box = std::make_unique<btBoxShape>(ToBullet(half));
      // Half sizes of 0.5 keep the full 0.04, while a plate with a half size of 0.02 gets 0.01.
      // The margin lies inside the box, so its outer size stays the same.
      box->setMargin(std::min(Margin, std::min({half.x, half.y, half.z}) * 0.5f));
      record.shape = std::move(box);
      break;
    }
    case ShapeKey::Kind::Sphere:
      record.shape = std::make_unique<btSphereShape>(std::max(key.size.x * Largest(scale), 1e-3f));
      break;
    case ShapeKey::Kind::Capsule:
      record.shape = Capsule(key);
      break;
    case ShapeKey::Kind::Hull: {
      auto hull = std::make_unique<btConvexHullShape>();
      if (key.mesh) {
        // The false puts off the bounds, which recalcLocalAabb works out once after the last
        // point.
        for (const Vertex& vertex : key.mesh->vertices) hull->addPoint(Scaled(vertex.position, scale), false);
      }
      if (hull->getNumPoints() == 0) {
        record.shape = std::make_unique<btEmptyShape>();
        break;
      }
      hull->recalcLocalAabb();
      hull->setMargin(0.01f);
      record.shape = std::move(hull);
      break;
    }
    case ShapeKey::Kind::Mesh: {
      auto triangles = std::make_unique<btTriangleMesh>();
      if (key.mesh) {
        const auto& vertices = key.mesh->vertices;
        const auto& indices = key.mesh->indices;
        // One or two indices left over at the end are ignored: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
          if (std::max({indices[i], indices[i + 1], indices[i + 2]}) >= vertices.size()) continue;
          triangles->addTriangle(Scaled(vertices[indices[i]].position, scale),
                                 Scaled(vertices[indices[i + 1]].position, scale),
                                 Scaled(vertices[indices[i + 2]].position, scale));
        }
      }
      if (triangles->getNumTriangles() == 0) {
        record.shape = std::make_unique<btEmptyShape>();
        break;
      }
      // The shape keeps a pointer to the triangles and does not copy them, so the record must hold
      // them for as long as the shape lives.
      record.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
      record.triangles = std::move(triangles);
      break;
    }
  }
}

float VolumeOf(const ShapeKey& key) {
  const Vec3 scale = glm::abs(key.scale);
  float volume = 0;
  switch (key.kind) {
    case ShapeKey::Kind::Box: {
      const Vec3 size = glm::abs(key.size * scale);
      volume = size.x * size.y * size.z;
      break;
    }
    case ShapeKey::Kind::Sphere: {
      const float radius = key.size.x * Largest(scale);
      volume = 4.f / 3 * Pi * radius * radius * radius;
      break;
    }
    case ShapeKey::Kind::Capsule: {
      const float radius = key.size.x * Largest(scale);
      volume = Pi * radius * radius * (std::max(key.size.y * Largest(scale) - 2 * radius, 0.f) + 4.f / 3 * radius);
      break;
    }
    case ShapeKey::Kind::Hull:
    case ShapeKey::Kind::Mesh:
      // The volume of the bounding box stands in for that of the mesh. Build uses it as a weight
      // when it averages the parts' centres.
      if (key.mesh && !key.mesh->vertices.empty()) {
        const Vec3 size = key.mesh->LocalBounds().Size() * scale;
        volume = std::abs(size.x * size.y * size.z);
      }
      break;
  }
  return std::max(volume, 1e-6f);
}

Vec3 OffsetOf(const ShapeKey& key) {
  if (key.kind == ShapeKey::Kind::Hull || key.kind == ShapeKey::Kind::Mesh) return {};
  return key.center * key.scale;
}

bool StartsInside(const ColliderRecord& record, Vec3 point, float radius) {
  // The cast below is valid because of this test; a triangle mesh or an empty shape gives false
  // here.
  if (!record.shape || !record.shape->isConvex()) return false;
  btGjkEpaSolver2::sResults results;
  const float distance = btGjkEpaSolver2::SignedDistance(
      ToBullet(point), 0, static_cast<const btConvexShape*>(record.shape.get()), record.WorldTransform(), results);
  // The distance is negative inside the shape. A ball overlaps once its centre is nearer than its
  // radius, and the small extra lets a bare touch count.
  return distance <= radius + 1e-4f;
}

}  // namespace tavix::engine
