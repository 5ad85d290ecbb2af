// Rays, sphere casts and overlaps. Each sees a collider only once it has passed the query's filter, and a cast skips
// whatever it starts inside.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/physics/shapes.h"
#include "engine/physics/world.h"

namespace tavix {
namespace engine {
namespace {

/// "Unlimited" casts stop here.
constexpr float FarthestCast = 10000;

Vec3 gravity{0, -9.81f, 0};

/// Which layers each layer collides with; kept apart from the world, so that it outlives any one.
struct LayerMatrix {
  // Row a holds one bit for each layer that a collides with. IgnoreLayerCollision writes both rows
  // of a pair, so the table stays symmetric.
  LayerMask with[32];
  LayerMatrix() { std::fill(std::begin(with), std::end(with), AllLayers); }
};
LayerMatrix layerMatrix;

/// Whether the object may hold a collider that passes; its parts are tested one by one later.
bool MayPass(const PhysicsWorld& world, const btCollisionObject* object, const PhysicsWorld::Query& query) {
  // The user index tells what the user pointer holds, so it is checked before the cast. Parts of
  // one body can differ in layer or trigger, so just the body as a whole is judged here.
  if (object->getUserIndex() == BodyObject) {
    const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
    return body->rigidbody.Get() != query.ignore && !body->parts.empty();
  }
  // The index -1 asks for the collider of an object that is not made of parts.
  const ColliderRecord* record = world.ColliderAt(object, -1);
  return record && world.Passes(*record, query);
}

RaycastHit HitOn(const ColliderRecord& record, Vec3 point, Vec3 normal, float distance) {
  RaycastHit hit;
  hit.point = point;
  hit.normal = Normalized(normal);
  hit.distance = distance;
  hit.collider = record.collider;
  // Scenery has no body, and its hit leaves rigidbody empty.
  if (record.body) hit.rigidbody = record.body->rigidbody;
  return hit;
}

/// Bullet's rays against convex shapes stop within about a centimetre of the surface, which makes a wheel on a box
/// shake. Boxes and spheres are worked out exactly: the fraction of the ray and the normal, or nothing when it misses.
std::optional<std::pair<float, btVector3>> ExactHit(const ColliderRecord& record, const btVector3& from,
                                                    const btVector3& to) {
  const btTransform pose = record.WorldTransform();
  // In the shape's own frame the box is aligned with the axes and the sphere sits at the origin.
  // Moving and turning keep lengths, so fractions of the ray hold in the world too.
  const btVector3 start = pose.invXform(from), delta = pose.invXform(to) - start;
  if (record.key.kind == ShapeKey::Kind::Box) {
    const btVector3 half = static_cast<const btBoxShape&>(*record.shape).getHalfExtentsWithMargin();
    // Narrows the stretch of the ray that lies between each pair of faces. For a half size of 1, a
    // start at x = -3 and a delta of 4, near is 0.5 and far is 1, so the ray enters halfway
    // through a face across x. Starting from 0 and 1 also rules out boxes behind the start or
    // beyond the end.
    float enter = 0, leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to these faces would divide by almost zero; it misses if it runs outside
      // them and is not limited by them otherwise.
      if (std::abs(delta[i]) < 1e-9f) {
        if (std::abs(start[i]) > half[i]) return std::nullopt;
        continue;
      }
      float near = (-half[i] - start[i]) / delta[i], far = (half[i] - start[i]) / delta[i];
      if (near > far) std::swap(near, far);
      if (near > enter) enter = near, axis = i;
      leave = std::min(leave, far);
      if (enter > leave) return std::nullopt;
    }
    // No face was crossed on the way in, so the ray starts within the box, which counts as no hit.
    if (axis < 0) return std::nullopt;
    btVector3 normal(0, 0, 0);
    // The face entered looks against the ray.
    normal[axis] = delta[axis] > 0 ? -1 : 1;
    return std::pair{enter, pose.getBasis() * normal};
  }
  if (record.key.kind == ShapeKey::Kind::Sphere) {
    const float radius = static_cast<const btSphereShape&>(*record.shape).getRadius();
    const float a = delta.length2(), b = 2 * start.dot(delta), c = start.length2() - radius * radius;
    // Solves a·t² + b·t + c = 0 for the points at one radius from the centre. With radius 1, a
    // start 3 away and a delta of 4 straight at the centre, a is 16, b is -24 and c is 8; the root
    // of 64 is 8, and the smaller solution is 16 / 32 = 0.5.
    const float discriminant = b * b - 4 * a * c;
    if (a < 1e-12f || discriminant < 0) return std::nullopt;
    const float fraction = (-b - std::sqrt(discriminant)) / (2 * a);
    // The smaller solution is the way in; below 0 it lies behind the start, above 1 past the end.
    if (fraction < 0 || fraction > 1) return std::nullopt;
    return std::pair{fraction, pose.getBasis() * (start + delta * fraction).normalized()};
  }
  // Any other shape: the negative fraction tells addSingleResult to keep Bullet's own result.
  return std::pair{-1.f, btVector3()};
}

struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const PhysicsWorld& world, const PhysicsWorld::Query& query, const btVector3& from, const btVector3& to)
      : world(world), query(query), origin(FromBullet(from)), from(from), to(to) {
    // Triangles seen from behind let the ray through.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!MayPass(world, object, query)) return false;
    // Bullet's own test can miss a large box altogether with a short ray far from its middle, so a lone box or
    // sphere is settled here.
    if (object->getUserIndex() != BodyObject) {
      const ColliderRecord* record = world.ColliderAt(object, -1);
      if (record && (record->key.kind == ShapeKey::Kind::Box || record->key.kind == ShapeKey::Kind::Sphere)) {
        // Bullet declares this method const, yet the hit has to be recorded here. Returning false
        // then keeps Bullet from testing the same object again.
        const_cast<RayCallback*>(this)->Consider(*record, object);
        return false;
      }
    }
    return true;
  }

