/*
 * Mirrors the running Rigidbody and Collider components into a Bullet world, steps it, and carries
 * poses, velocities and contacts back. Sync matches records to components: a solid collider on a
 * body becomes a child of that body's compound shape, while scenery and triggers get collision
 * objects of their own. BeginStep undoes interpolated poses, Solve applies queued pushes and
 * steps, Report then turns contact points into enter, stay and exit messages, and Interpolate
 * places nodes between steps. Bullet's origin for a body is its centre of mass, so poses are
 * converted both ways. Pose versions tell this code's own writes from other moves.
 */
#include "engine/physics/world.h"

#include <algorithm>

#include "engine/physics/shapes.h"
#include "engine/scene/contacts.h"

namespace tavix::engine {
namespace {

/// Points this far apart still count as touching, so that a body resting on the ground keeps its contact.
constexpr float ContactSlop = 0.01f;
// Floor for a body's mass: Bullet takes a mass of 0 to mean an object that cannot move.
constexpr float TinyMass = 1e-4f;

// Bullet's own rule multiplies the two values: 0.6 on 0.2 would give 0.12, where the mean gives
// 0.4.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) / 2;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) / 2;
}

// The limit is on the squared distance, so it stands for 1e-5 units.
bool Near(Vec3 a, Vec3 b) { return LengthSquared(a - b) < 1e-10f; }

// Slot 2 with generation 1 becomes 0x200000001. An id that reuses a slot under a new generation
// gets a different key and so a fresh record.
std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.slot} << 32) | id.generation; }

/// The nearest running body at or above the node.
Rigidbody* OwnerOf(const Collider& collider) {
  for (const Node* node = &collider.node; node;) {
    for (const Ref<Rigidbody>& body : node->FindAll<Rigidbody>()) {
      if (body->IsRunning()) return body.Get();
    }
    const Ref<Node> parent = node->Parent();
    node = parent.Get();
  }
  return nullptr;
}

btTransform Transform(Vec3 position, Quat rotation) { return btTransform(ToBullet(rotation), ToBullet(position)); }

}  // namespace

// An object of its own carries its pose; a part's pose is the body's times that of its child in
// the compound. While childIndex is -1 or past the end, the body's pose has to do. A record
// without an object must have a body with a compound.
btTransform ColliderRecord::WorldTransform() const {
  if (object) return object->getWorldTransform();
  const btCompoundShape& compound = *body->compound;
  if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return body->body->getWorldTransform();
  return body->body->getWorldTransform() * compound.getChildTransform(childIndex);
}

// Asked by the broadphase when two bounds begin to overlap. It takes the place of Bullet's group
// and mask test, so PairCollides decides which pairs go on to the narrow phase.
struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsWorld& world) : world(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world.PairCollides(static_cast<const btCollisionObject*>(a->m_clientObject),
                              static_cast<const btCollisionObject*>(b->m_clientObject));
  }
  const PhysicsWorld& world;
};

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
  // Bullet keeps a bare pointer to the filter, as world_ does to the dispatcher, broadphase and
  // solver, so these have to outlive their use by world_.
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Scenery sleeps, so only what moves has its bounds worked out again each step.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBullet(Physics::Gravity()));
  // These two are globals of Bullet, shared by every world in the process.
  gCalculateCombinedFrictionCallback = AverageFriction;
  gCalculateCombinedRestitutionCallback = AverageRestitution;
  active_ = this;
}

// The records own the Bullet objects and world_ holds bare pointers to them, so they are taken out
// before the members start to be destroyed.
PhysicsWorld::~PhysicsWorld() {
  active_ = nullptr;
  for (auto& [_, record] : colliders_) {
    if (record->object) world_->removeCollisionObject(record->object.get());
  }
  for (auto& [_, record] : bodies_) {
    if (record->body) world_->removeRigidBody(record->body.get());
  }
}

// Keeping up with the components

template <class Records>
void PhysicsWorld::SweepUnseen(Records& records) {
  // Drop runs before the erase because bodies, colliders and Bullet may still point at the record.
  std::erase_if(records, [&](auto& entry) {
    if (entry.second->seen) return false;
    Drop(*entry.second);
    return true;
  });
}

// Marks and sweeps: flags are cleared, running components set theirs, and records left unmarked
// go. Bodies come before colliders, since SyncCollider looks up its owner's record in bodies_.
// Changes to parts merely set rebuild, so a body with five changed parts is built once, in the
// loop near the end.
void PhysicsWorld::Sync() {
  // Finding an owner walks up the tree, so colliders already known do it only after touched_ was
  // set.
  resolveOwners_ = std::exchange(touched_, false);
  for (auto& [_, record] : bodies_) record->seen = false;
  for (auto& [_, record] : colliders_) record->seen = false;
  for (Rigidbody* body : Rigidbody::Running()) SyncBody(*body);
  for (Collider* collider : Collider::Running()) SyncCollider(*collider);
  // Parts leave their bodies before the bodies go.
  SweepUnseen(colliders_);
  SweepUnseen(bodies_);
  for (auto& [_, record] : bodies_) {
    if (record->rebuild) Build(*record);
    ApplySettings(*record);
    // Build notes the node's pose version, so a body just built is not teleported as well.
    if (record->rigidbody->node.PoseVersion() != record->poseVersion) Teleport(*record);
  }
  // By now the bodies have let go of their old compounds. Compounds point at shapes and shapes at
  // triangles, so they go in that order.
  graveyardCompounds_.clear();
  graveyard_.clear();
  graveyardTriangles_.clear();
}

