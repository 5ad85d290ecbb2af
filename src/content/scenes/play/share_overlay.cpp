/*
 * Puts the wordmark and an invitation in two languages on a canvas that starts out invisible, then
 * hands the canvas and its fade group to ShareScreenshot.
 */
#include "content/scenes/play/share_overlay.h"

#include "content/kit/kit.h"
#include "game/online/share_screenshot.h"
#include "platform/ui/canvas.h"

namespace tavix::content {

using namespace ui;

/// Above everything, for the one picture that it is drawn in.
constexpr int OverlayOrder = 2000;

void BuildShareOverlay(Node& scene, ShareScreenshot& share) {
  const auto overlay = ui::Screen(scene, "ShareOverlay", OverlayOrder);
  share.canvas = overlay.widget;
  // Zero alpha hides the mark while its nodes stay active. With pointer blocking off, a canvas
  // this high in the order doesn't swallow touches meant for the HUD.
  CanvasGroup& unseen = overlay.node.Add<CanvasGroup>();
  unseen.alpha = 0;
  unseen.interactable = unseen.blocksPointer = false;
  share.overlay = unseen;
  const Stack mark = overlay.Row("mark", 14).At(BottomRight).Unmirrored();
  mark.Shape("slash", Theme::Accent, 2).Size(10, 60)->slant = 0.25f;
  const Stack words = mark.Column("words", 0).Width(280);
  const Piece<Text> name = words.Label("name", Words::Plain("TAVIX"), Heading).Height(38).Aligned(Align::Left);
  name->style.letterSpacing = 6;
  words.Label("invite", {"Download it and race me", "حمّلها وتحدّاني"}, Small.In(Theme::Text)).Aligned(Align::Start);
}

}  // namespace tavix::content
