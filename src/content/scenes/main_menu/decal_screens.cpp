/*
 * Lays out the garage's decal editor and binds it to one DecalTab, which holds the references and
 * does the work behind the buttons. BuildDecalTab creates the tab first, fills the catalogue, the
 * item templates and the lists on the card, and then puts the handle with its controls, the
 * tutorial and the full-car dialog on the overlay. Clicks reach the tab through lambdas that hold
 * it by reference, while the turn and size buttons have no click handler and work through named
 * inputs. The controller, tint column, layers row, tutorial and dialog start inactive.
 */
#include "content/scenes/main_menu/decal_screens.h"

#include <fmt/format.h>

#include "content/cars/decal_art.h"
#include "game/garage/decal_tab.h"
#include "game/garage/garage.h"
#include "game/shell/back_manager.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix::content {
namespace {

using namespace ui;

// Side of a decal button, and the base for the catalogue's grid cells and the heights of both
// scrolling lists, so changing it resizes them together.
constexpr float ButtonSize = 60;

template <class Action>
void OnClick(tavix::Button& button, Component& owner, Action action) {
  button.onClick.Subscribe(owner, std::move(action));
}

/// A square button that shows a picture, with a border that marks the chosen one.
Template DecalButton(const char* name, bool placed) {
  // The function runs when an item is made from the template, after DecalButton has returned, so
  // `placed` is captured by value. It changes only the button's look; the parts and the
  // DecalListItem that binds them are the same for both lists.
  return Template(name, [placed](Node& root) {
    const Parent holder(root);
    holder.rect.size = Vec2(ButtonSize);
    const Piece<tavix::Button> button =
        holder.Button("button", Words::Plain(""), placed ? Secondary : Bare).Size(ButtonSize, ButtonSize);
    DecalListItem& item = root.Add<DecalListItem>();
    item.button = button.widget;
    const Piece<Image> picture = button.Picture("picture").Fill(Insets::All(6));
    // The picture lies over the button, and so does the border further down. Both let the pointer
    // through, or they would take the taps meant for the button.
    picture->blocksPointer = false;
    item.decalImage = picture.widget;
    // The fill is clear and only the outline is coloured, so the decal stays visible inside the
    // mark.
    const Piece<Image> border = button.Shape("border", Colors::Clear, 10).Fill();
    border->border = 3;
    border->borderColor = Theme::Accent;
    border->blocksPointer = false;
    // The item gets the border's node and not its Image, so the whole mark is switched on or off
    // at once.
    item.borderImage = border.node;
  });
}

// A sprite's place in the list is its image number: entry 0 is "Decal_0", entry 1 is "Decal_1" and
// so on. DecalRectangles must return at least DecalCount entries in that same order, because the
// index below is not checked.
std::vector<SpritePtr> Catalogue() {
  std::vector<SpritePtr> sprites;
  const std::vector<Rect> rectangles = DecalRectangles();
  for (int image = 0; image < DecalCount; ++image) {
    SpritePtr sprite = MakeSprite(DecalAtlas(), fmt::format("Decal_{}", image));
    // The sprites share one atlas, and the area picks out the part that belongs to this decal.
    sprite->area = rectangles[static_cast<std::size_t>(image)];
    sprites.push_back(std::move(sprite));
  }
  return sprites;
}

/// A control that holds axis NAME at +1 or -1 while it is pressed.
void HoldButton(const Stack& row, const std::string& axis, bool plus, std::string_view icon) {
  const Piece<tavix::Button> button =
      row.IconButton(fmt::format("{}{}", axis, plus ? "Plus" : "Minus"), icon, Secondary);
  // The button names an input instead of calling the tab. For an axis called A, the plus button is
  // the node "APlus" and holds "A+", and the minus button is "AMinus" and holds "A-". The suffixes
  // must match what reads the axis.
  button->inputButton = axis + (plus ? "+" : "-");
}

// Returns the controls card so that the caller can add the tint column to it. Handle and card are
// both children of the controller node, so switching that node shows or hides them together.
Stack BuildController(const Parent& overlay, DecalTab& tab) {
  const Box controller = overlay.Group("decalController");
  tab.decalController = controller.node;
  // The handle stands where the camera's pivot is seen, so that moving the pivot moves the aim across the car.
  const Piece<Image> handle =
      controller.Shape("decalHandle", Theme::Panel.WithAlpha(0.35f), Theme::Round).Size(88, 88).At(Middle, {0, 0});
  handle->border = 3;
  handle->borderColor = Theme::Accent;
  handle.Icon("cross", "add", 40, Theme::Accent).At(Middle, {0, 0});
  // The drag area is on the handle itself, so a drag has to begin on the round shape and not just
  // anywhere over the car.
  handle.node.Add<DragArea>();
  tab.handle = handle.rect;

  const Stack controls = controller.Card("decalControls", {}, 400).At(BottomRight);
  const Stack turn = controls.Setting({"Turn", "تدوير"});
  HoldButton(turn, DecalTab::RotateAxis, false, "rotate_left");
  HoldButton(turn, DecalTab::RotateAxis, true, "rotate_right");
  const Stack width = controls.Setting({"Width", "العرض"});
  HoldButton(width, DecalTab::WidthAxis, false, "remove");
  HoldButton(width, DecalTab::WidthAxis, true, "add");
  const Stack height = controls.Setting({"Height", "الارتفاع"});
  HoldButton(height, DecalTab::HeightAxis, false, "remove");
  HoldButton(height, DecalTab::HeightAxis, true, "add");
  const Stack actions = controls.Row("decalActions", 8).Mirrored();
  const Piece<tavix::Button> remove =
      actions.Button("deleteDecal", {"DELETE", "حذف"}, Secondary, "delete").Width(0).Grow();
  OnClick(remove.widget, tab, [&tab] { tab.DeleteDecal(); });
  const Piece<tavix::Button> done = actions.Button("deselectDecal", {"DONE", "تم"}, Primary, "check").Width(0).Grow();
  OnClick(done.widget, tab, [&tab] { tab.DeselectDecal(); });
  // Only the node's active state changes, so the caller can still add widgets under it afterwards.
  controller.node.SetActive(false);
  return controls;
}

// Links both ways: the tutorial knows its tab, and the tab knows the tutorial that ShowTutorial
// brings up from the help button.
void BuildTutorial(const Parent& overlay, DecalTab& tab, Node& tabBar) {
  const Stack card = overlay.Card("decalTutorial", {"DECALS", "الملصقات"}, 400).At(TopRight, {Theme::Margin, 100});
  DecalTutorial& tutorial = card.node.Add<DecalTutorial>();
  tutorial.decalTab = tab;
  tab.decalTutorial = tutorial;
  // StageCount fixes the array's size. More texts than that do not compile, while fewer would
  // leave the last stages with empty words, so a new step needs both a text and a higher count.
  const Words steps[DecalTutorial::StageCount] = {
      {"Drag the round handle to move the decal over the car; turn the camera to reach another side.",
       "اسحب المقبض الدائري لتحريك الملصق على السيارة، ولف الكاميرا للوصول إلى جانب آخر."},
      {"Hold the turn buttons to rotate the decal.", "اضغط مطولا على أزرار التدوير لتدوير الملصق."},
      {"Hold the size buttons to make it wider, narrower, taller or shorter.",
       "اضغط مطولا على أزرار الحجم لتكبير الملصق أو تصغيره عرضا وارتفاعا."},
      {"Let the handle go off the car, or press DELETE, to remove the decal.",
       "اترك المقبض خارج السيارة أو اضغط حذف لإزالة الملصق."},
      {"LAYERS puts the chosen decal above or below the others.",
       "الطبقات تضع الملصق المختار فوق الملصقات الأخرى أو تحتها."}};
  for (int stage = 0; stage < DecalTutorial::StageCount; ++stage) {
    const Piece<Text> text = card.Paragraph(fmt::format("stage{}", stage), steps[stage]);
    // A text is stored under its own stage number, so the order of the array above is the order of
    // the steps. The nodes are all left active here, and telling them apart is up to the tutorial.
    tutorial.stages[static_cast<std::size_t>(stage)] = text.node;
  }
  tutorial.tutorialButton =
      card.Button("tutorialNext", {"NEXT", "التالي"}, Primary).Width(0).WithKey(Key::Enter).widget;
  // The tab bar is added to the tutorial's own list, separate from the tab's itemsToHideInTab, so
  // it is hidden for the tutorial and not for the whole visit to the tab.
  tutorial.itemsToBeHidden.push_back(tabBar);
  card.node.SetActive(false);
}

}  // namespace

