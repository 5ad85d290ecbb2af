// A catalogue drone over a slab: how it flies and keeps off the ground and walls, how its record paints it, how its
// camera and the on-board overlay behave, and the two keyboard and axis inputs.
#include "content/cars/car_bodywork.h"
#include "content/drones/drones.h"
#include "content/sounds/sounds.h"
#include "engine/input/feed.h"
#include "engine/physics/physics_system.h"
#include "game/drone/drone_builder.h"
#include "game/drone/drone_camera.h"
#include "game/drone/drone_control.h"
#include "game/drone/drone_controller.h"
#include "game/drone/drone_inputs.h"
#include "game/drone/drone_tab.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

// Flies catalogue drones in a simulated scene whose ground is a wide slab with its top at height
// zero, so a drone's height is simply its y. Tests mostly make a drone through Make, set sticks,
// keys or fields, run frames or seconds of the loop, and then read the controller, body, materials
// or overlay. What a stick call sets can be read at once, but forces, distances and rotor speeds
// need frames to run first. Tests of the camera, overlay and shop build the few nodes they need by
// hand.
class DroneTest : public SceneTest {
 protected:
  DroneTest() {
    content::RegisterSounds();
    content::RegisterCarParts();
    content::RegisterDrones();
    Node& ground = Node::Create("ground");
    ground.SetPosition({0, -0.5f, 0});
    ground.Add<BoxCollider>().size = {400, 1, 400};
  }

  /// A drone as the game makes one: from its model, given its record.
  Drone_Controller& Make(const std::string& name = "Drone_01", Vec3 at = {0, 2, 0},
                         std::optional<DroneSaveData> record = std::nullopt) {
    // The record goes in as JSON text, the form the builder takes, and without one the drone gets
    // the default record of its own name. The controller is returned before any frame has run, so
    // tests that need the finished drone run one first.
    const Ref<Node> made = Resources::LoadTemplate("Drones/" + name).CreateAt(at, {});
    EXPECT_TRUE(made);
    made->Get<DroneBuilder>().SetupDrone((record ? *record : DroneSaveData::GetDefaultDrone(name)).ToJson());
    return made->Get<Drone_Controller>();
  }
  // Speed along the nose, with a sign: negative means that the drone is backing away.
  static float Forward(const Drone_Controller& drone) { return Dot(drone.Body().velocity, drone.node.Forward()); }

  // Members are initialised before the constructor body runs, so the physics system is in the loop
  // before the ground's collider is made.
  engine::PhysicsSystem& physics = loop.Add<engine::PhysicsSystem>();
};

TEST_F(DroneTest, EachStickSetsItsTargetSpeedByItsOwnLimits) {
  Drone_Controller& drone = Make();
  // The two directions of each stick get different limits, so a test that mixed up forward and
  // backward, or left and right, would fail.
  drone.forwardSpeed = 7, drone.backwardSpeed = 5, drone.leftSpeed = 4, drone.rightSpeed = 6;
  drone.riseSpeed = 3, drone.lowerSpeed = 2, drone.turnSensitivty = 2;
  struct Case {
    float input, drive, strafe, lift, turn;
  };
  // Positive input scales one limit and negative input the other: 0.5 drives at 0.5 * 7 = 3.5,
  // while -1 drives at -5. Turning has a single sensitivity for both directions.
  for (const Case& c :
       {Case{1, 7, 6, 3, 2}, Case{-1, -5, -4, -2, -2}, Case{0.5f, 3.5f, 3, 1.5f, 1}, Case{0, 0, 0, 0, 0}}) {
    drone.DriveInput(c.input);
    drone.StrafeInput(c.input);
    drone.LiftInput(c.input);
    drone.TurnInput(c.input);
    EXPECT_FLOAT_EQ(drone.driveInput, c.drive) << c.input;
    EXPECT_FLOAT_EQ(drone.strafeInput, c.strafe) << c.input;
    EXPECT_FLOAT_EQ(drone.liftInput, c.lift) << c.input;
    EXPECT_FLOAT_EQ(drone.turnForce, c.turn) << c.input;
  }
  // Only climbing switches a stopped motor on.
  drone.motorOn = false;
  drone.LiftInput(-1);
  EXPECT_FALSE(drone.motorOn);
  drone.LiftInput(0.2f);
  EXPECT_TRUE(drone.motorOn);
}