void PhysicsWorld::SyncBody(Rigidbody& rigidbody) {
  auto& record = bodies_[Key(rigidbody.Id())];
  if (!record) {
    record = std::make_unique<BodyRecord>();
    record->rigidbody = rigidbody;
    record->kinematic = rigidbody.isKinematic;
  }
  record->seen = true;
  // Mass, inertia and collision flags depend on this and are set in Build.
  if (record->kinematic != rigidbody.isKinematic) record->rebuild = true;
}

// Finds the collider's owner, compares a new key with the recorded one and makes the shape again
// on a difference, then passes on layer, material and place. A change to a solid part merely flags
// its body, which Sync builds or updates afterwards.
void PhysicsWorld::SyncCollider(Collider& collider) {
  auto& slot = colliders_[Key(collider.Id())];
  const bool fresh = !slot;
  if (fresh) {
    slot = std::make_unique<ColliderRecord>();
    slot->collider = collider;
  }
  ColliderRecord& record = *slot;
  record.seen = true;

  BodyRecord* owner = record.body;
  if (fresh || resolveOwners_) {
    const Rigidbody* body = OwnerOf(collider);
    const auto found = body ? bodies_.find(Key(body->Id())) : bodies_.end();
    // A body without a record leaves the collider to be treated as scenery.
    owner = found != bodies_.end() ? found->second.get() : nullptr;
  }
  // The owner has to be known first, because a mesh on a body gets another kind of key.
  const ShapeKey key = KeyOf(collider, owner != nullptr);
  const bool trigger = collider.isTrigger;
  if (fresh || !(key == record.key) || trigger != record.trigger || owner != record.body) {
    // Detach uses record.body to leave the old owner's lists, so it has to run before that field
    // is overwritten.
    Detach(record);
    record.key = key;
    record.trigger = trigger;
    record.body = owner;
    record.layer = collider.node.Layer();
    record.poseVersion = 0;
    BuildShape(record);
    if (!owner) {
      record.position = collider.node.PointToWorld(key.center);
      record.rotation = collider.node.Rotation();
      record.poseVersion = collider.node.PoseVersion();
      AddObject(record);
    } else if (trigger) {
      // The no-response flag belongs to a whole collision object, so a trigger cannot be a child
      // of the body's compound.
      owner->triggers.push_back(&record);
      AddObject(record);
    } else {
      owner->parts.push_back(&record);
      owner->rebuild = true;
    }
  }

  if (const int layer = collider.node.Layer(); layer != record.layer) {
    record.layer = layer;
    if (record.object) {
      broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(record.object->getBroadphaseHandle(),
                                                                  dispatcher_.get());
    }
  }

  // Values are compared as well as the pointer, so an edit to a material in use is noticed.
  // AddObject may have run above with the record's older values, which is why the object is set
  // again here.
  const PhysicMaterial values = collider.material ? *collider.material : PhysicMaterial{};
  if (collider.material.get() != record.material || values.dynamicFriction != record.materialValues.dynamicFriction ||
      values.bounciness != record.materialValues.bounciness) {
    record.material = collider.material.get();
    record.materialValues = values;
    if (record.object) {
      record.object->setFriction(values.dynamicFriction);
      record.object->setRestitution(values.bounciness);
    }
    if (owner) owner->materialChanged = true;
  }

  if (!owner) {
    if (collider.node.PoseVersion() == record.poseVersion) return;
    record.position = collider.node.PointToWorld(key.center);
    record.rotation = collider.node.Rotation();
    record.poseVersion = collider.node.PoseVersion();
    record.object->setWorldTransform(Transform(record.position, record.rotation));
    // Scenery sleeps, so the world would not refresh its bounds, and it would go on being found at
    // the old place.
    world_->updateSingleAabb(record.object.get());
    return;
  }
  // Where it sits on its body, which may have changed without the body moving. Worked out from the local poses alone,
  // so that it stays exactly the same while only the body moves.
  const Node& bodyNode = owner->rigidbody->node;
  // Climbs from the collider's node to the body's, applying local scale, rotation and position on
  // the way. A centre of (0, 1, 0) on an unrotated child at (2, 0, 0) with local scale 2 becomes
  // (2, 2, 0); a body scale of 3 then makes it (6, 6, 0). The body's own position and rotation
  // stay out. For a collider on the body's node the loop does not run and just the scale applies.
  Vec3 position = key.center;
  Quat rotation;
  for (const Node* node = &collider.node; node != &bodyNode;) {
    position = node->LocalPosition() + node->LocalRotation() * (node->LocalScale() * position);
    rotation = node->LocalRotation() * rotation;
    const Ref<Node> parent = node->Parent();
    node = parent.Get();
    if (!node) break;
  }
  position *= bodyNode.Scale();
  if (position == record.position && rotation == record.rotation && !fresh) return;
  record.position = position;
  record.rotation = rotation;
  if (!trigger) {
    // The compound's child and the automatic centre of mass both depend on this place.
    owner->rebuild = true;
  } else if (owner->body) {
    // A body not built yet places its triggers at the end of Build.
    PlaceTrigger(*owner, record);
  }
}

