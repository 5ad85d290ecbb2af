// The operator's news in the main menu: which slides show, their pictures kept for later runs, and where their
// buttons lead, in both languages.
#include <gmock/gmock.h>

#include <fstream>
#include <regex>

#include "engine/core/settings.h"
#include "game/online/news/remote_messages.h"
#include "game/online/news/remote_news.h"
#include "game/online/share_screenshot.h"
#include "game/shell/game_instance.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/records/player_stats.h"
#include "platform/capture.h"
#include "platform/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "script/screen.h"
#include "support/journey.h"

namespace tavix {
namespace {

// Plays the news pop-up, the inbox and the open world's screenshot, and checks the readers beneath
// them on plain values. For the news and inbox journeys an earlier run picks the language, the
// server program writes pictures and records into the same data folder, and the run under test
// fetches them on reaching the main menu. What the operator wrote as JSON thus ends as slides or
// tiles, cached picture files and the player's list of opened ids. PublishAfterAFirstRun has to
// come before Start, and the panels can be reached once MainMenu has loaded.
class News : public Journey {
 protected:
  /// A first run that picks the language, then the operator's writes into its built-in backend.
  void PublishAfterAFirstRun(const std::string& language, const std::string& news,
                             const std::string& node = "RemoteNews") {
    // `language` is the text on the button to tap, in its own script, as "English" or "العربية",
    // not a language code.
    PlayEarlier("until text English\ntap " + language + "\nuntil scene MainMenu\n" + TakeTheFirstCar);
    const std::filesystem::path services = dataFolder.Path() / "services";
    // Two plain pictures of different colours in the slides' 16 by 9 shape. Their names are fixed
    // by Record, which points at en.png and ar.png; any other name counts as a picture that the
    // server lacks, and some tests use that.
    for (const auto& [name, color] : {std::pair("en", Color32{200, 30, 30, 255}), {"ar", Color32{30, 200, 30, 255}}}) {
      const std::filesystem::path file = dataFolder.Path() / (std::string(name) + ".png");
      std::ofstream(file, std::ios::binary) << Picture(64, 36, color).EncodePng();
      Operator(services, {"set", std::string("storage://tavix/news/") + name + ".png", file.string()});
    }
    // The "-" stands where the value would be: the records are sent over standard input by the
    // next line.
    Program set({BuiltProgram("tavix-server"), "--data-dir", services.string(), "set", node, "-"});
    set.Send(news);
    ASSERT_EQ(set.Finish(), 0) << set.Errors();
  }
  // Takes the command alone, such as "set" with its address and file, and puts the program and its
  // data folder in front. An ASSERT leaves just the function it stands in, which must return void;
  // the calling test goes on, with the failure recorded.
  static void Operator(const std::filesystem::path& services, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {BuiltProgram("tavix-server"), "--data-dir", services.string()});
    Program program(std::move(arguments));
    ASSERT_EQ(program.Finish(), 0) << program.Errors();
  }

  // `versions` and `links` are pasted in as raw JSON members, without a comma at either end, and
  // `links` stands last, so an empty one would leave a trailing comma. The inbox tests pass their
  // section and action type through it. `id` is not escaped; it also ends the English title, so
  // that "one" can be looked for as "Go one".
  static std::string Record(const std::string& id, bool active, const std::string& versions, const std::string& links) {
    return R"({"ID":")" + id + R"(","IsActive":)" + (active ? "true" : "false") + "," + versions +
           R"(,"ImageURL_EN":"storage://tavix/news/en.png","ImageURL_AR":"storage://tavix/news/ar.png",)" +
           R"("Title_EN":"Go )" + id + R"(","Title_AR":"اذهب",)" + links + "}";
  }
  // The tests count on the game's version lying within this range yet past 2.2, where the records
  // meant to be refused end.
  static constexpr const char* AllVersions = R"("MinVersion":"2.0","MaxVersion":"99.0")";
  static constexpr const char* ToTheStore = R"("InternalLink":"store","ExternalLink":"")";

