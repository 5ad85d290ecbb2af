/*
 * Shows the news messages that the database holds as one JSON list. OnStart subscribes to the
 * node; a delivery is parsed into fetched_, from which ShowMessages refills the left and right
 * tile pools, as it does after a change of language. Pictures arrive later through callbacks that
 * must check whether their tile is still meant for them. A click on a tile parses its article and
 * opens it in ReadMorePanel. The ids of messages already seen are kept in the player's record and
 * decide whether the new-message indicator is lit.
 */
#include "game/online/news/remote_messages.h"

#include <algorithm>

#include "game/online/online_manager.h"
#include "game/online/version.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/records/player_stats.h"
#include "platform/log.h"
#include "platform/records.h"
#include "platform/ui/controls.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

// A member that is missing or not a string reads as empty, so one badly typed text does not stop
// the whole list.
std::string Member(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

int Number(const Json& object, const char* name, int fallback) {
  // A number with a fraction is not an integer in JSON terms and gives the fallback too.
  const auto found = object.find(name);
  return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

bool Seen(const std::string& id) {
  const std::vector<std::string>& seen = GameInstance::playerStats->OpenedRemoteMessages;
  return std::ranges::find(seen, id) != seen.end();
}

}  // namespace

bool RemoteMessage::Display() const {
  const std::string running = OnlineManager::CurrentVersion();
  // Both ends are included: a message for 1.2 to 1.4 is shown in 1.2 and in 1.4.
  return CompareVersions(running, MinVersion) >= 0 && CompareVersions(running, MaxVersion) <= 0;
}

std::vector<RemoteMessage> ReadMessages(const std::string& json) {
  const Json list = ParseJson(json);
  std::vector<RemoteMessage> messages;
  if (!list.is_array()) return messages;
  for (const Json& item : list) {
    // One entry that is not an object discards the whole list, including the messages already
    // read.
    if (!item.is_object()) return {};
    RemoteMessage message{.ID = Member(item, "ID"),
                          .IsActive = item.value("IsActive", false),
                          .MinVersion = Member(item, "MinVersion"),
                          .MaxVersion = Member(item, "MaxVersion"),
                          .Title_EN = Member(item, "Title_EN"),
                          .Title_AR = Member(item, "Title_AR"),
                          .Description_EN = Member(item, "Description_EN"),
                          .Description_AR = Member(item, "Description_AR"),
                          .ImageURL_AR = Member(item, "ImageURL_AR"),
                          .ImageURL_EN = Member(item, "ImageURL_EN"),
                          .remoteMessageSection = Number(item, "remoteMessageSection", RemoteMessage::NewsLeft),
                          .remoteActionType = Number(item, "remoteActionType", RemoteMessage::ReadMore)};
    // The article may come as JSON text or as an object. An object is turned back into text, so
    // ReadArticle has one form to parse; anything else becomes empty, which leaves the tile
    // without a click action.
    const auto article = item.find("ActionObject");
    if (article != item.end())
      message.ActionObject = article->is_string()   ? article->get<std::string>()
                             : article->is_object() ? article->dump()
                                                    : "";
    messages.push_back(std::move(message));
  }
  return messages;
}

std::optional<NewsObject> ReadArticle(const std::string& text) { return FromJson<NewsObject>(text); }

void RemoteNewsTile::ApplyData(SpritePtr picture, std::function<void()> onClick, const std::string& arText,
                               const std::string& enText, bool multiLine) {
  // A tile is filled more than once, first with a placeholder and again when its picture answers,
  // so each part is set afresh here. Without a sprite the image is hidden.
  if (image) {
    image->sprite = std::move(picture);
    image->fit = Image::Fit::Inside;
    image->node.SetActive(image->sprite != nullptr);
  }
  if (text) {
    // This branch shows the Arabic text whatever the language is, so a caller must pass true only
    // when Arabic is selected, as ReadMorePanel does.
    if (multiLine) {
      text->align = Align::Right;
      text->style.wrap = true;
      text->text = StringExtension::FixRtlLetters(arText);
    } else {
      LanguageHelpers::SetLocText(*text, enText, arText, true, true);
    }
  }
  if (button) {
    // The old handler goes first: a refilled tile would otherwise keep it and run both on one
    // click.
    button->onClick.Clear();
    button->node.SetActive(static_cast<bool>(onClick));
    if (onClick) button->onClick.Subscribe(this, std::move(onClick));
  }
}

RemoteNewsTile& TilePool::Take() {
  for (const Ref<RemoteNewsTile>& tile : tiles) {
    // An inactive tile counts as free, so hiding a tile by hand gives it up to the next caller.
    // When none is free the pool grows by one.
    if (tile && !tile->node.IsActiveSelf()) {
      tile->node.SetActive(true);
      return *tile;
    }
  }
  RemoteNewsTile& tile = made.Create(parent)->Get<RemoteNewsTile>();
  tiles.push_back(tile);
  return tile;
}

void TilePool::Reset() {
  for (const Ref<RemoteNewsTile>& tile : tiles) {
    if (tile) tile->node.SetActive(false);
  }
}

int TilePool::ActiveCount() const {
  return static_cast<int>(
      std::ranges::count_if(tiles, [](const Ref<RemoteNewsTile>& tile) { return tile && tile->node.IsActiveSelf(); }));
}

void ReadMorePanel::OnEnable() {
  if (image) image->SetEnabled(false);
}

void ReadMorePanel::OnDisable() {
  TextWithImage.Reset();
  TextOnly.Reset();
}

void ReadMorePanel::Populate(const NewsObject& article) {
  // The language is read once and captured, so a paragraph's late picture is applied with the text
  // of the same language as the rest of the article.
  const bool arabic = IsArabic();
  if (Title) {
    Title->text =
        arabic ? StringExtension::FixLetters(StringExtension::FixRtlLetters(article.AR_Title)) : article.EN_Title;
  }
  // The picture of the previous article stays hidden until the new one arrives; if the download
  // fails, it remains hidden.
  if (image) image->SetEnabled(false);
  OnlineManager::DownloadImage(arabic ? article.AR_Image_URL : article.EN_Image_URL,
                               {this, [this](SpritePtr sprite, DownloadState state) {
                                  if (state != DownloadState::DOWNLOAD_COMPLETE || !sprite || !image) {
                                    return Log::Warning("Failed to load image.");
                                  }
                                  image->sprite = std::move(sprite);
                                  image->fit = Image::Fit::Cover;
                                  image->SetEnabled(true);
                                }});
  // The paragraphs keep the article's order: each is placed at once and filled when its picture answers.
  for (const NewsSubObject& paragraph : article.subObjects) {
    if (paragraph.Type == NewsSubObject::TEXT_ONLY) {
      TextOnly.Take().ApplyData(nullptr, {}, paragraph.AR_TEXT, paragraph.EN_TEXT, arabic);
      continue;
    }
    // Paragraphs of an unknown type are skipped.
    if (paragraph.Type != NewsSubObject::PARAGRAPH_WITH_IMAGE) continue;
    RemoteNewsTile& tile = TextWithImage.Take();
    // A reused tile still has its old place among its siblings, so it is moved to the end to
    // follow the paragraph before it.
    tile.node.MakeLastSibling();
    tile.ApplyData(nullptr, {}, paragraph.AR_TEXT, paragraph.EN_TEXT, arabic);
    // The callback may outlive the tile. The Ref can be tested for that, where a plain reference
    // would dangle.
    const Ref<RemoteNewsTile> held = tile;
    OnlineManager::DownloadImage(arabic ? paragraph.AR_Image_URL : paragraph.EN_Image_URL,
                                 {this, [held, paragraph, arabic](SpritePtr sprite, DownloadState state) {
                                    if (!held) return;
                                    held->ApplyData(state == DownloadState::DOWNLOAD_COMPLETE ? sprite : nullptr, {},
                                                    paragraph.AR_TEXT, paragraph.EN_TEXT, arabic);
                                  }});
  }
}

void RemoteMessages::OnStart() {
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    if (tabs[i]) tabs[i]->onClick.Subscribe(this, [this, i] { ShowTab(i); });
  }
  ShowTab(0);
  DebugLog("Fetching Remote Messages...");
  // The tiles hold the titles and pictures of one language.
  LanguageSelector::updateLanguage.Subscribe(this, &RemoteMessages::ShowMessages);
  if (OnlineManager::Instance) {
    // The first flag lets players who are not signed in receive messages; the second subscribes,
    // so Delivered runs again when the node changes.
    OnlineManager::Instance->GetRawDataFromLocation(RemoteMessagesDBLocation, {this, &RemoteMessages::Delivered}, false,
                                                    true);
  }
}

