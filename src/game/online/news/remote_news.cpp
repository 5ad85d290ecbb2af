/*
 * Runs the slide pop-up from delivery to closing. OnStart hides the canvas and asks for the
 * records; Delivered turns those that pass IsActive and Display into slides, then starts Isolate,
 * which waits for a free menu before it shows anything. Each slide binds itself, taking its
 * picture from the disk cache or from a download that fills the cache. The static newsIDs,
 * mirrored in the preferences, ties the two together, so it has to be loaded before a slide binds.
 * Once shown, the pop-up is closed by way of BackManager, where Isolate registers Close.
 */
#include "game/online/news/remote_news.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/online/online_manager.h"
#include "game/online/version.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/layout/safe_area.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/records/player_stats.h"
#include "game/store/ad_service.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

constexpr const char* NewsIdsKey = "NewsIDs";
constexpr float ShowAfterSeconds = 0.5f;

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so the
// result is never empty. For the last part the count is npos less start, which substr cuts to what
// is left.
std::vector<std::string> Split(const std::string& joined) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = joined.find(',', start);
    parts.push_back(joined.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// The comma depends on what has been joined so far, so empty parts at the front leave no trace:
// "", "a", "b" gives "a,b". The single empty part that Split makes of an empty text is thus
// dropped on the next save.
std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
  return joined;
}

// Nothing means that the file could not be opened; an empty file gives an empty string. Binary
// mode keeps the picture's bytes from being changed as line ends on some platforms.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WriteWholeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}

}  // namespace

// Both bounds are inclusive, as a comparison of zero passes. The list of opened IDs is filled by
// the slide's button, so a slide stays out of later deliveries once its link was followed.
bool RemoteNewsObject::Display() const {
  const std::vector<std::string>& opened = GameInstance::playerStats->OpenedRemoteNews;
  if (std::ranges::find(opened, ID) != opened.end()) return false;
  const std::string running = OnlineManager::CurrentVersion();
  return CompareVersions(running, MinVersion) >= 0 && CompareVersions(running, MaxVersion) <= 0;
}

// The delivery is a bare array, while the record reader wants an object with a "messages" field,
// hence the wrapping. An array that cannot be read as records gives an empty list too.
RemoteNewsData ReadNews(const std::string& json) {
  Json wrapped = Json::object();
  wrapped["messages"] = ParseJson(json);
  if (!wrapped["messages"].is_array()) return {};
  return FromJson<RemoteNewsData>(wrapped.dump()).value_or(RemoteNewsData{});
}

Color NewsColor(std::string_view hex) { return Color::Parse(hex).value_or(Colors::Black).WithAlpha(1); }

// The ID "a/b" with the suffix "_EN.png" becomes "a%2Fb_EN.png", so an ID cannot reach into
// another folder. "%" is itself escaped, as "%25", which keeps different IDs from sharing a name.
// The casts matter because isalnum is undefined for negative char values. A folder that cannot be
// made throws nothing here; reading or writing the file then fails instead.
std::filesystem::path NewsImageFile(std::string_view id, std::string_view suffix) {
  std::string name;
  for (const char letter : id) {
    const bool plain = std::isalnum(static_cast<unsigned char>(letter)) || letter == '-' || letter == '_';
    name += plain ? std::string(1, letter) : fmt::format("%{:02X}", static_cast<unsigned char>(letter));
  }
  const std::filesystem::path folder = std::filesystem::path(Application::DataFolder()) / "NewsCachedImages";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder / (name + std::string(suffix));
}

// RM_ has to be stored first, and internalLink_ set before SetLink, which reads both. Where a
// record has both links, the internal one wins. A slide without links is still shown, with its
// button hidden.
void NewsElement::Bind(tavix::RemoteNewsObject record) {
  RM_ = std::move(record);
  if (RM_.InternalLink.empty() && RM_.ExternalLink.empty()) {
    if (NewsButton) NewsButton->node.SetActive(false);
  } else {
    internalLink_ = !RM_.InternalLink.empty();
    SetLink(internalLink_ ? RM_.InternalLink : RM_.ExternalLink);
  }
  const bool arabic = IsArabic();
  if (ButtonText) {
    ButtonText->text =
        arabic ? StringExtension::FixLetters(StringExtension::FixRtlLetters(RM_.Title_AR)) : RM_.Title_EN;
  }
  const std::string& url = arabic ? RM_.ImageURL_AR : RM_.ImageURL_EN;
  const std::string suffix = arabic ? "_AR.png" : "_EN.png";
  const std::filesystem::path cached = NewsImageFile(RM_.ID, suffix);
  // A listed ID is only a hint: where the file for this language is missing or does not decode,
  // control falls through to the download. The list holds bare IDs, while the file name also
  // carries the language.
  if (std::ranges::find(RemoteNews::newsIDs, RM_.ID) != RemoteNews::newsIDs.end()) {
    if (const std::optional<std::string> bytes = ReadWholeFile(cached)) {
      if (std::optional<Picture> picture = Picture::Decode(*bytes)) {
        return ShowPicture(std::make_shared<Texture>(std::move(*picture)));
      }
    }
  }
  // The path is captured by value because the answer may come after Bind has returned. The picture
  // is shown before it is written, so a full disk costs only the cached copy.
  const auto downloaded = [this, cached](std::shared_ptr<Texture> texture, DownloadState state) {
    if (state != DownloadState::DOWNLOAD_COMPLETE || !texture) return Log::Warning("Failed to load image.");
    ShowPicture(texture);
    if (!WriteWholeFile(cached, texture->picture.EncodePng())) Log::Warning("Cannot keep the news picture");
    RemoteNews::newsIDs.push_back(RM_.ID);
    Preferences::SetText(NewsIdsKey, Joined(RemoteNews::newsIDs));
  };
  OnlineManager::DownloadNewsImage(url, {this, downloaded});
}

