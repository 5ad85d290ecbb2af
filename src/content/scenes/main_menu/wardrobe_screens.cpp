#include "content/scenes/main_menu/wardrobe_screens.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/makers/mesh_builder.h"
#include "content/makers/painter.h"
#include "content/people/drivers.h"
#include "content/scenes/main_menu/showroom.h"
#include "game/garage/catalogue.h"
#include "game/garage/garage.h"
#include "game/garage/wardrobe.h"
#include "platform/capture.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr int OutfitCount = 4;
constexpr float Side = 1.5f;    ///< Of the square cabinet.
constexpr float Apart = 0.22f;  ///< Of each driver from the wall in the middle of the cabinet.
/// Which way each driver faces, degrees: the first the showroom, the second the back of the hall.
constexpr std::array<float, 2> Facing{0, 180};

/// Each driver's outfits, as (cloth, trim) colours.
constexpr std::array<std::array<std::pair<std::uint32_t, std::uint32_t>, OutfitCount>, 2> Outfits{{
    {{{0x2B5FD9, 0xF2F2F2}, {0xD93A2B, 0x1C1C1C}, {0x2F9E5A, 0xF2D024}, {0x1E1E24, 0xF26522}}},
    {{{0xF4F2EC, 0xD8D2C4}, {0xD8C8A8, 0x8C7450}, {0x8A8F99, 0x3C4048}, {0x23262E, 0x6A6E78}}},
}};

TexturePtr OutfitTexture(int driver, int outfit) {
  const auto [cloth, trim] = Outfits[static_cast<std::size_t>(driver)][static_cast<std::size_t>(outfit)];
  Painter painter(64, 64, Color::Hex(cloth), Texture::Wrap::Repeat);
  // The casual driver's shirts are striped, the robes plain with a seam.
  if (driver == 0) {
    for (int band = 0; band < 4; ++band) painter.Box({0, band * 16.f}, {64, band * 16.f + 4}, Color::Hex(trim));
  } else {
    painter.Box({30, 0}, {34, 64}, Color::Hex(trim));
  }
  painter.Weather(0.06f, 4);
  return painter.Build();
}

/// A blocky figure, facing +z, its feet at the origin: the body that shows the outfit, then a head of skin and hair.
void AddFigure(Node& root, DriverModificationBuilder& driver, bool robe) {
  MeshBuilder body;
  body.TileEvery(0.35f).Tint(Colors::White);
  if (robe) {
    body.Box({0, 0.78f, 0}, {0.52f, 1.4f, 0.32f});
  } else {
    body.Box({0, 1.12f, 0}, {0.48f, 0.62f, 0.28f});
    body.Box({-0.12f, 0.42f, 0}, {0.18f, 0.84f, 0.22f});
    body.Box({0.12f, 0.42f, 0}, {0.18f, 0.84f, 0.22f});
  }
  body.Box({-0.32f, 1.1f, 0}, {0.14f, 0.6f, 0.16f});
  body.Box({0.32f, 1.1f, 0}, {0.14f, 0.6f, 0.16f});
  MaterialPtr cloth = Material::Lit(Colors::White);
  driver.body = root.AddChild("Body").Add<MeshRenderer>(body.Build(), cloth);

  MeshBuilder head;
  const Color skin = Color::Hex(robe ? 0xC68A5E : 0xE0AC80);
  head.Tint(skin).Box({0, 1.53f, 0}, {0.26f, 0.28f, 0.26f});
  head.Tint(skin).Box({-0.32f, 0.76f, 0}, {0.12f, 0.1f, 0.12f});
  head.Tint(skin).Box({0.32f, 0.76f, 0}, {0.12f, 0.1f, 0.12f});
  head.Tint(Color::Hex(0x2A1C14)).Box({0, 1.68f, -0.02f}, {0.27f, 0.06f, 0.25f});
  head.Tint(Color::Hex(0x111111)).Box({-0.06f, 1.56f, 0.131f}, {0.04f, 0.03f, 0.004f});
  head.Tint(Color::Hex(0x111111)).Box({0.06f, 1.56f, 0.131f}, {0.04f, 0.03f, 0.004f});
  if (robe) head.Tint(Color::Hex(0x2A1C14)).Box({0, 1.45f, 0.12f}, {0.2f, 0.08f, 0.04f});
  head.Tint(Color::Hex(0x222428)).Box({-0.12f, 0.04f, 0.03f}, {0.18f, 0.08f, 0.3f});
  head.Tint(Color::Hex(0x222428)).Box({0.12f, 0.04f, 0.03f}, {0.18f, 0.08f, 0.3f});
  root.AddChild("Head").Add<MeshRenderer>(head.Build(), Material::Lit());

  // Head items, each shown alone or none at all.
  for (const HeadItem& item : HeadItems(robe)) {
    MeshBuilder mesh;
    item.shape(mesh);
    Node& made = root.AddChild(item.name);
    made.Add<MeshRenderer>(mesh.Build(), Material::Lit());
    driver.headItemObjects.push_back(made);
  }
  for (const Ref<Node>& made : driver.headItemObjects) made->SetActive(false);
  driver.outfitCount = OutfitCount;
}

