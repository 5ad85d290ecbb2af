#include "engine/render/sprites.h"

#include <algorithm>

#include "engine/physics/world.h"
#include "engine/render/budget.h"
#include "engine/render/sprite_atlas.h"
#include "platform/blob_shadow.h"
#include "platform/flare.h"
#include "platform/particles.h"
#include "platform/rigidbody.h"
#include "platform/time.h"
#include "platform/trail.h"

namespace tavix::engine {
namespace {

constexpr Vec2 Corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};

constexpr float ParticleDistance = 300;  ///< Metres.
constexpr float FloorFade = 0.45f;       ///< Metres above its floor at which a particle is whole.
constexpr float Undershade = 0.14f;      ///< How much darker a puff is at its bottom than at its middle.
constexpr float ThinningFade = 0.1f;     ///< The share of the particles that is fading out when they are thinned.
constexpr float MinParticlePixels = 1.5f;

constexpr float FlareCore = 0.35f;  ///< The share of its radius that burns toward white.
constexpr float FlareLead = 0.6f;   ///< The most metres by which a flare stands before its lamp, not to be cut by it.

constexpr float BlobDistance = 160, BlobLift = 0.035f;
/// Metres above its node from which the ground is looked for, as a body sits a little into its floor, and below it.
constexpr float BlobReach = 0.5f, BlobSearch = 60;
constexpr int BlobOrder = -1;

Vec3 LookOf(bool lit, bool glows) { return {lit, !glows, 1}; }

Sprite Quad(Vec3 center, Vec3 halfWidth, Vec3 halfHeight, const Rect& area, Color color, Vec3 look) {
  Sprite sprite;
  const Color32 bytes = color;
  for (int i = 0; i < 4; ++i) {
    const Vec2 corner = Corners[i];
    sprite.corners[i] = {center + halfWidth * corner.x + halfHeight * corner.y,
                         area.Center() + area.Size() * corner * Vec2(0.5f, -0.5f), bytes, look};
  }
  return sprite;
}

/// A particle as it is now.
struct Flight {
  const ParticleSystem* system;
  const ParticleSystem::Particle* particle;
  Vec3 position, velocity;
  float age, radius, distance;
  Color color;
};

Flight Fly(const ParticleSystem& system, const ParticleSystem::Particle& particle, float age) {
  // The exact solution for a steady pull against a drag that grows with speed.
  const float drag = std::max(system.drag, 0.02f), slowed = std::exp(-drag * age);
  const Vec3 terminal = system.acceleration / drag, excess = particle.velocity - terminal;
  Vec3 position = particle.position + terminal * age + excess * ((1 - slowed) / drag);
  Vec3 velocity = terminal + excess * slowed;
  if (system.followsNode) {
    position = system.node.PointToWorld(position);
    velocity = system.node.DirectionToWorld(velocity);
  }
  const float life = age / particle.lifetime;
  const float growth = system.sizeOverLife.Keys().empty() ? 1 : system.sizeOverLife(life);
  return {&system,  &particle,
          position, velocity,
          age,      particle.size * growth / 2,
          0,        particle.color * system.colorOverLife(life)};
}

std::vector<Flight> FlightsInView(const View& view) {
  std::vector<Flight> flights;
  for (const ParticleSystem* system : ParticleSystem::Running()) {
    if (!view.Shows(system->node)) continue;
    for (const ParticleSystem::Particle& particle : system->Particles()) {
      const float age = std::max(Time::Now() - particle.birth, 0.f);
      if (age >= particle.lifetime) continue;
      Flight flight = Fly(*system, particle, age);
      flight.distance = Distance(flight.position, view.eye);
      // What is about to swallow the camera fades: it would blind the driver, and cost a whole screen of pixels.
      flight.color.a *= SmoothStep(flight.radius * 1.5f, flight.radius * 3.5f + 1, flight.distance);
      const float reach = flight.radius + Length(flight.velocity) * system->stretch;
      if (flight.color.a > 0.01f && flight.distance < ParticleDistance &&
          view.frustum.Touches(flight.position, reach)) {
        flights.push_back(flight);
      }
    }
  }
  return flights;
}

/// When puffs would cover the screen too many times over, draws fewer and makes those denser.
void Thin(std::vector<Flight>& flights, const View& view) {
  float screens = 0;
  for (const Flight& flight : flights) {
    const float across = 2 * flight.radius * view.PixelsPerMetre(flight.distance);
    screens += std::min(across * across / (view.pixels.x * view.pixels.y), 1.f);
  }
  const float kept = Budget::Current().smokeScreens / screens;
  if (kept >= 1) return;
  for (Flight& flight : flights) {
    if (flight.system->sprite != ParticleSystem::Sprite::Puff) continue;
    const float denser = 1 - std::pow(1 - std::min(flight.color.a, 1.f), std::min(1 / kept, 2.5f));
    flight.color.a = denser * Clamp01((kept * (1 + ThinningFade) - flight.particle->lot) / ThinningFade);
  }
  std::erase_if(flights, [](const Flight& flight) { return flight.color.a <= 0; });
}

Rect PictureOf(const Flight& flight) {
  if (flight.system->texture) return {{0, 0}, {1, 1}};
  if (flight.system->sprite == ParticleSystem::Sprite::Dot) return AreaOf(AtlasCell::Dot);
  return AreaOf(static_cast<AtlasCell>(static_cast<int>(flight.particle->lot * 1000) % 3));
}

Sprite SpriteOf(const Flight& flight, const View& view) {
  const ParticleSystem& system = *flight.system;
  // One too small for a pixel would twinkle, so it is drawn larger and fainter.
  const float radius = std::max(flight.radius, MinParticlePixels / 2 / view.PixelsPerMetre(flight.distance));
  const Color color = flight.color.WithAlpha(flight.color.a * flight.radius / radius);

  const float turn = Radians(flight.particle->lot * 36000 + flight.particle->spin * flight.age);
  Vec2 along(std::cos(turn), std::sin(turn));
  Vec3 streak(0);
  if (system.stretch > 0) {
    streak = flight.velocity * (std::min(system.stretch, flight.age) / 2);
    const Vec3 seen = ProjectOnPlane(streak, Normalized(flight.position - view.eye));
    const Vec2 heading = Normalized(Vec2(Dot(seen, view.right), Dot(seen, view.up)));
    if (heading != Vec2(0)) along = heading;
  }
  Sprite sprite = Quad(flight.position - streak, (view.right * along.y - view.up * along.x) * radius,
                       (view.right * along.x + view.up * along.y) * radius + streak, PictureOf(flight), color,
                       LookOf(!system.glows, system.glows));
  sprite.texture = system.texture ? &system.texture : nullptr;
  sprite.distance = flight.distance;

  const bool floored = system.floorDepth < Infinity && !system.followsNode;
  for (SpriteVertex& corner : sprite.corners) {
    if (floored) corner.look.z = (corner.position.y - flight.particle->position.y + system.floorDepth) / FloorFade;
    if (!system.glows && system.stretch == 0)
      corner.look.x += Undershade * (corner.position.y - flight.position.y) / radius;
  }
  return sprite;
}

void AddTrail(const Trail& trail, const View& view, std::vector<Sprite>& sprites) {
  const auto& points = trail.Points();
  if (points.size() < 2 || trail.time <= 0) return;
  const float tailTime = Time::Now() - trail.time;
  const Rect dot = AreaOf(AtlasCell::Dot);
  const auto edge = [&](std::size_t i, float side) -> SpriteVertex {
    const Trail::Point &point = points[i], &before = points[i ? i - 1 : i],
                       &after = points[std::min(i + 1, points.size() - 1)];
    const Vec3 position = Lerp(point.position, after.position, InverseLerp(point.time, after.time, tailTime));
    const Vec3 across = Normalized(Cross(after.position - before.position, position - view.eye));
    const float life = InverseLerp(Time::Now(), tailTime, point.time);
    return {position + across * (side * Lerp(trail.startWidth, trail.endWidth, life) / 2),
            dot.Center() + Vec2(0, side / 2), trail.colors(life), LookOf(!trail.glows, trail.glows)};
  };
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    sprites.push_back({.corners = {edge(i, -1), edge(i, 1), edge(i + 1, 1), edge(i + 1, -1)},
                       .distance = Distance(points[i].position, view.eye)});
  }
}

