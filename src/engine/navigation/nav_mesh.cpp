// The navigation mesh, on Recast (baking) and Detour (queries). Each tile is baked on its own from the triangles that
// reach into it, so a map of kilometres needs no heightfield larger than one tile and its border.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/collider.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace tavix {
namespace engine {

// Owns both Detour objects, so it cannot be copied: two owners would free them twice. The query
// refers to the mesh and goes first. Detour's free functions accept null, which lets BakeAll drop
// a half-built one.
struct BakedNavMesh {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  int polygons = 0;

  BakedNavMesh() = default;
  BakedNavMesh(const BakedNavMesh&) = delete;
  BakedNavMesh& operator=(const BakedNavMesh&) = delete;
  ~BakedNavMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

namespace {

constexpr int MaxPolygonsOnPath = 1024;
constexpr std::size_t BakingHelpers = 3;  ///< Threads beside the loading one; the rasteriser has its own.
constexpr int MaxCorners = 256;

/// The surfaces that are running, newest last; queries use the newest.
std::vector<NavMeshSurface*>& Surfaces() {
  static std::vector<NavMeshSurface*> surfaces;
  return surfaces;
}

// Three arrays in step: triangle t has its indices at triangles[3t] to triangles[3t + 2] and its
// box at bounds[t]. Corners are not shared, so each triangle adds nine floats.
struct Soup {
  std::vector<float> vertices;  // x, y, z
  std::vector<int> triangles;   // three vertex indices each
  std::vector<Bounds> bounds;   // one per triangle