void RemoteMessages::ShowTab(int index) {
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    if (pages[i]) pages[i]->SetActive(i == index);
    // There may be fewer tabs than pages, so the index is checked before the tab is touched.
    if (i < static_cast<int>(tabs.size()) && tabs[i] && tabs[i]->image) {
      tabs[i]->image->color = i == index ? ActiveColor : InactiveColor;
    }
  }
}

void RemoteMessages::Enable(bool enabled) {
  if (panel) panel->SetActive(enabled);
  if (enabled && leftStrip) {
    // The strip's position is set in a delayed call, which holds its own Ref and tests it because
    // the strip may be gone by then. Arabic starts at the right end, 1, and other languages at the
    // left, 0.
    Delay(0, [strip = leftStrip] {
      if (strip) strip->SetHorizontalPosition(IsArabic() ? 1.f : 0.f);
    });
  }
  // This runs on closing as well as on opening, so messages delivered while the panel was open
  // also count as seen. The check keeps an id from being stored twice.
  for (const RemoteMessage& message : fetched_) {
    if (!Seen(message.ID)) GameInstance::playerStats->OpenedRemoteMessages.push_back(message.ID);
  }
  GameInstance::SaveStats();
  UpdateNewMessageIndicator();
}

void RemoteMessages::UpdateNewMessageIndicator() {
  if (!NewMessageIndicator) return;
  // Inactive messages and those for other versions count here too. Enable marks them all as seen,
  // so the indicator does not stay lit for a message that has no tile.
  NewMessageIndicator->SetActive(std::ranges::any_of(fetched_, [](const RemoteMessage& m) { return !Seen(m.ID); }));
}