TEST_F(DroneTest, OverOpenGroundItSettlesAtAboutThreeAndAHalfMetresFliesAndStopsShortOfAWall) {
  Drone_Controller& drone = Make();
  // Made at 2 metres, the drone has to climb by itself to its hovering height; no stick is
  // touched.
  RunSeconds(4);
  // Nothing at its sides or above: those read as far away, and it is free to fly.
  EXPECT_EQ(drone.roofDistance, Drone_Controller::NoHit);
  EXPECT_EQ(drone.surroundDistance[0], Drone_Controller::NoHit);
  EXPECT_NEAR(drone.groundDistance, 3.5f, 0.3f);
  EXPECT_NEAR(drone.node.Up().y, 1, 0.01f);

  // Low down, lowering is refused and it is pushed back up.
  drone.node.SetPosition({0, 1, 0});
  // With the speed cleared, the climb measured below can only come from the push away from the
  // ground. The frame that follows lets the drone notice its new height before the stick is
  // pulled.
  drone.Body().velocity = {};
  RunFrames(1);
  drone.LiftInput(-1);
  RunFrames(1);
  EXPECT_EQ(drone.liftInput, 0);
  EXPECT_GT(drone.Body().velocity.y, 1);
  RunSeconds(3);

  drone.DriveInput(1);
  RunSeconds(3);
  EXPECT_NEAR(Forward(drone), drone.forwardSpeed, 1);
  drone.DriveInput(0);
  RunSeconds(3);
  // The drone may still drift a little, but the force must be exactly zero: small remainders are
  // cut off, not faded out for ever.
  EXPECT_LT(std::abs(Forward(drone)), 0.5f);
  EXPECT_EQ(drone.driveForce, 0) << "below the dead zone";

  // A wall ahead: the forward stick is cut, and the drone stops before it.
  const Vec3 at = drone.node.Position();
  Node& wall = Node::Create("wall");
  // The wall takes the drone's rotation so that it stands square to the flight path. It is 1 metre
  // thick and centred 6 metres ahead, so its near face starts 5.5 metres away.
  wall.SetPose(at + drone.node.Forward() * 6.f, drone.node.Rotation());
  wall.Add<BoxCollider>().size = {20, 20, 1};
  // The stick is pushed anew before every frame, as a player holding it would, because the drone
  // cuts the stored input near a wall.
  for (int i = 0; i < 150; ++i) {
    drone.DriveInput(1);
    RunFrames(1);
  }
  // Half the wall's thickness is taken off, which leaves the distance from the drone's centre to
  // the near face. As that began at 5.5, a gap below 4 also shows that the drone did fly towards
  // the wall.
  const float gap = Dot(wall.Position() - drone.node.Position(), drone.node.Forward()) - 0.5f;
  EXPECT_GT(gap, 1.5f);
  EXPECT_LT(gap, 4.f);
  EXPECT_LT(std::abs(Forward(drone)), 1.f);
  // Backing away still works.
  for (int i = 0; i < 30; ++i) {
    drone.DriveInput(-1);
    RunFrames(1);
  }
  EXPECT_LT(Forward(drone), -0.5f);
}

TEST_F(DroneTest, WithTheMotorOffItFallsAndTheRotorsRunDown) {
  Drone_Controller& drone = Make("Drone_02", {0, 6, 0});
  RunFrames(2);
  EXPECT_FLOAT_EQ(drone.calPropSpeed, drone.propSpinSpeed);
  drone.ToggleMotor();
  RunFrames(1);
  // The rotor speed halves with each frame after the motor stops: full, then 1/2, then 1/4. The
  // steps count frames, not seconds, so the frames run here must stay exact.
  EXPECT_FLOAT_EQ(drone.calPropSpeed, drone.propSpinSpeed / 2);
  RunFrames(1);
  EXPECT_FLOAT_EQ(drone.calPropSpeed, drone.propSpinSpeed / 4);
  EXPECT_TRUE(drone.Body().useGravity);
  RunSeconds(2);
  EXPECT_LT(drone.node.Position().y, 1);
}