  // Looks the panel up through the menu at each call, so it needs a loaded main menu, and a
  // reference kept from it is good only as long as that menu.
  RemoteNews& Popup() { return *MainMenu::Instance->remoteNewsPanel; }
};

TEST_F(News, OnlyActiveUnfollowedSlidesForThisVersionShowAndTheStoreLinkIsFollowedOnce) {
  // Each of the two unwanted records has a single reason to stay away: "inactive" has a fitting
  // version, and "tooOld" is active. A filter that stops working therefore shows up by name.
  PublishAfterAFirstRun("English", "[" + Record("inactive", false, AllVersions, ToTheStore) + "," +
                                       Record("tooOld", true, R"("MinVersion":"2.0","MaxVersion":"2.2")", ToTheStore) +
                                       "," + Record("cup/../final", true, AllVersions, ToTheStore) + "]");
  Start();
  // 0.2 seconds fall inside the pop-up's delay; the wait of a second further down goes well past
  // it.
  Play("until scene MainMenu\nwait 0.2");
  EXPECT_FALSE(Popup().IsShowing()) << "It waits half a second";
  Play("wait 1\nexpect \"Go cup/../final\"\nexpect-no \"Go tooOld\"\nexpect-no \"Go inactive\"");
  // An ASSERT, because the first slide is read below and must exist.
  ASSERT_EQ(Popup().PageCount(), 1);
  EXPECT_TRUE(Popup().IsShowing());
  // As wide as a 1280 by 720 window leaves beside the arrows, in the slides' shape.
  EXPECT_EQ(Popup().elementsParent->Get<UiRect>().size, Vec2(1080, 607.5f));
  EXPECT_FALSE(Popup().nextButton->node.IsActive());
  EXPECT_FALSE(Popup().indicators->IsActive());
  const NewsElement& slide = *Popup().Slides().front();
  ASSERT_TRUE(slide.NewsImage->sprite);
  EXPECT_FALSE(slide.loading->IsActive());
  // The id stays inside the picture folder, whatever it holds.
  EXPECT_TRUE(std::filesystem::exists(dataFolder.Path() / "NewsCachedImages" / "cup%2F%2E%2E%2Ffinal_EN.png"));
  EXPECT_FALSE(script::IsShown("PLAY")) << "The menu stays out of reach under the news";

  Play("tap \"Go cup/../final\"\nwait 1\nexpect \"TEST STORE\"");
  EXPECT_FALSE(Popup().node.IsActive());
  // The id is kept as the operator wrote it; the escaped form is for the picture's file name
  // alone.
  EXPECT_THAT(GameInstance::playerStats->OpenedRemoteNews, testing::ElementsAre("cup/../final"));
  game.reset();

  OtherGame again(dataFolder.Path());
  // The server still offers the slide, so what keeps it away is the id that the earlier run
  // stored. Two seconds are more than the pop-up's delay, so its absence means something.
  again.Play("until scene MainMenu\nwait 2\nexpect PLAY\nexpect-no \"Go cup\"");
  again.Finish();
}

TEST_F(News, ArabicSlidesTakeTheArabicPictureAndTheCloseButtonLeavesTheMenuAsItWas) {
  const std::string outside = R"("InternalLink":"","ExternalLink":"https://example.com/","ButtonColor":"#0A8",)"
                              R"("ButtonTextColor":"FFF")";
  PublishAfterAFirstRun("العربية", "[" + Record("one", true, AllVersions, ToTheStore) + "," +
                                       Record("two", true, AllVersions, outside) + "]");
  Start();
  Play("until scene MainMenu\nwait 1.5\nexpect اذهب");
  ASSERT_EQ(Popup().PageCount(), 2);
  EXPECT_TRUE(Popup().indicators->IsActive());
  EXPECT_TRUE(std::filesystem::exists(dataFolder.Path() / "NewsCachedImages" / "one_AR.png"));
  // The picture of the other language is not fetched, though the record names both.
  EXPECT_FALSE(std::filesystem::exists(dataFolder.Path() / "NewsCachedImages" / "one_EN.png"));
  Play("tap nextButton\nwait 0.3");
  const NewsElement& second = *Popup().Slides()[1];
  EXPECT_TRUE(second.node.IsActive());
  EXPECT_FALSE(Popup().Slides()[0]->node.IsActive());
  // The record says "FFF", without a hash: three digits are doubled to FFFFFF, which is white.
  EXPECT_EQ(second.ButtonText->color, Colors::White);
  Play("tap NewsClose\nwait 0.5");
  EXPECT_FALSE(Popup().node.IsActive());
  EXPECT_TRUE(GameInstance::playerStats->OpenedRemoteNews.empty()) << "Closing follows nothing";
  EXPECT_TRUE(script::IsShown("GARAGE") || script::IsShown("الكراج"));
}

TEST_F(News, WithTheDebugLogSwitchedOnThePopUpWritesWhatItReadsAndTheSizesItTakes) {
  PublishAfterAFirstRun("English", "[" + Record("one", true, AllVersions, ToTheStore) + "," +
                                       Record("two", false, AllVersions, ToTheStore) + "]");
  // The setting belongs to the whole process, so it is switched off again after the run; the test
  // of the quiet inbox relies on that.
  engine::ApplySettings("backend.news_debug_log = true");
  // Capturing begins before Start, so that nothing written on the way to the menu is missed.
  // GoogleTest allows one capture of stderr at a time, and GetCapturedStderr ends it.
  testing::internal::CaptureStderr();
  Start();
  Play("until scene MainMenu\nwait 1.5\nexpect \"Go one\"");
  const std::string log = testing::internal::GetCapturedStderr();
  engine::ApplySettings("backend.news_debug_log = false");
  // The count is of what was read, before any filter: the inactive "two" is in it.
  for (const char* line : {"Fetching Remote Messages...", "Found 2 Messages.", "News anchored position:\t0, 0"}) {
    EXPECT_THAT(log, testing::HasSubstr(line));
  }
  // The window's 1280 by 720 and the frame it leaves beside the arrows, in the slides' shape.
  EXPECT_TRUE(std::regex_search(log, std::regex(R"(Screen size:\t1280x720\n.*Screen aspect:\t1\n)")));
  // A dot does not match a line break here, so the two lines must follow one another, with `.*`
  // taking what the log puts in front. 1080 / 607.5 is 1.777..., and the pattern leaves the digits
  // after 1.77 open.
  EXPECT_TRUE(std::regex_search(log, std::regex(R"(News size:\t1080x607\.5\n.*News aspect:\t1\.77)")));
}

TEST_F(News, TheOpenWorldsPictureIsSavedWithoutTheInterfaceOncePerTap) {
  // The checks below read pixels, so this run has to draw.
  run.render = true;
  Start("OpenWorld");
  Play("wait 3");
  ShareScreenshot& share = *ShareScreenshot::Instance;
  share.shareScreenshot("first");
  // No Play stands between the two calls, so no frame passes and the first is still under way; the
  // second must be dropped, not queued.
  share.shareScreenshot("second, in the same frame");
  Play("wait 0.5");
  const Picture screen = CaptureScreen();
  std::vector<std::filesystem::path> pictures;
  // Lists the top of the data folder only. PublishAfterAFirstRun would leave en.png and ar.png
  // here and spoil the count, so this test goes without it.
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path())) {
    if (entry.path().extension() == ".png") pictures.push_back(entry.path());
  }
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_THAT(pictures.front().filename().string(), testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}\\.png"));
  std::ifstream in(pictures.front(), std::ios::binary);
  const std::optional<Picture> saved = Picture::Decode(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(saved);
  // The same coordinates are read from both pictures below, which makes sense only at equal sizes.
  ASSERT_EQ(std::pair(saved->width, saved->height), std::pair(screen.width, screen.height));
  // Where the screen shows the leave button, the saved picture shows the street behind it.
  const Vec2 leave = script::Locate("BackToMenu");
  const int x = static_cast<int>(leave.x), y = static_cast<int>(leave.y);
  // Window points count y from the bottom and picture rows from the top, hence the turn: y = 10 in
  // a picture 720 high is row 709.
  const Color32 onScreen = screen.At(x, screen.height - 1 - y), inPicture = saved->At(x, saved->height - 1 - y);
  EXPECT_NE(std::tuple(onScreen.r, onScreen.g, onScreen.b), std::tuple(inPicture.r, inPicture.g, inPicture.b));
  // The game's mark is drawn in the picture only, and the interface is back as it was.
  ASSERT_TRUE(share.overlay);
  const Rect slash = share.overlay->node.FindChild("mark/slash")->Get<UiRect>().WindowRect();
  const int markX = static_cast<int>(slash.Center().x), markY = saved->height - 1 - static_cast<int>(slash.Center().y);
  // A range around the mark's orange rather than one exact colour, to allow for blending: (230,
  // 100, 30) passes, while white fails by its green and blue.
  const auto accent = [](Color32 pixel) { return pixel.r > 200 && pixel.g > 70 && pixel.g < 130 && pixel.b < 70; };
  EXPECT_TRUE(accent(saved->At(markX, markY)));
  EXPECT_FALSE(accent(screen.At(markX, markY)));
  EXPECT_EQ(share.overlay->alpha, 0);
  EXPECT_TRUE(Shows("BackToMenu"));
  EXPECT_FALSE(share.IsProcessing());
  EXPECT_THAT(ShareScreenshot::InvitationText(), testing::StartsWith("https://"));
  EXPECT_THAT(ShareScreenshot::InvitationText(), testing::EndsWith("\nقم بتحميل تافكس و تحدى أصدقائك من خلال الرابط"));
}