  void Add(Vec3 a, Vec3 b, Vec3 c) {
    // Must be read before the new corners go in: after two triangles there are 18 floats, so the
    // third starts at vertex 6.
    const int first = static_cast<int>(vertices.size() / 3);
    Bounds box;
    for (const Vec3 v : {a, b, c}) {
      vertices.insert(vertices.end(), {v.x, v.y, v.z});
      box.Include(v);
    }
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
    bounds.push_back(box);
  }
  /// The eight corners of a box in the node's frame, as twelve triangles.
  void AddBox(const Mat4& placement, Vec3 center, Vec3 size) {
    Vec3 c[8];
    for (int i = 0; i < 8; ++i) {
      // Each bit of i picks a side on one axis: 5 is binary 101, which gives +x, -y, +z.
      const Vec3 sign{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
      c[i] = TransformPoint(placement, center + sign * size);
    }
    // Each row goes round the edge of its face, so cutting from the first corner to the third
    // gives two triangles that cover it.
    static constexpr int Faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : Faces) {
      Add(c[f[0]], c[f[1]], c[f[2]]);
      Add(c[f[0]], c[f[2]], c[f[3]]);
    }
  }
};

Soup GatherScenery(const Node& root) {
  Soup soup;
  for (Collider* collider : Collider::Running()) {
    // Triggers block nobody, and a collider that hangs under a rigidbody belongs to that body
    // rather than to the fixed scenery.
    if (collider->isTrigger || !collider->node.IsWithin(root) || collider->AttachedRigidbody()) continue;
    const Mat4 placement = collider->node.WorldMatrix();
    if (const auto* box = dynamic_cast<BoxCollider*>(collider)) {
      soup.AddBox(placement, box->center, box->size);
    } else if (const auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
      // The enclosing box stands in for the sphere, so a radius of 0.5 blocks a cube of side 1,
      // corners included.
      soup.AddBox(placement, sphere->center, Vec3(2 * sphere->radius));
    } else if (const auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) {
      Vec3 size(2 * capsule->radius);
      // The long side is no shorter than the two caps: height 1 with radius 0.6 gives 1.2.
      size[static_cast<int>(capsule->direction)] = std::max(capsule->height, 2 * capsule->radius);
      soup.AddBox(placement, capsule->center, size);
    } else if (const auto* mesh = dynamic_cast<MeshCollider*>(collider); mesh && mesh->mesh) {
      const auto& v = mesh->mesh->vertices;
      const auto& i = mesh->mesh->indices;
      // Stops before an incomplete last triangle; the check below drops triangles whose indices
      // point past the vertices.
      for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        if (i[t] >= v.size() || i[t + 1] >= v.size() || i[t + 2] >= v.size()) continue;
        soup.Add(TransformPoint(placement, v[i[t]].position), TransformPoint(placement, v[i[t + 1]].position),
                 TransformPoint(placement, v[i[t + 2]].position));
      }
    }
  }
  return soup;
}

/// Frees Recast's working sets whichever way a tile's bake ends.
struct TileWork {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~TileWork() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

/// The tile's data for Detour, owned by the caller (dtFree), or null when nothing in it can be stood on.
unsigned char* BakeTile(rcContext& context, const Soup& soup, const rcConfig& base, int tx, int tz, int& size) {
  rcConfig config = base;
  // The tile is widened by the border on each side, so that what lies just across a seam still
  // shapes the ground beside it. With 64 cells of 0.25 and a border of 5, tile 1 covers 16 to 32
  // from the origin but is rasterised from 14.75 to 33.25, which is 74 cells.
  const float tile = static_cast<float>(config.tileSize) * config.cs;
  const float border = static_cast<float>(config.borderSize) * config.cs;
  config.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tile - border;
  config.bmin[2] = base.bmin[2] + static_cast<float>(tz) * tile - border;
  config.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tile + border;
  config.bmax[2] = base.bmin[2] + static_cast<float>(tz + 1) * tile + border;
  config.width = config.tileSize + config.borderSize * 2;
  config.height = config.width;

  TileWork work;
  if (!rcCreateHeightfield(&context, *work.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                           config.ch)) {
    return nullptr;
  }
  // The y of a unit normal is the cosine of the face's slope, so a limit of 45 degrees asks for at
  // least 0.707.
  const float walkableY = std::cos(config.walkableSlopeAngle / 180.f * 3.1415927f);
  bool any = false;
  for (std::size_t t = 0; t < soup.bounds.size(); ++t) {
    const Bounds& b = soup.bounds[t];
    // Compares x and z only, because a tile spans the full height of the map.
    if (b.max.x < config.bmin[0] || b.min.x > config.bmax[0] || b.max.z < config.bmin[2] || b.min.z > config.bmax[2]) {
      continue;
    }
    const float* a = &soup.vertices[3 * soup.triangles[3 * t]];
    const float* bb = &soup.vertices[3 * soup.triangles[3 * t + 1]];
    const float* c = &soup.vertices[3 * soup.triangles[3 * t + 2]];
    // Either winding: a face that looks up or down is ground by its slope; its span's top decides.
    const Vec3 n =
        Cross(Vec3(bb[0], bb[1], bb[2]) - Vec3(a[0], a[1], a[2]), Vec3(c[0], c[1], c[2]) - Vec3(a[0], a[1], a[2]));
    const float length = Length(n);
    // A triangle without area has no normal, and the division below would be by zero.
    if (length <= 0) continue;
    // Faces that are too steep are still rasterised, as unwalkable, so that they stand in the way
    // as walls.
    const unsigned char area = std::abs(n.y) / length >= walkableY ? RC_WALKABLE_AREA : RC_NULL_AREA;
    if (!rcRasterizeTriangle(&context, a, bb, c, area, *work.solid, config.walkableClimb)) return nullptr;
    any = true;
  }
  if (!any) return nullptr;
  // The filters change the solid spans, so they come before the compact heightfield, which takes
  // over just the walkable ones. This one goes first: it makes low obstacles such as kerbs
  // walkable again, and run later it would undo the ledge filter.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *work.solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *work.solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *work.solid);
  // Each stage reads what the one before it built, and the first failure ends the chain. Erosion
  // comes before the regions, so that polygons keep the agent's radius away from walls and edges.
  // A tile without contours or polygons ends here as well.
  if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *work.solid, *work.compact) ||
      !rcErodeWalkableArea(&context, config.walkableRadius, *work.compact) ||
      !rcBuildDistanceField(&context, *work.compact) ||
      !rcBuildRegions(&context, *work.compact, config.borderSize, config.minRegionArea, config.mergeRegionArea) ||
      !rcBuildContours(&context, *work.compact, config.maxSimplificationError, config.maxEdgeLen, *work.contours) ||
      work.contours->nconts == 0 || !rcBuildPolyMesh(&context, *work.contours, config.maxVertsPerPoly, *work.polys) ||
      work.polys->npolys == 0 ||
      !rcBuildPolyMeshDetail(&context, *work.polys, *work.compact, config.detailSampleDist, config.detailSampleMaxError,
                             *work.detail)) {
    return nullptr;
  }
  // Polygons hold their corners as 16-bit indices, and 0xffff is Recast's mark for an unused one.
  if (work.polys->nverts >= 0xffff) {
    Log::Warning("A navigation tile has too many corners; make the tiles smaller");
    return nullptr;
  }
  for (int i = 0; i < work.polys->npolys; ++i) {
    // A default dtQueryFilter passes a polygon only if it has some flag set; with flags of 0 no
    // query would find it.
    if (work.polys->areas[i] == RC_WALKABLE_AREA) work.polys->flags[i] = 1;
  }
  dtNavMeshCreateParams params{};
  params.verts = work.polys->verts;
  params.vertCount = work.polys->nverts;
  params.polys = work.polys->polys;
  params.polyAreas = work.polys->areas;
  params.polyFlags = work.polys->flags;
  params.polyCount = work.polys->npolys;
  params.nvp = work.polys->nvp;
  params.detailMeshes = work.detail->meshes;
  params.detailVerts = work.detail->verts;
  params.detailVertsCount = work.detail->nverts;
  params.detailTris = work.detail->tris;
  params.detailTriCount = work.detail->ntris;
  // Back from cells to world units, with the rounding kept: a radius of 0.5 in cells of 0.3 became
  // 2 cells and is handed on as 0.6.
  params.walkableHeight = static_cast<float>(config.walkableHeight) * config.ch;
  params.walkableRadius = static_cast<float>(config.walkableRadius) * config.cs;
  params.walkableClimb = static_cast<float>(config.walkableClimb) * config.ch;
  params.tileX = tx;
  // Detour's second tile axis is z here, as y points up.
  params.tileY = tz;
  rcVcopy(params.bmin, work.polys->bmin);
  rcVcopy(params.bmax, work.polys->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
  return data;
}

std::unique_ptr<BakedNavMesh> BakeAll(const Node& root, const NavMeshSettings& settings) {
  const Soup soup = GatherScenery(root);
  if (soup.triangles.empty()) return nullptr;
  Bounds all;
  for (const Bounds& b : soup.bounds) all = {glm::min(all.min, b.min), glm::max(all.max, b.max)};

  rcConfig config{};
  // The lower limits keep the divisions below from reaching zero and the grid from growing without
  // bound.
  config.cs = std::max(settings.cellSize, 0.1f);
  config.ch = std::max(settings.cellHeight, 0.05f);
  config.walkableSlopeAngle = settings.maxSlope;
  // Height and radius round up and climb rounds down, so the grid does not promise more room or
  // reach than the agent has. With ch 0.2 and cs 0.3, a height of 1.7 takes 9 cells, a climb of
  // 0.5 takes 2 and a radius of 0.5 takes 2.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(12 / config.cs);
  config.maxSimplificationError = 1.3f;
  // Both areas count cells: an isolated region below 64 cells is dropped, and one below 400 is
  // merged into a neighbour where possible.
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = 6;
  config.tileSize = std::max(16, static_cast<int>(settings.tileSize / config.cs));
  // Erosion reaches walkableRadius cells inwards, so the border must be at least that wide to keep
  // the tile proper free of false edges; three cells are slack.
  config.borderSize = config.walkableRadius + 3;
  config.detailSampleDist = config.cs * 6;
  config.detailSampleMaxError = config.ch;
  rcVcopy(config.bmin, &all.min.x);
  rcVcopy(config.bmax, &all.max.x);

  const float tile = static_cast<float>(config.tileSize) * config.cs;
  const int tilesX = static_cast<int>(std::ceil((all.max.x - all.min.x) / tile));
  const int tilesZ = static_cast<int>(std::ceil((all.max.z - all.min.z) / tile));
  // A polygon reference has 32 bits, and tile and polygon numbers share 22 of them here. For 100
  // tiles, log2 rounds up to 7 and one more makes 8: room for 256 tiles of up to 16384 polygons.
  // At the cap of 14 bits, 256 polygons are left per tile.
  const int tileBits = std::min(static_cast<int>(std::ceil(std::log2(std::max(1, tilesX * tilesZ)))) + 1, 14);

  auto baked = std::make_unique<BakedNavMesh>();
  baked->mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  rcVcopy(params.orig, config.bmin);
  params.tileWidth = tile;
  params.tileHeight = tile;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  if (!baked->mesh || dtStatusFailed(baked->mesh->init(&params))) return nullptr;

  // The tiles need nothing of each other, so they bake side by side; they join the mesh in one order, which gives the
  // same mesh every time.
  struct Tile {
    unsigned char* data = nullptr;
    int size = 0;
  };
  std::vector<Tile> tiles(static_cast<std::size_t>(tilesX) * static_cast<std::size_t>(tilesZ));
  std::atomic<std::size_t> next = 0;
  const auto bake = [&] {
    // Each thread has a context of its own; the soup and the config are shared, but just read.
    rcContext context(false);
    // The atomic counter hands out each index once, so a slot has a single writer and needs no
    // lock. Indices run along x first: with 3 tiles across, index 7 is tx 1, tz 2.
    for (std::size_t i; (i = next++) < tiles.size();) {
      const int tx = static_cast<int>(i % static_cast<std::size_t>(tilesX)),
                tz = static_cast<int>(i / static_cast<std::size_t>(tilesX));
      tiles[i].data = BakeTile(context, soup, config, tx, tz, tiles[i].size);
    }
  };
  // One helper for every two tiles, up to the limit: 5 tiles get 2, and a single tile gets none,
  // as this thread bakes too.
  std::vector<std::thread> helpers(std::min<std::size_t>(BakingHelpers, tiles.size() / 2));
  for (std::thread& helper : helpers) helper = std::thread(bake);
  bake();
  // The slots may be read only after every helper has finished.
  for (std::thread& helper : helpers) helper.join();
  for (const Tile& tile : tiles) {
    if (!tile.data) continue;
    // With DT_TILE_FREE_DATA the mesh takes over the data when the call succeeds. After a failure
    // it is still ours and is freed here; the remaining tiles are kept.
    if (dtStatusFailed(baked->mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile.data);
      continue;
    }
    baked->polygons += reinterpret_cast<const dtMeshHeader*>(tile.data)->polyCount;
  }
  if (baked->polygons == 0) return nullptr;
  baked->query = dtAllocNavMeshQuery();
  // 4096 is the size of the search's node pool; a search that runs out of nodes yields a partial
  // path, which Plan can handle.
  if (!baked->query || dtStatusFailed(baked->query->init(baked->mesh, 4096))) return nullptr;
  return baked;
}

// The newest surface may have failed to bake, in which case an older running one answers. The
// pointer belongs to the surface and lasts until its next Bake or its end.
const BakedNavMesh* Current() {
  for (auto it = Surfaces().rbegin(); it != Surfaces().rend(); ++it) {
    if ((*it)->IsRunning() && (*it)->Baked()) return (*it)->Baked();
  }
  return nullptr;
}

std::optional<dtPolyRef> Nearest(const BakedNavMesh& baked, Vec3 point, Vec3 extents, Vec3& onMesh) {
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour also reports success when the box holds no polygon and leaves the reference at 0, hence
  // the second test. The extents are half sizes.
  if (dtStatusFailed(baked.query->findNearestPoly(&point.x, &extents.x, &filter, &ref, nearest)) || !ref) {
    return std::nullopt;
  }
  onMesh = {nearest[0], nearest[1], nearest[2]};
  return ref;
}

// The number of points tells the outcome: none means that the start is off the mesh, one that no
// route was found, and more that there is a path from start to end. SetDestination relies on this.
std::vector<Vec3> Plan(const BakedNavMesh& baked, Vec3 from, Vec3 to, Vec3 fromExtents) {
  Vec3 start, end;
  const auto startRef = Nearest(baked, from, fromExtents, start);
  if (!startRef) return {};
  // A destination off the mesh (a car in the air, a field beside the road) is planned for at the nearest ground.
  auto endRef = Nearest(baked, to, {8, 50, 8}, end);
  // The wide search runs only after the narrow one finds nothing, since a larger box has more
  // polygons to go through.
  if (!endRef) endRef = Nearest(baked, to, {200, 200, 200}, end);
  if (!endRef) return {start};
  dtQueryFilter filter;
  std::vector<dtPolyRef> path(MaxPolygonsOnPath);
  int count = 0;
  if (dtStatusFailed(baked.query->findPath(*startRef, *endRef, &start.x, &end.x, &filter, path.data(), &count,
                                           MaxPolygonsOnPath)) ||
      count == 0) {
    return {start};
  }
  // A partial path ends at the reachable point nearest the destination.
  if (path[count - 1] != *endRef) {
    // The end must lie on the last polygon of the corridor, or the corners would lead on to a
    // place the path does not reach.
    baked.query->closestPointOnPoly(path[count - 1], &end.x, &end.x, nullptr);
  }
  std::vector<float> corners(3 * MaxCorners);
  int cornerCount = 0;
  // Pulls the corridor of polygons tight into its turning points. A route with more than
  // MaxCorners of them stops at the last one that fits.
  if (dtStatusFailed(baked.query->findStraightPath(&start.x, &end.x, path.data(), count, corners.data(), nullptr,
                                                   nullptr, &cornerCount, MaxCorners))) {
    return {start};
  }
  std::vector<Vec3> result;
  for (int i = 0; i < cornerCount; ++i) result.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  return result;
}

}  // namespace
}  // namespace engine