TEST_F(DroneTest, ARecordPaintsTheDroneThroughItsOwnCopyAndColoursAreStoredInOneForm) {
  DroneSaveData record = DroneSaveData::GetDefaultDrone("Drone_03");
  // Two loose spellings on purpose: the hash is dropped, letters become capitals, and the
  // three-digit form has each digit doubled, so 0f0 is stored as 00FF00.
  record.bodyColor = "#ff8000";
  record.spokesColor = "0f0";
  // No sticker, so the paint shows the drone's default skin at scale 1.
  record.sticker = -1;
  Drone_Controller& drone = Make("Drone_03", {0, 2, 0}, record);
  RunFrames(1);
  EXPECT_FALSE(drone.node.Find<DroneBuilder>()) << "it removes itself";
  EXPECT_TRUE(drone.initialized);
  DroneModificationBuilder& builder = drone.node.Get<DroneModificationBuilder>();
  ASSERT_TRUE(builder.saveData());
  EXPECT_EQ(builder.saveData()->bodyColor, "FF8000");
  EXPECT_EQ(builder.saveData()->spokesColor, "00FF00");
  const MaterialPtr paint = builder.bodyPaintMaterials[builder.bodyPaintMaterialIndex];
  EXPECT_EQ(paint->name, "DroneBodyPaint");
  EXPECT_EQ(paint->color, Color::Hex(0xFF8000));
  EXPECT_EQ(paint->texture, Resources::Load<Texture>("DefaultSkins/Drone_03"));
  EXPECT_EQ(paint->textureScale, Vec2(1));
  // Every body part shares the paint.
  for (const Ref<Node>& part : builder.bodyPaint) {
    // Compares pointers, not colours: since all parts hold the same material, one later change
    // reaches the whole body.
    EXPECT_EQ(part->Get<MeshRenderer>().materials[builder.bodyPaintMaterialIndex], paint);
  }

  // A sticker replaces the default skin in the same material and brings its own tiling, so the
  // scale goes from 1 to 5. The size setter then writes that scale to both axes.
  builder.sticker(0);
  EXPECT_EQ(paint->texture, Resources::Load<Texture>("Stickers/0"));
  EXPECT_EQ(paint->textureScale, Vec2(5));
  builder.stickerSize(2);
  EXPECT_EQ(paint->textureScale, Vec2(2));
  // The catalogue drones have no skins.
  builder.enableSkin(true);
  EXPECT_EQ(paint->texture, Resources::Load<Texture>("Stickers/0"));
  builder.bodyColor(Color::Hex(0x102030));
  EXPECT_EQ(builder.saveData()->bodyColor, "102030");
  EXPECT_EQ(builder.saveData()->spokesColor, "00FF00");

  // Text that is no record leaves a drone as it was made.
  const Ref<Node> other = Resources::LoadTemplate("Drones/Drone_04").CreateAt({5, 2, 0}, {});
  // The builder still removes itself, but no record is attached and the controller stays
  // uninitialised.
  other->Get<DroneBuilder>().SetupDrone("not a record");
  RunFrames(1);
  EXPECT_FALSE(other->Find<DroneBuilder>());
  EXPECT_FALSE(other->Get<DroneModificationBuilder>().saveData());
  EXPECT_FALSE(other->Get<Drone_Controller>().initialized);
}

TEST_F(DroneTest, ThePaintIsTheLastMaterialNamedForItAndTakesTheColoursAlpha) {
  Node& model = Node::Create("Drone_Test");
  model.SetActive(false);  // Built whole before it wakes, as a template is.
  std::vector<MaterialPtr> set;
  // Two names begin with Paint_, at 0 and 2, and the later one has to win. The first stays in the
  // list to show that a match alone does not get it painted.
  for (const char* name : {"Paint_Base", "Trim", "Paint_Top (copy)", "Lamp"}) {
    set.push_back(Material::Paint(Colors::White));
    set.back()->name = name;
  }
  DroneModificationBuilder& builder = model.Add<DroneModificationBuilder>();
  builder.bodyPaintMaterialName = "Paint_";
  for (const char* part : {"LOD0", "LOD1"}) {
    Node& node = model.AddChild(part);
    node.Add<MeshRenderer>(nullptr, set);
    builder.bodyPaint.push_back(node);
  }
  // Waking the model is what makes the builder look for its paint, so the material name and the
  // body parts have to be set before this.
  model.SetActive(true);
  ASSERT_EQ(builder.bodyPaintMaterialIndex, 2);

  DroneSaveData record = DroneSaveData::GetDefaultDrone("Drone_01");
  // Eight digits: the last two are the alpha, 0x80 = 128, so the material gets 128 / 255, about
  // 0.5, while the stored text keeps only the six colour digits.
  record.bodyColor = "FF800080";
  builder.saveData(std::make_shared<DroneSaveData>(record));
  const MaterialPtr paint = builder.bodyPaintMaterials[2];
  EXPECT_EQ(paint->name, "Paint_Top (copy)") << "the body's own copy";
  EXPECT_EQ(paint->color, Color::Hex(0xFF8000, 128 / 255.f));
  EXPECT_EQ(builder.saveData()->bodyColor, "FF8000") << "the alpha is not stored";
  // The second part was given the same set of materials, and must now hold the copy as well.
  EXPECT_EQ(model.Child(1).Get<MeshRenderer>().materials[2], paint);
  EXPECT_EQ(builder.bodyPaintMaterials[0]->color, Colors::White);
}

