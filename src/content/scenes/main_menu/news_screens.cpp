/*
 * Builds the inbox with its article window, and the news pop-up on a canvas of its own. The small
 * builders at the top each fill an empty root and are wrapped by Template, so that the news
 * components can make as many slides, dots, tiles and paragraphs as they have content for. The two
 * public builders lay out the fixed parts and hand templates, parents and buttons to
 * RemoteMessages, ReadMorePanel and RemoteNews. The menu gets references to both, and everything
 * that opens on demand is left hidden.
 */
#include "content/scenes/main_menu/news_screens.h"

#include "game/online/news/remote_messages.h"
#include "game/online/news/remote_news.h"
#include "game/shell/back_manager.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/menus/main_menu.h"
#include "platform/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr int NewsOrder = 60;
// The size of the frame, and of the slides too, since they fill it. At 16:9, a picture of that
// shape shows whole.
constexpr Vec2 SlideSize{960, 540};
constexpr float ArrowGap = 24;

void BuildSlide(Node& root) {
  const Parent slide(root);
  // Anchored at the corners by default: it fills the frame.
  NewsElement& element = root.Add<NewsElement>();
  element.InternalButtonColor = Theme::Accent;
  element.ExternalButtonColor = Theme::BlueCoins;
  const Piece<Image> picture = slide.Shape("NewsImage", Theme::Sunken, Theme::Corner).Fill();
  // Fills the frame and crops the excess: a 4:3 picture 960 wide would be 720 high and lose 180 of
  // it.
  picture->fit = Image::Fit::Cover;
  element.NewsImage = picture.widget;
  element.loading = slide.Label("loading", {"Loading…", "جار التحميل…"}, Small).At(Middle).node;
  const Piece<tavix::Button> button = slide.Button("NewsButton", Words::Plain(""), Primary).At(Bottom, {0, 28});
  element.NewsButton = button.widget;
  element.ButtonText = button->label;
}

// The lit shape is added last and is as large as the unlit one, so it hides it when active. No
// component refers to them here, so they can be told apart only by name and order.
void BuildDot(Node& root) {
  const Parent dot(root);
  dot.rect.size = {14, 14};
  dot.Shape("off", Theme::Line, Theme::Round).Fill();
  dot.Shape("on", Theme::Accent, Theme::Round).Fill();
}

void BuildLeftTile(Node& root) {
  const Parent tile(root);
  tile.rect.size = {700, 340};
  RemoteNewsTile& news = root.Add<RemoteNewsTile>();
  tile.Shape("face", Theme::Sunken, Theme::Corner).Fill();
  const Piece<Image> picture = tile.Shape("image", Colors::White, Theme::Corner).Fill();
  news.image = picture.widget;
  // As wide as the tile, and added after the picture so that it darkens it behind the title and
  // the button. It lets the pointer through to what lies below.
  const Piece<Image> shade = tile.Shape("shade", Colors::Black.WithAlpha(0.55f)).At(Bottom, {0, 0}).Size(700, 72);
  shade->blocksPointer = false;
  news.text = tile.Label("title", {}, Heading).At(BottomLeft, {20, 18}).Size(480, 40).widget;
  news.button = tile.Button("ReadMore", {"READ MORE", "اقرأ المزيد"}, Primary).At(BottomRight, {16, 10}).widget;
}

// Laid out by hand across 440: the picture ends at 8 + 150 = 158, the title runs from 172 to 360,
// and the last 80 are for the button. Change one and the others must follow.
void BuildRightTile(Node& root) {
  const Parent tile(root);
  tile.rect.size = {440, 104};
  RemoteNewsTile& news = root.Add<RemoteNewsTile>();
  tile.Panel("face").Fill();
  news.image = tile.Shape("image", Colors::White, Theme::Corner).At(Left, {8, 0}).Size(150, 88).widget;
  const Piece<Text> title = tile.Label("title", {}, Strong).At(Left, {172, 0}).Size(188, 88);
  // A long title wraps first and may then shrink, but not below 16.
  title->style.wrap = true;
  title->style.minSize = 16;
  news.text = title.widget;
  const Piece<tavix::Button> read = tile.IconButton("Read", "arrow_forward").At(Right, {12, 0});
  // Onward points the way that the language reads.
  read->image->node.Add<LanguageSelector>().sprites = {IconSprite("arrow_forward"), IconSprite("arrow_back")};
  news.button = read.widget;
}

// Uses the same component as the tiles with only `text` set; its image and button stay empty.
void BuildTextOnly(Node& root) {
  const Parent paragraph(root);
  paragraph.rect.size = {820, 96};
  RemoteNewsTile& tile = root.Add<RemoteNewsTile>();
  const Piece<Text> text = paragraph.Label("text", {}, Body).Fill();
  text->style.wrap = true;
  tile.text = text.widget;
}

void BuildTextWithImage(Node& root) {
  const Parent paragraph(root);
  paragraph.rect.size = {820, 150};
  RemoteNewsTile& tile = root.Add<RemoteNewsTile>();
  tile.image = paragraph.Shape("image", Colors::White, Theme::Corner).At(Left, {0, 0}).Size(230, 140).widget;
  // The text's 570 and the picture's 230 leave 20 of the 820 between them.
  const Piece<Text> text = paragraph.Label("text", {}, Body).At(Right, {0, 0}).Size(570, 140);
  text->style.wrap = true;
  tile.text = text.widget;
}

}  // namespace