NavMeshSurface::NavMeshSurface() = default;
// OnDestroy may have taken the surface off the list already; erasing it again does nothing, while
// a pointer left behind would dangle.
NavMeshSurface::~NavMeshSurface() { std::erase(engine::Surfaces(), this); }

void NavMeshSurface::OnStart() {
  // Listed even if the bake fails; Current passes over a surface without a mesh.
  engine::Surfaces().push_back(this);
  if (!Bake()) Log::Warning("Nothing below {} can be walked or driven on", node.name);
}

void NavMeshSurface::OnDestroy() { std::erase(engine::Surfaces(), this); }

bool NavMeshSurface::Bake() {
  // The old mesh goes even when the new bake comes back empty, so nothing may hold on to a pointer
  // from Current across this call.
  baked_ = engine::BakeAll(node, settings);
  return baked_ != nullptr;
}

bool NavMeshSurface::IsBaked() const { return baked_ != nullptr; }

int NavMeshSurface::PolygonCount() const { return baked_ ? baked_->polygons : 0; }

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float range) {
  const engine::BakedNavMesh* baked = engine::Current();
  Vec3 found;
  if (!baked || !engine::Nearest(*baked, point, Vec3(range), found)) return std::nullopt;
  // The search covers a box, whose corners lie farther off than range: with a range of 1, a point
  // at (1, 1, 1) from the centre is 1.73 away and is refused.
  if (Length(found - point) > range) return std::nullopt;
  return found;
}