/// A fading flare's share of itself: toward whole while nothing solid stands between it and the eye, toward none
/// otherwise, moved once a frame.
float FadeIn(Flare& flare, Vec3 eye) {
  if (flare.fadeSpeed <= 0) return 1;
  if (flare.shownFrame == Time::Frame()) return flare.shown;
  flare.shownFrame = Time::Frame();
  bool seen = true;
  if (PhysicsWorld* world = PhysicsWorld::Active()) {
    const Vec3 position = flare.node.Position();
    const float distance = Distance(position, eye);
    const Ref<Rigidbody> own = flare.node.FindInParents<Rigidbody>();
    seen = distance < 0.01f ||
           !world->Raycast(eye, (position - eye) / distance, distance, {AllLayers, Triggers::Ignore, true, own.Get()});
  }
  flare.shown = MoveTowards(flare.shown, seen ? 1.f : 0.f, flare.fadeSpeed * Time::Delta());
  return flare.shown;
}

void AddFlare(Flare& flare, const View& view, std::vector<Sprite>& sprites) {
  const Vec3 position = flare.node.Position();
  const float distance = Distance(position, view.eye), farthest = flare.drawDistance * view.zoom;
  float radius = (flare.radius + flare.radiusPerMetre * distance) * flare.brightness * flare.node.Scale().x;
  if (radius <= 0 || distance >= farthest || !view.frustum.Touches(position, radius)) return;
  radius *= FadeIn(flare, view.eye);
  if (radius <= 0) return;

  const float lead = std::min({radius, FlareLead, distance / 2});
  const auto cell = static_cast<AtlasCell>(static_cast<int>(AtlasCell::Glow) + static_cast<int>(flare.style));
  const Color color = flare.color.WithAlpha(flare.color.a * SmoothStep(farthest, farthest * 0.7f, distance));
  const Vec3 center = position + Normalized(view.eye - position) * lead;
  const auto add = [&](AtlasCell shape, float size, Color tint) {
    sprites.push_back(Quad(center, view.right * size, view.up * size, AreaOf(shape), tint, LookOf(false, true)));
    sprites.back().distance = distance - lead;
  };
  add(cell, radius, color);
  add(AtlasCell::Glow, radius * FlareCore, Lerp(color, Colors::White.WithAlpha(color.a), 0.55f));
}