  // Called for boxes and spheres alone, so ExactHit's negative fraction does not turn up here.
  void Consider(const ColliderRecord& record, const btCollisionObject* object) {
    if (!world.Passes(record, query) || StartsInside(record, origin, 0)) return;
    const auto exact = ExactHit(record, from, to);
    // m_closestHitFraction is shared with addSingleResult, so the nearest hit wins whichever way
    // it was found.
    if (!exact || exact->first > m_closestHitFraction) return;
    m_closestHitFraction = exact->first;
    m_collisionObject = object;
    found = &record;
    normal = exact->second;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound, Bullet puts the child's number in m_triangleIndex; a simple shape comes
    // without this info.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRecord* record = world.ColliderAt(result.m_collisionObject, child);
    // Returning the fraction unchanged drops this hit and lets the search go on as before.
    if (!record || !world.Passes(*record, query) || StartsInside(*record, origin, 0)) return m_closestHitFraction;
    float fraction = result.m_hitFraction;
    btVector3 hitNormal = normalInWorldSpace
                              ? result.m_hitNormalLocal
                              : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // The exact answer overrides Bullet's, and where it finds a miss, Bullet's hit is dropped as
    // well.
    if (const auto exact = ExactHit(*record, from, to)) {
      if (exact->first >= 0) fraction = exact->first, hitNormal = exact->second;
    } else {
      return m_closestHitFraction;
    }
    if (fraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = fraction;
    m_collisionObject = result.m_collisionObject;
    found = record;
    normal = hitNormal;
    return fraction;
  }

  const PhysicsWorld& world;
  // World and query are held by reference, so the callback must not outlive the call that made it.
  const PhysicsWorld::Query& query;
  Vec3 origin;
  btVector3 from, to;
  const ColliderRecord* found = nullptr;
  btVector3 normal;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const PhysicsWorld& world, const PhysicsWorld::Query& query, Vec3 origin, float radius)
      : world(world), query(query), origin(origin), radius(radius) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayPass(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), query);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRecord* record = world.ColliderAt(result.m_hitCollisionObject, child);
    if (!record || !world.Passes(*record, query)) return m_closestHitFraction;
    const bool convex = record->shape && record->shape->isConvex();
    // A convex shape can be tested against the ball at its start. Others, such as triangle meshes,
    // are taken as touched at the start when the fraction is practically 0.
    if (convex ? StartsInside(*record, origin, radius) : result.m_hitFraction <= 1e-6f) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    found = record;
    // Despite its name, Bullet gives this point in world space, so it needs no transform, unlike
    // the normal.
    point = result.m_hitPointLocal;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  const PhysicsWorld& world;
  const PhysicsWorld::Query& query;
  Vec3 origin;
  float radius;
  const ColliderRecord* found = nullptr;
  btVector3 point, normal;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const PhysicsWorld& world, const PhysicsWorld::Query& query, const btCollisionObject& probe)
      : world(world), query(query), probe(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != &probe && MayPass(world, object, query);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Bullet also reports pairs that are merely close, with a positive distance; touching or
    // overlapping ones count.
    if (point.getDistance() > 0) return 0;
    // The probe can come on either side of the pair, so the collider and its child index are read
    // from the other one.
    const bool probeIsA = a->getCollisionObject() == &probe;
    const ColliderRecord* record =
        world.ColliderAt(probeIsA ? b->getCollisionObject() : a->getCollisionObject(), probeIsA ? indexB : indexA);
    if (!record || !world.Passes(*record, query)) return 0;
    // One collider can give several contact points but is listed once.
    if (std::ranges::find(found, record->collider) == found.end()) found.push_back(record->collider);
    return 0;
  }

  const PhysicsWorld& world;
  const PhysicsWorld::Query& query;
  const btCollisionObject& probe;
  std::vector<Ref<Collider>> found;
};

}  // namespace