TEST_F(DroneTest, TheCameraHoldsItsPitchInRangeAndOnBoardTiltsGentlerWithoutRollingWhenLevelled) {
  Drone_Controller& drone = Make();
  Node& eye = Node::Create("eye");
  eye.Add<Camera>();
  Drone_Camera& camera = eye.Add<Drone_Camera>();
  camera.autoPosition = false;
  camera.target = drone;
  camera.fpsPosition = drone.FPSTransform;
  RunFrames(1);
  // In third person with automatic placing off, the camera sits 2 metres behind the drone and 1
  // metre above it.
  EXPECT_NEAR(Distance(eye.Position(), drone.node.Position() - drone.node.Forward() * 2.f + Vec3(0, 1, 0)), 0, 0.05f);

  // The pitch is held between -20 and 70 when a frame runs, not when it is assigned, hence the
  // frame before each check.
  camera.scrollForce = 90;
  RunFrames(1);
  EXPECT_EQ(camera.scrollForce, 70);
  camera.scrollForce = -30;
  RunFrames(1);
  EXPECT_EQ(camera.scrollForce, -20);

  // Changing the mode also writes to the drone: on board it leans by its gentler tilt, and
  // changing back restores the usual one.
  camera.ChangeCameraMode();
  EXPECT_EQ(drone.frontTiltTarget, drone.frontTiltFPS);
  camera.gyroscopeEnabled = true;
  camera.scrollForce = 0;
  // The drone is rolled by 15 degrees. A camera that followed the roll would have its right axis
  // at a height of about 0.26 rather than 0.
  drone.node.SetRotation(Euler(0, 0, 15));
  RunFrames(1);
  EXPECT_NEAR(eye.Right().y, 0, 0.01f) << "no roll";
  camera.ChangeCameraMode();
  EXPECT_EQ(drone.frontTiltTarget, drone.frontTilt);
}

TEST_F(DroneTest, TheZoomSliderRunsOneDragAheadAndGoingOnBoardResetsIt) {
  Node& eye = Node::Create("eye");
  Camera& camera = eye.Add<Camera>();
  eye.Add<Drone_Camera>();
  Node& panel = Node::Create("panel");
  DroneControl& control = panel.Add<DroneControl>();
  control.droneCamera = camera;
  Node& holder = Node::Create("overlay");
  control.fpsUI = holder;
  control.zoomText = holder.AddChild("zoom").Add<Text>();
  control.zoomImage = holder.AddChild("frame").Add<UiRect>();
  control.rightSlider = holder.AddChild("needle").Add<UiRect>();
  control.zoomImageLimits = {40, 140};
  control.rightSliderLimits = {-60, 60};
  // Showing the overlay resets the view to 60 degrees, which reads as 1.0 times with the frame at
  // its largest size.
  control.ShowHideFPSuI(true);
  EXPECT_EQ(camera.fieldOfView, 60);
  EXPECT_EQ(control.zoomText->text, TimesText("1.0"));
  EXPECT_EQ(control.zoomImage->size, Vec2(140));

  // The view narrows from 60 to 50, but the readings are those of the next drag, at 40. Over the
  // range of 60 to 10 that is 1 + 4 * 20 / 50 = 2.6 times, and the share left, 30 / 50 = 0.6,
  // places the frame at 100 and the needle at -12.
  control.RightSliderDrag(10);
  EXPECT_EQ(camera.fieldOfView, 50);
  EXPECT_EQ(control.zoomText->text, TimesText("2.6"));
  EXPECT_FLOAT_EQ(control.zoomImage->size.x, 40 + 0.6f * 100);
  EXPECT_NEAR(DeltaAngle(control.rightSlider->node.LocalEulerAngles().z, 60 - 0.6f * 120), 0, 0.01f);
  // Ten more drags would take the view far below zero; it stops at 10 degrees and the text at 5.0,
  // though the readings run ahead.
  for (int i = 0; i < 10; ++i) control.RightSliderDrag(10);
  EXPECT_EQ(camera.fieldOfView, 10);
  EXPECT_EQ(control.zoomText->text, TimesText("5.0"));
  control.ShowHideFPSuI(false);
  EXPECT_FALSE(holder.IsActiveSelf());
  control.ShowHideFPSuI(true);
  EXPECT_EQ(camera.fieldOfView, 60);
  EXPECT_EQ(control.zoomText->text, TimesText("1.0"));
}