TEST_F(News, TheInboxShowsActiveArticlesForThisVersionAndMarksEveryMessageSeen) {
  // `rest` must bring IsActive and MaxVersion. It comes last, and "plain" and "bare" use it to
  // give ImageURL_EN a second time: the reader has to take the later of two equal names.
  const auto message = [](const std::string& id, const std::string& rest) {
    return R"({"ID":")" + id + R"(","MinVersion":"2.0","Title_EN":"Title )" + id +
           R"(","Title_AR":"عنوان","ImageURL_EN":"storage://tavix/news/en.png","ImageURL_AR":"storage://tavix/news/ar.png",)" +
           rest + "}";
  };
  // The paragraph of type 1 lands in the article's TextOnly list, where the check on its marks
  // finds it. The other names a picture that the server lacks, and its text must show regardless.
  const std::string article =
      R"({"EN_Title":"The cup","AR_Title":"الكأس","EN_Image_URL":"storage://tavix/news/en.png",)"
      R"("AR_Image_URL":"storage://tavix/news/ar.png","subObjects":[{"Type":1,"EN_TEXT":"Race on Friday.",)"
      R"("AR_TEXT":"السّباق يومَ الجمعة."},{"Type":0,"EN_Image_URL":"storage://tavix/news/missing.png",)"
      R"("EN_TEXT":"Bring a fast car."}]})";
  PublishAfterAFirstRun(
      "English",
      "[" +
          message("cup", R"("IsActive":true,"MaxVersion":"99.0","remoteMessageSection":0,"remoteActionType":0,)"
                         R"("ActionObject":)" +
                             article) +
          "," + message("link", R"("IsActive":true,"MaxVersion":"99.0","remoteActionType":4)") + "," +
          message("off", R"("IsActive":false,"MaxVersion":"99.0","remoteActionType":0)") + "," +
          message("old", R"("IsActive":true,"MaxVersion":"2.2","remoteActionType":0)") + "," +
          message("plain", R"("IsActive":true,"MaxVersion":"99.0","remoteMessageSection":3,"remoteActionType":0,)"
                           R"("ImageURL_EN":"storage://tavix/news/missing.png")") +
          "," +
          message("bare", R"("IsActive":true,"MaxVersion":"99.0","remoteMessageSection":3,"remoteActionType":0,)"
                          R"("ImageURL_EN":"")") +
          "]",
      "RemoteMessages");
  Start();
  Play("until scene MainMenu");
  PastTheGreetings();
  RemoteMessages& inbox = *MainMenu::Instance->inboxPanel;
  // The four are "cup", "link", "plain" and "bare"; "off" is inactive and "old" ends at 2.2.
  EXPECT_TRUE(inbox.NewMessageIndicator->IsActive()) << "Four messages are unseen";
  // A message that the operator left without a picture shows its title all the same.
  Play("tap InboxButton\nwait 1\nexpect \"Title cup\"\nexpect \"Title plain\"\nexpect \"Title bare\"");
  Play("expect-no \"Title old\"");
  // One fewer than the unseen ones: "link" counts as news, but its action type is not that of an
  // article, so it gets no tile.
  EXPECT_EQ(inbox.TileCount(), 3);
  EXPECT_FALSE(inbox.NewMessageIndicator->IsActive());
  // Opening the inbox marks all six, even "off" and "old", which it never showed.
  EXPECT_THAT(GameInstance::playerStats->OpenedRemoteMessages,
              testing::UnorderedElementsAre("cup", "link", "off", "old", "plain", "bare"));
  // A tile without an article has no button; its picture failed, so it shows none.
  const RemoteNewsTile& plain = *inbox.right.tiles.at(0);
  EXPECT_FALSE(plain.button->node.IsActive());
  EXPECT_FALSE(plain.image->node.IsActive());

  // "cup" alone carries an article, so there is a single ReadMore to tap.
  Play("tap ReadMore\nwait 1\nexpect \"The cup\"\nexpect \"Race on Friday.\"\nexpect \"Bring a fast car.\"");
  EXPECT_TRUE(inbox.readMorePanel->image->IsEnabled());
  // One Escape closes the article and the next the inbox, which stays open in between.
  Play("key Escape\nwait 0.3");
  EXPECT_FALSE(inbox.readMorePanel->node.IsActive());
  Play("key Escape\nwait 0.3\nexpect PLAY");

  // Arabic chosen in OPTIONS gives the Arabic titles at once, and the article keeps the marks on its letters.
  Play("tap OptionsButton\ntap arabic\nkey Escape\nwait 0.5\ntap InboxButton\nwait 1");
  Play("expect عنوان\nexpect-no \"Title cup\"\ntap ReadMore\nwait 1\nexpect الكأس");
  const std::string& paragraph = inbox.readMorePanel->TextOnly.tiles.at(0)->text->text;
  // U+0651 is the doubling mark in السّباق, and U+064E, checked next, the short vowel that ends
  // يومَ.
  EXPECT_THAT(paragraph, testing::HasSubstr("\u0651"));
  EXPECT_THAT(paragraph, testing::HasSubstr("\u064E"));
}

