/*
 * Shapes a car's metal as grids of surface points: the tub from its floor to its closed top, and
 * the glasshouse that stands on it. Each row of the tub follows a ground plan of the right half,
 * from the middle of the front to the middle of the rear. Plans of one grid share their step
 * counts, so a column joins matching points of all rows. Heights come from functions of (x, z),
 * and the glasshouse's foot uses the same one as the tub's top, which keeps the two together. Near
 * and far detail differ in steps and rows, not in these functions.
 */
#include "content/cars/body/coachwork.h"

#include <algorithm>

namespace tavix::content {
namespace {

/// One ground plan of the tub's wall, and how far it is drawn in.
struct WallRow {
  float height;         ///< From 0 at the floor to 1 at the shoulder.
  float tuck, scallop;  ///< Of the side, in metres; the scallop grows with softness.
  float shoulder;       ///< Of the side, as a share of the shoulder's inset.
  float chin, rake;     ///< Of the nose: in metres, and as a share of its lean.
  float tail;           ///< In metres, on a soft car with a boot.
  bool far;             ///< Whether the far model has it.
};

// In rising order, with the first and last rows kept for the far model too: the last plan is the
// shoulder, from which the top rows are narrowed.
constexpr WallRow WallRows[] = {
    {0.00f, 0.055f, 0.000f, 0.00f, 0.060f, 0.00f, 0.150f, true},
    {0.05f, 0.018f, 0.000f, 0.00f, 0.004f, 0.00f, 0.085f, false},
    {0.14f, 0.018f, 0.004f, 0.00f, 0.018f, 0.00f, 0.060f, false},
    {0.24f, 0.016f, 0.036f, 0.00f, 0.024f, 0.00f, 0.026f, false},
    {0.44f, 0.005f, 0.016f, 0.00f, 0.000f, 0.00f, 0.000f, true},
    {0.53f, 0.004f, 0.010f, 0.00f, 0.004f, 0.02f, 0.006f, false},
    {0.57f, 0.004f, 0.009f, 0.00f, 0.020f, 0.05f, 0.050f, false},
    {0.71f, 0.006f, 0.007f, 0.00f, 0.023f, 0.16f, 0.070f, false},
    {0.76f, 0.000f, 0.000f, 0.00f, 0.024f, 0.21f, 0.068f, false},
    {0.78f, 0.000f, 0.000f, 0.10f, 0.026f, 0.24f, 0.068f, false},
    {0.90f, 0.000f, 0.000f, 0.34f, 0.032f, 0.46f, 0.078f, true},
    {0.97f, 0.000f, 0.000f, 0.60f, 0.048f, 0.72f, 0.074f, false},
    {1.00f, 0.000f, 0.000f, 1.00f, 0.085f, 1.00f, 0.120f, true},
};
// The highest row built at or below this marks the bumper's edge: 0.53 near, but 0.44 far, where
// the 0.53 row is left out.
constexpr float BumperHeight = 0.53f;

/// The plans that close the top, as shares of the shoulder's width.
const std::vector<float> NearTopRows{0.9f, 0.68f, 0.58f, 0.3f, 0}, FarTopRows{0.6f, 0};

constexpr float TailgateRelief = 0.42f;
constexpr float WingClearance = 0.085f;  ///< Metal above an arch.

float Square(float value) { return value * value; }
// 1 at no distance, about 0.37 at `reach`, and never below 0.
float Bell(float distance, float reach) { return std::exp(-Square(distance / reach)); }

/// Segments along a plan's end, each of its corners, and its side.
struct Steps {
  int end, corner, side;
};

std::vector<float> RunningLengths(const std::vector<SurfacePoint>& points) {
  std::vector<float> lengths{0};
  for (std::size_t i = 1; i < points.size(); ++i) {
    lengths.push_back(lengths.back() + Distance(points[i - 1].position, points[i].position));
  }
  return lengths;
}

std::vector<SurfacePoint> Column(const Shell::Grid& rows, std::size_t column) {
  std::vector<SurfacePoint> points;
  for (const auto& row : rows) points.push_back(row[column]);
  return points;
}

}  // namespace

/// The right half of a rounded rectangle with bowed ends.
struct Coachwork::Plan {
  struct End {
    float z;
    Vec2 corner;  ///< Its radii across and along the car.
    float bow;    ///< How far the sides lie behind the middle.
  };

