// Every panel of the main menu, in both languages and from 4:3 to 21:9: no text leaves the window, lies over another
// or has a character that no font can draw. With TAVIX_SHOTS set to a folder, the pictures are kept there.
#include "support/looks.h"

#include <cstdlib>

#include "game/garage/catalogue.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "platform/scene.h"
#include "platform/ui/rect.h"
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
    ExpectTidyScreen(panel, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
    Keep(panel);
  }
  void Read(const std::string& panel) {
    ExpectReadableTexts(panel);
    Keep(panel);
  }
  /// In the menu in the language of the case, with one car of the catalogue and what else `record` holds.
  void StartInTheMenu(std::string_view record = "") {
    options.width = GetParam().width;
    options.height = GetParam().height;
    GameInstance::playerStats = PlayerStats::FromJson(
        fmt::format(R"({{{}"purchasedCars":[{{"name":"{}"}}]}})", record, Catalogue::All().front().name));
    Start("MainMenu");
    const bool english = std::string_view(GetParam().language) == "english";
    Play(fmt::format("tap OptionsButton\ntap {}\nkey Escape\nwait 1", english ? "english" : "arabic"));
  }
  void Keep(const std::string& panel) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) {
      Play(fmt::format("screenshot {}/{}-{}-{}.png", folder, panel, GetParam().language, GetParam().width));
    }
  }
};

TEST_P(MenuLooks, NothingClipsOrOverlaps) {
  StartInTheMenu();
  Check("start");
  // GIFTS and STORE share the width of the buttons above them: the column keeps its edges.
  const auto edges = [](const char* name) {
    const Rect rect = Scene::FindNode(name)->Get<UiRect>().WindowRect();
    return std::pair(rect.min.x, rect.max.x);
  };
  EXPECT_NEAR(edges("DailyGiftsButton").first, edges("CharacterButton").first, 1);
  EXPECT_NEAR(edges("StoreButton").second, edges("CharacterButton").second, 1);
  Play("tap OptionsButton\nwait 0.5");
  Check("options");
  Play("key Escape\ntap PlayButton\nwait 0.5");
  Check("play");
  Play("tap offline\nwait 0.5");
  Check("games");
  Play("tap DuvaZudoButton\nwait 0.5");
  Check("difficulty");
  Play("key Escape\nkey Escape\nwait 0.2\ntap online" + PastTheMicrophone + "\ntap DuvaZudoButton\nwait 0.5");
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

// Their labels read right: Arabic joined, and one kind of digit on a screen, that of the language.
TEST_P(MenuLooks, TheGarageAndTheStoreReadRight) {
  StartInTheMenu(R"("coins":20000,"garageCapacity":3,"playerPrefsFlags":["SeenGarageTutorial"],)");
  Play("tap GarageButton\nwait 1.5\ntap garageTab1\nwait 0.5");
  Read("tuning");
  Play("tap garageTab0\nwait 0.3\ntap storeButton\nwait 0.3\ntap category2\nwait 1.5");
  Read("car-store");
  Play("tap BuyButton\nwait 0.3");
  Read("buy");
  Play("key Escape\nwait 0.3\ntap droneButton\nwait 1.5");
  Read("drones");
  Play("key Escape\nwait 1\nkey Escape\nwait 0.5\ntap StoreButton\nwait 1");
  Read("store");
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