/// A face drawn in light, as a hologram shows it: the outline of a head and shoulders, eyes and a mouth, crossed by
/// scan lines.
TexturePtr HoloFace() {
  constexpr float Size = 128;
  Painter painter(128, 160);
  const Color line = Colors::White;
  painter.Ring({Size / 2, 58}, 34, 4, line);
  painter.Line({28, 156}, {40, 112}, 4, line);
  painter.Line({100, 156}, {88, 112}, 4, line);
  painter.Line({40, 112}, {88, 112}, 4, line);
  painter.Box({46, 50}, {58, 56}, line, 2);
  painter.Box({70, 50}, {82, 56}, line, 2);
  painter.Line({52, 76}, {76, 76}, 3, line);
  for (float y = 4; y < 160; y += 8) painter.Box({0, y}, {Size, y + 2}, Colors::White.WithAlpha(0.25f));
  return painter.Build();
}

/// The cabinet on the stand, under the camera's pivot where the car stood: two drivers back to back on either side of
/// a wall, one facing the showroom and one the back of the hall, each with his face in light on his side of the wall,
/// and a lid that covers them until it rises.
WardrobeScript& AddWardrobe(Node& set) {
  Node& root = set.AddChild("Wardrobe", {CameraHome.x, DeckTop, CameraHome.z});
  WardrobeScript& wardrobe = root.Add<WardrobeScript>();
  MeshBuilder base;
  base.Tint(Color::Hex(0x1A1E26)).Box({0, 0.05f, 0}, {Side, 0.1f, Side});
  for (const float z : {-1.f, 1.f})
    base.Tint(Theme::Accent).Box({0, 0.105f, z * (Side / 2 - 0.01f)}, {Side, 0.01f, 0.02f});
  base.Tint(Color::Hex(0x222833)).Box({0, 1.3f, 0}, {Side - 0.1f, 2.5f, 0.04f});
  root.AddChild("Cabinet").Add<MeshRenderer>(base.Build(), Material::Lit());
  const TexturePtr face = HoloFace();
  for (std::size_t i = 0; i < Facing.size(); ++i) {
    MeshBuilder panel;
    constexpr float W = 0.15f, H = 0.19f;
    // Out of the wall on the driver's side, beside his head, its picture upright and the right way round.
    panel.Quad({W, H, 0}, {-W, H, 0}, {-W, -H, 0}, {W, -H, 0});
    MaterialPtr light = Material::Glow(Color::Hex(0x1FC8FF), face);
    light->twoSided = true;
    const Quat turn = Euler(0, Facing[i], 0);
    Node& holo = root.AddChild("HoloFace", turn * Vec3(0.45f, 1.66f, 0.025f), turn);
    MeshRenderer& shown = holo.Add<MeshRenderer>(panel.Build(), light);
    shown.castsShadow = false;
    shown.receivesShadow = false;
    wardrobe.holoFaces.push_back(shown);
  }
  Node& lid = root.AddChild("Lid");
  MeshBuilder shell;
  constexpr float Half = Side / 2;
  shell.Tint(Color::Hex(0x2A303C));
  for (const float z : {-Half, Half}) shell.Box({0, 1.3f, z}, {Side, 2.5f, 0.04f});
  for (const float x : {-Half, Half}) shell.Box({x, 1.3f, 0}, {0.04f, 2.5f, Side});
  shell.Box({0, 2.56f, 0}, {Side, 0.08f, Side});
  shell.Tint(Theme::Accent).Box({0, 1.3f, Half + 0.022f}, {0.04f, 2.3f, 0.01f});
  lid.Add<MeshRenderer>(shell.Build(), Material::Lit());
  // Lamps under the lid, lit only while it is open.
  Node& lamp = lid.AddChild("Lamp", {0, 2.4f, 0});
  lamp.Add<Light>(Light::Kind::Point, Color::Hex(0xFFE8C8), 2.5f).range = 5;
  MeshBuilder strip;
  strip.Tint(Color::Hex(0xFFE8C8)).Box({0, 2.5f, 0}, {Side - 0.2f, 0.03f, 0.1f});
  lid.AddChild("Strip").Add<MeshRenderer>(strip.Build(), Material::Glow());
  wardrobe.lid = lid;
  // Sparks that rise out of the cabinet as it opens.
  Node& sparks = root.AddChild("OpenParticles", {0, 0.2f, 0}, Euler(-90, 0, 0));
  ParticleSystem& burst = sparks.Add<ParticleSystem>();
  burst.sprite = ParticleSettings::Sprite::Dot;
  burst.glows = true;
  burst.rate = 40;
  burst.burst = 30;
  burst.lifetime = {1, 1.8f};
  burst.speed = {0.6f, 1.6f};
  burst.size = {0.03f, 0.07f};
  burst.box = {Side - 0.2f, Side - 0.2f, 0};
  burst.coneAngle = 20;
  burst.startColor = Theme::Accent;
  sparks.SetActive(false);
  wardrobe.OpenParticles = sparks;
  // The camera's views of a driver are turned from his spot's heading: with the spot 10 degrees short of the way he
  // faces, the whole figure is seen 40 degrees to one side of his face, his head 40 to the other.
  for (const float facing : Facing) {
    const Quat turn = Euler(0, facing, 0);
    wardrobe.spawnPoints.push_back(root.AddChild("Spawn", turn * Vec3(0, 0.1f, Apart), Euler(0, facing - 10, 0)));
  }
  return wardrobe;
}

}  // namespace