// The start panel must be built and stored in `menu` first, with a child named plateButtons,
// because the button that opens the inbox is added to that row.
void BuildInbox(const Parent& screen, MainMenu& menu) {
  const Box root = screen.Group("Inbox");
  // Sits on the root, which stays active; only the card and the article are hidden below. The
  // component is thus not switched off with the panel.
  RemoteMessages& inbox = root.node.Add<RemoteMessages>();
  inbox.UseDebugLog = Settings::Flag("backend.news_debug_log");
  inbox.ActiveColor = Theme::Accent;
  inbox.InactiveColor = Theme::Raised;
  inbox.DefaultLeftNewsImage = IconSprite("newspaper");

  const Stack card = root.Card("InboxPanel", {"INBOX", "الرسائل"}, 1232).At(Top, {0, 88 + Theme::Gap});
  inbox.panel = card.node;
  const Stack tabs = card.Row("tabs", 12).Mirrored();
  for (const auto& [name, words] : {std::pair("NewsTab", Words{"NEWS", "الأخبار"}),
                                    {"EventsTab", {"EVENTS", "الفعاليات"}},
                                    {"OffersTab", {"OFFERS", "العروض"}}}) {
    inbox.tabs.push_back(tabs.Button(name, words, Secondary).widget);
  }
  const Stack news = card.Row("NewsPanel", 16).Mirrored();
  const Scroller strip = news.Strip("NewsLeft");
  // Just over one left tile of 700 by 340, so the strip shows one at a time.
  strip.Size(700, 344);
  strip.content.Mirrored();
  inbox.left = {Template("LeftNews", BuildLeftTile), strip.content.node, {}};
  inbox.leftStrip = strip.widget;
  const Scroller column = news.List("NewsRight");
  column.Size(452, 344);
  inbox.right = {Template("RightNews", BuildRightTile), column.content.node, {}};
  // Pages are added in the order of the tabs, news, events, offers, so that the same index means
  // the same subject in both lists.
  inbox.pages.push_back(news.node);
  inbox.pages.push_back(card.Paragraph("EventsPanel", {"No events right now.", "لا توجد فعاليات الآن."}).node);
  inbox.pages.push_back(card.Paragraph("OffersPanel", {"No offers here yet.", "لا توجد عروض هنا بعد."}).node);

  // A child of the root and not of the card, made after it, so it lies over the inbox and is
  // hidden separately.
  const DialogCard article = Dialog(root, "ReadMorePanel", {}, 900);
  ReadMorePanel& readMore = article.root.Add<ReadMorePanel>();
  readMore.Title = article.title;
  const Piece<Image> header = article.Shape("header", Colors::White, Theme::Corner).Size(852, 200);
  readMore.image = header.widget;
  const Scroller paragraphs = article.List("paragraphs");
  paragraphs.Height(280);
  // Both templates share one parent, so paragraphs with and without a picture can follow each
  // other in a single list.
  readMore.TextOnly = {Template("TextOnly", BuildTextOnly), paragraphs.content.node, {}};
  readMore.TextWithImage = {Template("TextWithImage", BuildTextWithImage), paragraphs.content.node, {}};
  article.Button("closeArticle", {"CLOSE", "إغلاق"}, Secondary).Width(0)->onClick.Subscribe(readMore, [] {
    BackManager::Back();
  });
  inbox.readMorePanel = readMore;
  article.root.SetActive(false);
  card.node.SetActive(false);

  // Beside the plates: the way in, with a dot while something is unseen.
  const Ref<Node> row = menu.startPanel->FindChild("plateButtons");
  const Piece<tavix::Button> open = Parent(*row).Button("InboxButton", {"INBOX", "الرسائل"}, Secondary, "mail");
  const Piece<Image> dot = open.Shape("NewMessageIndicator", Theme::Accent, Theme::Round).At(TopRight, {4, 4});
  dot.Size(14, 14);
  // The dot covers a corner of the button; this lets a click there reach the button.
  dot->blocksPointer = false;
  inbox.NewMessageIndicator = dot.node;
  dot.node.SetActive(false);
  open->onClick.Subscribe(inbox, [&menu] { menu.InboxButton(); });
  menu.inboxPanel = inbox;
}

void BuildNewsPopup(Node& scene, Canvas& menuCanvas, MainMenu& menu) {
  const auto screen = ui::Screen(scene, "RemoteNews", NewsOrder);
  RemoteNews& news = screen.node.Add<RemoteNews>();
  news.UseDebugLog = Settings::Flag("backend.news_debug_log");
  news.canvas = screen.widget;
  news.canvases = {menuCanvas};
  menu.remoteNewsPanel = news;
  // Added before the frame and the buttons, so it lies behind them.
  screen.Veil("veil");

  const Box frame = screen.Group("Container");
  frame.rect.size = SlideSize;
  frame.At(Middle, {0, 0});
  news.elementsParent = frame.node;
  news.NewsElementTemplate = Template("NewsElement", BuildSlide);

  news.closeButton = screen.IconButton("NewsClose", "close").At(TopRight).widget;
  news.prevButton = screen.IconButton("prevButton", "chevron_left").At(Left, {ArrowGap, 0}).widget;
  news.nextButton = screen.IconButton("nextButton", "chevron_right").At(Right, {ArrowGap, 0}).widget;
  // Kept left to right in both languages, to agree with the arrows, which are not mirrored either.
  const Stack dots = screen.Row("indicators", 10).At(Bottom, {0, 24}).Unmirrored();
  news.indicators = dots.node;
  news.IndicatorTemplate = Template("NewsDot", BuildDot);
  screen.node.SetActive(false);
}

}  // namespace tavix::content