void PhysicsWorld::PlaceTrigger(const BodyRecord& body, ColliderRecord& trigger) {
  // Both poses are measured from the node, not from Bullet's origin at the centre of mass, so no
  // offset comes in.
  trigger.object->setWorldTransform(Transform(body.position, body.rotation) *
                                    Transform(trigger.position, trigger.rotation));
  world_->updateSingleAabb(trigger.object.get());
}

// Takes the record out of Bullet and out of its body's lists, and leaves record.body for the
// caller to set. Losing a part changes the compound and flags a rebuild; losing a trigger does
// not.
void PhysicsWorld::Detach(ColliderRecord& record) {
  if (record.object) {
    world_->removeCollisionObject(record.object.get());
    record.object.reset();
  }
  if (BodyRecord* body = record.body) {
    std::erase(body->triggers, &record);
    if (std::erase(body->parts, &record)) body->rebuild = true;
  }
  record.childIndex = -1;
  // A compound may still point at the old shape until its body is built again.
  if (record.shape) graveyard_.push_back(std::move(record.shape));
  // A triangle shape in the graveyard still points at these.
  if (record.triangles) graveyardTriangles_.push_back(std::move(record.triangles));
}

void PhysicsWorld::Drop(ColliderRecord& record) {
  Detach(record);
  record.body = nullptr;
}

// Surviving colliders must lose their pointers here, as the sweep erases the record right after.
// Their shapes stay with them. The compound is parked until the end of Sync, and the rigid body
// that uses it goes first.
void PhysicsWorld::Drop(BodyRecord& record) {
  if (record.body) world_->removeRigidBody(record.body.get());
  for (ColliderRecord* part : record.parts) part->body = nullptr, part->childIndex = -1;
  for (ColliderRecord* trigger : record.triggers) trigger->body = nullptr;
  record.parts.clear();
  record.triggers.clear();
  record.body.reset();
  if (record.compound) graveyardCompounds_.push_back(std::move(record.compound));
}

