/*
 * Checks the shell's shared services: queued actions, the back stack, messages, saving, languages,
 * pools and text formats. The Shell fixture supplies a game instance, a message box and a `trace`
 * string to which callbacks append, so that an order of calls can be compared as one text.
 * Dispatched actions and back requests are carried out by RunFrames, so the number of frames is
 * part of what is expected. Language and player stats are static, so a change made in one step
 * governs the steps after it. The last test needs no scene and checks plain functions.
 */
#include <algorithm>
#include <cctype>
#include <thread>

#include "game/racing/drag/dr_car_dashboard.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/drag/race_place.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/helpers/extensions.h"
#include "game/shell/helpers/main_thread_dispatcher.h"
#include "game/shell/helpers/natural_sort.h"
#include "game/shell/helpers/object_pooler.h"
#include "game/shell/helpers/singleton.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/swap_arabic_numbers.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "platform/arabic.h"
#include "platform/audio.h"
#include "platform/resources.h"
#include "platform/rooms.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/utf8.h"
#include "support/full_disk.h"
#include "support/note_box.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using Language = PlayerSettings::Language;

class Shell : public SceneTest {
 protected:
  // `box` is handed over here and read later by the tests, which look at its texts and press its
  // button once a message is up.
  Shell() { RegisterNoteBox(box); }

  // Makes a callback that appends `mark` to `trace`. The mark is captured by value, because the
  // callback runs after this call has returned.
  Callback Note(std::string mark) {
    return {owner, [this, mark] { trace += mark; }};
  }

  GameInstance& game = Node::Create("Game").Add<GameInstance>();
  Ref<NoteMessage> box;
  std::string trace;
};

TEST_F(Shell, TheDispatcherKeepsOrderAndOutlivesAFailingAction) {
  MainThreadDispatcher::Init();
  const Callback queuing{owner, [&] { MainThreadDispatcher::Enqueue(Note("c")); }};
  const Callback failing{owner, [] { throw std::runtime_error("failing on purpose"); }};
  // The actions are queued from another thread, which is joined before a frame runs, so the queue
  // holds all four in a known order.
  std::thread([actions = std::vector{Note("a"), failing, queuing, Note("b")}] {
    for (const Callback& action : actions) MainThreadDispatcher::Enqueue(action);
  }).join();
  ExpectLoggedErrors(1);
  RunFrames();
  // The exception ends this frame's run after "a", and what stood behind the failing action stays
  // queued.
  EXPECT_EQ(trace, "a");
  RunFrames();
  // The next frame takes up the rest: `queuing` puts "c" behind "b", so the trace ends as "abc".
  EXPECT_EQ(trace, "abc");
}

TEST_F(Shell, BackPopsOnceAFrameAndKeepsWhatAnActionPushes) {
  BackManager::InitializeBack();
  BackManager::RegisterBack({owner, [&] { BackManager::RegisterBack(Note("pushed")); }});
  BackManager::RegisterBack(Note("top "));
  // While this is off a request is dropped: the frame that follows leaves both entries in place.
  BackManager::canBack = false;
  BackManager::Back();
  RunFrames();
  EXPECT_EQ(BackManager::Count(), 2);

  BackManager::canBack = true;
  // Together with the call in the loop's first round this makes two requests in one frame, of
  // which one is carried out.
  BackManager::Back();
  // Counts after each frame: "top " goes and leaves 1; the lower entry goes but pushes a new one,
  // so still 1; that one goes, 0; on the empty stack the last request does nothing.
  for (const int left : {1, 1, 0, 0}) {
    BackManager::Back();
    RunFrames();
    EXPECT_EQ(BackManager::Count(), left);
  }
  EXPECT_EQ(trace, "top pushed");
}

