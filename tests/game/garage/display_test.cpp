/*
 * Checks the small display pieces of the garage: the frame readout, the colour and hue effects,
 * the camera's collider and the rim show. Each test builds just the nodes its component needs,
 * runs frames or seconds for whatever happens over time, and reads the result from the text,
 * material, texture, collider or wheels. Several also check that a material or picture shared with
 * others is left as it was, since the effects must work on their own copy.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/garage/display/change_color.h"
#include "game/garage/display/fps_garage.h"
#include "game/garage/display/hsv_effect.h"
#include "game/garage/display/main_menu_camera_collider.h"
#include "game/garage/display/rims_managers.h"
#include "game/garage/garage.h"
#include "game/vehicle/builder/tire_size.h"
#include "platform/collider.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class GarageDisplay : public SceneTest {};

TEST_F(GarageDisplay, TheFrameReadoutSmoothsTheFrameTimeAndRoundsLikeTheScreen) {
  // A frame of 1/60 s lasts 16.67 ms, shown as 16.7, and the rate is its inverse.
  EXPECT_EQ(fpsGarage::Reading(1.f / 60), "16.7 ms (60 fps)");
  EXPECT_EQ(fpsGarage::Reading(0.0125f), "12.5 ms (80 fps)");
  EXPECT_EQ(fpsGarage::Reading(0.04f), "40.0 ms (25 fps)");

  Node& panel = Node::Create("fps");
  fpsGarage& readout = panel.Add<fpsGarage>();
  readout.txt = panel.Add<Text>();
  RunFrames(1);
  // A tenth of the way from nothing to one frame of 1/30 s.
  EXPECT_NEAR(readout.deltaTime, 1.f / 300, 1e-5f);
  // At 30 frames a second this is 150 steps, each closing a tenth of the gap that is left, so the
  // smoothed time has reached 33.3 ms.
  RunSeconds(5);
  EXPECT_EQ(readout.txt->text, "33.3 ms (30 fps)");
}

TEST_F(GarageDisplay, ChangeColorPaintsOnlyItsOwnRenderer) {
  const MaterialPtr shared = Material::Lit();
  Node& first = Node::Create("first");
  first.Add<MeshRenderer>(nullptr, shared);
  ChangeColor& change = first.Add<ChangeColor>();
  Node::Create("second").Add<MeshRenderer>(nullptr, shared);
  // Numbers outside 1 to 3 give white. Zero comes right after red, so the white seen there is a
  // real change and not the colour the renderer started with.
  const struct {
    int to;
    Color colour;
  } cases[] = {{1, {0, 1, 1, 1}}, {2, {0, 1, 0, 1}}, {3, {1, 0, 0, 1}}, {0, Colors::White}, {7, Colors::White}};
  for (const auto& [to, colour] : cases) {
    change.ChangeColorTo(to);
    EXPECT_EQ(first.Find<MeshRenderer>()->materials[0]->color, colour) << to;
  }
  // The second renderer uses this material too, so it must not take on the first one's colour.
  EXPECT_EQ(shared->color, Colors::White);
}

TEST_F(GarageDisplay, HsvEffectShiftsItsOwnCopyOfThePictureAndTweensIt) {
  Picture red(2, 2, Color32(255, 0, 0, 255));
  const auto texture = std::make_shared<Texture>(red);
  Node& icon = Node::Create("icon");
  // The node stays inactive until the image and the starting shift are set, so that the effect
  // begins with both in place.
  icon.SetActive(false);
  Image& image = icon.Add<Image>();
  image.sprite = MakeSprite(texture, "red");
  HSVEffect& effect = icon.Add<HSVEffect>();
  effect.startHueShift = 120;
  icon.SetActive(true);
  // Goes through the image on each call, because the effect shows a texture of its own in place of
  // the one it was given.
  const auto pixel = [&] { return image.sprite->texture->picture.At(1, 1); };
  EXPECT_EQ(pixel(), Color32(0, 255, 0, 255));
  // The picture it was given stays as it was.
  EXPECT_EQ(texture->picture.At(1, 1), Color32(255, 0, 0, 255));
  // The shift is measured from the original picture: red turned by 240 is blue. Added to the
  // earlier 120 it would come to 360, which is red again.
  effect.DOHue(240, 1);
  RunSeconds(1.1f);
  EXPECT_EQ(effect.HueShift(), 240);
  EXPECT_EQ(pixel(), Color32(0, 0, 255, 255));
  // Without saturation the value remains, so full blue becomes white. Halving the value then gives
  // 127.5, rounded to 128.
  effect.Saturation(0);
  EXPECT_EQ(pixel(), Color32(255, 255, 255, 255));
  effect.DOValue(0.5f, 0.5f);
  RunSeconds(0.6f);
  EXPECT_EQ(pixel(), Color32(128, 128, 128, 255));
}

TEST_F(GarageDisplay, HsvEffectSpriteGoesRoundTheHuesByItselfOnItsOwnMaterial) {
  const MaterialPtr shared = Material::Lit(Color::Hex(0xFF0000));
  Node& ring = Node::Create("ring");
  ring.Add<MeshRenderer>(nullptr, shared);
  HSVEffectSprite& effect = ring.Add<HSVEffectSprite>();
  const auto hue = [&] { return ring.Find<MeshRenderer>()->materials[0]->color.ToHsv().x; };
  EXPECT_FLOAT_EQ(hue(), 0);
  RunSeconds(HSVEffectSprite::CycleTime / 2);
  EXPECT_GT(effect.HueShift(), 0);
  EXPECT_GT(hue(), 0.1f);
  // Each round starts from the start again.
  RunSeconds(HSVEffectSprite::CycleTime / 2 + 0.1f);
  EXPECT_LT(effect.HueShift(), 30);
  EXPECT_EQ(shared->color, Color::Hex(0xFF0000));
}

TEST_F(GarageDisplay, TheCameraColliderFitsTheCarOnTheStandAndGrowsAndShrinksOnCue) {
  // A stand that is not running, holding a car five metres long whose middle lies half a metre ahead.
  Node& stand = Node::Create("stand");
  stand.SetActive(false);
  Garage::Instance = stand.Add<Garage>();
  auto body = std::make_shared<Mesh>();
  for (const float z : {-2.f, 3.f}) body->vertices.push_back({Vec3(0, 0.5f, z), Axis::Up, {}, {}});
  Node& car = Node::Create("car");
  car.Add<MeshRenderer>(body, Material::Lit());
  Garage::Instance->car = car;

  Node& holder = Node::Create("cameraCollider");
  MainMenuCameraCollider& collider = holder.Add<MainMenuCameraCollider>();
  collider.col = holder.Add<SphereCollider>();
  EXPECT_EQ(MainMenuCameraCollider::Instance.Get(), &collider);
  // The vertices reach from -2 to 3 along z: the middle is 0.5, and half the length gives r = 2.5.
  // The collider starts at half of r, 1.25; Expand takes it to the whole of r and Shrink to 0.5.
  collider.UpdateCollider();
  EXPECT_EQ(collider.col->center, Vec3(0, 0, 0.5f));
  EXPECT_FLOAT_EQ(collider.r, 2.5f);
  EXPECT_FLOAT_EQ(collider.col->radius, 1.25f);
  collider.Expand();
  RunSeconds(MainMenuCameraCollider::Change + 0.1f);
  EXPECT_FLOAT_EQ(collider.col->radius, 2.5f);
  collider.Shrink();
  RunSeconds(MainMenuCameraCollider::Change + 0.1f);
  EXPECT_FLOAT_EQ(collider.col->radius, 0.5f);
  collider.Disable();
  EXPECT_FALSE(collider.col->IsEnabled());
  collider.Enable();
  EXPECT_TRUE(collider.col->IsEnabled());

  // A second one in the scene takes itself away.
  const Ref<Node> second = Node::Create("another").Add<MainMenuCameraCollider>().node;
  RunFrames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(MainMenuCameraCollider::Instance.Get(), &collider);
  // Instance was set by hand above, so it is cleared by hand to keep this stand out of later
  // tests.
  Garage::Instance = nullptr;
}

TEST_F(GarageDisplay, TheRimShowStepsAllFourTheFrontOrTheRearRoundTheReadyRims) {
  // Every ready rim but the last, each with a mark of its number.
  for (int rim = 1; rim < RimsManagers::RimCount; ++rim) {
    Resources::RegisterTemplate(fmt::format("RedyRim/Rim_{}", rim),
                                [rim](Node& model) { model.AddChild(fmt::format("mark{}", rim)); });
  }
  Node& show = Node::Create("rimShow");
  // The wheels are added before the manager, which has gathered them into TireSizeMan after one
  // frame.
  for (int wheel = 0; wheel < 4; ++wheel) show.AddChild(fmt::format("wheel{}", wheel)).Add<TireSizeC>();
  RimsManagers& rims = show.Add<RimsManagers>();
  RunFrames(1);
  ASSERT_EQ(rims.TireSizeMan.size(), 4u);
  EXPECT_EQ(rims.TireSizeMan[3]->rimsize, RimsManagers::ShowRimSize);
  EXPECT_EQ(rims.TireSizeMan[3]->width, RimsManagers::ShowWidth);
  // Gives the rim number on each wheel, the front pair first, read from the mark inside the model;
  // -1 means that the wheel has no rim.
  const auto shown = [&] {
    std::vector<int> marks;
    for (const Ref<TireSizeC>& wheel : rims.TireSizeMan) {
      int mark = -1;
      for (int rim = 1; rim <= RimsManagers::RimCount; ++rim) {
        if (wheel->rim && wheel->rim->FindChild(fmt::format("mark{}", rim))) mark = rim;
      }
      marks.push_back(mark);
    }
    return marks;
  };
  rims.ChangeRim(true);
  EXPECT_EQ(shown(), (std::vector{2, 2, 2, 2}));
  rims.ChangeType = 2;
  rims.ChangeRim(true);
  // The rear pair goes on from the rim 2 it shared with the front, and the front stays where it
  // was.
  EXPECT_EQ(shown(), (std::vector{2, 2, 3, 3}));
  // Back past the first goes round to the last, which is missing: the front pair shows no rim.
  rims.ChangeType = 1;
  // The front steps from its own rim 2, not from the rear's 3: back to 1, then round to the last.
  // The rim number counts from 0, so the last is RimCount - 1.
  rims.ChangeRim(false);
  rims.ChangeRim(false);
  EXPECT_EQ(rims.rimNum, RimsManagers::RimCount - 1);
  EXPECT_EQ(shown(), (std::vector{-1, -1, 3, 3}));
  // One step forward from the last rim comes round to the first. Loading the rims again after that
  // must leave the same picture.
  rims.ChangeRim(true);
  rims.UpdateLoadedRims();
  EXPECT_EQ(shown(), (std::vector{1, 1, 3, 3}));
  // Any other kind of change rebuilds nothing.
  rims.ChangeType = 5;
  rims.ChangeRim(true);
  EXPECT_EQ(shown(), (std::vector{1, 1, 3, 3}));
}

}  // namespace
}  // namespace tavix