// Shape, flags and pose are set before the object is added, since the world takes its bounds from
// them at that moment. The user pointer stays valid because records live behind unique_ptr and do
// not move when the map grows.
void PhysicsWorld::AddObject(ColliderRecord& record) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(record.shape.get());
  object->setUserPointer(&record);
  object->setUserIndex(ColliderObject);
  int flags = object->getCollisionFlags();
  // Contacts are still found, which Report needs, but nothing is pushed.
  if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!record.body) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  } else {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  object->setCollisionFlags(flags);
  object->setFriction(record.materialValues.dynamicFriction);
  object->setRestitution(record.materialValues.bounciness);
  btTransform pose = Transform(record.position, record.rotation);
  if (record.body) pose = Transform(record.body->position, record.body->rotation) * pose;
  object->setWorldTransform(pose);
  // Scenery sleeps; triggers on bodies move with them.
  object->setActivationState(record.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world_->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  record.object = std::move(object);
}

// Makes the compound and rigid body anew from the record's parts and puts them at the node's pose.
// The old compound is parked because the old rigid body points at it until record.body is replaced
// below. Velocities come from the Rigidbody, so a dynamic body keeps moving through a rebuild.
void PhysicsWorld::Build(BodyRecord& record) {
  Rigidbody& rigidbody = *record.rigidbody;
  const Node& node = rigidbody.node;
  if (record.body) world_->removeRigidBody(record.body.get());
  if (record.compound) graveyardCompounds_.push_back(std::move(record.compound));

  // The centre of the parts' volumes, in world units along the node's axes.
  Vec3 center;
  float volume = 0;
  // Averages the centres weighted by volume, as if the parts shared one density: volume 1 at x = 0
  // and volume 3 at x = 4 give x = 3.
  for (ColliderRecord* part : record.parts) {
    Vec3 centroid = part->position;
    // A mesh part's position is its node's origin, so the middle of its bounds is added.
    if (part->key.mesh && !part->key.mesh->vertices.empty())
      centroid += part->rotation * (part->key.mesh->LocalBounds().Center() * part->key.scale);
    const float partVolume = VolumeOf(part->key);
    center += centroid * partVolume;
    volume += partVolume;
  }
  if (volume > 0) center /= volume;
  const Vec3 scale = node.Scale();
  // Kept in the node's own units, so that multiplying by the scale gives the centre back: 3 at
  // scale -2 is stored as -1.5. The floor prevents a division by 0.
  rigidbody.automaticCenterOfMass_ = center / glm::max(glm::abs(scale), Vec3(1e-6f)) * glm::sign(scale);
  const Vec3 centerOfMass = rigidbody.centerOfMassSet_ ? rigidbody.centerOfMass_ * scale : center;

  record.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.parts.size()));
  for (int index = 0; ColliderRecord * part : record.parts) {
    // ColliderAt uses a contact's child index to look into parts, so children go in in the list's
    // order. The centre of mass is taken off their positions because Bullet turns a body about its
    // origin.
    part->childIndex = index++;
    record.compound->addChildShape(Transform(part->position - centerOfMass, part->rotation), part->shape.get());
  }
  record.centerOfMass = centerOfMass;
  record.kinematic = rigidbody.isKinematic;
  record.mass = std::max(rigidbody.mass, TinyMass);

  btVector3 inertia(0, 0, 0);
  if (!record.kinematic) inertia = Inertia(record);
  // No motion state is given, as WriteBack reads the pose itself.
  btRigidBody::btRigidBodyConstructionInfo info(record.kinematic ? 0 : record.mass, nullptr, record.compound.get(),
                                                inertia);
  // Drag is applied in Solve instead.
  info.m_linearDamping = info.m_angularDamping = 0;
  // Friction and bounciness are set per Bullet object, so the first part speaks for the whole
  // body.
  info.m_friction = record.parts.empty() ? 0.6f : record.parts.front()->materialValues.dynamicFriction;
  info.m_restitution = record.parts.empty() ? 0 : record.parts.front()->materialValues.bounciness;
  record.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *record.body;
  body.setUserPointer(&record);
  body.setUserIndex(BodyObject);
  if (record.kinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  body.setActivationState(DISABLE_DEACTIVATION);

  // Both poses are made equal, or Interpolate would blend from the place before the rebuild.
  record.position = record.previousPosition = node.Position();
  record.rotation = record.previousRotation = node.Rotation();
  record.poseVersion = node.PoseVersion();
  record.showsInBetween = false;
  const btTransform pose = Transform(record.position + record.rotation * centerOfMass, record.rotation);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  if (record.kinematic) {
    // It moves only as it is put, and starts from rest when it is let go.
    rigidbody.velocity = rigidbody.angularVelocity = {};
  } else {
    body.setLinearVelocity(ToBullet(rigidbody.velocity));
    body.setAngularVelocity(ToBullet(rigidbody.angularVelocity));
  }

  // Cars cross a car's length in a step: sweep anything that moves more than half its smallest size.
  btVector3 low, high;
  record.compound->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 extent = high - low;
  // A smallest side of 1 gives a threshold of 0.5 and a swept sphere of radius 0.4, which fits
  // inside that side. Flat shapes count as at least 0.02, since a threshold of 0 switches the
  // sweep off.
  const float smallest = record.parts.empty() ? 0.1f : std::max(extent[extent.minAxis()], 0.02f);
  body.setCcdMotionThreshold(smallest * 0.5f);
  body.setCcdSweptSphereRadius(smallest * 0.4f);

  world_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Keeps the gravity chosen in ApplySettings from being replaced when the world's gravity is set.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  record.rebuild = false;
  record.materialChanged = false;
  record.layers = 0;
  PlaceBodyTriggers(record);
}

// Bullet estimates a compound's inertia from its local bounds, so those must be up to date.
// Without parts there are no bounds to use, and an inertia of 0 would keep the body from turning,
// so a tenth of the mass is used on each axis.
btVector3 PhysicsWorld::Inertia(const BodyRecord& record) const {
  btVector3 inertia(0, 0, 0);
  if (record.parts.empty()) return btVector3(1, 1, 1) * (record.mass * 0.1f);
  record.compound->calculateLocalInertia(record.mass, inertia);
  return inertia;
}

