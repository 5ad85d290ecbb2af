/*
 * Draws small scenes and checks single pixels, either against an exact colour or against another
 * pixel of the same scene. PixelAt ties the two sides together: it captures the screen and asks
 * the camera where a world point falls on it, so a test names places in the world and not in the
 * picture. The quality level is shared by the whole program, so tests that walk through the levels
 * rely on the fixture to put Medium back. An error left in GL by any test here fails that test as
 * the fixture is torn down.
 */
#include "engine/physics/physics_system.h"
#include "engine/render/gl.h"
#include "platform/collider.h"
#include "platform/flare.h"
#include "platform/image_effects.h"
#include "platform/light.h"
#include "platform/quality.h"
#include "platform/render_texture.h"
#include "shapes.h"
#include "support/drawn_test.h"

namespace tavix {
namespace {

constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};
constexpr Quality::Level Levels[] = {Quality::Level::Low, Quality::Level::Medium, Quality::Level::High};

class Drawn : public DrawnTest {
 protected:
  // The camera member is made after the base class and before this body runs, so it can be used
  // here. With no sky, places where nothing is drawn stay black.
  Drawn() : DrawnTest(192, 128) { camera.drawsSky = false; }
  ~Drawn() override {
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    Quality::Set(Quality::Level::Medium);
  }

  Color32 PixelAt(Vec3 point) const {
    const Picture picture = CaptureScreen();
    const Vec3 screen = camera.WorldToScreen(point);
    // Screen heights count up from the bottom and picture rows down from the top: in a picture 128
    // high, a point at height 96 is read from row 32.
    return picture.At(screen.x, picture.height - screen.y);
  }
  MeshRenderer& AddFloor(Vec3 position, float size) {
    MeshRenderer& floor = AddSquare(position, Material::Lit(Colors::White.Scaled(0.7f)), size);
    // The square faces -z, and this turn lays it flat with its face up. Seen from below it would
    // show its back.
    floor.node.SetRotation(Euler(90, 0, 0));
    return floor;
  }