TEST(NewsRecords, TheFrameTakesTheScreensWidthUnlessItsHeightRunsOut) {
  constexpr Vec2 Designed{960, 540};
  // The expected frames follow from the screen divided by the scale, less 200 in width for the
  // arrows, less the inset. 1024 / 0.8 is 1280, which leaves 1080, and 1080 * 9 / 16 is 607.5. At
  // 1680 by 720 the width would give 1480 by 832.5, too high for the 670 there is, so the width is
  // worked back from 670. An inset of 40 leaves 1040 by 585.
  const struct {
    Vec2 screen;
    float scale, inset;
    Vec2 frame;
  } cases[] = {
      {{1280, 720}, 1, 0, {1080, 607.5f}},
      {{1024, 768}, 0.8f, 0, {1080, 607.5f}},      // Taller than wide enough: the width decides.
      {{1680, 720}, 1, 0, {670 * 16.f / 9, 670}},  // Too wide: the height decides.
      {{2560, 1440}, 2, 0, {1080, 607.5f}},
      {{1280, 720}, 1, 40, {1040, 585}},  // A cut-out at the side.
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " inset " << c.inset);
    const Vec2 frame = NewsContainerSize(c.screen, c.scale, c.inset, Designed);
    EXPECT_NEAR(frame.x, c.frame.x, 0.01f);
    EXPECT_NEAR(frame.y, c.frame.y, 0.01f);
  }
}