  float halfWidth;
  End front, rear;

  // Insets draw both ends towards the middle. Width and corner shrink by the same share, so the
  // corner never outgrows the plan. The corner's depth shrinks less: a share of 0.6 leaves 0.76 of
  // it. A share of 0 folds the plan onto the centre line, which closes a roof.
  Plan Narrowed(float share, float frontInset, float rearInset) const {
    const auto end = [&](const End& end, float shift) {
      return End{end.z + shift, end.corner * Vec2(share, Lerp(0.4f, 1, share)), end.bow * share};
    };
    return {halfWidth * share, end(front, -frontInset), end(rear, rearInset)};
  }

  /// (x, z), from the front.
  Outline Points(Steps steps) const {
    Outline points = EndPoints(front, 1, steps);
    // Built from the middle outwards like the front, then appended in reverse. Steps {3, 4, 18}
    // give 8 + 17 + 8 = 33 points.
    const Outline back = EndPoints(rear, -1, steps);
    const Vec2 sideStart = points.back();
    for (int i = 1; i < steps.side; ++i) points.push_back(Lerp(sideStart, back.back(), 1.f * i / steps.side));
    points.insert(points.end(), back.rbegin(), back.rend());
    return points;
  }

  // Runs from the middle to the side; `facing` is 1 for the front and -1 for the rear. First y is
  // the depth behind the end's middle, then it becomes z.
  Outline EndPoints(const End& end, float facing, Steps steps) const {
    Outline points;
    const float flat = halfWidth - end.corner.x;
    for (int i = 0; i < steps.end; ++i) points.emplace_back(flat * i / steps.end, 0);
    for (Vec2 turn : Arc({}, 1, 90, 0, steps.corner)) {
      points.emplace_back(flat + turn.x * end.corner.x, (1 - turn.y) * end.corner.y);
    }
    for (Vec2& point : points) {
      // The bow is 0 in the middle and full at the side. The lower bound avoids 0 / 0 in a plan
      // narrowed to nothing.
      point.y = end.z - facing * (point.y + end.bow * Square(point.x / std::max(halfWidth, 1e-3f)));
    }
    return points;
  }
};

Coachwork::Coachwork(const CarDesign& design, Detail detail)
    : design_(design),
      detail_(detail),
      halfWidth_(design.width / 2),
      halfLength_(design.length / 2),
      soft_(design.softness) {}

float Coachwork::ShoulderLine(float z) const {
  if (z > design_.cowl) {
    const float along = InverseLerp(design_.cowl, halfLength_, z);
    // Stays high and falls late: halfway to the nose, 0.175 + 0.115 gives only 0.29 of the drop.
    return Lerp(design_.belt, design_.nose, 0.35f * along + 0.65f * std::pow(along, 2.5f));
  }
  const float bootDrop = design_.back == CarDesign::Back::Boot ? design_.tailDrop : 0;
  return Lerp(design_.belt, design_.deck, InverseLerp(design_.cowl, design_.cabinEnd, z)) -
         bootDrop * Square(InverseLerp(design_.axles.back(), -halfLength_, z));
}

float Coachwork::TopHeight(float x, float z) const {
  const float across = x / halfWidth_;
  float wing = 0;
  for (float axle : design_.axles) {
    // What the shoulder lacks to clear the arch: wheel 0.33, arch 0.38 and shoulder 0.75 leave
    // 0.045 to add. The larger of two wings counts, not their sum.
    const float needed = design_.wheel.Radius() + ArchRadius() + WingClearance - ShoulderLine(axle);
    wing = std::max(wing, std::max(needed, design_.haunch * 0.5f) * Bell(z - axle, 0.72f));
  }
  const bool flatBed = design_.back == CarDesign::Back::Bed && z < design_.cabinEnd;
  // Highest in the middle and slightly negative at the edge: at softness 1 it goes from 0.055 to
  // about -0.014.
  const float crown = flatBed ? 0 : Lerp(0.025f, 0.055f, soft_) * (1 - Square(across) / 0.8f);
  const float bonnet =
      SmoothStep(design_.cowl - 0.5f, design_.cowl, z) * SmoothStep(halfLength_, halfLength_ - 0.7f, z);
  const float ridge = 0.016f * bonnet * SmoothStep(0.62f, 0.5f, across);
  return ShoulderLine(z) + crown + ridge + wing * SmoothStep(0.2f, 0.72f, across);
}

float Coachwork::FloorHeight(float z) const {
  // A sill up to 0.17 gets no lift at the front; one of 0.2 gets 0.0075 there and 0.12 at the
  // rear.
  const float frontLift = 0.25f * std::max(design_.sill - 0.17f, 0.f), rearLift = 0.1f + 0.1f * design_.sill;
  return design_.sill + frontLift * InverseLerp(design_.axles.front(), halfLength_, z) +
         rearLift * InverseLerp(design_.axles.back(), -halfLength_, z);
}

// Peaks midway along the roof and needs roofFront ahead of roofRear, or `reach` is 0. From 0.4 to
// -0.6, softness 1 lowers both ends by 0.0375.
float Coachwork::RoofHeight(float x, float z) const {
  const float middle = (design_.roofFront + design_.roofRear) / 2, reach = design_.roofFront - middle;
  const float arch = Lerp(0.012f, std::min(0.075f * reach, 0.065f), soft_);
  return design_.height - arch * Square((z - middle) / reach) - Lerp(0.03f, 0.065f, soft_) * Square(x / halfWidth_);
}

float Coachwork::ShoulderInset() const { return Lerp(0.055f, 0.125f, soft_) + design_.haunch * 0.5f; }

// Draws x in towards the car's ends and, by the haunch, away from the wheels. With `swell` 1 the
// wall keeps its width at an axle; with 0, as the glasshouse asks, the haunch is taken off evenly.
// Half width 0.9 and haunch 0.045 make that 5 percent.
float Coachwork::Sculpted(float x, float z, float swell) const {
  const float overhang =
      z > 0 ? InverseLerp(design_.axles.front(), halfLength_, z) : InverseLerp(design_.axles.back(), -halfLength_, z);
  const float taper =
      Lerp(0.015f, 0.075f, soft_) * Square(overhang) * (z < 0 && design_.back == CarDesign::Back::Bed ? 0.2f : 1);
  float nearWheel = 0;
  for (float axle : design_.axles) nearWheel = std::max(nearWheel, Bell(z - axle, 0.7f));
  return x * (1 - taper - design_.haunch / halfWidth_ * (1 - nearWheel * swell));
}

Coachwork::Plan Coachwork::TubPlan(float sideInset, float frontInset, float rearInset) const {
  const float rearSoft = soft_ * (design_.back == CarDesign::Back::Boot  ? 1
                                  : design_.back == CarDesign::Back::Bed ? 0.1f
                                                                         : 0.6f);
  return {halfWidth_ - sideInset,
          {halfLength_ - frontInset, Lerp(Vec2(0.07f), {0.25f, 0.27f}, soft_), Lerp(0.03f, 0.2f, soft_)},
          {rearInset - halfLength_, Lerp(Vec2(0.06f), {0.22f, 0.25f}, rearSoft), Lerp(0.015f, 0.12f, rearSoft)}};
}

Tub Coachwork::ShapeTub() const {
  const bool near = detail_ == Detail::Near;
  const Steps steps = near ? Steps{3, 4, 18} : Steps{1, 2, 5};
  const bool boot = design_.back == CarDesign::Back::Boot;
  // Scales the table's tail column: the shoulder's 0.12 becomes 0.132 on a boot at softness 1, and
  // 0.0504 on other backs.
  const float tailRelief = boot ? Lerp(0.5f, 1.1f, soft_) : TailgateRelief;

  Shell::Grid rows;
  const auto addRow = [&](const Plan& plan, float height) {
    auto& row = rows.emplace_back();
    for (Vec2 point : plan.Points(steps)) {
      const float x = Sculpted(point.x, point.y, 1), z = point.y;
      // A row's height is a share between floor and top at that very point, so rows follow both;
      // at 1 they lie on the top.
      row.push_back({{x, Lerp(FloorHeight(z), TopHeight(x, z), height), z}});
    }
  };
  Plan plan{};
  std::size_t bumperRow = 0;
  for (const WallRow& wall : WallRows) {
    if (!near && !wall.far) continue;
    if (wall.height <= BumperHeight) bumperRow = rows.size();
    plan = TubPlan(wall.tuck + wall.scallop * soft_ + wall.shoulder * ShoulderInset(),
                   wall.chin + wall.rake * design_.rake, wall.tail * tailRelief);
    addRow(plan, wall.height);
  }
  // Taken before the top rows are added, while the last row is still the shoulder.
  const std::size_t shoulderRow = rows.size() - 1, columns = rows[0].size();
  for (float share : near ? NearTopRows : FarTopRows) {
    addRow(plan.Narrowed(share, 0.7f * (1 - share), 0.35f * (1 - share)), 1);
  }

  const std::vector<float> nose = RunningLengths(Column(rows, 0)), tail = RunningLengths(Column(rows, columns - 1));
  const float acrossScale = FaceSize.x / halfWidth_;
  const auto down = [&](const std::vector<float>& end, std::size_t row) {
    // Chart height is FaceSize.y at the floor, 0 at the shoulder and negative on the top.
    return FaceSize.y * (1 - end[row] / end[shoulderRow]);
  };
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Rows above the shoulder borrow its lengths, so the chart does not bunch up as they narrow.
    const std::vector<float> round = RunningLengths(rows[std::min(row, shoulderRow)]);
    for (std::size_t column = 0; column < columns; ++column) {
      const float rearward = SmoothStep(0.3f, 0.7f, 1.f * column / columns);
      // Measured from the nearer middle, front or rear, so both ends start at 0. The height passes
      // from the nose's scale to the tail's along the side.
      rows[row][column].chart = {std::min(round[column], round.back() - round[column]) * acrossScale,
                                 Lerp(down(nose, row), down(tail, row), rearward)};
    }
  }
  const auto end = [&](const std::vector<float>& lengths) {
    // The first value compares the chart's scale down the end with that across it; 1 means no
    // stretch.
    return Tub::End{FaceSize.y / lengths[shoulderRow] / acrossScale, down(lengths, bumperRow)};
  };
  return {Shell::Over(std::move(rows)), end(nose), end(tail)};
}