  Camera& camera = AddCamera({0, 0, -10});
};

TEST_F(Drawn, ThingsAppearWhereTheCameraSaysAtEveryLevel) {
  const MaterialPtr red = Material::Unlit(Red);
  const MeshPtr mesh = AddSquare({3, 2, 0}, red).mesh;
  MeshRenderer& mirroredInstance = AddSquare({-3, 2, 0}, red);
  mirroredInstance.mesh = mesh;
  // A negative scale reverses the winding of the triangles, so the renderer has to allow for it or
  // this square would vanish as a back face. It shares its mesh with an unmirrored one, so the two
  // cannot be treated alike.
  mirroredInstance.node.SetLocalScale({-1, 1, 1});
  AddSquare({3, -2, 0}, red).node.SetRotation(Euler(0, 180, 0));
  for (const Quality::Level level : Levels) {
    Quality::Set(level);
    EXPECT_EQ(PixelAt({3, 2, 0}), Color32(Red));
    EXPECT_EQ(PixelAt({-3, 2, 0}), Color32(Red));
    EXPECT_EQ(PixelAt({3, -2, 0}), Color32(Colors::Black)) << "a back face";
  }
}

TEST_F(Drawn, FarStandingBlocksGiveWayToTheSkylineAtLow) {
  MeshRenderer& block = AddSquare({-150, 0, 590}, Material::Unlit(Red), 100);
  MeshRenderer& skyline = AddSquare({150, 0, 590}, Material::Unlit(Green), 100);
  // Casting no shadow is what marks the skyline here: at Low, a distant thing that casts one is
  // left out unless it has a draw distance of its own. The near block, 310 m from the eye, stays,
  // while those some 600 m off are sorted this way.
  skyline.castsShadow = false;
  MeshRenderer& sign = AddSquare({0, 120, 590}, Material::Unlit(Blue), 100);
  sign.drawDistance = 2000;
  MeshRenderer& nearBlock = AddSquare({0, -20, 300}, Material::Unlit(Red), 40);
  for (const Quality::Level level : Levels) {
    Quality::Set(level);
    EXPECT_EQ(PixelAt(block.node.Position()) == Color32(Red), level != Quality::Level::Low);
    EXPECT_EQ(PixelAt(skyline.node.Position()), Color32(Green));
    EXPECT_EQ(PixelAt(sign.node.Position()), Color32(Blue)) << "its own draw distance holds";
    EXPECT_EQ(PixelAt(nearBlock.node.Position()), Color32(Red));
  }
}

TEST_F(Drawn, ChangedMeshesAndTexturesAreDrawnAnew) {
  const auto texture = std::make_shared<Texture>(Picture(1, 1, Red));
  const MeshPtr mesh = AddSquare({}, Material::Unlit({}, texture)).mesh;
  // This first look puts the mesh and the texture to use, so the edits below have to replace what
  // has already been drawn.
  EXPECT_EQ(PixelAt({}), Color32(Red));
  texture->picture.At(0, 0) = Green;
  texture->Changed();
  // The square spans -1 to 1, so moving it by 4 leaves the origin bare.
  for (Vertex& vertex : mesh->vertices) vertex.position.x += 4;
  mesh->Changed();
  EXPECT_EQ(PixelAt({}), Color32(Colors::Black));
  EXPECT_EQ(PixelAt({4, 0, 0}), Color32(Green));
}

TEST_F(Drawn, AMaterialTakingOnlyTheVerticesAlphaKeepsItsOwnColour) {
  for (const bool alphaOnly : {false, true}) {
    const MaterialPtr paint = Material::Unlit(Green);
    paint->blend = Material::Blend::Transparent;
    paint->vertexAlphaOnly = alphaOnly;
    MeshRenderer& square = AddSquare({}, paint);
    // Black, opaque vertices turn the green paint black when their whole colour is multiplied in,
    // and change nothing when only their alpha is taken.
    for (Vertex& vertex : square.mesh->vertices) vertex.color = Color32(0, 0, 0, 255);
    square.mesh->Changed();
    EXPECT_EQ(PixelAt({}), alphaOnly ? Color32(Green) : Color32(Colors::Black)) << alphaOnly;
    square.node.DestroyNow();
  }
}

TEST_F(Drawn, SeeThroughSurfacesBlendFarToNear) {
  // The nearer square is added first, so drawing in the order of adding would be wrong. Far to
  // near, blue gives 128 over black, then red gives 128 and halves the blue to 64. The other way
  // round the two figures would change places.
  for (const auto& [z, color] : {std::pair(0.f, Red), {2.f, Blue}}) {
    AddSquare({0, 0, z}, Material::Unlit(color.WithAlpha(0.5f))).materials[0]->blend = Material::Blend::Transparent;
  }
  EXPECT_NEAR(PixelAt({}).r, 128, 2);
  EXPECT_NEAR(PixelAt({}).b, 64, 2);
}

TEST_F(Drawn, ShadowsFallNearAndFarButNotAtLow) {
  // The sun shines straight down, so each raised square shades the ground right below it. The
  // sunlit point at x = -15 lies outside both shadows.
  Node::Create("Sun").Add<Light>(Light::Kind::Directional).node.SetRotation(Euler(90, 0, 0));
  camera.node.SetPosition({0, 20, -10});
  camera.node.LookAt({0, 0, 50});
  AddFloor({}, 1000).castsShadow = false;
  AddFloor({0, 30, 20}, 10);
  AddFloor({0, 30, 150}, 60);
  for (const Quality::Level level : Levels) {
    Quality::Set(level);
    const int sunlit = PixelAt({-15, 0, 20}).g;
    EXPECT_EQ(PixelAt({0, 0, 20}).g < sunlit - 40, level != Quality::Level::Low);
    EXPECT_EQ(PixelAt({0, 0, 150}).g < sunlit - 40, level != Quality::Level::Low);
  }
}

TEST_F(Drawn, AThingOutOfSightShadesWhatIsInSightAndOneWhoseShadowFallsBehindIsNotDrawn) {
  const Light& sun = Node::Create("Sun").Add<Light>(Light::Kind::Directional);
  sun.node.SetRotation(Euler(45, 0, 0));
  const Vec3 away = sun.node.Forward();
  ASSERT_GT(away.z, 0.5f);
  camera.node.SetPosition({0, 2, 0});
  camera.node.LookAt({0, 0, 20});
  AddFloor({0, 0, 0}, 1000).castsShadow = false;
  // High above and behind the eye, throwing its shadow ten metres ahead.
  AddFloor(Vec3{0, 0, 10} - away * 12.f, 3);
  const int sunlit = PixelAt({-6, 0, 10}).g;
  EXPECT_LT(PixelAt({0, 0, 10}).g, sunlit - 40);
  const int triangles = renderer.TriangleCount();
  // Behind the eye, with its shadow further behind.
  AddFloor({0, 1, -22}, 2);
  EXPECT_LT(PixelAt({0, 0, 10}).g, sunlit - 40);
  // The count belongs to the frame that the PixelAt just above has drawn, so that call has to come
  // first. An equal count means the new square was drawn neither for the view nor for the shadows.
  EXPECT_EQ(renderer.TriangleCount(), triangles);
}

TEST_F(Drawn, ALampLightsItsPoolAndNothingHighAboveIt) {
  AddLighting("Night");
  camera.node.SetPosition({0, 40, -20});
  camera.node.LookAt({});
  AddFloor({}, 100);
  AddFloor({15, 20, 0}, 4).castsShadow = false;
  // Taken before the lamp is there, so the checks measure only what the lamp adds to the night's
  // own light.
  const int ground = PixelAt({15, 0, 0}).r, roof = PixelAt({15, 20, 0}).r, aside = PixelAt({-15, 0, 0}).r;
  Node::Create("Lamp").Add<Light>().node.SetPosition({15, 3, 0});
  EXPECT_GT(PixelAt({15, 0, 0}).r, ground + 80);
  EXPECT_NEAR(PixelAt({15, 20, 0}).r, roof, 2);
  EXPECT_NEAR(PixelAt({-15, 0, 0}).r, aside, 2);
}

TEST_F(Drawn, ARenderTextureIsTheRightWayUp) {
  AddSquare({102, 2, 0}, Material::Unlit(Green), 4);
  Camera& filming = AddCamera({100, 0, -7}, {100, 0, 0});
  filming.drawsSky = false;
  filming.background = Blue;
  filming.target = std::make_shared<RenderTexture>(32, 32);
  AddSquare({}, Material::Unlit({}, filming.target), 8);
  // The green square fills the upper right quarter of the filmed view. A picture upside down would
  // show it at {2, -2}, and a mirrored one at {-2, 2}.
  EXPECT_EQ(PixelAt({2, 2, 0}), Color32(Green));
  EXPECT_EQ(PixelAt({2, -2, 0}), Color32(Blue));
  EXPECT_EQ(PixelAt({-2, 2, 0}), Color32(Blue));
  EXPECT_EQ(CaptureCamera(filming, 16, 16).At(12, 4), Color32(Green));
}

TEST_F(Drawn, APortraitFramesAnInactiveModelAlone) {
  AddSquare({50, 0, -1}, Material::Unlit(Green), 20);
  Node& model = AddSquare({50, 0, 0}, Material::Unlit(Red)).node;
  model.SetActive(false);
  const Picture picture = CaptureModel(model, {.width = 40, .height = 20, .view = {}, .fill = 0.8f});
  // The model fills 0.8 of the 20 rows, which is rows 2 to 17, so rows 3 and 16 are red and row 0
  // is clear. The green square stands in front of the model and must not show.
  EXPECT_EQ(picture.At(20, 3), Color32(Red));
  EXPECT_EQ(picture.At(20, 16), Color32(Red));
  EXPECT_EQ(picture.At(20, 0).a, 0);
  EXPECT_EQ(picture.At(5, 10).a, 0);
}

TEST_F(Drawn, AFlareIsHiddenByWhatStandsInFront) {
  Node::Create("Lamp").Add<Flare>(Red, 3);
  EXPECT_GT(PixelAt({}).r, 200);
  AddSquare({0, 0, -3}, Material::Unlit(Blue));
  EXPECT_EQ(PixelAt({}), Color32(Blue));
}

TEST_F(Drawn, AFadingFlareComesAndGoesWholeAsSomethingSolidStandsBeforeIt) {
  loop.Add<engine::PhysicsSystem>();
  Flare& fading = Node::Create("Fading").Add<Flare>(Red, 1);
  fading.fadeSpeed = 10;
  Node& plainLamp = Node::Create("Plain");
  plainLamp.SetPosition({4, 0, 0});
  plainLamp.Add<Flare>(Red, 1);
  // Frames run on, and each is drawn.
  const auto look = [&](Vec3 at, int frames) {
    Color32 seen;
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      seen = PixelAt(at);
    }
    return seen;
  };
  look({}, 1);
  EXPECT_GT(fading.shown, 0);
  EXPECT_LT(fading.shown, 0.5f) << "it fades in";
  EXPECT_GT(look({}, 3).r, 200);
  EXPECT_EQ(fading.shown, 1);
  // A wall that is felt and not seen: only the fading flare goes behind it.
  Node& wall = Node::Create("Wall");
  // The wall spans x from -2 to 6, so it stands before both flares as seen from the camera.
  wall.SetPosition({2, 0, -3});
  wall.Add<BoxCollider>().size = {8, 4, 0.2f};
  EXPECT_EQ(look({}, 4), Color32(Colors::Black));
  EXPECT_EQ(fading.shown, 0);
  EXPECT_GT(look({4, 0, 0}, 1).r, 200) << "the other is not hidden by what is not drawn";
  wall.Destroy();
  EXPECT_GT(look({}, 4).r, 200);
}