// Runs for each body at each Sync and needs a built one. Layers, material, centre and mass are
// compared with the record first, so their costlier updates run on a difference.
void PhysicsWorld::ApplySettings(BodyRecord& record) {
  Rigidbody& rigidbody = *record.rigidbody;
  btRigidBody& body = *record.body;

  LayerMask layers = record.parts.empty() ? MaskOf(rigidbody.node.Layer()) : 0;
  for (const ColliderRecord* part : record.parts) layers |= MaskOf(part->layer);
  if (layers != record.layers) {
    record.layers = layers;
    record.collidesWith = 0;
    // The mask is a union: with parts on layers 1 and 2, the body meets whatever either of them
    // collides with, and PairCollides judges the body as a whole.
    for (int layer = 0; layer < 32; ++layer) {
      if (layers & MaskOf(layer)) record.collidesWith |= LayersCollidingWith(layer);
    }
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), dispatcher_.get());
  }
  if (record.materialChanged && !record.parts.empty()) {
    body.setFriction(record.parts.front()->materialValues.dynamicFriction);
    body.setRestitution(record.parts.front()->materialValues.bounciness);
    record.materialChanged = false;
  }
  // The rest matters to a body moved by forces; a kinematic one follows its node.
  if (record.kinematic) return;

  const Vec3 wanted = rigidbody.centerOfMassSet_ ? rigidbody.centerOfMass_ * rigidbody.node.Scale()
                                                 : rigidbody.automaticCenterOfMass_ * rigidbody.node.Scale();
  if (!Near(wanted, record.centerOfMass)) MoveCenterOfMass(record, wanted);
  const float mass = std::max(rigidbody.mass, TinyMass);
  if (mass != record.mass) {
    record.mass = mass;
    body.setMassProps(mass, Inertia(record));
    // The world-space tensor that Solve reads is derived from the inertia just set.
    body.updateInertiaTensor();
  }
  body.setGravity(rigidbody.useGravity ? ToBullet(Physics::Gravity()) : btVector3(0, 0, 0));
  const std::uint8_t freeze = rigidbody.constraints;
  // Solve clears frozen axes in the velocity; the factors also stop the solver's impulses along
  // them.
  body.setLinearFactor({freeze & FreezePositionX ? 0.f : 1.f, freeze & FreezePositionY ? 0.f : 1.f,
                        freeze & FreezePositionZ ? 0.f : 1.f});
  body.setAngularFactor({freeze & FreezeRotationX ? 0.f : 1.f, freeze & FreezeRotationY ? 0.f : 1.f,
                         freeze & FreezeRotationZ ? 0.f : 1.f});
}

// Moves Bullet's origin while the shapes stay where they are in the world. Going from (0, 0, 0) to
// (0, -0.5, 0), an unrotated body's children rise by 0.5 within the compound and its origin sinks
// by 0.5. The node does not move.
void PhysicsWorld::MoveCenterOfMass(BodyRecord& record, Vec3 centerOfMass) {
  btRigidBody& body = *record.body;
  for (const ColliderRecord* part : record.parts) {
    record.compound->updateChildTransform(part->childIndex, Transform(part->position - centerOfMass, part->rotation),
                                          false);
  }
  // The calls above leave the compound's bounds alone, so they are refreshed once here; Inertia
  // below depends on them.
  record.compound->recalculateLocalAabb();
  const Vec3 shift = record.rotation * (centerOfMass - record.centerOfMass);
  btTransform pose = body.getWorldTransform();
  pose.setOrigin(pose.getOrigin() + ToBullet(shift));
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  // The new centre moves as that point of the body did.
  Rigidbody& rigidbody = *record.rigidbody;
  // With a spin of (0, 0, 2) and a shift of (1, 0, 0), this adds (0, 2, 0).
  rigidbody.velocity += Cross(rigidbody.angularVelocity, shift);
  body.setLinearVelocity(ToBullet(rigidbody.velocity));
  record.centerOfMass = centerOfMass;
  body.setMassProps(record.mass, Inertia(record));
  body.updateInertiaTensor();
  world_->updateSingleAabb(&body);
}

// Takes over a pose that something else gave the node. Previous and current pose are made equal so
// that Interpolate shows a jump and not a glide; the velocity is left as it was.
void PhysicsWorld::Teleport(BodyRecord& record) {
  const Node& node = record.rigidbody->node;
  record.position = record.previousPosition = node.Position();
  record.rotation = record.previousRotation = node.Rotation();
  record.poseVersion = node.PoseVersion();
  record.showsInBetween = false;
  const btTransform pose = Transform(record.position + record.rotation * record.centerOfMass, record.rotation);
  record.body->setWorldTransform(pose);
  record.body->setInterpolationWorldTransform(pose);
  world_->updateSingleAabb(record.body.get());
  PlaceBodyTriggers(record);
}

void PhysicsWorld::PlaceBodyTriggers(BodyRecord& record) {
  for (ColliderRecord* trigger : record.triggers) PlaceTrigger(record, *trigger);
}

void PhysicsWorld::SetNodePose(BodyRecord& record, Vec3 position, Quat rotation) {
  Node& node = record.rigidbody->node;
  node.SetPose(position, rotation);
  // Noting the version after the write keeps Sync from taking this for a teleport.
  record.poseVersion = node.PoseVersion();
}

// Stepping

void PhysicsWorld::BeginStep() {
  // Between steps a node may show a blended pose. The simulated one is put back below, and a node
  // that something else has moved meanwhile is teleported instead.
  if (touched_) Sync();
  for (auto& [_, record] : bodies_) {
    if (!record->rigidbody || !record->body) continue;
    if (record->rigidbody->node.PoseVersion() != record->poseVersion) {
      Teleport(*record);
    } else if (record->showsInBetween) {
      SetNodePose(*record, record->position, record->rotation);
      record->showsInBetween = false;
    }
  }
}

