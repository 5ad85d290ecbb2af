// Bullet shapes made from colliders, and the arithmetic on them that the world and the queries share.
#pragma once

#include "engine/physics/world.h"

namespace tavix::engine {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return Normalized(Quat(q.w(), q.x(), q.y(), q.z())); }

/// Tags of btCollisionObject::getUserIndex(), saying what its user pointer is.
enum ObjectTag { ColliderObject = 1, BodyObject = 2 };

/// Meshes on a body collide as their convex hull.
ShapeKey KeyOf(const Collider& collider, bool onBody);
/// Fills `record.shape`, and `record.triangles` for a mesh.
void BuildShape(ColliderRecord& record);
/// Of the shape, in cubic metres; never 0.
float VolumeOf(const ShapeKey& key);
/// Where the shape's centre lies in its collider's node, in world units along the node's axes.
Vec3 OffsetOf(const ShapeKey& key);
/// Whether a ball of `radius` at `point` overlaps or touches the collider. Triangle meshes have no inside.
bool StartsInside(const ColliderRecord& record, Vec3 point, float radius);

}  // namespace tavix::engine
