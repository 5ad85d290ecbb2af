/*
 * Checks decals from the colour text to the finished car. The first tests call the plain
 * functions: reading and writing hex colours, clipping a mesh to the projector's box, and turning
 * a direction into a rotation. The DecalRuntime fixture then has projectors share one output mesh,
 * where the order of use decides what lies on top. The last part sends a saved record through the
 * car builder and looks at the mesh that comes out. Floor and Area serve the projection checks,
 * which compare areas because the clipping may cut a surface into triangles in more than one way.
 */
#include "game/vehicle/parts/decals.h"

#include "car_fixture.h"
#include "game/vehicle/builder/car_modification_builder.h"

namespace tavix {
namespace {

// In the short forms each digit is doubled: F0A is FF 00 AA, or 255, 0, 170, and a fourth digit 8
// becomes 88, or 136. Text that cannot be read gives zero in all four parts, which its alpha of 0
// tells apart from opaque black.
TEST(DecalColour, ReadsEveryHexFormAndRejectsTheRest) {
  const struct {
    const char* text;
    Color32 colour;
  } cases[] = {
      {"FF0000", {255, 0, 0, 255}},
      {"#00ff00", {0, 255, 0, 255}},
      {"0000FF80", {0, 0, 255, 128}},
      {"F0A", {255, 0, 170, 255}},
      {"#F0A8", {255, 0, 170, 136}},
      {"GG0000", {0, 0, 0, 0}},
      {"FFFFF", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"#", {0, 0, 0, 0}},
      {"FF00000000", {0, 0, 0, 0}},
  };
  for (const auto& [text, colour] : cases) {
    EXPECT_EQ(Color32(DecalColorOf(text)), colour) << text;
  }
  Decal decal;
  // The alpha of 40 is dropped: the code is written with six digits, 0A for 10, AB for 171 and FF
  // for 255, and reading it back gives a fully opaque colour.
  decal.SetDecalColor({10, 171, 255, 40});
  EXPECT_EQ(decal.colorHexCode, "0AABFF");
  EXPECT_EQ(Color32(decal.GetDecalColor()), Color32(10, 171, 255, 255));
}

/// A flat square of `size`, facing up or down, at height `y`.
Mesh Floor(float size, float y, bool up = true) {
  Mesh mesh;
  const float h = size / 2;
  for (const Vec3 corner : {Vec3{-h, y, -h}, Vec3{-h, y, h}, Vec3{h, y, h}, Vec3{h, y, -h}}) {
    mesh.vertices.push_back({corner, {0, up ? 1.f : -1.f, 0}, {}, {}});
  }
  // The winding is turned round together with the normal, so that both say the same about which
  // way the square faces.
  mesh.indices = up ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
  return mesh;
}

float Area(const DecalPiece& piece) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
    const Vec3 a = piece.vertices[piece.indices[i]].position, b = piece.vertices[piece.indices[i + 1]].position,
               c = piece.vertices[piece.indices[i + 2]].position;
    // Half the length of the cross product is a triangle's area whichever way it is wound, so
    // pieces that face down add up like those that face up.
    area += Length(Cross(b - a, c - a)) / 2;
  }
  return area;
}

