// Every panel of the main menu, in both languages and from 4:3 to 21:9: no text leaves the window, lies over another
// or has a character that no font can draw. With TAVIX_SHOTS set to a folder, the pictures are kept there.
#include <cstdlib>

#include "engine/text/fonts.h"
#include "engine/ui/inspect.h"
#include "game/garage/catalogue.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/utf8.h"
#include "support/journey.h"

namespace tavix {
namespace {

struct Look {
  int width, height;
  const char* language;
};

class MenuLooks : public Journey, public testing::WithParamInterface<Look> {
 protected:
  void Check(const std::string& panel) {
    const std::vector<engine::VisibleWidget> widgets = engine::VisibleWidgets();
    const Rect window{{0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
    std::vector<const engine::VisibleWidget*> texts;
    for (const auto& widget : widgets) {
      if (widget.text.empty() || !widget.node->Find<Text>()) continue;
      const Rect drawn = widget.node->Get<UiRect>().WindowRect();
      const bool inside = drawn.min.x >= window.min.x - 0.5f && drawn.min.y >= window.min.y - 0.5f &&
                          drawn.max.x <= window.max.x + 0.5f && drawn.max.y <= window.max.y + 0.5f;
      EXPECT_TRUE(inside) << panel << ": \"" << widget.name << "\" leaves the window";
      const std::u32string characters = Utf8::Decode(widget.text);
      for (std::u32string_view rest = characters; !rest.empty();) {
        const char32_t first = rest.front();
        EXPECT_NE(engine::Fonts::Take(rest, false).index, 0u)
            << panel << ": \"" << widget.name << "\" has no glyph for U+" << std::hex << static_cast<int>(first);
      }
      texts.push_back(&widget);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const Rect a = texts[i]->rect, b = texts[j]->rect;
        const bool apart =
            a.max.x <= b.min.x + 1 || b.max.x <= a.min.x + 1 || a.max.y <= b.min.y + 1 || b.max.y <= a.min.y + 1;
        EXPECT_TRUE(apart) << panel << ": \"" << texts[i]->text << "\" lies over \"" << texts[j]->text << "\"";
      }
    }
    // A control stays on the face of every card or panel that holds it.
    for (const auto& widget : widgets) {
      if (!widget.isControl || widget.control != widget.node) continue;
      const Rect drawn = widget.node->Get<UiRect>().WindowRect();
      for (Ref<Node> holder = widget.node->Parent(); holder; holder = holder->Parent()) {
        if (!holder->Find<Image>()) continue;
        const Rect face = holder->Get<UiRect>().WindowRect();
        const bool onFace = drawn.min.x >= face.min.x - 0.5f && drawn.min.y >= face.min.y - 0.5f &&
                            drawn.max.x <= face.max.x + 0.5f && drawn.max.y <= face.max.y + 0.5f;
        EXPECT_TRUE(onFace) << panel << ": \"" << widget.name << "\" sticks out of \"" << holder->name << "\"";
      }
    }
    if (const char* folder = std::getenv("TAVIX_SHOTS")) {
      Play(fmt::format("screenshot {}/{}-{}-{}.png", folder, panel, GetParam().language, GetParam().width));
    }
  }
};

TEST_P(MenuLooks, NothingClipsOrOverlaps) {
  options.width = GetParam().width;
  options.height = GetParam().height;
  GameInstance::playerStats =
      PlayerStats::FromJson(fmt::format(R"({{"purchasedCars":[{{"name":"{}"}}]}})", Catalogue::All().front().name));
  Start("MainMenu");
  const bool english = std::string_view(GetParam().language) == "english";
  Play(fmt::format("tap OptionsButton\ntap {}\nkey Escape\nwait 1", english ? "english" : "arabic"));
  Check("start");
  Play("tap OptionsButton\nwait 0.5");
  Check("options");
  Play("key Escape\ntap PlayButton\nwait 0.5");
  Check("play");
  Play("tap offline\nwait 0.5");
  Check("games");
  Play("tap DuvaZudoButton\nwait 0.5");
  Check("difficulty");
  Play("key Escape\nkey Escape\nwait 0.2\ntap online\ntap DuvaZudoButton\nwait 0.5");
  Check("connecting");
  Play("wait 20");
  Check("waiting-room");
  Play("key Escape\nwait 0.5\ntap ModsButton\nwait 1");
  Check("lobby");
  Play("tap createPrivateRoomButton\nwait 0.5");
  Check("room-setup");
  for (int step = 0; step < 4; ++step) Play("tap BackButton\nwait 0.3");
  NoteMessage::ShowMessage(Translation::Get("2 players title"), Translation::Get("2 players message"),
                           Translation::Get("backend not authenticated"));
  Play("wait 0.5");
  Check("message");
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuLooks,
                         testing::Values(Look{1024, 768, "english"}, Look{1024, 768, "arabic"},
                                         Look{1280, 720, "english"}, Look{1280, 720, "arabic"},
                                         Look{2520, 1080, "english"}, Look{2520, 1080, "arabic"}),
                         [](const auto& info) {
                           return fmt::format("{}x{}_{}", info.param.width, info.param.height, info.param.language);
                         });

}  // namespace
}  // namespace tavix