// Brings the records up to date, turns queued pushes into velocities, steps Bullet once and writes
// the result back. Drag, locks and the spin limit are applied before Bullet gets the velocities.
void PhysicsWorld::Solve(float step) {
  Sync();
  for (auto& [_, record] : bodies_) {
    Rigidbody& rigidbody = *record->rigidbody;
    btRigidBody& body = *record->body;
    // Emptied before the kinematic check, so pushes on a kinematic body are dropped and do not
    // pile up until it is let go.
    const Rigidbody::Queued queued = std::exchange(rigidbody.queued_, {});
    // Report needs the centre and velocities from before the step, which are gone once Bullet has
    // run.
    record->stepCenter = FromBullet(body.getWorldTransform().getOrigin());
    if (record->kinematic) {
      record->stepVelocity = record->stepAngularVelocity = {};
      continue;
    }
    // An impulse of 10 on a mass of 2 adds 5; a velocity change is added as it is.
    Vec3 velocity = rigidbody.velocity + queued.impulse / record->mass + queued.velocityChange;
    Vec3 spin = rigidbody.angularVelocity + queued.angularVelocityChange +
                FromBullet(body.getInvInertiaTensorWorld() * ToBullet(queued.angularImpulse));
    // A drag of 0.5 with a step of 0.02 leaves 0.99 of the speed. The floor of 0 keeps a strong
    // drag from turning the motion round.
    velocity *= std::max(0.f, 1 - rigidbody.drag * step);
    spin *= std::max(0.f, 1 - rigidbody.angularDrag * step);
    const std::uint8_t freeze = rigidbody.constraints;
    for (int axis = 0; axis < 3; ++axis) {
      if (freeze & (FreezePositionX << axis)) velocity[axis] = 0;
      if (freeze & (FreezeRotationX << axis)) spin[axis] = 0;
    }
    if (const float most = std::max(rigidbody.maxAngularVelocity, 0.f); Length(spin) > most)
      spin = Normalized(spin) * most;
    rigidbody.velocity = record->stepVelocity = velocity;
    rigidbody.angularVelocity = record->stepAngularVelocity = spin;
    body.setLinearVelocity(ToBullet(velocity));
    body.setAngularVelocity(ToBullet(spin));
  }
  // With 0 substeps Bullet advances by exactly this step and saves no remainder for later.
  world_->stepSimulation(step, 0, step);
  for (auto& [_, record] : bodies_) WriteBack(*record);
  // The bodies have moved since Bullet worked out their bounds, and queries before the next step
  // rely on them.
  world_->updateAabbs();
}

// Undoes the offset that Build and Teleport add: the node's position is Bullet's origin less the
// rotated centre of mass. The earlier pose is saved first, for Interpolate.
void PhysicsWorld::WriteBack(BodyRecord& record) {
  if (record.kinematic) {
    PlaceBodyTriggers(record);
    return;
  }
  Rigidbody& rigidbody = *record.rigidbody;
  const btRigidBody& body = *record.body;
  const btTransform& pose = body.getWorldTransform();
  const Quat rotation = FromBullet(pose.getRotation());
  record.previousPosition = record.position;
  record.previousRotation = record.rotation;
  record.position = FromBullet(pose.getOrigin()) - rotation * record.centerOfMass;
  record.rotation = rotation;
  rigidbody.velocity = FromBullet(body.getLinearVelocity());
  rigidbody.angularVelocity = FromBullet(body.getAngularVelocity());
  SetNodePose(record, record.position, record.rotation);
  record.showsInBetween = false;
  PlaceBodyTriggers(record);
}

void PhysicsWorld::Interpolate(float blend) {
  for (auto& [_, record] : bodies_) {
    if (!record->rigidbody || !record->body || record->kinematic) continue;
    const Rigidbody& rigidbody = *record->rigidbody;
    if (rigidbody.interpolation == Interpolation::None) continue;
    // Something else has moved the node, so that pose is left for the next Teleport.
    if (rigidbody.node.PoseVersion() != record->poseVersion) continue;
    if (rigidbody.interpolation == Interpolation::Interpolate) {
      SetNodePose(*record, Lerp(record->previousPosition, record->position, blend),
                  Slerp(record->previousRotation, record->rotation, blend));
    } else {
      SetNodePose(*record, record->position + rigidbody.velocity * (blend * Time::Step), record->rotation);
    }
    record->showsInBetween = true;
  }
}

// What touches what

ColliderRecord* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() == ColliderObject) return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != BodyObject) return nullptr;
  const auto& parts = static_cast<BodyRecord*>(object->getUserPointer())->parts;
  if (parts.empty()) return nullptr;
  // An index outside the list, such as -1, falls back to the first part.
  return parts[childIndex >= 0 && childIndex < static_cast<int>(parts.size()) ? childIndex : 0];
}

