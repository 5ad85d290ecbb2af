/*
 * Builds the widgets of the multiplayer social features in code and wires them to the components
 * that run them. Each builder adds nodes, puts a component on one of them and stores the widgets
 * in that component's fields; the behaviour itself lives in those components. Parts made
 * repeatedly, such as chat entries, roster rows, toasts and name tags, are handed over as
 * templates, each a function that fills in a node it is given. AddRoomSocial hangs chat, voice and
 * challenges on a HUD that must already be in the scene. The waiting room's chat, the microphone
 * prompts and the name tag's registration have entry points of their own, and AddRoomSocial calls
 * none of them.
 */
#include "content/scenes/play/room_social.h"

#include <fmt/format.h>

#include <array>

#include "content/kit/kit.h"
#include "game/multiplayer/challenge/challenge_ui_manager.h"
#include "game/multiplayer/profanity_filter.h"
#include "game/multiplayer/social/in_game_chat.h"
#include "game/multiplayer/social/in_game_match_making.h"
#include "game/multiplayer/social/open_world_player_ui.h"
#include "game/multiplayer/social/waiting_room_chat.h"
#include "game/multiplayer/voice/in_game_voice.h"
#include "game/multiplayer/voice/voice_chat_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/permission_prompt_panel.h"
#include "platform/network_view.h"
#include "platform/resources.h"
#include "platform/widgets.h"