TEST_F(Shell, MessagesShowInOrderAndACallbackSeesTheNextOneUp) {
  // The callback reads the title while it runs. It finds "2", so the next message is put up before
  // the callback of the closed one is called.
  NoteMessage::ShowMessage("1", "", "", {owner, [&] { trace += "[" + box->titleText->text + "]"; }});
  NoteMessage::ShowMessage("2", "");
  NoteMessage::ShowMessage("3", "", "", Note("!"));
  for (int i = 0; i < 3; ++i) {
    trace += box->titleText->text;
    box->button->onClick.Raise();
  }
  // Round one adds "1" and then "[2]" from the callback, round two adds "2" with no callback, and
  // round three adds "3" and "!".
  EXPECT_EQ(trace, "1[2]23!");
  EXPECT_FALSE(NoteMessage::IsShowing());
}

TEST_F(Shell, OnlyAnUnexpectedDisconnectIsReported) {
  GameInstance::disconnectedIntentionally = true;
  Rooms::Events().disconnected.Raise(DisconnectCause::Asked);
  EXPECT_FALSE(NoteMessage::IsShowing());
  // The test doesn't touch the flag between the two events, and a lost connection is still
  // reported after the one that was asked for.
  Rooms::Events().disconnected.Raise(DisconnectCause::Lost);
  EXPECT_EQ(box->messageText->text, Translation::Get("No internet connection"));
}

TEST_F(Shell, ALostRoomLeavesTheDragResultAloneOnceTheOwnCarHasFinished) {
  DR_CarDashboard& hud = Node::Create("DragHud").Add<DR_CarDashboard>();
  Node& parked = Node::Create("Parked");
  parked.SetActive(false);  // Stands for the own drag car; nothing of it needs to run.
  Networked_DRCar& car = parked.Add<Networked_DRCar>();
  car.racePlace = parked.Add<RacePlace>();
  // Covers a dashboard that has no car yet and one whose car is still racing; in both cases the
  // player must be told.
  for (const bool carSetUp : {false, true}) {
    hud.playerCar = carSetUp ? Ref<Networked_DRCar>(car) : nullptr;
    Rooms::Events().disconnected.Raise(DisconnectCause::Lost);
    ASSERT_TRUE(NoteMessage::IsShowing()) << "a race still running is lost with its room";
    // Closed again so that the next assertion sees a message raised by its own event.
    NoteMessage::HideMessage();
  }
  // From here the result counts, so losing the room no longer puts a message over it.
  car.racePlace->finished = true;
  Rooms::Events().disconnected.Raise(DisconnectCause::Lost);
  EXPECT_FALSE(NoteMessage::IsShowing());
}

TEST_F(Shell, AFailedSaveIsShownOnceUntilSavingWorksAgainInEitherLanguage) {
  GameInstance::playerStats = PlayerStats::GetStats();
  // Each call saves a different name, "Saved 1", "Saved 2" and so on, so that the stats have
  // changed since the previous save.
  auto save = [saves = 0]() mutable {
    GameInstance::playerStats->playerName = fmt::format("Saved {}", ++saves);
    GameInstance::SaveStats();
  };
  save();
  EXPECT_FALSE(NoteMessage::IsShowing());
  for (const Language language : {Language::English, Language::Arabic}) {
    GameInstance::playerSettings.ChangeLanguage(language);
    {
      // Saves fail for as long as this object lives. The inner block ends it, so that the save
      // after the block succeeds.
      const FullDisk full(0);
      save();
      ASSERT_TRUE(NoteMessage::IsShowing()) << "a failed save is told to the player";
      EXPECT_EQ(box->titleText->text, Translation::Get("save failed title"));
      EXPECT_EQ(box->titleText->text == "NOT SAVED", language == Language::English);
      EXPECT_EQ(box->messageText->text, Translation::Get("save failed"));
      box->button->onClick.Raise();
      save();
      save();
      EXPECT_FALSE(NoteMessage::IsShowing()) << "a retry that fails again is not told again";
    }
    // A save that works rearms the message, which is why the second language's first failure is
    // shown again.
    save();
    EXPECT_FALSE(NoteMessage::IsShowing());
  }
  GameInstance::playerSettings.ChangeLanguage(Language::English);
}