// A trigger object on a body belongs to that body; scenery gives null.
BodyRecord* PhysicsWorld::BodyOf(const btCollisionObject* object) const {
  if (object->getUserIndex() == BodyObject) return static_cast<BodyRecord*>(object->getUserPointer());
  if (object->getUserIndex() == ColliderObject) return static_cast<ColliderRecord*>(object->getUserPointer())->body;
  return nullptr;
}

// Keeps out pairs with neither side on a body, two objects of one body, and solid pairs in which
// nothing moves by forces, such as a kinematic body against scenery. A trigger does meet a
// kinematic body. What is left is judged by layers, and both sides must agree.
bool PhysicsWorld::PairCollides(const btCollisionObject* a, const btCollisionObject* b) const {
  const BodyRecord* bodyA = BodyOf(a);
  const BodyRecord* bodyB = BodyOf(b);
  if (!bodyA && !bodyB) return false;
  if (bodyA == bodyB) return false;
  const bool triggerA =
      a->getUserIndex() == ColliderObject && static_cast<ColliderRecord*>(a->getUserPointer())->trigger;
  const bool triggerB =
      b->getUserIndex() == ColliderObject && static_cast<ColliderRecord*>(b->getUserPointer())->trigger;
  const bool movesA = a->getUserIndex() == BodyObject && !bodyA->kinematic;
  const bool movesB = b->getUserIndex() == BodyObject && !bodyB->kinematic;
  if (!triggerA && !triggerB && !movesA && !movesB) return false;
  const auto layersOf = [](const btCollisionObject* object) {
    if (object->getUserIndex() == BodyObject) {
      const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
      return std::pair{body->layers, body->collidesWith};
    }
    const int layer = static_cast<const ColliderRecord*>(object->getUserPointer())->layer;
    return std::pair{MaskOf(layer), LayersCollidingWith(layer)};
  };
  const auto [layersA, withA] = layersOf(a);
  const auto [layersB, withB] = layersOf(b);
  return (withA & layersB) && (withB & layersA);
}

// The body's id stands for the side when there is one, so touches by several of its parts fold
// into one collision.
ContactSide PhysicsWorld::SideOf(const btCollisionObject* object, ColliderRecord* collider) const {
  ContactSide side;
  side.collider = collider->collider;
  if (BodyRecord* body = BodyOf(object)) {
    side.rigidbody = body->rigidbody;
    side.id = body->rigidbody.Id();
  } else {
    side.id = collider->collider.Id();
  }
  return side;
}

// Gathers the step's contact points into pairs, solids by side and triggers by collider, and hands
// them to Compare. Runs after Solve, whose manifolds and saved velocities it reads.
void PhysicsWorld::Report() {
  std::map<TriggerKey, TriggerPair> triggers;
  std::map<TriggerKey, CollisionPair> collisions;
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* objectA = manifold.getBody0();
    const btCollisionObject* objectB = manifold.getBody1();
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      ColliderRecord* colliderA = ColliderAt(objectA, point.m_index0);
      ColliderRecord* colliderB = ColliderAt(objectB, point.m_index1);
      if (!colliderA || !colliderB || !colliderA->collider || !colliderB->collider) continue;
      if (colliderA->trigger || colliderB->trigger) {
        // Bullet also keeps points that are merely close; a trigger needs a touch or an overlap.
        if (point.getDistance() > 0) continue;
        TriggerKey key{Key(colliderA->collider.Id()), Key(colliderB->collider.Id())};
        TriggerPair pair{colliderA->collider, colliderB->collider};
        if (key.first > key.second) {
          std::swap(key.first, key.second);
          std::swap(pair.a, pair.b);
        }
        triggers.try_emplace(key, pair);
        continue;
      }
      if (point.getDistance() > ContactSlop) continue;
      ContactSide sideA = SideOf(objectA, colliderA);
      ContactSide sideB = SideOf(objectB, colliderB);
      Vec3 normal = FromBullet(point.m_normalWorldOnB);  // From B towards A.
      const Vec3 where = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      const auto velocityOf = [&](const btCollisionObject* object) {
        const BodyRecord* body = BodyOf(object);
        // After the step the solver has already taken out the speed of impact, so the velocity
        // from before it is used.
        return body && object->getUserIndex() == BodyObject ? body->PointVelocityBeforeStep(where) : Vec3{};
      };
      Vec3 velocityA = velocityOf(objectA), velocityB = velocityOf(objectB);
      TriggerKey key{Key(sideA.id), Key(sideB.id)};
      // The lower key goes first, so a pair has the same key from step to step whichever way round
      // Bullet lists it. Whatever belongs to a side is swapped along, and the normal still points
      // from b towards a.
      if (key.first > key.second) {
        std::swap(key.first, key.second);
        std::swap(sideA, sideB);
        std::swap(colliderA, colliderB);
        std::swap(velocityA, velocityB);
        normal = -normal;
      }
      auto [entry, added] = collisions.try_emplace(key);
      CollisionPair& pair = entry->second;
      if (added) {
        pair.a = sideA;
        pair.b = sideB;
        // Taken from the first point found; later points of the pair just add a contact.
        pair.relativeVelocity = velocityB - velocityA;
      }
      pair.points.push_back({where, normal, point.getDistance(), colliderA->collider, colliderB->collider});
    }
  }

  Compare(collisions, collisionPairs_);
  Compare(triggers, triggerPairs_);
}