TEST_F(DroneTest, TheBillPricesEachChangedFieldOnce) {
  using Type = DroneBillChangeItem::ChangeType;
  const DroneSaveData stored = DroneSaveData::GetDefaultDrone("Drone_02");
  DroneSaveData edited = stored;
  // An edited record equal to the stored one costs nothing, whichever field is asked about.
  for (const Type type : {Type::BodyColor, Type::SpokesColor, Type::Sticker, Type::StickerSize}) {
    EXPECT_EQ(PriceDroneChange(type, edited, stored), 0);
  }
  edited.sticker = 3;
  edited.stickerSize = 5.5f;
  // Each change has a flat price, whatever the new value is. Fields are compared one at a time, so
  // the body colour stays free until it differs itself.
  EXPECT_EQ(PriceDroneChange(Type::Sticker, edited, stored), 1000);
  EXPECT_EQ(PriceDroneChange(Type::StickerSize, edited, stored), 50);
  EXPECT_EQ(PriceDroneChange(Type::BodyColor, edited, stored), 0);
  edited.bodyColor = "123456";
  EXPECT_EQ(PriceDroneChange(Type::BodyColor, edited, stored), 200);
  EXPECT_EQ(DroneTab::GetDroneIndexByName("Drone_04"), 3);
  // An unknown name gives 0, the same index as the first drone, so callers cannot tell the two
  // apart.
  EXPECT_EQ(DroneTab::GetDroneIndexByName("Drone_99"), 0);
}

TEST_F(DroneTest, TheCatalogueAndTheBuyQuestionInBothLanguages) {
  struct Entry {
    const char* name;
    int price;
  };
  const std::array<Entry, DroneCount> catalogue{
      {{"Drone_01", 10000}, {"Drone_02", 15000}, {"Drone_03", 20000}, {"Drone_04", 30000}}};
  // Names and prices are parallel arrays: an entry in one belongs to the entry at the same index
  // in the other.
  for (int i = 0; i < DroneCount; ++i) {
    EXPECT_STREQ(DroneTab::dronePaths[i], catalogue[i].name);
    EXPECT_EQ(DroneTab::dronePrices[i], catalogue[i].price);
  }
  EXPECT_EQ(DroneBillChangeItem::changePrices, (std::array<int, 4>{200, 200, 1000, 50}));

  DroneTab& tab = Node::Create("drones").Add<DroneTab>();
  tab.buyPopupPriceText = Node::Create("question").Add<Text>();
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
  tab.BuySelectButton();
  EXPECT_EQ(tab.buyPopupPriceText->text, "BUY FOR 10000?");
  // Stored shaped and in display order: the question mark first, the words last.
  GameInstance::playerSettings.language = PlayerSettings::Language::Arabic;
  tab.BuySelectButton();
  const std::string arabic = tab.buyPopupPriceText->text;
  EXPECT_TRUE(arabic.starts_with("\u061F")) << arabic;
  EXPECT_TRUE(arabic.ends_with(" \uFEDE\uFE91\uFE8E\uFED8\uFEE3 \u0621\u0627\uFEAE\uFEB7")) << arabic;
  // The settings are static and outlive this test, so the language is put back for the tests that
  // follow.
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
}