TEST_F(Shell, TheFirstGameInstanceStaysAndCountsMutes) {
  // The mute is a count, not a switch: 2 here, 3 after the next call through Instance, and 0 after
  // -3, when the master level returns.
  game.SetMuteAllAudio(2);
  const Ref<GameInstance> second = Node::Create("Again").Add<GameInstance>();
  RunFrames();
  // The reference empties itself once the second instance is gone, while Instance still leads to
  // the first.
  EXPECT_FALSE(second);
  GameInstance::Instance->SetMuteAllAudio(1);
  EXPECT_LT(AudioMixer::Main().Get("Master"), -79);
  game.SetMuteAllAudio(-3);
  EXPECT_EQ(game.MuteAllAudio(), 0);
  EXPECT_FLOAT_EQ(AudioMixer::Main().Get("Master"), -5.688162f);
}

TEST_F(Shell, LabelsFollowTheLanguage) {
  Text& label = Node::Create("label").Add<Text>();
  label.node.Add<LanguageSelector>().texts = Translation::Row("Options");
  RunFrames();
  EXPECT_EQ(label.text, "\u062A\u0627\u062F\u0627\uFEAA\uFECB\u0627");
  EXPECT_EQ(Translation::Get("License_Not_Available_Title"), "");
  EXPECT_NE(Translation::Get("username character min").find('3'), std::string::npos);
  EXPECT_NE(Translation::Get("License_Not_Available_Msg").find('\n'), std::string::npos);

  GameInstance::playerSettings.ChangeLanguage(Language::English);
  // No frame runs in between: changing the language updates a started label at once.
  EXPECT_EQ(label.text, "OPTIONS");
  // The garage's character and drone screens are titled by their own rows.
  for (const auto& [key, english] : {std::pair("Characters", "CHARACTERS"),
                                     {"characters", "CHARACTERS"},
                                     {"Drone", "Drone"},
                                     {"garage buy", "GARAGE / BUY"}})
    EXPECT_EQ(Translation::Get(key), english) << key;
  EXPECT_EQ(Translation::Get(""), "");
  // An unknown key is shown as it stands and logs one error, so a missing row is visible both on
  // screen and in the log.
  ExpectLoggedErrors(1);
  EXPECT_EQ(Translation::Get("no such key"), "no such key");
}

TEST_F(Shell, ASelectorDecidesAtItsStartWhatItSwitchesAndAnImageComesFirst) {
  const auto english = std::make_shared<Sprite>(), arabic = std::make_shared<Sprite>();
  Node& both = Node::Create("both");
  Text& caption = both.Add<Text>();
  caption.text = "kept";
  Image& picture = both.Add<Image>();
  LanguageSelector& selector = both.Add<LanguageSelector>();
  selector.texts = Translation::Row("Options");
  selector.sprites = {english, arabic};
  EXPECT_EQ(selector.type, LanguageSelector::Type::None);
  // The type is still None, so an update asked for before the first frame has nothing to switch.
  selector.UpdateLanguage();
  EXPECT_EQ(picture.sprite, nullptr) << "not started: nothing switched";

  Node& objects = Node::Create("objects");
  Node &first = Node::Create("first"), &second = Node::Create("second");
  LanguageSelector& chooser = objects.Add<LanguageSelector>();
  chooser.objects = {first, second};
  RunFrames();
  // The node carries a text and an image and the selector has data for both; the image is chosen
  // and the caption is left alone from then on.
  EXPECT_EQ(selector.type, LanguageSelector::Type::Image);
  EXPECT_EQ(picture.sprite, arabic);
  EXPECT_EQ(caption.text, "kept");
  EXPECT_EQ(chooser.type, LanguageSelector::Type::SetActive);
  // Sprites and objects are listed English first, Arabic second, so in Arabic the first object is
  // hidden and the second shown.
  EXPECT_FALSE(first.IsActiveSelf());
  EXPECT_TRUE(second.IsActiveSelf());

  GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::English);
  EXPECT_EQ(picture.sprite, english);
  EXPECT_EQ(caption.text, "kept");
  EXPECT_TRUE(first.IsActiveSelf());
}