// A pair missing once is marked and moved into found, so it still counts as known at the next
// step. Contact in steps 1 and 3 gives Enter, nothing, then Stay; contact in step 1 alone gives
// Exit in step 3.
template <class Pair>
void PhysicsWorld::Compare(std::map<TriggerKey, Pair>& found, std::map<TriggerKey, Pair>& previous) {
  // Bullet drops a resting contact for a step now and then, as a ball rolls: a pair ends only when it has been
  // missing for two steps in a row, or when one of its sides has gone.
  std::vector<Pair> ended;
  for (auto& [key, pair] : previous) {
    if (found.contains(key)) continue;
    if (pair.missed || !pair.Alive()) {
      ended.push_back(std::move(pair));
    } else {
      pair.missed = true;
      found.emplace(key, std::move(pair));
    }
  }
  std::vector<std::pair<Pair, ContactPhase>> going;
  for (const auto& [key, pair] : found) {
    if (pair.missed) continue;
    going.emplace_back(pair, previous.contains(key) ? ContactPhase::Stay : ContactPhase::Enter);
  }
  // Stored before the messages go out, which are sent from separate lists, so listeners do not run
  // while these maps are being walked.
  previous = std::move(found);
  for (const Pair& pair : ended) Deliver(pair, ContactPhase::Exit);
  for (const auto& [pair, phase] : going) Deliver(pair, phase);
}

namespace {

/// The nodes that hear of a contact on one side: the collider's, and its body's.
std::vector<Ref<Node>> Listeners(const Ref<Collider>& collider, const Ref<Rigidbody>& body) {
  std::vector<Ref<Node>> nodes;
  if (collider) nodes.emplace_back(collider->node);
  // A collider on the body's own node would otherwise hear of the contact twice.
  if (body && (!collider || &body->node != &collider->node)) nodes.emplace_back(body->node);
  return nodes;
}

}  // namespace

// Tells both sides, as seen from their own end: for B the velocity and normals are turned round
// and the colliders swapped. An Exit carries no contact points.
void PhysicsWorld::Deliver(const CollisionPair& pair, ContactPhase phase) {
  Collision forA{pair.b.collider, pair.b.rigidbody, pair.relativeVelocity, {}};
  Collision forB{pair.a.collider, pair.a.rigidbody, -pair.relativeVelocity, {}};
  if (phase != ContactPhase::Exit) {
    forA.contacts = pair.points;
    forB.contacts.reserve(pair.points.size());
    for (const ContactPoint& point : pair.points)
      forB.contacts.push_back({point.point, -point.normal, point.separation, point.otherCollider, point.thisCollider});
  }
  // Both lists are made first: a listener may destroy the other side.
  const auto nodesA = Listeners(pair.a.collider, pair.a.rigidbody);
  const auto nodesB = Listeners(pair.b.collider, pair.b.rigidbody);
  for (const Ref<Node>& node : nodesA) {
    // An earlier listener may have destroyed this node.
    if (node) SendCollision(*node, phase, forA);
  }
  for (const Ref<Node>& node : nodesB) {
    if (node) SendCollision(*node, phase, forB);
  }
}

// The bodies are looked up now, not stored with the pair. If either collider has gone nothing is
// sent, since a message has to name the other one.
void PhysicsWorld::Deliver(const TriggerPair& pair, ContactPhase phase) {
  const auto nodesA = pair.a ? Listeners(pair.a, pair.a->AttachedRigidbody()) : std::vector<Ref<Node>>{};
  const auto nodesB = pair.b ? Listeners(pair.b, pair.b->AttachedRigidbody()) : std::vector<Ref<Node>>{};
  for (const Ref<Node>& node : nodesA) {
    if (node && pair.b) SendTrigger(*node, phase, *pair.b);
  }
  for (const Ref<Node>& node : nodesB) {
    if (node && pair.a) SendTrigger(*node, phase, *pair.a);
  }
}

void PhysicsWorld::LayerMatrixChanged() {
  for (auto& [_, record] : bodies_) record->layers = 0;  // Worked out again, and their pairs dropped, at the sync.
  for (auto& [_, record] : colliders_) {
    if (record->object)
      broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(record->object->getBroadphaseHandle(),
                                                                  dispatcher_.get());
  }
  // BeginStep syncs when this is set, and that Sync also looks up the owners again.
  touched_ = true;
}

}  // namespace tavix::engine
