#include "content/scenes/main_menu/news_screens.h"

#include "game/online/news/remote_news.h"
#include "game/shell/menus/main_menu.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr int NewsOrder = 60;
constexpr Vec2 SlideSize{960, 540};
constexpr float ArrowGap = 24;

void BuildSlide(Node& root) {
  const Parent slide(root);
  // Anchored at the corners by default: it fills the frame.
  NewsElement& element = root.Add<NewsElement>();
  element.InternalButtonColor = Theme::Accent;
  element.ExternalButtonColor = Theme::BlueCoins;
  const Piece<Image> picture = slide.Shape("NewsImage", Theme::Sunken, Theme::Corner).Fill();
  picture->fit = Image::Fit::Cover;
  element.NewsImage = picture.widget;
  element.loading = slide.Label("loading", {"Loading…", "جار التحميل…"}, Small).At(Middle).node;
  const Piece<tavix::Button> button = slide.Button("NewsButton", Words::Plain(""), Primary).At(Bottom, {0, 28});
  element.NewsButton = button.widget;
  element.ButtonText = button->label;
}

void BuildDot(Node& root) {
  const Parent dot(root);
  dot.rect.size = {14, 14};
  dot.Shape("off", Theme::Line, Theme::Round).Fill();
  dot.Shape("on", Theme::Accent, Theme::Round).Fill();
}

}  // namespace

void BuildNewsPopup(Node& scene, Canvas& menuCanvas, MainMenu& menu) {
  const auto screen = ui::Screen(scene, "RemoteNews", NewsOrder);
  RemoteNews& news = screen.node.Add<RemoteNews>();
  news.canvas = screen.widget;
  news.canvases = {menuCanvas};
  menu.remoteNewsPanel = news;
  screen.Veil("veil");

  const Box frame = screen.Group("Container");
  frame.rect.size = SlideSize;
  frame.At(Middle, {0, 0});
  news.elementsParent = frame.node;
  news.NewsElementTemplate = Template("NewsElement", BuildSlide);

  news.closeButton = screen.IconButton("NewsClose", "close").At(TopRight).widget;
  news.prevButton = screen.IconButton("prevButton", "chevron_left").At(Left, {ArrowGap, 0}).widget;
  news.nextButton = screen.IconButton("nextButton", "chevron_right").At(Right, {ArrowGap, 0}).widget;
  const Stack dots = screen.Row("indicators", 10).At(Bottom, {0, 24}).Unmirrored();
  news.indicators = dots.node;
  news.IndicatorTemplate = Template("NewsDot", BuildDot);
  screen.node.SetActive(false);
}

}  // namespace tavix::content