TEST_F(Shell, ANumberFieldTakesArabicDigits) {
  TextField& field = Node::Create("field").Add<TextField>();
  field.node.Add<SwapArabicNumbers>();
  field.SetValue("a٠٥٩7");
  // The three Arabic digits are replaced in place; the letter and the digit that was already Latin
  // pass through.
  EXPECT_EQ(field.Value(), "a0597");
}

TEST_F(Shell, PoolsReuseCopiesAndSingletonsMakeThemselves) {
  ObjectPooler<> pool(Template("tile", [](Node&) {}), 1, nullptr);
  const Ref<Node> first = pool.GetObject();
  // The pool starts with one copy, and it is in use, so this request has to make a second one.
  EXPECT_NE(pool.GetObject(), first);
  pool.ResetAllPooledObjects();
  EXPECT_EQ(pool.GetObject(), first);
  // After the reset the first copy is handed out again, so the pool stays at two.
  EXPECT_EQ(pool.PooledObjectsCount(), 2);

  struct Referee : Singleton<Referee> {};
  EXPECT_EQ(Referee::Instance().node.name, "[Referee]");
  EXPECT_EQ(Scene::Find<Referee>(), &Referee::Instance());
}

TEST(ShellRules, NumbersAndTexts) {
  const std::pair<int, const char*> amounts[] = {{-50'000, "-50000"},  {9'999, "9999"},   {10'000, "10k"},
                                                 {12'345, "12.35k"},   {150'000, "150k"}, {2'500'000, "2.5m"},
                                                 {1'000'000'000, "1b"}};
  // Amounts below 10,000, negative ones included, are written out. Above that the text has at most
  // two decimals, rounded, without trailing zeros: 12,345 is 12.345 thousand and reads "12.35k".
  for (const auto& [amount, text] : amounts) EXPECT_EQ(ToKFormat(amount), text);
  // Arabic writes the word for the scale, so that a tile's digits are all of one kind.
  const std::pair<int, const char*> arabic[] = {{9'999, "9999"},
                                                {12'345, "12.35 ألف"},
                                                {300'000, "300 ألف"},
                                                {1'750'000, "1.75 مليون"},
                                                {1'000'000'000, "1 مليار"}};
  for (const auto& [amount, text] : arabic) EXPECT_EQ(ArabicKFormat(amount), text);
  GameInstance::playerSettings.language = PlayerSettings::Language::Arabic;
  for (const int amount : {300'000, 1'750'000}) {
    const std::u32string drawn = Utf8::Decode(Arabic::WithDigits(ShownKFormat(amount), Text::shownDigits()));
    // Looks for a leftover Latin letter or digit. The range test comes first, because isalnum is
    // defined only for values that fit an unsigned char.
    EXPECT_FALSE(std::ranges::any_of(drawn, [](char32_t c) { return c < 0x80 && std::isalnum(static_cast<int>(c)); }))
        << Utf8::Encode(drawn);
    EXPECT_FALSE(Arabic::HoldsTypedArabic(Utf8::Encode(drawn)));
  }
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
  EXPECT_EQ(ShownKFormat(1'750'000), "1.75m");
  EXPECT_EQ(DiscountedPrice(1000, 0.75f), 750);
  // 1001 x 0.5 = 500.5, and the half is rounded up.
  EXPECT_EQ(DiscountedPrice(1001, 0.5f), 501);
  EXPECT_TRUE(StringExtension::GetHashString("abc").starts_with("BA7816BF8F01CFEA"));

  std::vector<std::string> names{"a", "a10", "a 2", "a1"};
  std::ranges::sort(names, NaturalSortComparer{});
  // Digit runs compare as numbers and the space is passed over, so 1, 2, 10 is the order; the name
  // without a number comes last.
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "a 2", "a10", "a"}));

  // Words in a reader's order: case counts only between otherwise equal words, the small letter first.
  std::vector<std::string> words{"Night", "B", "day", "a", "_Day", "Day", "Dawn", "b"};
  std::ranges::sort(words, NaturalSortComparer{});
  EXPECT_EQ(words, (std::vector<std::string>{"_Day", "a", "b", "B", "Dawn", "day", "Day", "Night"}));
}

}  // namespace
}  // namespace tavix