TEST_F(News, WithTheDebugLogSwitchedOnTheInboxWritesWhatItReadsAndFetches) {
  const std::string messages =
      "[" + Record("cup", true, AllVersions, R"("remoteMessageSection":0,"remoteActionType":0)") + "," +
      Record("old", true, R"("MinVersion":"2.0","MaxVersion":"2.2")", R"("remoteActionType":0)") + "," +
      Record("lost", true, AllVersions, R"("remoteMessageSection":1,"remoteActionType":0)") + "," +
      Record("link", true, AllVersions, R"("remoteActionType":4)") + "]";
  // Points "lost" alone at a picture that was never uploaded, so that its download fails. The
  // match begins at its id, which spares the records before it, and `.*?` stops at the first
  // en.png; a greedy one would run on to that of "link" and leave "lost" with a good picture.
  PublishAfterAFirstRun("English", std::regex_replace(messages, std::regex(R"(("ID":"lost".*?)en\.png)"), "$1none.png"),
                        "RemoteMessages");
  engine::ApplySettings("backend.news_debug_log = true");
  testing::internal::CaptureStderr();
  Start();
  // The inbox is never opened: it fetches its messages and builds its tiles as the menu comes up.
  Play("until scene MainMenu\nwait 2");
  const std::string log = testing::internal::GetCapturedStderr();
  engine::ApplySettings("backend.news_debug_log = false");
  for (const char* line :
       {"Fetching Remote Messages...", "Found 4 Messages.", "Generate message cup.", "Left Message cup.",
        "Downloading Image form Message cup.", "News Message cup EN Image Download Done", "Generate message old.",
        "News Message old Dosen't Apply to Curent version of the Game.", "Right Message lost.",
        "News Message lost EN Image Download Failed"}) {
    // Compared letter by letter, so a change to the wording or spelling of these log lines has to
    // be made here too.
    EXPECT_THAT(log, testing::HasSubstr(line));
  }
  EXPECT_THAT(log, testing::Not(testing::HasSubstr("Generate message link."))) << "only articles get a tile";
}