namespace tavix::content {
namespace {

using namespace ui;

/// One for each seat of the largest room.
constexpr std::array SlotColors{Color::Hex(0xFF6B6B), Color::Hex(0x4DD0E1), Color::Hex(0xFFD54F), Color::Hex(0x81C784),
                                Color::Hex(0xBA68C8), Color::Hex(0xFF8A65), Color::Hex(0x64B5F6), Color::Hex(0xF06292)};
// The place in this list becomes the number in the button's name, from Emojis_0 to Emojis_7, so
// inserting or reordering an icon renumbers the buttons after it.
constexpr std::array EmojiIcons{"sentiment_very_satisfied",
                                "sentiment_very_dissatisfied",
                                "thumb_up",
                                "thumb_down",
                                "favorite",
                                "local_fire_department",
                                "celebration",
                                "sports_score"};
// Used for the text of a message less 24, which gives 496: the 24 matches the side padding of 12
// that Entry sets on both sides. Change the two together.
constexpr float EntryWidth = 520;

// Fills in the node of a tag made from the template that RegisterRoomSocial registers. The texts
// and colours are blank here; the widgets are stored in OpenWorld_PlayerUI, which is how they can
// be filled in per player.
void BuildNameTag(Node& node) {
  const Parent tag(node);
  tag.rect.size = {260, 96};
  tag.rect.pivot = {0.5f, 0};
  auto& ui = node.Add<OpenWorld_PlayerUI>();
  const Stack content = tag.Column("Content", 4);
  content.rect.Place(Bottom, {0, 0}, {260, 0});
  // The pivot is on the bottom edge, so the column extends upward from the tag's foot whatever
  // height its rows take.
  content.rect.pivot = {0.5f, 0};
  content->align = Align::Center;
  ui.LicenseObject = content.Group("LicenseObject").Size(160, 36).node;
  // Both fields hold the same node, so switching one of them off also hides what was put in the
  // other.
  ui.LicensePlateContainer = ui.LicenseObject;
  const Piece<tavix::Button> challenge = content.Button("ChallegeButton", {"CHALLENGE", "تحدي"}, Primary, "flag");
  ui.ChallegeButton = challenge;
  const Stack name = content.Row("name", 8);
  name->verticalAlign = VerticalAlign::Middle;
  const Piece<Image> badge = name.Shape("badge", Colors::White, Theme::Round).Size(14, 14);
  // Badges gets two shapes, the dot beside the name first and the line under the name second. Both
  // start white, so a tint given to the whole list colours them alike.
  ui.Badges.push_back(badge.widget);
  ui.PlayerNameText = name.Label("PlayerNameText", Words::Plain(""), Strong).widget;
  ui.PlayerNameText->outline = 2;
  const Piece<Image> underline = content.Shape("underline", Colors::White, Theme::Round).Size(48, 4);
  ui.Badges.push_back(underline.widget);
}

/// A message in the list: the own ones at the end of the line, the others' with their name.
Template Entry(std::string name, bool own, bool emoji) {
  // The two flags are captured by value because the template's function can run long after Entry
  // has returned, when references to its parameters would be dead.
  return Template(std::move(name), [own, emoji](Node& node) {
    auto& column = node.Add<StackLayout>();
    column.spacing = 2;
    column.align = own ? Align::End : Align::Start;
    column.padding = Insets::Sides(12, 8);
    // The height follows the content, so a message that wraps to several lines makes its entry
    // taller instead of running into the next one.
    column.rect.fitHeight = true;
    const Parent entry(node);
    entry.Shape("bubble", own ? Theme::Accent.WithAlpha(0.35f) : Theme::Raised, Theme::Corner).Fill();
    auto& bubble = node.Add<ChatBubble>();
    // An own entry gets no name label, and an entry has either an emoji or a message. Code that
    // fills a bubble has to allow for the fields that were not set.
    if (!own) bubble.playerName = entry.Label("playerName", Words::Plain(""), Small.In(Colors::White)).widget;
    if (emoji) {
      bubble.emoji = entry.Picture("emoji", IconSprite("mood")).Size(56, 56).widget;
    } else {
      bubble.message = entry.Paragraph("message", Words::Plain(""), Body).Width(EntryWidth - 24).widget;
      bubble.message->align = own ? Align::End : Align::Start;
    }
  });
}

/// Over the HUD while the chat is closed: another player's newest text or emoji.
Ref<ChatBubble> FloatingBubble(const Parent& screen, const char* name, Vec2 at, bool emoji) {
  const Piece<Image> panel = screen.Panel(name);
  panel.rect.Place(TopLeft, at, emoji ? Vec2(200, 110) : Vec2(420, 110));
  // The pivot is the top left corner, so the position given by the caller is where that corner
  // stands, measured from the top left of the screen.
  panel.rect.pivot = {0, 1};
  panel->blocksPointer = false;
  // Both the panel and the group over its contents let the pointer through, so a bubble floating
  // over the HUD doesn't swallow taps meant for what lies under it.
  panel.node.Add<CanvasGroup>().blocksPointer = false;
  auto& bubble = panel.node.Add<ChatBubble>();
  const Stack column = panel.Column("lines", 4).Fill(Insets::Sides(14, 10));
  bubble.playerName = column.Label("playerName", Words::Plain(""), Small.In(Colors::White)).widget;
  if (emoji) {
    bubble.emoji = column.Picture("emoji", IconSprite("mood")).Size(56, 56).widget;
  } else {
    bubble.message = column.Paragraph("message", Words::Plain(""), Body).widget;
  }
  // Hidden until a message floats it in; a game outside a room never shows it.
  panel.node.SetActive(false);
  return bubble;
}

// The InGameChat component sits on a node of its own and not on the panel, so it stays active
// while the panel is switched off. The buttons are only stored in its fields here; the waiting
// room's chat subscribes its clicks on the spot.
void BuildChat(Node& scene, Node& hud) {
  Node& holder = scene.AddChild("InGameChat");
  holder.Add<NetworkView>("InGameChat");
  InGameChat& chat = holder.Add<InGameChat>();

  const Parent hudScreen(hud);
  // The top right row steps inward by 72: this button at Margin + 72, the mute button at Margin +
  // 144 and the speaking icons at Margin + 216. A new button has to keep to the step or it
  // overlaps a neighbour.
  const Piece<tavix::Button> open =
      hudScreen.IconButton("ChatButton", "chat").At(TopRight, {Theme::Margin + 72, Theme::Margin});
  chat.ChatButton = open;
  // The negative offset pushes the badge 8 out past the button's corner, so it covers less of the
  // icon.
  const Piece<Text> count = open.Badge("CounterText", Words::Plain("0"), Theme::Bad).At(TopRight, {-8, -8});
  chat.CounterText = count.widget;
  // The two bubbles stack without touching: the text one starts at -120 and is 110 high, so it
  // ends at -230, 10 above the emoji one at -240.
  chat.gameplayTextBubble = FloatingBubble(hudScreen, "gameplayTextBubble", {Theme::Margin + 96, -120}, false);
  chat.gameplayEmojiBubble = FloatingBubble(hudScreen, "gameplayEmojiBubble", {Theme::Margin + 96, -240}, true);

  const auto screen = ui::Screen(scene, "ChatScreen", 20);
  const Piece<Image> veil = screen.Veil("ChatPanel");
  chat.ChatPanel = veil.node.Add<CanvasGroup>();
  const Stack card = veil.Card("chatCard", {"CHAT", "الدردشة"}, 600).At(Right);
  const Box list = card.Group("messages").Size(0, 380);
  // The group has to count in the card's column. Left out of the layout, its height of 380 would
  // not push the emojis and the typing row down, and they would lie over the messages.
  list.rect.ignoresLayout = false;
  const Scroller scroll = list.List("CharScrollRect");
  chat.CharScrollRect = scroll.widget;
  chat.MessagesParent = scroll.content.node;
  const Stack emojis = card.Row("emojiParent", 6).Unmirrored();
  chat.emojiParent = emojis.node;
  for (std::size_t i = 0; i < EmojiIcons.size(); ++i) {
    emojis.IconButton(fmt::format("Emojis_{}", i), EmojiIcons[i], Bare, 56);
  }
  const Stack typing = card.Row("typing", 8).Mirrored();
  // No width of its own plus Grow gives the field whatever the send button leaves of the row.
  // LongestChatLine is also the limit of the waiting room's field, so both chats take lines of the
  // same length.
  chat.MessageInput =
      typing.Field("MessageInput", {"Write a message", "اكتب رسالة"}, LongestChatLine).Width(0).Grow().widget;
  chat.SendButton = typing.IconButton("SendButton", "send", Primary);
  chat.CloseButton = card.Button("CloseButton", {"CLOSE", "إغلاق"}, Secondary, "close");
  // The chat starts closed. Only the panel is switched off; the open button and the bubbles belong
  // to the HUD.
  veil.node.SetActive(false);

  // The flags are own, then emoji, which makes one template for each of the four combinations. The
  // own ones go to the end of the line and carry no name.
  chat.localMessageObject = Entry("localMessage", true, false);
  chat.localEmojiObject = Entry("localEmoji", true, true);
  chat.foreignMessageObject = Entry("foreignMessage", false, false);
  chat.foreignEmojiObject = Entry("foreignEmoji", false, true);
}

/// A speaker of the roster: the initial in a round badge, the name, a wave while they speak. A tap mutes them here.
void BuildRosterRow(Node& node) {
  auto& row = node.Add<RosterItem>();
  const Parent holder(node);
  holder.rect.size = {220, 44};
  // A back of its own, so the row reads over the street and a name tag that passes behind it.
  holder.Shape("back", Theme::Panel.WithAlpha(0.8f), Theme::Corner).Fill()->blocksPointer = false;
  // Covers the whole row, so the tap target is the full 220 by 44 and not just the badge.
  const Piece<tavix::Button> button = holder.Button("Button", Words::Plain(""), Bare).Fill();
  row.Button = button;
  const Stack line = holder.Row("line", 8).Fill(Insets::Sides(6, 4));
  line->verticalAlign = VerticalAlign::Middle;
  const Piece<Image> badge = line.Shape("Icon", Colors::White, Theme::Round).Size(34, 34);
  row.Icon = badge.widget;
  row.PlayerLetter =
      badge.Label("PlayerLetter", Words::Plain(""), Strong.In(Theme::Sunken)).Fill().Aligned(Align::Center);
  // A fixed width keeps the microphone and the wave in the same place on every row, whether the
  // name is short or long.
  row.NickName = line.Label("NickName", Words::Plain(""), Body).Width(110).Aligned(Align::Start);
  row.Device = line.Icon("Device", "mic", 22, Colors::White);
  row.SpeakingWave = line.Icon("SpeakingWave", "graphic_eq", 24, Theme::Good).node;
}

// Puts the manager on a node of the scene and its widgets on the HUD: the mute button, the two
// speaking icons and the roster of speakers.
void BuildVoiceHud(Node& scene, Node& hud) {
  auto& voice = scene.AddChild("InGameVoiceManager").Add<InGameVoiceManager>();
  const Parent screen(hud);
  const Piece<tavix::Button> mute =
      screen.IconButton("MuteLocalButon", "mic").At(TopRight, {Theme::Margin + 144, Theme::Margin}).WithKey(Key::V);
  voice.MuteLocalButon = mute;
  // The dashboard shares the very button that the voice manager holds, so a change either makes to
  // it shows for both. A HUD node without a CarDashboard component simply skips this.
  if (const Ref<CarDashboard> dashboard = hud.Find<CarDashboard>()) dashboard->MuteLocalButon = mute;
  voice.mutedMark = mute.Icon("mutedMark", "mic_off", 28, Theme::Bad).node;
  const Stack icons = screen.Row("speaking", 6).At(TopRight, {Theme::Margin + 216, Theme::Margin + 12});
  voice.LocalSpeaking = icons.Icon("LocalSpeaking", "record_voice_over", 30, Theme::Good).node;
  voice.OtherSpeaking = icons.Icon("OtherSpeaking", "volume_up", 30, Theme::Accent).node;
  // Down the right side, under the menu's buttons and clear of the pedals and the turn signals.
  const Stack list = screen.Column("PlayerList", 4).At(TopRight, {Theme::Margin + 96, 150});
  // The column is at once the home of the PlayerList and the parent of its rows, so new rows are
  // stacked by the layout. Hiding this node would hide the component with them.
  auto& roster = list.node.Add<PlayerList>();
  roster.ListingParent = list.node;
  roster.ListingTemplate = Template("RosterItem", BuildRosterRow);
  voice.roster = roster;
}

/// An invitation sliding in from the right edge: the challenger's name, a tap to answer, a cross to decline.
void BuildToast(Node& node) {
  const Parent holder(node);
  holder.rect.size = {360, 84};
  auto& toast = node.Add<ChallengeNotification>();
  const Piece<tavix::Button> content = holder.Button("Content", Words::Plain(""), Bare);
  content.rect.Place(Right, {0, 0}, {360, 84});
  content.rect.pivot = {1, 0.5f};
  // Has to come after Place, which has just set the position to 0, with the card's right edge on
  // the holder's. This moves the card to the position the component itself uses for being out, so
  // the slide starts from there.
  content.rect.position.x = toast.NotificationOutPosition;
  // Solid: it lies over the song's name and the event banner at the top of the screen.
  const Piece<Image> back = content.Shape("back", Theme::Raised, Theme::Corner).Fill();
  back->blocksPointer = false;
  back->border = 1;
  back->borderColor = Theme::Line;
  // The right inset keeps the text clear of the dismiss button: 44 wide and 8 from the edge, it
  // takes 52 of the 56.
  const Stack lines = content.Column("lines", 2).Fill({.left = 16, .top = 10, .right = 56, .bottom = 10});
  lines.Label("title", {"DRAG RACE CHALLENGE", "تحدي سباق"}, Small.In(Theme::Accent)).Aligned(Align::Start);
  toast.NotificationPlayerName = lines.Label("NotificationPlayerName", Words::Plain(""), Strong).Aligned(Align::Start);
  toast.DismissButton = content.IconButton("DismissButton", "close", Bare, 44).At(Right, {8, 0});
  toast.Content = content;
  // Only the card is switched off. The ChallengeNotification is on the holder above it, which
  // stays active and can bring the card in.
  content.node.SetActive(false);
}

// Builds the list that toasts are added to and two panels with similar names: InvitePanel asks
// this player whether to challenge someone, InvitationPanel asks whether to accept a challenge
// from someone else.
void BuildChallenges(Node& scene, Node& hud) {
  auto& manager = scene.AddChild("ChallengeUIManager").Add<ChallengeUIManager>();
  const Parent screen(hud);
  // Under the counters, clear of the buttons down both sides.
  const Stack toasts = screen.Column("NotificationsParent", 8).At(Top, {0, 84});
  // As wide as a toast, which BuildToast makes 360 by 84. The height of 0 is only a start, as the
  // rows bring their own.
  toasts.rect.size = {360, 0};
  manager.NotificationsParent = toasts.node;
  manager.notificationTemplate = Template("ChallengeNotification", BuildToast);

  const auto panels = ui::Screen(scene, "ChallengeScreen", 25);
  const Piece<Image> invite = panels.Veil("InvitePanel");
  const Stack ask = invite.Card("card", {"CHALLENGE", "تحدي"}, 460).At(Middle);
  ask.Label("question", {"Race this driver on the strip?", "هل تتسابق مع هذا السائق؟"}, Body).Aligned(Align::Center);
  manager.PlayerName = ask.Label("PlayerName", Words::Plain(""), Heading).Aligned(Align::Center);
  const Stack inviteButtons = ask.Row("buttons", 16);
  manager.CancelButton = inviteButtons.Button("CancelButton", {"CANCEL", "إلغاء"}, Secondary);
  manager.ChallengeButton = inviteButtons.Button("ChallengeButton", {"CHALLENGE", "تحدي"}, Primary, "flag");
  manager.InvitePanel = invite.node;

  const Piece<Image> answer = panels.Veil("InvitationPanel");
  const Stack card = answer.Card("card", {"YOU ARE CHALLENGED", "لديك تحدٍ"}, 460).At(Middle);
  manager.InvitationPlayerName = card.Label("InvitationPlayerName", Words::Plain(""), Heading).Aligned(Align::Center);
  card.Label("offer", {"wants to race you on the strip", "يريد مسابقتك على الحلبة"}, Body).Aligned(Align::Center);
  const Stack answerButtons = card.Row("buttons", 16);
  manager.Decline = answerButtons.Button("Decline", {"DECLINE", "رفض"}, Secondary, "close");
  manager.Accept = answerButtons.Button("Accept", {"ACCEPT", "قبول"}, Primary, "check");
  manager.InvitationPanel = answer.node;
}

}  // namespace

// Adds the sliding chat to the first parent and the button that opens it to the second, so the
// button comes and goes with the waiting view while the chat belongs to the panel.
void AddWaitingRoomChat(const Parent& panel, const Parent& waiting) {
  const Piece<Image> side = panel.Panel("WaitingRoomChat");
  // Above the start button, over the list of drivers.
  side.rect.Place(Right, {Chat::HiddenX, 50}, {400, 470});
  // With the pivot on the left edge, the x position says where that edge stands from the parent's
  // right side. HiddenX is the start, and the Chat component moves the panel from there.
  side.rect.pivot = {0, 0.5f};
  // The chat slides in over the end of the rows, which is the left in Arabic.
  side.SideMirrored();
  side.node.Add<NetworkView>("WaitingRoomChat");
  Chat& chat = side.node.Add<Chat>();
  chat.panel = side.node;
  chat.mirrorsInArabic = true;
  const Stack column = side.Column("column", 8).Fill(Insets::All(14));
  const Stack title = column.Row("title", 8);
  // Turned half round while the panel is out, it points the way the panel goes away.
  const Piece<tavix::Button> close = title.IconButton("arrow", "chevron_left", Bare, 44);
  chat.arrow = close.node;
  // chat is itself a reference, so the capture reaches the component on the node and not a local
  // of this function; it holds after the function returns, for as long as the component lives. The
  // same goes for the two subscriptions below.
  close->onClick.Subscribe(&chat, [&chat] { chat.ToggleChat(); });
  title.Label("titleText", {"ROOM CHAT", "دردشة الغرفة"}, Strong).Aligned(Align::Start);
  const Box list = column.Group("lines").Size(0, 310);
  // As in the open-world chat, the group must count in the column so that the typing row lands
  // below its 310 of height.
  list.rect.ignoresLayout = false;
  const Scroller scroll = list.List("scrollRect");
  chat.scrollRect = scroll.widget;
  chat.scrollContent = scroll.content.node;
  chat.chatItem = Template("ChatMessage", [](Node& node) {
    auto& line = node.Add<ChatMessage>();
    auto& row = node.Add<StackLayout>();
    row.spacing = 8;
    row.horizontal = true;
    row.verticalAlign = VerticalAlign::Middle;
    row.rect.fitHeight = true;
    row.padding = Insets::Sides(4, 4);
    const Parent holder(node);
    line.color = holder.Shape("color", Colors::White, Theme::Round).Size(12, 12).widget;
    // The width is fitted to the panel: 400 less insets of 14 on both sides leaves 372, and a row
    // takes 4 + 12 + 8 + 330 + 4 = 358. Widening the text by more than 14 would run it out of the
    // list.
    line.message = holder.Paragraph("message", Words::Plain(""), Body).Width(330).widget;
  });
  const Stack typing = column.Row("typing", 8).Mirrored();
  chat.inputText = typing.Field("inputText", {"Write a message", "اكتب رسالة"}, LongestChatLine).Width(0).Grow().widget;
  const Piece<tavix::Button> send = typing.IconButton("sendChat", "send", Primary);
  send->onClick.Subscribe(&chat, [&chat] { chat.Send(); });

  const Piece<tavix::Button> open = waiting.Button("roomChatButton", {"CHAT", "دردشة"}, Secondary, "chat").Width(200);
  // The same toggle as the arrow's, so this button also closes a chat that is already out.
  open->onClick.Subscribe(&chat, [&chat] { chat.ToggleChat(); });
}

void AddVoiceChat(Node& scene) {
  Node& holder = scene.AddChild("VoiceChatManager");
  const auto screen = ui::Screen(holder, "VoiceScreens", 90);
  const Piece<Image> ask = screen.Veil("PermissionPanel");
  const Stack card = ask.Card("card", {"VOICE CHAT", "الدردشة الصوتية"}, 480).At(Middle);
  card.Icon("mic", "mic", 48, Theme::Accent);
  card.Paragraph("why",
                 {"Allow the microphone to talk with the players of your room.",
                  "اسمح باستخدام الميكروفون للتحدث مع لاعبي غرفتك."},
                 Body);
  const Stack choices = card.Row("choices", 12).Mirrored();
  // Both buttons start from no width and grow, so they share the row equally however long their
  // words are in either language.
  const Piece<tavix::Button> later =
      choices.Button("PermissionLaterButton", {"NOT NOW", "ليس الآن"}, Secondary).Width(0).Grow();
  const Piece<tavix::Button> button =
      choices.Button("PermissionButton", {"ALLOW", "سماح"}, Primary, "mic").Width(0).Grow();
  auto& manager = holder.Add<VoiceChatManager>();
  manager.PermissionPanel = ask.node;
  manager.PermissionButton = button;
  manager.PermissionLaterButton = later;

  // The device's own question, in its plain look.
  const Piece<Image> device = screen.Veil("DevicePermission");
  const Stack question = device.Card("card", {}, 440).At(Middle);
  auto& prompt = holder.Add<PermissionPromptPanel>();
  prompt.question =
      question.Paragraph("question", {"Allow Tavix to record audio?", "السماح لتافكس بتسجيل الصوت؟"}, Body);
  // Shares the panel and the two answer buttons with the recording question, and starts hidden so
  // that only one question shows. Whoever shows this one has to hide the other.
  prompt.trackingQuestion = question
                                .Paragraph("trackingQuestion",
                                           {"Allow Tavix to track your activity across other apps and websites?",
                                            "السماح لتافكس بتتبع نشاطك عبر التطبيقات والمواقع الأخرى؟"},
                                           Body)
                                .Hidden();
  const Stack answers = question.Row("answers", 16);
  prompt.refuse = answers.Button("refuse", {"DON'T ALLOW", "عدم السماح"}, Secondary);
  prompt.allow = answers.Button("allow", {"ALLOW", "سماح"}, Primary);
  prompt.panel = device.node;
}

// Makes the name tag available under OpenWorld_PlayerUI::TemplatePath. It has to run before a tag
// is first asked for by that path.
void RegisterRoomSocial() {
  Resources::RegisterTemplate(OpenWorld_PlayerUI::TemplatePath, [](Node& node) { BuildNameTag(node); });
}

// Call it once the HUD is in the scene, under the name CarDashboard. Without that node it returns
// before adding anything, so such a scene gets no chat, voice or challenges, and no error.
void AddRoomSocial(Node& scene) {
  const Ref<Node> hud = scene.FindChild("CarDashboard");
  if (!hud) return;
  Node& upkeep = scene.AddChild("InGameMatchMaking");
  upkeep.Add<NetworkView>("InGameMatchMaking");
  InGameMatchMaking& room = upkeep.Add<InGameMatchMaking>();
  // Appended in the order of SlotColors, so position 0 gets the first colour and position 7 the
  // last. Only the colour is given; the entry's other fields, if it has some, keep their defaults.
  for (const Color& color : SlotColors) room.chatNameColors.push_back({.color = color});
  BuildChat(scene, *hud);
  BuildVoiceHud(scene, *hud);
  BuildChallenges(scene, *hud);
}

}  // namespace tavix::content
