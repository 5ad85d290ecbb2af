// The news pop-up that greets the player in the main menu: slides that the operators publish under "RemoteNews",
// each a picture in the player's language with a button to the store or to a web page. A slide that was followed,
// switched off or meant for other versions is left out; with none left the pop-up never shows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/fields.h"
#include "platform/node.h"

namespace tavix {

class Button;
class Canvas;
class Image;
class Text;

struct RemoteNewsObject {
  std::string ID;
  std::string ImageURL_AR, ImageURL_EN;
  bool IsActive = false;
  std::string MinVersion, MaxVersion;
  std::string Title_EN, Title_AR;
  std::string InternalLink, ExternalLink;
  std::string ButtonColor, ButtonTextColor;

  /// Not followed yet, and meant for the running version.
  bool Display() const;

  RECORD_FIELDS(RemoteNewsObject, ID, ImageURL_AR, ImageURL_EN, IsActive, MinVersion, MaxVersion, Title_EN, Title_AR,
                InternalLink, ExternalLink, ButtonColor, ButtonTextColor)
};

struct RemoteNewsData {
  std::vector<RemoteNewsObject> messages;
  RECORD_FIELDS(RemoteNewsData, messages)
};

/// The records of a delivery; anything but an array of them is none.
RemoteNewsData ReadNews(const std::string& json);
/// "#F80" and the like; anything else is black, and the alpha is always full.
Color NewsColor(std::string_view hex);
/// A cached picture's file: the id with anything but letters, digits, "-" and "_" escaped, then the suffix.
std::filesystem::path NewsImageFile(std::string_view id, std::string_view suffix);

/// The slide's size in canvas units: as wide as the screen leaves beside the arrows and the side's cut-out, in the
/// designed shape, or as high as it leaves where that would not fit. `scale` is window pixels to a canvas unit;
/// `inset` is the left cut-out in canvas units.
Vec2 NewsContainerSize(Vec2 screenPixels, float scale, float inset, Vec2 designed);

/// One slide.
class NewsElement : public Component {
 public:
  Ref<Image> NewsImage;
  Ref<Text> ButtonText;
  Ref<Button> NewsButton;
  Color InternalButtonColor = Colors::White, ExternalButtonColor = Colors::White;
  Ref<Node> loading;

  const tavix::RemoteNewsObject& RemoteNewsObject() const { return RM_; }
  void Bind(tavix::RemoteNewsObject record);

 private:
  void SetLink(const std::string& link);
  void ShowPicture(const std::shared_ptr<class Texture>& texture);

  tavix::RemoteNewsObject RM_;
  bool internalLink_ = true;
};

class RemoteNews : public Component {
 public:
  static constexpr const char* RemoteNewsDBLocation = "RemoteNews";
  /// The ids whose pictures have been cached, in this run and before.
  static inline std::vector<std::string> newsIDs;

  /// Writes what the pop-up reads, and the sizes it takes, to the log.
  bool UseDebugLog = false;
  std::vector<Ref<Canvas>> canvases;  ///< The menu's, switched off while the pop-up shows.
  Template NewsElementTemplate;       ///< Its root has a NewsElement.
  Ref<Node> elementsParent;           ///< The frame that holds the slides; its size as built gives their shape.
  Ref<Button> closeButton, nextButton, prevButton;
  Ref<Node> indicators;  ///< The page dots' row, one child for each page.
  Template IndicatorTemplate;
  Ref<Canvas> canvas;  ///< Its own.

  void Close();
  void CloseButton();
  /// Sizes the frame to the screen.
  void SetSize();
  /// Writes the screen's size and the frame's to the log.
  void SizeLog() const;
  Vec2 ContainerSize() const { return containerSize_; }
  void ToggleCanvases(bool state);
  bool IsShowing() const;
  int PageCount() const { return static_cast<int>(slides_.size()); }
  const std::vector<Ref<NewsElement>>& Slides() const { return slides_; }

 private:
  void OnStart() override;
  void Delivered(const std::optional<std::string>& data);
  Routine Isolate(float wait);
  void ShowPage(int page);

  std::vector<Ref<NewsElement>> slides_;
  std::vector<Ref<Node>> dots_;
  RoutineHandle isolating_;
  int page_ = 0;
  bool arrowsHidden_ = false;
  Vec2 designedSize_{0, 0}, containerSize_{0, 0};
};

}  // namespace tavix