TEST_F(Drawn, ImageEffectsRunOnlyAtHigh) {
  const MaterialPtr material = AddSquare({6, 4, 0}, Material::Unlit()).materials[0];
  camera.node.Add<MotionBlurEffect>().amount = 0.5f;
  camera.node.Add<LightShaftsEffect>().density = 0.3f;
  for (const Quality::Level level : Levels) {
    Quality::Set(level);
    material->color = Colors::White;
    // This point lies just outside the square's corner, away from the middle of the screen, so
    // light there can only come from a shaft.
    EXPECT_EQ(PixelAt({7.8f, 5.2f, 0}).r > 10, level == Quality::Level::High) << "a shaft";
    // The square itself is black now, so any brightness on it is left from the white frame
    // captured just before. The two looks must stay in this order.
    material->color = Colors::Black;
    EXPECT_EQ(PixelAt({6, 4, 0}).r > 10, level == Quality::Level::High) << "the last frame";
  }
}

// A shader that does not compile throws.
TEST_F(Drawn, SlowEveryKindOfMaterialDraws) {
  AddLighting("Dusk");
  Node::Create("Lamp").Add<Light>();
  const MaterialPtr material = AddSquare({}).materials[0];
  material->texture = std::make_shared<Texture>(Picture(1, 1, Red));
  using enum Material::TextureUse;
  for (const auto shading : {Material::Shading::Unlit, Material::Shading::Lit, Material::Shading::Glossy}) {
    for (const auto& [blend, use] : {std::pair(Material::Blend::Opaque, GlowMask),
                                     {Material::Blend::Cutout, Multiply},
                                     {Material::Blend::Transparent, Overlay},
                                     {Material::Blend::Additive, Multiply}}) {
      material->shading = shading;
      material->blend = blend;
      material->textureUse = use;
      const Color32 pixel = PixelAt({});
      // Catches a shader that compiles but does not draw the red texture.
      EXPECT_GT(pixel.r, pixel.g + 20);
    }
  }
}

}  // namespace
}  // namespace tavix