Coachwork::Plan Coachwork::BeltPlan() const {
  Plan plan{halfWidth_ - ShoulderInset() * 0.85f,
            {design_.cowl, {0.07f, Lerp(0.09f, 0.2f, soft_)}, Lerp(0.03f, 0.26f, soft_) + design_.teardrop},
            {design_.cabinEnd, Lerp(Vec2(0.09f, 0.1f), {0.2f, 0.28f}, soft_), Lerp(0.02f, 0.18f, soft_)}};
  // A tailgate's foot follows the tub's own tail, 4 cm in, instead of standing at cabinEnd.
  if (design_.back == CarDesign::Back::Tailgate) plan.rear = TubPlan(0, 0, 0.04f).rear;
  if (design_.back == CarDesign::Back::Bed) plan.rear = {design_.cabinEnd, Vec2(0.1f), 0.01f};
  return plan;
}

Coachwork::Plan Coachwork::EavePlan() const {
  Plan plan = BeltPlan();
  plan.halfWidth -= design_.tumblehome;
  plan.front = {design_.roofFront, plan.front.corner * Vec2(1, 0.7f), plan.front.bow * 0.4f};
  plan.rear = {design_.roofRear, plan.rear.corner * 0.7f, plan.rear.bow * 0.45f};
  return plan;
}