std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to) {
  const engine::BakedNavMesh* baked = engine::Current();
  return baked ? engine::Plan(*baked, from, to, {2, 4, 2}) : std::vector<Vec3>{};
}

bool NavMeshAgent::IsOnNavMesh() {
  const engine::BakedNavMesh* baked = engine::Current();
  Vec3 found;
  // The box is taller by the agent's height, so that a node placed above its feet still finds the
  // ground.
  onMesh_ = baked && engine::Nearest(*baked, node.Position(), {snapRange, snapRange + height, snapRange}, found);
  return onMesh_;
}

bool NavMeshAgent::SetDestination(Vec3 point) {
  const engine::BakedNavMesh* baked = engine::Current();
  if (!baked) {
    onMesh_ = false;
    ResetPath();
    return false;
  }
  const float now = Time::Now();
  // Measured from the destination last planned for, not last asked for, so small shifts add up
  // until they count. With replanEvery at 0.5, a moved destination waits at least 0.5 seconds for
  // a new plan and a still one 4. A negative age, after the clock has gone back, plans at once.
  const bool moved = !destination_ || Length(*destination_ - point) > 2 * radius;
  const float age = now - plannedAt_;
  // A still destination is planned for again now and then, in case the node was pushed off its path.
  if (HasPath() && age >= 0 && age < (moved ? replanEvery : 8 * replanEvery)) return true;
  corners_ = engine::Plan(*baked, node.Position(), point, {snapRange, snapRange + height, snapRange});
  onMesh_ = !corners_.empty();
  destination_ = point;
  plannedAt_ = now;
  // Corner 0 is the start itself, so the agent heads for corner 1. Without a route next_ equals
  // the size, and DesiredVelocity gives zero.
  next_ = corners_.size() > 1 ? 1 : corners_.size();
  return corners_.size() > 1;
}

void NavMeshAgent::ResetPath() {
  corners_.clear();
  destination_.reset();
  next_ = 0;
}

// Although const, this moves next_ on past corners already reached, several in one call if they
// lie close together. Height is left out, so a node well above the path still counts as having
// arrived.
Vec3 NavMeshAgent::DesiredVelocity() const {
  const Vec3 at = node.Position();
  const float reach = std::max(2.f, 2 * radius);
  while (next_ < corners_.size()) {
    Vec3 to = corners_[next_] - at;
    to.y = 0;
    // The last corner is the destination: it is reached only by arriving.
    if (Length(to) > reach || next_ + 1 == corners_.size()) {
      // Within 0.05 of the end the agent stops, which also avoids normalising a vector of almost
      // no length.
      return Length(to) > 0.05f ? Normalized(to) * speed : Vec3{};
    }
    ++next_;
  }
  return {};
}

}  // namespace tavix
