// Smoke, sparks, flame and rain: small pictures that are thrown out along the node's forward axis and fade.
// A particle's whole flight follows from its birth, so it costs nothing while it is not drawn.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/curve.h"
#include "platform/listed.h"
#include "platform/texture.h"

namespace tavix {

/// A number that is drawn anew for each particle.
struct Between {
  float low = 0, high = 0;

  constexpr Between(float value = 0) : low(value), high(value) {}
  constexpr Between(float low, float high) : low(low), high(high) {}
};

/// All that a designer sets. Times are scaled seconds.
struct ParticleSettings {
  enum class Sprite { Puff, Dot };

  // Emission
  bool emitting = true;  ///< Holds back new particles while the system plays on.
  float rate = 10;       ///< Particles a second.
  int burst = 0;         ///< Particles at once, at the start of each play.
  float duration = Infinity;
  bool playOnEnable = true;
  int maxParticles = 200;

  // Birth
  Between lifetime = 1;
  Between speed = 1;
  Between size = 1;  ///< Metres across.
  Between spin = 0;  ///< Degrees a second.
  Color startColor;
  Vec3 box{0};                ///< The size of the box, around the node, in which they are born.
  float coneAngle = 15;       ///< How far from forward they may head; 180 is any way.
  Vec3 extraVelocity{0};      ///< Added at birth, along the node's axes.
  float inheritVelocity = 0;  ///< The share of the node's own motion that they take along.

  // Flight
  bool followsNode = false;  ///< They fly in the node's space, like a flame, and not the world's.
  Vec3 acceleration{0};      ///< Gravity, lift or wind.
  float drag = 0;            ///< The share of its speed that a particle loses in a second.
  Curve sizeOverLife;        ///< A factor, over 0..1. With no keys it is 1.
  Gradient colorOverLife;    ///< Multiplies the start colour, over 0..1.

  // Look
  Sprite sprite = Sprite::Puff;
  TexturePtr texture;  ///< In place of the sprite.
  bool glows = false;  ///< Adds its light. Otherwise it is lit by the scene and covers what is behind.
  float stretch = 0;   ///< Above 0, a streak as long as the way flown in that many seconds.
  /// They thin out toward a floor this many metres below their birthplace, so that the ground cuts no hard line.
  float floorDepth = Infinity;

  // Starting points

  static ParticleSettings TyreSmoke();
  static ParticleSettings Sparks();
  static ParticleSettings Flame();
  /// Falls through a box above and around its node.
  static ParticleSettings Rain();
};

class ParticleSystem final : public Listed<ParticleSystem>, public ParticleSettings {
 public:
  /// As it was born.
  struct Particle {
    Vec3 position, velocity;
    float birth = 0, lifetime = 0;
    float size = 0, spin = 0;
    Color color;
    float lot = 0;  ///< A random number of its own, 0..1.
  };

  explicit ParticleSystem(ParticleSettings settings = {}) : ParticleSettings(std::move(settings)) {}

  /// Starts the duration and fires the burst, unless it is already under way.
  void Play();
  /// Lets the living particles fly on.
  void Stop() { playing_ = false; }
  void Clear() { particles_.clear(); }
  void Emit(int count);
  /// Until its duration is over and its last particle has gone.
  bool IsPlaying() const;
  int LiveCount() const;

  /// Oldest first. Some may have outlived their time.
  const std::deque<Particle>& Particles() const { return particles_; }

 private:
  int Order() const override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void Spawn(float birth, Vec3 origin, Vec3 nodeVelocity);

  std::deque<Particle> particles_;
  bool playing_ = false, burstDue_ = false;
  float endsAt_ = 0;
  float owed_ = 0;  ///< The part of a particle that the last frame left over.
  Vec3 lastPosition_;
  std::int64_t lastFrame_ = -2;  ///< When `lastPosition_` was noted.
};

}  // namespace tavix
