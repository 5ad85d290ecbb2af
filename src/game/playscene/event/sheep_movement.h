// A collectible animal of the event: it roams, turning away from what its two rays see ahead, until a car runs into
// it. Then it shakes, rises and shrinks into a coin, counts for the own car, and goes back to the pool 1.5 s later,
// asking the spawner for a new one. Metres, seconds, degrees.
#pragma once

#include "platform/node.h"

namespace tavix {

class Collider;
class Rigidbody;

/// The animal's body: legs trot while it walks, and still on "Dead".
class AnimalGait : public Component {
 public:
  Ref<Node> frontLeft, frontRight, backLeft, backRight, head;
  float Dead = 0;  ///< 1 while it is being collected.
  float stepsPerSecond = 3;

 private:
  void OnUpdate() override;
  float phase_ = 0;
};

class SheepMovement : public Component {
 public:
  static constexpr float RecycleDistance = 500;
  static constexpr float RecycleDelay = 1.5f;

  Ref<Node> SheepModel, Glow, Coin;
  bool killed = false;
  int range = 20;
  float RRayOffsetAmmount = 0.17f, LRayOffsetAmmount = 0.02f;
  float speed = 5;
  float rotationSpeed = 50;
  float gravity = 10;
  LayerMask layerMask = AllLayers;
  Vec3 moveDirection;
  /// The model's resting scale, which a recycle restores.
  float modelScale = 1;

  /// Back to the pool after 1.5 s, with one new spawn asked for.
  void DisableObject();
  /// Turns by `degrees` away from the nearer of two obstacles: left (negative) when the right one is nearer.
  static float TurnAway(float rightDistance, float leftDistance, float degrees);

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void Collect(const Collider& other);
  Routine Collecting();
  Routine Recycle();

  Ref<Rigidbody> rigid_;
  Ref<AnimalGait> animator_;
  Ref<Collider> collider_;
  bool collecting_ = false, recycling_ = false;
};

}  // namespace tavix