void NewsElement::ShowPicture(const std::shared_ptr<Texture>& texture) {
  if (NewsImage) {
    NewsImage->sprite = MakeSprite(texture);
    NewsImage->color = Colors::White;
    NewsImage->SetEnabled(true);
    NewsImage->node.SetActive(true);
  }
  if (loading) loading->SetActive(false);
}

// Clearing first keeps a second Bind from leaving two handlers on one button. The record's text
// colour counts only when it also names a button colour; otherwise the text keeps the colour it
// was built with.
void NewsElement::SetLink(const std::string& link) {
  if (!NewsButton) return;
  NewsButton->onClick.Clear();
  if (RM_.ButtonColor.empty()) {
    if (NewsButton->image) NewsButton->image->color = internalLink_ ? InternalButtonColor : ExternalButtonColor;
  } else {
    if (NewsButton->image) NewsButton->image->color = NewsColor(RM_.ButtonColor);
    if (ButtonText) ButtonText->color = NewsColor(RM_.ButtonTextColor);
  }
  // The ID is saved before the link is followed, so it is kept even if the player never returns
  // from the browser. For the store, Back closes the pop-up first, which switches the menu's
  // canvases on again; a web link leaves the pop-up open.
  NewsButton->onClick.Subscribe(this, [this, link] {
    GameInstance::playerStats->OpenedRemoteNews.push_back(RM_.ID);
    GameInstance::SaveStats();
    if (!internalLink_) {
      Device::OpenLink(link);
      return;
    }
    BackManager::Back();
    if (MainMenu::Instance) MainMenu::Instance->OpenIAP();
  });
}

// With no inset and a scale of 1, a 2000x1000 screen and a 1600x800 design give 1800x900, which
// fits. A 1000x1000 design would give 1800x1800, so the height becomes 950 and the width follows
// as 950. TopRoom is taken off only in that second case.
Vec2 NewsContainerSize(Vec2 screenPixels, float scale, float inset, Vec2 designed) {
  constexpr float SideRoom = 200, TopRoom = 50;
  const float aspect = designed.y / designed.x;
  const Vec2 screen = screenPixels / scale;
  Vec2 size{screen.x - SideRoom - inset / scale, 0};
  size.y = size.x * aspect;
  if (size.y > screen.y) {
    size.y = screen.y - TopRoom - inset / scale;
    size.x = size.y / aspect;
  }
  return size;
}

void RemoteNews::SetSize() {
  if (!elementsParent) return;
  UiRect& frame = elementsParent->Get<UiRect>();
  // Taken from the frame as built, because frame.size is overwritten below. While it is still
  // zero, each call tries again and leaves the frame alone, which also spares NewsContainerSize a
  // division by zero.
  if (designedSize_.x <= 0 || designedSize_.y <= 0) designedSize_ = frame.size;
  if (designedSize_.x <= 0 || designedSize_.y <= 0) return;
  const float scale = canvas ? canvas->Scale() : 1;
  const float inset = SafeAreaFit::For(Screen::Size().x, Screen::SafeArea(), scale).left;
  containerSize_ = NewsContainerSize(Screen::Size(), scale, inset, designedSize_);
  frame.size = containerSize_;
  frame.position = {0, 0};
  if (UseDebugLog) SizeLog();
}

void RemoteNews::SizeLog() const {
  const Vec2 screen = Screen::Size();
  const auto width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
  Log::Info("Screen size:\t{}x{}", width, height);
  Log::Info("Screen aspect:\t{}", height > 0 ? width / height : 0);
  Log::Info("");
  if (!elementsParent) return;
  const UiRect& frame = elementsParent->Get<UiRect>();
  Log::Info("News size:\t{}x{}", frame.size.x, frame.size.y);
  Log::Info("News aspect:\t{}", frame.size.y > 0 ? frame.size.x / frame.size.y : 0);
  Log::Info("News anchored position:\t{}, {}", frame.position.x, frame.position.y);
}