TEST(DecalProjection, ClipsTheSurfaceToTheBoxAndOnlyWhereItFacesTheProjector) {
  // Thrown straight down from 1.5 m, 1.5 m wide and 0.5 m high as the picture goes, 3 m deep.
  const Mat4 box = Compose({0, 1.5f, 0}, {}, {1.5f, 3, 0.5f});
  // The picture is only a part of the whole image, so the checks below show that the uvs stay
  // within that part and do not run over the full 0 to 1.
  const Rect picture{{0.25f, 0.5f}, {0.5f, 0.75f}};
  DecalPiece piece;
  ProjectDecal(Floor(10, 0), Mat4(1), box, Mat4(1), picture, Color(1, 0, 0, 1), 80, 0.01f, piece);
  EXPECT_NEAR(Area(piece), 1.5f * 0.5f, 1e-4f);
  for (const Vertex& vertex : piece.vertices) {
    EXPECT_NEAR(vertex.position.y, 0.01f, 1e-5f);  // Lifted off the surface.
    EXPECT_LE(std::abs(vertex.position.x), 0.75f + 1e-5f);
    EXPECT_LE(std::abs(vertex.position.z), 0.25f + 1e-5f);
    EXPECT_TRUE(vertex.uv.x >= picture.min.x - 1e-5f && vertex.uv.x <= picture.max.x + 1e-5f);
    EXPECT_TRUE(vertex.uv.y >= picture.min.y - 1e-5f && vertex.uv.y <= picture.max.y + 1e-5f);
    EXPECT_EQ(vertex.color, Color32(Color(1, 0, 0, 1)));
  }
  // Turned away, beyond its depth, or smaller than the box: nothing, nothing, and all of it.
  DecalPiece away, deep, small;
  // The second floor lies 3.5 m below the projector, beyond its 3 m. The third is 0.2 m square and
  // lies wholly inside the box, so all of its 0.2 x 0.2 = 0.04 must remain.
  ProjectDecal(Floor(10, 0, false), Mat4(1), box, Mat4(1), picture, Colors::White, 80, 0, away);
  ProjectDecal(Floor(10, -2), Mat4(1), box, Mat4(1), picture, Colors::White, 80, 0, deep);
  ProjectDecal(Floor(0.2f, 0), Mat4(1), box, Mat4(1), picture, Colors::White, 80, 0, small);
  EXPECT_TRUE(away.indices.empty());
  EXPECT_TRUE(deep.indices.empty());
  EXPECT_NEAR(Area(small), 0.04f, 1e-5f);
  // Where the mesh and the output stand elsewhere, the decal follows the mesh.
  DecalPiece moved;
  // The last matrix leads from the world into the output's space. The floor stands at 5 and the
  // output does too, so its vertices come out at 5 - 5 = 0.
  ProjectDecal(Floor(10, 0), Compose({0, 5, 0}), Compose({0, 6.5f, 0}, {}, {1.5f, 3, 0.5f}), Compose({0, -5, 0}),
               picture, Colors::White, 80, 0, moved);
  ASSERT_FALSE(moved.vertices.empty());
  EXPECT_NEAR(moved.vertices[0].position.y, 0, 1e-5f);
}

TEST(DecalProjection, TheRotationThrowsAlongTheDirectionWithThePictureUpright) {
  // The first argument is the direction of the throw and the second the picture's up. The
  // projector throws along its own -y and has the top of its picture at +z.
  const Quat rotation = ProjectorRotation({1, 0, 0}, {0, 1, 0});
  EXPECT_NEAR(Distance(rotation * Vec3(0, -1, 0), {1, 0, 0}), 0, 1e-5f);
  EXPECT_NEAR(Distance(rotation * Vec3(0, 0, 1), {0, 1, 0}), 0, 1e-5f);
  // Straight down with the camera's up along the throw still gives a whole rotation.
  const Quat down = ProjectorRotation({0, -1, 0}, {0, -1, 0});
  // Parallel inputs leave the picture's up undefined, so only the throw is checked. A rotation
  // spoilt by dividing by zero would fail here too, since a value that is no number is near
  // nothing.
  EXPECT_NEAR(Distance(down * Vec3(0, -1, 0), {0, -1, 0}), 0, 1e-5f);
}

class DecalRuntime : public SceneTest {
 protected:
  DecalRuntime() {
    Node& floor = Node::Create("floor");
    floor.Add<MeshRenderer>(std::make_shared<Mesh>(Floor(10, 0)), Material::Lit());
    Node& holder = Node::Create("decals");
    runtime = &holder.Add<RuntimeDecalsUpdater>();
    runtime->m_AffectedMeshFilters.push_back(floor.Get<MeshRenderer>());
    // Two images, the left and the right half of one picture. uv1RectangleIndex chooses between
    // them.
    runtime->imageRectangles = {{{0, 0}, {0.5f, 1}}, {{0.5f, 0}, {1, 1}}};
    runtime->output = holder.Add<MeshRenderer>(std::make_shared<Mesh>(), Material::Lit());
    // The slots stand 2 m apart and 1 m above the floor, and all three draw into the one output
    // mesh.
    for (float x : {-2.f, 0.f, 2.f}) {
      runtime->a_Projector.push_back(holder.AddChild("slot", {x, 1, 0}).Add<DecalProjector>());
    }
    RunFrames();
  }
  std::size_t Triangles() const { return runtime->output->mesh->indices.size() / 3; }

  RuntimeDecalsUpdater* runtime = nullptr;
};