TEST_F(News, WithoutTheDebugLogTheInboxIsQuiet) {
  PublishAfterAFirstRun("English", "[" + Record("cup", true, AllVersions, R"("remoteActionType":0)") + "]",
                        "RemoteMessages");
  testing::internal::CaptureStderr();
  Start();
  Play("until scene MainMenu\nwait 2");
  const std::string log = testing::internal::GetCapturedStderr();
  // Lines of the kind that the test above finds with the log switched on, here for a single
  // record.
  EXPECT_THAT(log, testing::Not(testing::HasSubstr("Found 1 Messages.")));
  EXPECT_THAT(log, testing::Not(testing::HasSubstr("Downloading Image form Message cup.")));
}

TEST(NewsRecords, ColoursAndDeliveriesThatAreNoListReadSafely) {
  EXPECT_EQ(NewsColor("#F80"), Color::Parse("FF8800"));
  // The hash is optional, and of eight digits the last two are dropped: 11223380 reads as 112233.
  // A colour's name is not understood and gives black.
  EXPECT_EQ(NewsColor("11223380"), Color::Parse("112233"));
  EXPECT_EQ(NewsColor("teal"), Colors::Black);
  // A lone object is no list, even with a valid record inside, and gives no messages; neither does
  // text that is not JSON.
  EXPECT_TRUE(ReadNews(R"({"ID":"x"})").messages.empty());
  EXPECT_TRUE(ReadNews("not json").messages.empty());
  EXPECT_EQ(ReadNews(R"([{"ID":"x","IsActive":true}])").messages.at(0).ID, "x");
  EXPECT_TRUE(ReadMessages(R"({"ID":"x"})").empty());
  // The article may come as JSON text inside a string, as here, or as an object, as in the inbox
  // test; the string loses one layer of escaping.
  EXPECT_EQ(ReadMessages(R"([{"ID":"x","ActionObject":"{\"EN_Title\":\"T\"}"}])").at(0).ActionObject,
            R"({"EN_Title":"T"})");
  EXPECT_EQ(ReadArticle(R"({"EN_Title":"T"})")->EN_Title, "T");
}

}  // namespace
}  // namespace tavix