void RemoteNews::OnStart() {
  SetSize();
  if (canvas) canvas->SetEnabled(false);
  if (closeButton) closeButton->onClick.Subscribe(this, &RemoteNews::CloseButton);
  if (nextButton) nextButton->onClick.Subscribe(this, [this] { ShowPage(page_ + 1); });
  if (prevButton) prevButton->onClick.Subscribe(this, [this] { ShowPage(page_ - 1); });
  if (UseDebugLog) Log::Info("Fetching Remote Messages...");
  if (OnlineManager::Instance) {
    // The watch ends with this pop-up: its deliveries are owned by it.
    OnlineManager::Instance->GetRawDataFromLocation(RemoteNewsDBLocation, {this, &RemoteNews::Delivered}, false, true);
  }
}

void RemoteNews::Delivered(const std::optional<std::string>& data) {
  if (!data) return Close();
  const RemoteNewsData fetched = ReadNews(*data);
  if (UseDebugLog) Log::Info("Found {} Messages.", fetched.messages.size());
  // Must come before the slides are bound, since Bind looks its ID up in this list.
  if (Preferences::Has(NewsIdsKey)) newsIDs = Split(Preferences::GetText(NewsIdsKey));
  for (const Ref<NewsElement>& slide : slides_) {
    if (slide) slide->node.Destroy();
  }
  slides_.clear();
  for (const Ref<Node>& dot : dots_) {
    if (dot) dot->Destroy();
  }
  dots_.clear();
  for (const RemoteNewsObject& record : fetched.messages) {
    if (!record.IsActive || !record.Display()) continue;
    const Ref<Node> copy = NewsElementTemplate.Create(elementsParent);
    if (!copy) continue;
    NewsElement& slide = copy->Get<NewsElement>();
    slides_.push_back(slide);
    slide.Bind(record);
    if (indicators && IndicatorTemplate) dots_.push_back(IndicatorTemplate.Create(indicators));
  }
  if (slides_.size() <= 1) arrowsHidden_ = true;
  for (const Ref<Node>& part : {nextButton ? Ref<Node>(nextButton->node) : Ref<Node>(),
                                prevButton ? Ref<Node>(prevButton->node) : Ref<Node>(), indicators}) {
    if (part && arrowsHidden_) part->SetActive(false);
  }
  ShowPage(0);
  if (slides_.empty()) return Close();
  // Once shown it keeps its one back action; the new slides simply replace the old.
  if (node.IsActive() && !IsShowing()) {
    // A delivery that arrives during the wait starts it afresh. Two routines side by side would
    // each register Close as a back action.
    isolating_.Stop();
    isolating_ = StartRoutine(Isolate(ShowAfterSeconds));
  }
}

// Callers may pass a page out of range, as the arrows do with page_ + 1 and page_ - 1: of three
// slides, page 3 becomes 2. The check for no slides has to come first, because clamp is undefined
// when its upper bound, here -1, lies below the lower. There can be fewer dots than slides, and a
// dot without a second child is passed over.
void RemoteNews::ShowPage(int page) {
  if (slides_.empty()) return;
  page_ = std::clamp(page, 0, PageCount() - 1);
  for (int i = 0; i < PageCount(); ++i) {
    if (slides_[i]) slides_[i]->node.SetActive(i == page_);
    if (i < static_cast<int>(dots_.size()) && dots_[i] && dots_[i]->ChildCount() > 1) {
      dots_[i]->Child(1).SetActive(i == page_);
    }
  }
  if (prevButton) prevButton->interactable = page_ > 0;
  if (nextButton) nextButton->interactable = page_ < PageCount() - 1;
}

Routine RemoteNews::Isolate(float wait) {
  co_await Seconds(wait);
  // News that comes late waits for the player to be back on the bare menu, rather than cover a panel in use.
  co_await Until([] { return BackManager::Count() == 0 && !MediationAdvertismentsBase::Covers(); });
  if (!BackManager::canBack) {
    Close();
    co_return;
  }
  // The menu goes dark and the frame gets its size before the canvas is switched on, so the first
  // picture is already right. Close is registered only here, so a pop-up still waiting takes no
  // back press.
  ToggleCanvases(false);
  // The window may have changed its shape since the menu began.
  SetSize();
  if (canvas) canvas->SetEnabled(true);
  BackManager::RegisterBack({this, &RemoteNews::Close});
}

// The canvas is what tells waiting from showing: OnStart switches it off and Isolate on, while the
// node is active in both.
bool RemoteNews::IsShowing() const { return node.IsActive() && canvas && canvas->IsEnabled(); }

void RemoteNews::Close() {
  ToggleCanvases(true);
  node.SetActive(false);
}

// Goes through BackManager rather than straight to Close, so that the button and the back key take
// the same way out.
void RemoteNews::CloseButton() { BackManager::Back(); }

void RemoteNews::ToggleCanvases(bool state) {
  for (const Ref<Canvas>& listed : canvases) {
    if (listed) listed->SetEnabled(state);
  }
}

}  // namespace tavix