TEST_F(DecalRuntime, KeepsOneCopyOfEachProjectorAndDrawsTheLastProjectedOnTop) {
  EXPECT_EQ(Triangles(), 0u);  // Nothing until a record is applied.
  for (const auto& slot : runtime->a_Projector) runtime->UpdateProjector(slot);
  const std::size_t all = Triangles();
  EXPECT_GT(all, 0u);
  // Projecting a slot again replaces its piece and moves it to the end of the list, so the
  // triangle count stays the same while the order becomes 1, 2, 0. The end of the list is what
  // lies on top.
  runtime->UpdateProjector(runtime->a_Projector[0]);
  EXPECT_EQ(Triangles(), all);
  const auto& slots = runtime->a_Projector;
  EXPECT_EQ(runtime->UsedProjectors(), (std::vector{slots[1], slots[2], slots[0]}));
  runtime->RemoveProjector(slots[1]);
  // Removing a slot that is no longer in use changes nothing.
  runtime->RemoveProjector(slots[1]);
  EXPECT_EQ(runtime->UsedProjectors(), (std::vector{slots[2], slots[0]}));
  // An index of -1 leaves no projector selected.
  runtime->SetProjector(-1);
  EXPECT_FALSE(runtime->Defult_Projector);
  runtime->SetProjector(2);
  EXPECT_EQ(runtime->Defult_Projector, slots[2]);
  // The new image goes to the selected projector, slot 2, and projects it again. That moves it
  // behind slot 0 in the list, so it is now the last.
  runtime->ChaneDecalImage(1);
  EXPECT_EQ(slots[2]->uv1RectangleIndex, 1);
  EXPECT_EQ(runtime->UsedProjectors().back(), slots[2]);
  // The ray meets the floor where it is.
  const auto hit = runtime->Raycast({{1, 4, 1}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(Distance(*hit, {1, 0, 1}), 0, 1e-5f);
  EXPECT_FALSE(runtime->Raycast({{1, 4, 1}, {0, 1, 0}}));
}

class CarDecals : public CarTest {
 protected:
  /// A car built from a record, as every scene and every peer builds one.
  CarModificationBuilder& Build(const CarSaveData& record, bool isAI) {
    const content::CarSpec* spec = content::FindCar("Nissan_350z");
    Node& built = content::AddDrivableCar(Node::Create("spawn"), *spec);
    // The record goes in as JSON, the form in which it is stored and sent, so the reading of its
    // decals is tested along with the drawing.
    built.Get<CarBuilder>().SetupCar(record.ToJson(), 0, isAI, false, GameType::OPEN_WORLD, false);
    RunFrames(3);
    return built.Get<CarModificationBuilder>();
  }
  static std::shared_ptr<Decal> OnTheRoof(int image) {
    auto decal = std::make_shared<Decal>();
    decal->decalIndex = image;
    decal->position = {0, 3, 0};
    decal->colorHexCode = "FF0000";
    return decal;
  }
};

TEST_F(CarDecals, APlayersCarShowsWhatItsRecordHoldsAndSkipsWhatItCannotShow) {
  CarSaveData record = CarSaveData::GetDefaultCar("Nissan_350z");
  // The two records that cannot be shown come first on purpose: had they used up slots, the first
  // projector would not hold image 0 below.
  record.decals.push_back(OnTheRoof(999));  // From a peer with other pictures, or damaged.
  record.decals.push_back(OnTheRoof(-1));
  for (int i = 0; i < 12; ++i) record.decals.push_back(OnTheRoof(i));
  const CarModificationBuilder& car = Build(record, false);
  ASSERT_TRUE(car.decalRuntime);
  const RuntimeDecalsUpdater& runtime = *car.decalRuntime;
  // Twelve good records are enough to fill every slot, and any beyond the number of slots are left
  // out.
  EXPECT_EQ(runtime.UsedProjectors().size(), runtime.a_Projector.size());
  EXPECT_FALSE(runtime.output->mesh->indices.empty());
  EXPECT_EQ(runtime.a_Projector[0]->uv1RectangleIndex, 0);
  EXPECT_EQ(Color32(runtime.a_Projector[0]->vertexColor), Color32(255, 0, 0, 255));
  for (const Vertex& vertex : runtime.output->mesh->vertices) EXPECT_EQ(vertex.color, Color32(255, 0, 0, 255));

  // The same record on a car driven by the computer shows no decals, so it is the isAI flag that
  // decides, not the data.
  const CarModificationBuilder& police = Build(record, true);
  EXPECT_TRUE(police.decalRuntime->UsedProjectors().empty());
}

}  // namespace
}  // namespace tavix