Glasshouse Coachwork::ShapeGlasshouse() const {
  const bool near = detail_ == Detail::Near;
  const Steps steps = near ? Steps{3, 3, 6} : Steps{1, 1, 2};
  const Plan eavePlan = EavePlan();
  // Capped by the roof's length, so a short roof is not eaten up from both ends: 1 m at softness 1
  // gives 0.24, not 0.34.
  const float flow = std::min(Lerp(0.08f, 0.34f, soft_), 0.24f * (design_.roofFront - design_.roofRear));
  const Plan roofPlan =
      eavePlan.Narrowed(Lerp(0.9f, 0.82f, soft_), flow, design_.back == CarDesign::Back::Boot ? flow : 0.1f);
  const Outline belt = BeltPlan().Points(steps), eave = eavePlan.Points(steps), roof = roofPlan.Points(steps);
  const Outline crown = roofPlan.Narrowed(0.55f, 0.06f, 0.06f).Points(steps),
                spine = roofPlan.Narrowed(0, 0.12f, 0.12f).Points(steps);
  const auto narrowed = [&](Vec2 point) {
    const float rearward = InverseLerp(design_.roofFront, design_.cabinEnd, point.y);
    // A teardrop of 0.05 takes 12.5 percent off the width at cabinEnd and nothing at roofFront.
    return Vec2(Sculpted(point.x, point.y, 0) * (1 - 2.5f * design_.teardrop * Square(rearward)), point.y);
  };
  const auto onRoof = [&](Vec2 point) { return Vec3(narrowed(point).x, RoofHeight(point.x, point.y), point.y); };

  Glasshouse house;
  // Must equal the calls of `add` for one column: eight near, four far.
  Shell::Grid rows(near ? 8 : 4);
  std::vector<float> round{0};
  for (std::size_t column = 0; column < belt.size(); ++column) {
    // Averages the steps along belt and eave, so one length serves the whole column.
    if (column)
      round.push_back(round.back() + Distance(belt[column - 1] + eave[column - 1], belt[column] + eave[column]) / 2);
    const float x = narrowed(belt[column]).x, z = belt[column].y;
    // The foot sinks 2 cm into the tub, so that no gap shows between them.
    const Vec3 foot{x, TopHeight(x, z) - 0.02f, z}, corner = onRoof(eave[column]), top = onRoof(roof[column]);
    const Vec3 wallTop = Lerp(foot, corner, Lerp(0.88f, 0.84f, soft_));
    // Up without its part along the wall points outwards from a wall that leans in. At softness 1
    // a wall of 0.5 bulges by 0.011.
    const Vec3 bulge = Normalized(ProjectOnPlane(Axis::Up, Normalized(corner - foot))) *
                       (0.004f + 0.014f * soft_ * Distance(foot, corner));
    // A quadratic Bézier curve that bends towards the corner without reaching it, which rounds the
    // eave.
    const auto curve = [&](float t) { return Lerp(Lerp(wallTop, corner, t), Lerp(corner, top, t), t); };

    std::size_t row = 0;
    const auto add = [&](Vec3 position, float up) { rows[row++].push_back({position, {}, {round.back(), up}}); };
    add(foot, 0);
    if (near) add(Lerp(foot, wallTop, 0.5f) + bulge, Glasshouse::Eave / 2);
    add(wallTop, Glasshouse::Eave);
    if (near) add(curve(0.33f), Lerp(Glasshouse::Eave, Glasshouse::Roof, 0.33f));
    if (near) add(curve(0.67f), Lerp(Glasshouse::Eave, Glasshouse::Roof, 0.67f));
    add(near ? top : Lerp(top, corner, 0.5f), Glasshouse::Roof);
    if (near) add(onRoof(crown[column]), 0.8f);
    add(onRoof(spine[column]), 1.1f);
    house.footprint.emplace_back(x, z);
  }
  // Adds the left half backwards to close the loop. The first and last points lie on the centre
  // line and are not repeated: 19 points give 36.
  for (std::size_t i = belt.size() - 2; i > 0; --i) house.footprint.push_back(house.footprint[i] * Vec2(-1, 1));
  house.screenEnd = round[steps.end];
  // These indices rely on the order in Points: with steps {3, 3, 6} the marks are columns 3, 6,
  // 12, 15 and 18.
  house.sideStart = round[steps.end + steps.corner];
  house.sideEnd = round[steps.end + steps.corner + steps.side];
  house.rearStart = round[steps.end + 2 * steps.corner + steps.side];
  house.end = round.back();
  house.skin = Shell::Over(std::move(rows));
  return house;
}

}  // namespace tavix::content
