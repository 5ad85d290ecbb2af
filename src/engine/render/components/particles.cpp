/*
 * Holds ready-made particle settings and runs the emission of a ParticleSystem. Play opens a time
 * window, OnLateUpdate drops finished particles and works out how many are due, and Spawn rolls
 * each one's starting state. A particle is stored as it was at birth, and its age follows from the
 * clock. New ones go to the back of the queue and old ones leave at the front.
 */
#include "platform/particles.h"

#include <algorithm>

#include "engine/render/budget.h"
#include "platform/random.h"

namespace tavix {
namespace {

/// A node that seems to move faster has been put somewhere else, and leaves nothing along the way. Metres a second.
constexpr float JumpSpeed = 200;

/// Apart from the game's generator, whose sequence must not depend on how much smoke there is.
RandomGenerator& Dice() {
  static RandomGenerator dice(1);
  return dice;
}

float Roll(Between range) { return Dice().Range(range.low, range.high); }

Vec3 InCone(float angle) {
  // Rolling the cosine rather than the angle spreads directions evenly over the cone's cap around
  // +z. An angle of 180 gives cosines from -1 to 1, the whole sphere.
  const float along = Dice().Range(std::cos(Radians(angle)), 1.f);
  const float around = Dice().Range(0.f, 2 * Pi);
  return {Vec2(std::cos(around), std::sin(around)) * std::sqrt(1 - along * along), along};
}

bool IsOver(const ParticleSystem::Particle& particle) { return Time::Now() >= particle.birth + particle.lifetime; }

}  // namespace

// At most 36 * 2.3, about 83, are alive from steady emission, which stays below maxParticles.
// Raising the rate or lifetime without the limit would cut old smoke short.
ParticleSettings ParticleSettings::TyreSmoke() {
  return {
      .rate = 36,
      .maxParticles = 90,
      .lifetime = {1.5f, 2.3f},
      .speed = {0.4f, 1.6f},
      .size = {2.8f, 4.2f},
      .spin = {-45, 45},
      .startColor = Color::Hex(0xF4F4F6),
      .coneAngle = 180,
      .inheritVelocity = 0.2f,
      .acceleration = {0, 1.1f, 0},
      .drag = 1.5f,
      .sizeOverLife = Curve::Linear({{0, 0.2f}, {0.2f, 0.55f}, {1, 1}}),
      .colorOverLife = {{{0, {1, 1, 1, 0.35f}}, {0.08f, {1, 1, 1, 0.7f}}, {0.5f, {1, 1, 1, 0.4f}}, {1, {1, 1, 1, 0}}}},
      .floorDepth = 0.35f};
}

ParticleSettings ParticleSettings::Sparks() {
  return {.rate = 180,
          .lifetime = {0.25f, 0.7f},
          .speed = {3, 9},
          .size = {0.03f, 0.05f},
          .coneAngle = 55,
          .inheritVelocity = 0.5f,
          .acceleration = {0, -9.81f, 0},
          .drag = 1,
          .colorOverLife = {{{0, Color::Hex(0xFFF4C8)}, {0.4f, Color::Hex(0xFFA030)}, {1, Color::Hex(0xFF4000, 0)}}},
          .sprite = Sprite::Dot,
          .glows = true,
          .stretch = 0.05f};
}

ParticleSettings ParticleSettings::Flame() {
  return {.rate = 150,
          .lifetime = {0.08f, 0.15f},
          .speed = {5, 7},
          .size = {0.26f, 0.36f},
          .startColor = Color::Hex(0xFF6A20),
          .coneAngle = 4,
          .followsNode = true,
          .sizeOverLife = Curve::Linear({{0, 0.6f}, {0.3f, 1}, {1, 0.25f}}),
          .colorOverLife = {{{0.5f, Colors::White}, {1, {1, 1, 1, 0}}}},
          .sprite = Sprite::Dot,
          .glows = true,
          .stretch = 0.025f};
}

// Steady rain holds 1400 * 0.7 = 980 drops, below the limit of 1200. With speed 0 the cone is
// skipped, and extraVelocity alone sets the fall.
ParticleSettings ParticleSettings::Rain() {
  return {.rate = 1400,
          .maxParticles = 1200,
          .lifetime = 0.7f,
          .speed = 0,
          .size = {0.025f, 0.04f},
          .startColor = Color::Hex(0xF0F4FF, 0.8f),
          .box = {22, 8, 22},
          .extraVelocity = {1, -16, 0},
          .inheritVelocity = 0.6f,
          .sprite = Sprite::Dot,
          .stretch = 0.05f};
}

void ParticleSystem::Play() {
  // Calling Play again inside the window neither restarts it nor repeats the burst.
  if (playing_ && Time::Now() < endsAt_) return;
  playing_ = burstDue_ = true;
  endsAt_ = Time::Now() + duration;
  // No frame has -2 as its predecessor, not even frame 0, so the first update does not take an old
  // lastPosition_ for the start of a movement.
  lastFrame_ = -2;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn(Time::Now(), node.Position(), {});
}

bool ParticleSystem::IsPlaying() const { return playing_ || LiveCount() > 0; }

int ParticleSystem::LiveCount() const {
  // Lifetimes differ, so finished particles can wait behind a living one at the front; they are in
  // the queue but not counted.
  return static_cast<int>(particles_.size() - std::ranges::count_if(particles_, IsOver));
}

// OnLateUpdate needs the node's final position for this frame, so it has to run after whatever
// moves the node.
int ParticleSystem::Order() const { return engine::AfterAllMovement; }

void ParticleSystem::OnEnable() {
  Listed::OnEnable();
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Listed::OnDisable();
  // Emission stops and the living particles go too, so nothing old shows up when the system is
  // enabled again.
  Stop();
  Clear();
}

void ParticleSystem::OnLateUpdate() {
  while (!particles_.empty() && IsOver(particles_.front())) particles_.pop_front();
  if (!playing_) return;
  const float now = Time::Now(), delta = Time::Delta();
  // Worked out before emitting, so the frame in which the window closes still emits its share.
  playing_ = now < endsAt_;
  // A burst that is due stays due through a pause. lastFrame_ is not advanced either, so what the
  // node travels meanwhile leaves no trail.
  if (!emitting || delta <= 0) return;
  if (std::exchange(burstDue_, false)) Emit(burst);

  // Births are spread over the frame and along the way travelled, so a fast car leaves no gaps.
  const Vec3 position = node.Position();
  const bool travelled = lastFrame_ == Time::Frame() - 1 && Distance(lastPosition_, position) < JumpSpeed * delta;
  const Vec3 velocity = travelled ? (position - lastPosition_) / delta : Vec3(0);
  // The fraction left over carries to the next frame, and the cap keeps a long frame from spawning
  // more than may live. At rate 36 and 0.1 seconds, 3.6 are owed: births lie 2.6, 1.6 and 0.6
  // thirty-sixths of a second back, oldest first, and 0.6 remains.
  for (owed_ += std::min(rate * delta, static_cast<float>(maxParticles)); owed_ >= 1;) {
    const float ago = --owed_ / rate;
    Spawn(now - ago, position - velocity * ago, velocity);
  }
  lastPosition_ = position;
  lastFrame_ = Time::Frame();
}

void ParticleSystem::Spawn(float birth, Vec3 origin, Vec3 nodeVelocity) {
  Vec3 position = box * Vec3{Roll({-0.5f, 0.5f}), Roll({-0.5f, 0.5f}), Roll({-0.5f, 0.5f})};
  Vec3 velocity = extraVelocity;
  if (speed.high != 0) velocity += InCone(coneAngle) * Roll(speed);
  // Particles that follow the node stay in its own axes; the others are placed in the world at
  // birth and take over part of the node's velocity.
  if (!followsNode) {
    position = origin + node.DirectionToWorld(position);
    velocity = node.DirectionToWorld(velocity) + nodeVelocity * inheritVelocity;
  }
  particles_.push_back({position, velocity, birth, Roll(lifetime), Roll(size), Roll(spin), startColor, Dice().Value()});
  // Over the limit, the one at the front makes room, even if it is still alive.
  if (std::ssize(particles_) > maxParticles) particles_.pop_front();
}

}  // namespace tavix