namespace {

/// The upper part of a full-length picture, square: where the face and shoulders are.
Picture HeadAndShoulders(const Picture& whole) {
  const int side = std::min(whole.width, whole.height);
  Picture top(side, side);
  const int left = (whole.width - side) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) top.At(x, y) = whole.At(left + x, y);
  }
  return top;
}

/// A character's picture: its driver in the outfit that goes with it, photographed from a little to one side.
TexturePtr CharacterPicture(int driver, int outfit, bool cropped) {
  Node& stand = Node::Create("Character Picture");
  stand.SetActive(false);
  DriverModificationBuilder& builder = stand.Add<DriverModificationBuilder>();
  AddFigure(stand, builder, driver == 1);
  if (builder.body && !builder.body->materials.empty() && builder.body->materials.front()) {
    builder.body->OwnMaterial(0)->texture = OutfitTexture(driver, outfit);
  }
  Picture whole = CaptureModel(stand, {.width = 256, .height = 640, .view = Euler(4, 200, 0), .fill = 0.96f});
  stand.DestroyNow();
  return std::make_shared<Texture>(cropped ? HeadAndShoulders(whole) : std::move(whole));
}

}  // namespace

void RegisterCharacterPictures() {
  // The first character is the street-style driver as he comes; each bundle's wears the next of the outfits, the two
  // drivers by turns.
  std::vector<std::string> characters{"Character_Default"};
  for (const CatalogueCar& car : Catalogue::Category(Catalogue::BundleCategory))
    characters.push_back("Character_" + car.name);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const int driver = static_cast<int>(i % 2), outfit = static_cast<int>((i / 2) % OutfitCount);
    Resources::Register<Texture>("CharacterPictures/" + characters[i],
                                 [driver, outfit] { return CharacterPicture(driver, outfit, false); });
    Resources::Register<Texture>("CharacterPictures/Cropped/" + characters[i],
                                 [driver, outfit] { return CharacterPicture(driver, outfit, true); });
  }
}

