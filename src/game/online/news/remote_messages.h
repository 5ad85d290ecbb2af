// The main menu's inbox: the operator's messages under "RemoteMessages", as picture tiles in a left strip and a right
// column, of which those with an article open it. A dot on the inbox's button tells of messages not yet seen;
// opening or closing the inbox marks them all as seen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/fields.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui/image.h"

namespace tavix {

class Button;
class ScrollView;
class Image;
class Text;

struct NewsSubObject {
  enum Kind { PARAGRAPH_WITH_IMAGE = 0, TEXT_ONLY = 1 };
  int Type = PARAGRAPH_WITH_IMAGE;
  std::string AR_Image_URL, EN_Image_URL, AR_TEXT, EN_TEXT;
  RECORD_FIELDS(NewsSubObject, Type, AR_Image_URL, EN_Image_URL, AR_TEXT, EN_TEXT)
};

/// An article.
struct NewsObject {
  std::string EN_Title, AR_Title, AR_Image_URL, EN_Image_URL;
  std::vector<NewsSubObject> subObjects;
  RECORD_FIELDS(NewsObject, EN_Title, AR_Title, AR_Image_URL, EN_Image_URL, subObjects)
};

struct RemoteMessage {
  enum Section { NewsLeft = 0, NewsRight = 1, Events = 2, ForYou = 3 };
  enum Action { ReadMore = 0, Updates = 1, Bundle = 2, In_App_Purchase = 3, OpenLink = 4, none = 5 };

  std::string ID;
  bool IsActive = false;
  std::string MinVersion, MaxVersion;
  std::string Title_EN, Title_AR, Description_EN, Description_AR;
  std::string ImageURL_AR, ImageURL_EN;
  int remoteMessageSection = NewsLeft;
  int remoteActionType = ReadMore;
  std::string ActionObject;  ///< The article's JSON text.

  bool Display() const;
};

/// The messages of a delivery; anything but an array of them is none. An article may come as text or as an object.
std::vector<RemoteMessage> ReadMessages(const std::string& json);
std::optional<NewsObject> ReadArticle(const std::string& text);

/// A tile, or a paragraph of an article.
class RemoteNewsTile : public Component {
 public:
  Ref<Image> image;
  Ref<Text> text;
  Ref<Button> button;

  void ApplyData(SpritePtr picture, std::function<void()> onClick, const std::string& arText, const std::string& enText,
                 bool multiLine);
};

/// Tiles made from a template and reused.
struct TilePool {
  Template made;
  Ref<Node> parent;
  std::vector<Ref<RemoteNewsTile>> tiles;

  RemoteNewsTile& Take();
  void Reset();
  int ActiveCount() const;
};

class ReadMorePanel : public Component {
 public:
  Ref<Image> image;
  Ref<Text> Title;
  TilePool TextWithImage, TextOnly;

  void Populate(const NewsObject& article);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

class RemoteMessages : public Component {
 public:
  static constexpr const char* RemoteMessagesDBLocation = "RemoteMessages";

  /// Writes what the inbox reads and fetches to the log.
  bool UseDebugLog = false;
  Ref<ReadMorePanel> readMorePanel;
  Ref<Node> NewMessageIndicator;
  Ref<Node> panel;  ///< What shows and hides.
  std::vector<Ref<Button>> tabs;
  std::vector<Ref<Node>> pages;
  Color ActiveColor{1, 0, 0, 1}, InactiveColor{0.5f, 0.5f, 0.5f, 1};
  TilePool left, right;
  Ref<ScrollView> leftStrip;  ///< Shown from where the language reads.
  SpritePtr DefaultLeftNewsImage;

  /// Shows or hides the inbox, and marks every message as seen.
  void Enable(bool enabled);
  void UpdateNewMessageIndicator();
  void ReadMore(const NewsObject& article);
  void ShowTab(int index);
  const std::vector<RemoteMessage>& FetchedMessages() const { return fetched_; }
  int TileCount() const { return left.ActiveCount() + right.ActiveCount(); }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void Delivered(const std::optional<std::string>& data);
  void ShowMessages();
  void GenerateNewsMessage(const RemoteMessage& message);
  template <class... Args>
  void DebugLog(fmt::format_string<Args...> format, Args&&... args) const {
    if (UseDebugLog) Log::Info(format, std::forward<Args>(args)...);
  }

  std::vector<RemoteMessage> fetched_;
  int delivery_ = 0;  ///< Pictures that answer after a newer delivery are dropped.
};

}  // namespace tavix