void PhysicsWorld::CatchUp() {
  // Queries may come between steps, after components have changed. A touched world is synced as a
  // whole; otherwise just the bodies whose node has moved since its pose was last recorded are put
  // in place, so that casts see them where they are now.
  if (touched_) return Sync();
  for (auto& [_, record] : bodies_) {
    if (record->rigidbody && record->body && record->rigidbody->node.PoseVersion() != record->poseVersion)
      Teleport(*record);
  }
}

// The mask keeps the index inside the table: layer 33 is read as 1.
LayerMask LayersCollidingWith(int layer) { return layerMatrix.with[layer & 31]; }

bool PhysicsWorld::Passes(const ColliderRecord& record, const Query& query) const {
  const Collider* collider = record.collider.Get();
  // A record can still be there when its collider has gone or stopped; such a collider passes no
  // query.
  if (!collider || !collider->IsRunning()) return false;
  // The layer as it is now: a caller may move colliders out of the way just for one cast.
  const int layer = collider->node.Layer();
  if (!(query.mask & MaskOf(layer))) return false;
  if (query.skipCastLayer && layer == Layers::IgnoreCasts) return false;
  if (record.trigger && query.triggers == Triggers::Ignore) return false;
  return !(query.ignore && record.body && record.body->rigidbody.Get() == query.ignore);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, const Query& query) {
  CatchUp();
  direction = Normalized(direction);
  maxDistance = std::min(maxDistance, FarthestCast);
  // Written as a negated comparison so that NaN is refused too. An infinite distance has become
  // FarthestCast by now.
  if (direction == Vec3{} || !(maxDistance > 0)) return std::nullopt;
  const btVector3 from = ToBullet(origin), to = ToBullet(origin + direction * maxDistance);
  RayCallback callback(*this, query, from, to);
  world_->rayTest(from, to, callback);
  if (!callback.found) return std::nullopt;
  // The fraction refers to the shortened ray, so it is multiplied by the limited distance: 0.25 of
  // 40 is 10.
  const float distance = callback.m_closestHitFraction * maxDistance;
  return HitOn(*callback.found, origin + direction * distance, FromBullet(callback.normal), distance);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   const Query& query) {
  CatchUp();
  direction = Normalized(direction);
  maxDistance = std::min(maxDistance, FarthestCast);
  if (direction == Vec3{} || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
  const btSphereShape ball(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + direction * maxDistance));
  SweepCallback callback(*this, query, origin, radius);
  world_->convexSweepTest(&ball, from, to, callback);
  if (!callback.found) return std::nullopt;
  // The distance is how far the ball's centre has travelled, not how far the point of contact is
  // from the origin.
  return HitOn(*callback.found, FromBullet(callback.point), FromBullet(callback.normal),
               callback.m_closestHitFraction * maxDistance);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vec3 center, float radius, const Query& query) {
  CatchUp();
  if (!(radius > 0)) return {};
  btSphereShape ball(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  OverlapCallback callback(*this, query, probe);
  world_->contactTest(&probe, callback);
  return std::move(callback.found);
}

}  // namespace engine

using engine::PhysicsWorld;

Vec3 Physics::Gravity() { return engine::gravity; }
void Physics::SetGravity(Vec3 acceleration) { engine::gravity = acceleration; }

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                           Triggers triggers) {
  PhysicsWorld* world = PhysicsWorld::Active();
  if (!world) return std::nullopt;
  return world->Raycast(origin, direction, maxDistance, {mask, triggers});
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              LayerMask mask, Triggers triggers) {
  PhysicsWorld* world = PhysicsWorld::Active();
  if (!world) return std::nullopt;
  return world->SphereCast(origin, radius, direction, maxDistance, {mask, triggers});
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask, Triggers triggers) {
  PhysicsWorld* world = PhysicsWorld::Active();
  if (!world) return {};
  // The false is for skipCastLayer: an overlap also finds colliders on the IgnoreCasts layer if
  // the mask includes it.
  return world->OverlapSphere(center, radius, {mask, triggers, false});
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  layerA &= 31;
  layerB &= 31;
  // Both directions are written, since either layer's row may be the one that is read.
  for (auto [layer, other] : {std::pair{layerA, layerB}, std::pair{layerB, layerA}}) {
    LayerMask& with = engine::layerMatrix.with[layer];
    with = ignore ? with & ~MaskOf(other) : with | MaskOf(other);
  }
  // The table is kept without a world as well; a running one has to be told of the change.
  if (PhysicsWorld* world = PhysicsWorld::Active()) world->LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // One row is enough, because both rows of a pair agree.
  return !(engine::LayersCollidingWith(layerA) & MaskOf(layerB & 31));
}

}  // namespace tavix