/// Where the patch lies: on the ground below its node, fading as the node rises; in the node's own plane over nothing.
/// Nothing when the node is too high above the ground for it to show.
std::optional<std::pair<RaycastHit, float>> BlobGround(const BlobShadow& blob) {
  PhysicsWorld* world = PhysicsWorld::Active();
  if (!world) return std::nullopt;
  const Ref<Rigidbody> own = blob.node.FindInParents<Rigidbody>();
  const Vec3 from = blob.node.Position() + Axis::Up * BlobReach;
  const auto ground =
      world->Raycast(from, -Axis::Up, BlobReach + BlobSearch, {blob.groundLayers, Triggers::Ignore, true, own.Get()});
  if (!ground) return std::nullopt;
  const float above = ground->distance - BlobReach;
  return std::pair(*ground, blob.fadeHeight > 0 ? 1 - Clamp01(above / blob.fadeHeight) : 1.f);
}

void AddBlob(const BlobShadow& blob, const View& view, std::vector<Sprite>& sprites) {
  const Node& node = blob.node;
  Vec3 center = node.Position(), normal = node.Up();
  const float distance = Distance(center, view.eye);
  if (blob.color.a <= 0 || distance > BlobDistance * view.zoom) return;
  if (!view.frustum.Touches(center, Length(blob.size) + blob.fadeHeight)) return;

  // A car in the air, or on its roof, leaves its shadow on the ground, not on its own underside.
  Color color = blob.color;
  if (const auto ground = BlobGround(blob)) {
    if (ground->second <= 0) return;
    center = ground->first.point;
    normal = ground->first.normal;
    color.a *= ground->second;
  }
  Vec3 across = Cross(normal, node.Forward());
  if (Length(across) < 1e-3f) across = Cross(normal, node.Up());
  across = Normalized(across);
  Sprite sprite =
      Quad(center + normal * BlobLift, across * (blob.size.x / 2), Cross(across, normal) * (blob.size.y / 2),
           AreaOf(blob.glows ? AtlasCell::Halo : AtlasCell::Blob), color, LookOf(false, blob.glows));
  sprite.order = BlobOrder;
  sprite.distance = blob.glows ? -2 : -1;  // Over the marks on the ground, and glows over shadows.
  sprites.push_back(sprite);
}

}  // namespace

void CollectSprites(const View& view, std::vector<Sprite>& sprites) {
  for (const BlobShadow* blob : *view.blobs) {
    if (view.Shows(blob->node)) AddBlob(*blob, view, sprites);
  }
  if (!view.inScene) return;
  for (Flare* flare : Flare::Running()) {
    if (view.Shows(flare->node)) AddFlare(*flare, view, sprites);
  }
  for (const Trail* trail : Trail::Running()) {
    if (view.Shows(trail->node)) AddTrail(*trail, view, sprites);
  }
  std::vector<Flight> flights = FlightsInView(view);
  Thin(flights, view);
  for (const Flight& flight : flights) sprites.push_back(SpriteOf(flight, view));
}

}  // namespace tavix::engine