void BuildDecalTab(const Stack& card, const Parent& overlay, Garage& garage, Node& tabBar) {
  DecalTab& tab = card.node.Add<DecalTab>();
  tab.garage = garage;
  // The drone that hovers beside the car would stand between the camera and the decals.
  tab.itemsToHideInTab.push_back(garage.droneSpawnPoint);
  tab.decalImagesList = Catalogue();
  tab.tintableImages = TintableDecals;
  tab.decalTemplate = DecalButton("DecalImage", false);
  tab.selectedDecalTemplate = DecalButton("PlacedDecal", true);

  const Stack head = card.Row("decalHead", 8).Mirrored();
  head.Label("decalTitle", {"DECALS", "الملصقات"}, Strong).Width(0).Grow();
  const Piece<tavix::Button> help = head.IconButton("decalHelp", "help", Bare);
  OnClick(help.widget, tab, [&tab] { tab.ShowTutorial(); });

  const Scroller catalogue = card.List("decalCatalogue");
  // Room for three rows of buttons and four gaps: 3 * 60 = 180, plus four times Theme::Gap.
  // Further rows are reached by scrolling.
  catalogue.Height(3 * ButtonSize + 4 * Theme::Gap);
  tab.decalScrollViewContent = catalogue.content.Grid("decalImages", Vec2(ButtonSize), 5).node;

  card.Label("placedTitle", {"ON THE CAR", "على السيارة"}, Small);
  const Scroller placed = card.Strip("placedDecals");
  placed.Height(ButtonSize + 8);
  placed.content.Mirrored();
  tab.selectedDecalScrollViewContent = placed.content.node;

  const Stack layersButton = card.Row("layersRow", 8).Mirrored();
  const Piece<tavix::Button> layers =
      layersButton.Button("layersButton", {"LAYERS", "الطبقات"}, Secondary, "layers").Width(0).Grow();
  // The row is stored rather than the button, so hiding it takes the whole line off the card.
  tab.layersButtonObject = layersButton.node;
  const Stack layersPanel = card.Row("layersPanel", 8).Mirrored();
  const Piece<tavix::Button> down =
      layersPanel.Button("decalDown", {"DOWN", "للأسفل"}, Secondary, "arrow_downward").Width(0).Grow();
  const Piece<tavix::Button> up =
      layersPanel.Button("decalUp", {"UP", "للأعلى"}, Secondary, "arrow_upward").Width(0).Grow();
  tab.layersObject = layersPanel.node;
  // Opens and closes the row with UP and DOWN by flipping its own active flag. The row starts
  // inactive, so the first tap shows it and the second hides it. The reference is tested at each
  // tap because the handler runs long after this function.
  OnClick(layers.widget, tab, [&tab] {
    if (tab.layersObject) tab.layersObject->SetActive(!tab.layersObject->IsActiveSelf());
  });
  OnClick(down.widget, tab, [&tab] { tab.MoveDecalDown(); });
  OnClick(up.widget, tab, [&tab] { tab.MoveDecalUp(); });
  layersPanel.node.SetActive(false);

  const Stack controls = BuildController(overlay, tab);
  // The tint column goes inside the controls card, so it can show only while the controller does.
  // Its own switch, off at first, decides whether the picker appears among the other controls.
  const Stack tint = controls.Column("decalTint", 4);
  tab.colorpicker = tint.ColourPicker("decalColour", 110).widget;
  tab.colorRelatedObject = tint.node;
  tint.node.SetActive(false);
  BuildTutorial(overlay, tab, tabBar);

  const DialogCard full = Dialog(overlay, "maximumDecals", {"NO MORE ROOM", "لا مكان لملصق آخر"});
  full.Paragraph("message", {"This car carries as many decals as it can. Delete one to add another.",
                             "هذه السيارة تحمل أكبر عدد من الملصقات. احذف واحدا لتضيف غيره."})
      .Aligned(Align::Center);
  // OK takes a step back through BackManager instead of hiding the dialog directly, so the dialog
  // closes correctly only if it is the manager's current step when OK is pressed.
  OnClick(full.Button("ok", {"OK", "حسنا"}, Primary).Width(0).widget, tab, [] { BackManager::Back(); });
  full.root.SetActive(false);
  tab.maximumDecalPopup = full.root;
}

}  // namespace tavix::content
