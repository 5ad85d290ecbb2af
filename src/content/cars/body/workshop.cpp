/*
 * Shapes the surfaces a car is cut from, and lets the build steps find points on them and lay
 * pieces over the tub. Pieces are copies gathered in `body`, so laying one leaves the tub as it
 * was.
 */
#include "content/cars/body/workshop.h"

namespace tavix::content {

using namespace measures;

// `design` is kept by reference and must outlive the workshop. `coachwork` shapes `tub` and
// `house`, so it must stay declared before them.
Workshop::Workshop(const CarDesign& design, Detail detail)
    : design(design),
      detail(detail),
      coachwork(design, detail),
      tub(coachwork.ShapeTub()),
      house(coachwork.ShapeGlasshouse()) {}

View Workshop::Face(float facing) { return {ChartX, ChartY, Z * facing > 0.5f}; }
View Workshop::Side() { return {Z, Y, X > 0.5f}; }
View Workshop::Top() { return {X, Z, ChartY < 0}; }

Vec3 Workshop::OnSide(float z, float y) const {
  const auto point = tub.skin.At(Side(), {z, y});
  return {point ? point->position.x : HalfWidth() - 0.06f, y, z};
}

SurfacePoint Workshop::OnFace(float facing, Vec2 place) const { return tub.skin.At(Face(facing), place).value(); }

SurfacePoint Workshop::OnCabin(Vec2 place) const { return house.skin.At({ChartX, ChartY}, place).value(); }

void Workshop::Apply(const Region& region, Look look, float lift) {
  Shell piece = tub.skin.Copy(region).Dressed(look);
  // Walls come before the lift, since they are found on the unlifted piece, which the next line
  // gives away.
  if (lift >= 0.01f && (IsNear() || lift >= 0.03f)) body.Add(piece.Walls(region, 0, lift));
  body.Add(std::move(piece).Lifted(lift));
}

void Workshop::Score(const View& view, const Outline& path, float width) {
  for (std::size_t i = 1; i < path.size(); ++i) Apply(view.Along(path[i - 1], path[i], width), Looks::Rubber, 0.002f);
}

CarModel::Sign SignAt(const SurfacePoint& point, Vec2 size, float lift) {
  const Vec3 normal = Normalized(point.normal * Vec3(0, 1, 1));
  return {point.position * Vec3(0, 1, 1) + normal * lift, LookRotation(-normal), size};
}

}  // namespace tavix::content