TEST_F(DroneTest, KeysAndNamedAxesFlyADroneThatCarriesThem) {
  engine::InputFeed& feed = loop.Add<engine::InputFeed>();
  Drone_Controller& drone = Make();
  Drone_DesktopInput& keys = drone.node.Add<Drone_DesktopInput>();
  keys.usingDevice = Drone_DesktopInput::UsingDevice::Keyboard;
  feed.PressKey(Key::W, true);
  feed.PressKey(Key::L, true);
  RunFrames(1);
  EXPECT_EQ(drone.driveInput, drone.forwardSpeed);
  EXPECT_EQ(drone.turnForce, drone.turnSensitivty);
  // A later key wins within the frame.
  feed.PressKey(Key::S, true);
  RunFrames(1);
  EXPECT_EQ(drone.driveInput, -drone.backwardSpeed);
  // Both keys were still held, so both are released; with neither down the input has to write zero
  // rather than leave the last value standing.
  feed.PressKey(Key::W, false);
  feed.PressKey(Key::S, false);
  feed.PressKey(Key::L, false);
  RunFrames(1);
  EXPECT_EQ(drone.driveInput, 0);
  EXPECT_EQ(drone.turnForce, 0);
  feed.PressKey(Key::Z, true);
  RunFrames(1);
  EXPECT_FALSE(drone.motorOn);
  feed.PressKey(Key::Z, false);
  // Space only climbs, and climbing is what starts the motor again after Z stopped it.
  feed.PressKey(Key::Space, true);
  RunFrames(1);
  EXPECT_TRUE(drone.motorOn);
  EXPECT_EQ(drone.liftInput, drone.riseSpeed);
  feed.PressKey(Key::Space, false);
  // The keyboard input writes zero to the sticks when no key is down, so it has to be gone before
  // the axes fly the same drone. The frame lets the removal take effect.
  keys.Destroy();
  RunFrames(1);

  Drone_AxisInput& axes = drone.node.Add<Drone_AxisInput>();
  axes.forwardBackward = "Vertical";
  axes.strafeLeftRight = "Horizontal";
  axes.riseLower = "Lift";
  axes.turn = "Turn";
  // A toggle may name a key, as M here, or an axis, as the camera's does below.
  axes.toggleMotor = "M";
  axes.toggleCameraMode = "CameraButton";
  Node& eye = Node::Create("eye");
  eye.Add<Camera>();
  Drone_Camera& camera = eye.Add<Drone_Camera>();
  axes.dcScript = camera;
  // Kept aside because the axis input overwrites the drone's rotor speed: with the sticks pushed
  // it becomes one and a half times this.
  const float rest = drone.propSpinSpeed;
  EXPECT_EQ(axes.speed, rest) << "every type spins the rotors";
  Input::SetAxis("Vertical", 1);
  Input::SetAxis("Turn", 1);
  RunFrames(1);
  EXPECT_EQ(drone.driveInput, drone.forwardSpeed);
  EXPECT_EQ(drone.turnForce, drone.turnSensitivty);
  EXPECT_FLOAT_EQ(drone.propSpinSpeed, rest * 1.5f);
  // An axis toggle fires once as it leaves zero.
  Input::SetAxis("CameraButton", 1);
  RunFrames(3);
  EXPECT_EQ(camera.cameraMode, Drone_Camera::CameraMode::firstPerson);
  // The axis has to be seen at zero for a frame before it can fire again.
  Input::SetAxis("CameraButton", 0);
  RunFrames(1);
  Input::SetAxis("CameraButton", 1);
  RunFrames(1);
  EXPECT_EQ(camera.cameraMode, Drone_Camera::CameraMode::thirdPerson);
  feed.PressKey(Key::M, true);
  RunFrames(1);
  EXPECT_FALSE(drone.motorOn);
  // Axis values are set through a static call, not on this test's loop, so they are cleared for
  // whatever runs next.
  for (const char* name : {"Vertical", "Turn", "CameraButton"}) Input::SetAxis(name, 0);

  EXPECT_EQ(KeyFromName("LeftShift"), Key::Shift);
  EXPECT_EQ(KeyFromName("Alpha3"), Key::Digit3);
  EXPECT_EQ(KeyFromName("UpArrow"), Key::Up);
  // A name that is no key gives an empty result instead of some default key.
  EXPECT_EQ(KeyFromName("Fire1"), std::nullopt);
}

}  // namespace
}  // namespace tavix