void RegisterOutfits() {
  for (int driver = 0; driver < 2; ++driver) {
    for (int outfit = 0; outfit < OutfitCount; ++outfit) {
      Resources::Register<Texture>(
          fmt::format("Characters/Outfits/{}/{}", DriverNames[static_cast<std::size_t>(driver)], outfit),
          [driver, outfit] { return OutfitTexture(driver, outfit); });
    }
  }
}

void BuildWardrobeTab(const Stack& card, Garage& garage) {
  CharactersTab& tab = card.node.Add<CharactersTab>();
  tab.garage = garage;
  WardrobeScript& wardrobe = AddWardrobe(garage.node);
  wardrobe.charactersTab = tab;
  tab.wardrobe = wardrobe;
  tab.shownNames = {{"Street style", "ستايل الشارع"}, {"Thobe and ghutra", "ثوب وغترة"}};
  // The drivers are not the cabinet's: each hides itself, and the tab shows them.
  for (std::size_t i = 0; i < DriverNames.size(); ++i) {
    Node& figure = garage.node.AddChild(DriverNames[i], wardrobe.spawnPoints[i]->Position(), Euler(0, Facing[i], 0));
    DriverModificationBuilder& driver = figure.Add<DriverModificationBuilder>();
    AddFigure(figure, driver, i == 1);
    tab.driverModificationBuilders.push_back(driver);
  }

  const Stack list = card.Column("charsTab", 8);
  tab.charsTab = list.node;
  const Stepper pick = list.Steps("driver");
  tab.previousDriverButton = pick.previous;
  tab.nextDriverButton = pick.next;
  tab.driverName = Ref<Node>(&pick->node);
  const Stack actions = list.Row("driverActions", 8).Mirrored();
  const Piece<tavix::Button> select =
      actions.Button("selectDriver", {"DRIVE", "اختيار"}, Primary, "check").Width(0).Grow();
  tab.selectDriverButton = select.widget;
  tab.selectButton = select.node;
  const Piece<tavix::Button> modify =
      actions.Button("modifyDriver", {"DRESS", "تعديل"}, Secondary, "checkroom").Width(0).Grow();
  tab.modifyDriverButton = modify.widget;
  tab.modifyButton = modify.node;

  const Stack dress = card.Column("charModificationTab", 8);
  tab.charModificationTab = dress.node;
  CharactersModificationTab& dressing = dress.node.Add<CharactersModificationTab>();
  dressing.charactersTab = tab;
  const Stack parts = dress.Row("bodyParts", 8).Mirrored();
  dressing.headButton = parts.Button("headButton", {"HEAD", "الرأس"}, Secondary, "face").Width(0).Grow().widget;
  dressing.bodyButton =
      parts.Button("bodyButton", {"OUTFIT", "الملابس"}, Secondary, "checkroom").Width(0).Grow().widget;
  const Stepper steps = dress.Steps("look");
  steps.Width(0);
  dressing.stepText = steps.widget;
  dressing.previousButton = steps.previous;
  dressing.nextButton = steps.next;
  dress.node.SetActive(false);
}

}  // namespace tavix::content