void RemoteMessages::ReadMore(const NewsObject& article) {
  if (!readMorePanel) return;
  // Closing an open panel first lets OnDisable return the last article's tiles to their pools;
  // without it the new paragraphs would be added below the old ones.
  readMorePanel->node.SetActive(false);
  readMorePanel->Populate(article);
  readMorePanel->node.SetActive(true);
  BackManager::RegisterBack({this, [this] {
                               if (readMorePanel) readMorePanel->node.SetActive(false);
                             }});
}

// The language event is static and outlives this component, so the subscription has to be removed
// here.
void RemoteMessages::OnDestroy() { LanguageSelector::updateLanguage.Unsubscribe(this); }

void RemoteMessages::Delivered(const std::optional<std::string>& data) {
  // Missing data empties the list, so messages removed on the server disappear from the tiles as
  // well.
  fetched_ = data ? ReadMessages(*data) : std::vector<RemoteMessage>{};
  DebugLog("Found {} Messages.", fetched_.size());
  UpdateNewMessageIndicator();
  ShowMessages();
}

void RemoteMessages::ShowMessages() {
  left.Reset();
  right.Reset();
  // Marks the downloads still under way as outdated. Their tiles have just been returned to the
  // pools and may now show another message: a picture requested under number 4 is dropped once the
  // number is 5.
  ++delivery_;
  for (const RemoteMessage& message : fetched_) {
    if (message.remoteActionType != RemoteMessage::ReadMore) continue;
    DebugLog("Generate message {}.", message.ID);
    GenerateNewsMessage(message);
  }
}

void RemoteMessages::GenerateNewsMessage(const RemoteMessage& message) {
  if (!message.IsActive || !message.Display()) {
    return DebugLog("News Message {} Dosen't Apply to Curent version of the Game.", message.ID);
  }
  const bool leftSide = message.remoteMessageSection == RemoteMessage::NewsLeft;
  DebugLog("{} Message {}.", leftSide ? "Left" : "Right", message.ID);
  const SpritePtr fallback = leftSide ? DefaultLeftNewsImage : nullptr;
  std::function<void()> onClick;
  if (!message.ActionObject.empty()) {
    // The article is kept as text and parsed on the click, so one that cannot be read leaves the
    // tile visible but opens nothing.
    onClick = [this, article = message.ActionObject] {
      if (const std::optional<NewsObject> read = ReadArticle(article)) ReadMore(*read);
    };
  }
  // The tile takes its place now, in the list's order, and its picture when that answers.
  RemoteNewsTile& tile = (leftSide ? left : right).Take();
  tile.node.MakeLastSibling();
  tile.ApplyData(fallback, onClick, message.Title_AR, message.Title_EN, false);
  const std::string& url = IsArabic() ? message.ImageURL_AR : message.ImageURL_EN;
  // Without an address the tile keeps its title, its click action and the fallback picture set
  // above.
  if (url.empty())
    return Log::Warning("News Message {} {} Image URL is Invalid.", message.ID, IsArabic() ? "AR" : "EN");
  const Ref<RemoteNewsTile> held = tile;
  DebugLog("Downloading Image form Message {}.", message.ID);
  OnlineManager::DownloadImage(
      url,
      {this, [this, held, fallback, onClick, message, delivery = delivery_](SpritePtr sprite, DownloadState state) {
         const bool done = state == DownloadState::DOWNLOAD_COMPLETE;
         DebugLog("News Message {} {} Image Download {}", message.ID, IsArabic() ? "AR" : "EN",
                  done ? "Done" : "Failed");
         if (!held || delivery != delivery_) return;
         // The click handler and titles are passed again because ApplyData replaces everything on
         // the tile; leaving them out would disable its button.
         held->ApplyData(done ? sprite : fallback, onClick, message.Title_AR, message.Title_EN, false);
       }});
}

}  // namespace tavix
