/*
 * Builds the online half of the play menu: paints a day and a night picture for the places in
 * PaintMaps, then the room panel, then the lobby, and last fills in the connecting panel if there
 * is one. The builders lay out nodes and store references to them in GameMenus, Lobby,
 * LobbyOptions and MatchMaking; clicks and Return then call back into those components or
 * BackManager. The room panel has to come before the lobby, because the lobby's QUICK JOIN runs on
 * the room panel's MatchMaking. Both panels are built whole and left switched off. Room and map
 * tiles are templates, stored in the components as well as used here.
 */
#include "content/scenes/main_menu/room_screens.h"

#include "content/kit/finish.h"
#include "content/makers/painter.h"
#include "content/scenes/play/room_social.h"
#include "content/world/map_kit.h"
#include "content/world/maps.h"
#include "game/multiplayer/lobby.h"
#include "game/multiplayer/match_making.h"
#include "game/multiplayer/profanity_filter.h"
#include "game/shell/back_manager.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/menus/game_menus.h"
#include "game/shell/settings/options_toggle.h"
#include "platform/environment.h"
#include "platform/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/text_field.h"

namespace tavix::content {
namespace {

using namespace ui;

// Kept free above both cards: the lobby's and the room panel's start at this height plus
// Theme::Gap.
constexpr float BarHeight = 88;
// Three tiles and their two gaps of 16 come to 3 * 320 + 2 * 16 = 992, which has to fit in the
// lobby's card of 1088.
constexpr Vec2 TileSize{320, 184};
constexpr Vec2 MapSize{208, 136};
// Pixels of a painted picture. Its shape, 1.6 to 1, differs from the tiles' picture areas, so the
// tiles show it with Fit::Cover, which crops rather than stretches.
constexpr int PictureWidth = 256, PictureHeight = 160;

// The owner passed is the component that the handler captures by reference and calls into; CANCEL
// in the lobby is the exception, as it captures nothing.
template <class Action>
void OnClick(tavix::Button& button, Component& owner, Action action) {
  button.onClick.Subscribe(owner, std::move(action));
}

// Map pictures: each place seen from above the road, in the light its scene has by day or by night.

struct Place {
  // A view and not a copy: the rows in PaintMaps give string literals, which outlive it. A name
  // built at run time would have to be kept alive by its maker.
  std::string_view map;  ///< The scene, whose look and lighting the picture takes.
  // Colours the windows by night, and the box on the road of a strip.
  Color accent;
  // With 0 the skyline loop draws nothing, as for Desert.
  int towers;  ///< Buildings on the skyline.
  // Dunes are round mounds behind the ground, a runway is a grey band across the road with a pale
  // stroke in the sky, and a strip has white road paint, a white line across and an accent box.
  bool dunes, runway, strip;
};

// Paints from back to front, with y growing downwards: sky, stars, sun or moon, hills, towers,
// dunes, ground, road, lamps. The order matters, since later shapes hide the lower parts of
// earlier ones.
TexturePtr PaintPlace(const Place& place, bool night, std::uint32_t seed) {
  // With a height of 160 the horizon lies at 102.4. Nearly every other measure is a share of w or
  // h, so the layout follows the picture's size.
  const float w = PictureWidth, h = PictureHeight, horizon = h * 0.64f;
  const MapStyle& style = StyleOf(place.map);
  const Lighting light = Lighting::Named(night ? style.night : style.day);
  // What lights the ground: the sky's ambient light and the sun or the moon.
  const Color ambient = light.ambient.sky, sun = light.sunColor;
  // The cap keeps a strong sun from bleaching the ground: an intensity of 1 gives 0.35, and 1.5 or
  // more gives 0.525.
  const float sunShare = 0.35f * std::min(light.sunIntensity, 1.5f);
  // A channel may pass 1 here: full ambient light and the strongest share of a white sun make 0.9
  // + 0.525 = 1.425. That is why shaded clamps its result.
  const Color lit{0.9f * ambient.r + sunShare * sun.r, 0.9f * ambient.g + sunShare * sun.g,
                  0.9f * ambient.b + sunShare * sun.b, 1};
  // Multiplies a surface's colour by the light, channel by channel. The result is opaque whatever
  // alpha came in.
  const auto shaded = [&lit](Color color) {
    return Color{std::min(color.r * lit.r, 1.f), std::min(color.g * lit.g, 1.f), std::min(color.b * lit.b, 1.f), 1};
  };
  Painter picture(PictureWidth, PictureHeight);
  // Fills the whole picture, ground included; the ground's box later covers what lies below the
  // horizon.
  picture.Fill(Gradient({0, 0}, light.sky.zenith, {0, horizon}, light.sky.horizon));
  RandomGenerator draws(seed);
  // The look's star value scales the count, rounded down: 0.5 gives 30 stars, 0 gives none. They
  // stay in the top 45% of the picture, clear of the horizon.
  for (int star = 0; star < static_cast<int>(60 * light.sky.stars); ++star) {
    picture.Circle({draws.Range(0.f, w), draws.Range(0.f, h * 0.45f)}, draws.Range(0.4f, 0.9f),
                   Colors::White.WithAlpha(draws.Range(0.4f, 0.9f)));
  }
  // The moon stands high, at y 35.2, and the sun low, at 67.2. Even the sun's lower edge, at 83.2,
  // is above the horizon.
  const Vec2 disc{w * 0.78f, h * (night ? 0.22f : 0.42f)};
  const Color glow = light.sky.sunGlow;
  // The glow goes under the disc and fades to nothing at its rim, so that no edge shows against
  // the sky.
  picture.Circle(disc, 34, RadialGradient(disc, 34, glow.WithAlpha(0.5f * glow.a), glow.WithAlpha(0)));
  picture.Circle(disc, night ? 10.f : 16.f, Lerp(sun, Colors::White, 0.5f));
  if (!style.skyline) {
    // Far hills.
    for (int hill = 0; hill < 5; ++hill) {
      // Centres lie 80 below the horizon with a radius of 96, so just the top 16 of each circle
      // rises over it; the ground hides the rest.
      picture.Circle({w * (hill / 4.f), horizon + h * 0.5f}, h * 0.6f,
                     Lerp(light.sky.horizon, shaded(style.horizon), 0.7f));
    }
  }
  // Pulled far towards near-black by night, so that the towers stand as silhouettes behind their
  // lit windows; by day they keep more of the horizon's colour.
  const Color tower = Lerp(shaded(style.horizon), Color::Hex(0x10141E), night ? 0.8f : 0.35f);
  const Color window =
      night ? place.accent.WithAlpha(0.8f) : Lerp(light.sky.horizon, Colors::White, 0.3f).WithAlpha(0.5f);
  for (int t = 0; t < place.towers; ++t) {
    // Tops fall between 28.8 and 80, so a tower always rises above the horizon. One that starts
    // near the right edge runs off the picture.
    const float x = draws.Range(0.f, w), width = draws.Range(10.f, 26.f), top = draws.Range(h * 0.18f, h * 0.5f);
    picture.Box({x, top}, {x + width, horizon}, tower);
    // One strip of window for each floor, 9 apart, stopping short of the horizon. A tower with its
    // top at 80 has floors at 86 and 95; the next, at 104, is past the limit of 96.
    for (float y = top + 6; y < h * 0.6f; y += 9) {
      // About half of the floors get a window strip. It is inset by 3 on both sides, which leaves
      // 4 on the narrowest tower of 10.
      if (draws.Chance(0.5f)) picture.Box({x + 3, y}, {x + width - 3, y + 2}, window);
    }
  }
  if (place.dunes) {
    for (int dune = 0; dune < 4; ++dune) {
      // The mounds overlap: centres are 85.3 apart and the radius is 81.9. Each is a little
      // lighter than the one before, from 0.85 of the ground's colour up to the full colour, which
      // keeps them apart to the eye.
      picture.Circle({w * (dune / 3.f), h * 0.9f}, w * 0.32f,
                     shaded(Lerp(Colors::Black, style.ground, 0.85f + 0.05f * dune).WithAlpha(1)));
    }
  }
  // Must follow the hills and dunes, whose circles reach far below the horizon, and come before
  // the road, which lies on it.
  picture.Box({0, horizon}, {w, h}, shaded(style.ground));
  // The road runs away to the horizon.
  picture.Polygon(Outline{{{w * 0.3f, h}, {w * 0.47f, horizon}, {w * 0.53f, horizon}, {w * 0.7f, h}}},
                  shaded(style.asphalt));
  const Color paint = place.strip ? Colors::White : Color::Hex(0xFFD34D);
  // Dashes and gaps are both 0.04 of the height, or 6.4: the first dash runs from 108.8 to 115.2
  // and the next begins at 121.6.
  for (float t = 0.68f; t < 1; t += 0.08f) picture.Box({w * 0.497f, h * t}, {w * 0.503f, h * (t + 0.04f)}, paint);
  if (place.strip) {
    picture.Line({w * 0.3f, h * 0.96f}, {w * 0.7f, h * 0.96f}, 3, Colors::White);
    picture.Box({w * 0.44f, h * 0.8f}, {w * 0.56f, h * 0.84f}, place.accent);
  }
  if (place.runway) {
    // Drawn after the road, so the band passes over it.
    picture.Line({0, h * 0.72f}, {w, h * 0.7f}, 5, shaded(Color::Hex(0x6A6E78)));
    picture.Line({w * 0.1f, h * 0.3f}, {w * 0.3f, h * 0.26f}, 4, Lerp(light.sky.horizon, Colors::White, 0.6f));
  }
  if (night) {
    // The lamps along the road, in pools of their own light.
    for (float t = 0.7f; t < 1; t += 0.1f) {
      for (const float side : {-1.f, 1.f}) {
        // Keeps the lamps just outside the road as it widens. At t = 0.7 a lamp stands 16.2 from
        // the middle, where the road's edge is at 14.9. The 0.64 and 0.36 are the horizon and the
        // rest of the height, so they change together with the horizon and the road's corners.
        const Vec2 lamp{w * (0.5f + side * (0.03f + 0.2f * (t - 0.64f) / 0.36f)), h * t};
        // Nearer lamps throw larger pools: about 6.8 at t = 0.7 and 9.6 at t = 0.9.
        const float reach = 6 + 14 * (t - 0.64f);
        picture.Circle(
            lamp, reach,
            RadialGradient(lamp, reach, Color::Hex(0xFFC878).WithAlpha(0.55f), Color::Hex(0xFFC878).WithAlpha(0)));
        picture.Circle(lamp, 1.2f, Color::Hex(0xFFE4B0));
      }
    }
  }
  picture.Weather(0.06f, 6, 3, seed);
  return picture.Build();
}

/// Each place by day, then each by night.
std::pair<std::vector<SpritePtr>, std::vector<SpritePtr>> MapPictures(const std::vector<Place>& places,
                                                                      std::uint32_t seed) {
  // The two lists run in step: the same index in both is the same place, in the order of the rows
  // given.
  std::pair<std::vector<SpritePtr>, std::vector<SpritePtr>> pictures;
  for (const Place& place : places) {
    // The same skyline by day and by night.
    pictures.first.push_back(MakeSprite(PaintPlace(place, false, seed), "map"));
    pictures.second.push_back(MakeSprite(PaintPlace(place, true, seed), "map night"));
    // Gives the next place other random draws. The open world's list starts at 11, so its four
    // places use 11, 12, 13 and 14.
    ++seed;
  }
  return pictures;
}

// Fills the picture lists in GameMenus. The order of the rows is the order of the pictures, so a
// new place changes the index of those after it.
void PaintMaps(GameMenus& menus) {
  // The tie goes by position: the day list into the first member, the night list into the second.
  std::tie(menus.duvaZudoLevelBackgrounds, menus.duvaZudoNightBackgrounds) =
      MapPictures({{"DR_City", Theme::Accent, 10, false, false, true}}, 7);
  std::tie(menus.openWorldLevelBackgrounds, menus.openWorldNightBackgrounds) =
      MapPictures({{"OpenWorld", Theme::Accent, 16, false, false, false},
                   {"Airport", Color::Hex(0xFFC36B), 3, false, true, false},
                   {"Desert", Color::Hex(0xFFB347), 0, true, false, false},
                   {"Tafjeer", Theme::Bad, 4, true, false, false}},
                  11);
  // The same scene as the first open-world row, but with seed 23 in place of 11, which gives it a
  // picture of its own.
  std::tie(menus.modsLevelBackgrounds, menus.modsNightBackgrounds) =
      MapPictures({{"OpenWorld", Theme::Coins, 16, false, false, false}}, 23);
}

// The lobby

Template RoomTile() {
  // Used twice by BuildLobby: as the template kept for the room list, and at once for the last
  // room's tile. The lambda captures nothing and works from the node it is given.
  return Template("RoomTile", [](Node& node) {
    const Parent tile(node);
    tile.rect.size = TileSize;
    RoomButton& room = node.Add<RoomButton>();
    room.group = node.Add<CanvasGroup>();
    Image& face = AddFace(node);
    Dress(face, Secondary);
    tavix::Button& button = node.Add<tavix::Button>();
    button.image = face;
    room.button = button;
    // Above the name's band, so that nothing of the picture shows through the name.
    room.levelImage = tile.Picture("levelImage").Fill({4, 4, 4, 52}).widget;
    room.levelImage->fit = Image::Fit::Cover;
    room.levelImage->cornerRadius = Theme::Corner - 2;
    // A clear shape with a border, so it frames the tile without covering it. It starts switched
    // off.
    const Piece<Image> glow = tile.Shape("glow", Colors::Clear, Theme::Corner).Fill();
    glow->border = 3;
    glow->borderColor = Theme::Accent;
    room.glow = glow.node;
    glow.node.SetActive(false);
    const Piece<Image> bar = tile.Shape("nameBG", Color{0.545f, 0.545f, 0.545f, 0.5f}).Fill({4, -52, 4, 4});
    // Pins the band's upper edge to the tile's bottom, so the inset of -52 puts that edge 52 above
    // it. The picture's bottom inset is also 52, and the two have to change together.
    bar.rect.anchorMax = {1, 0};
    room.nameBG = bar.widget;
    const Stack line = bar.Row("line", 8).Fill(Insets::Sides(12)).Mirrored();
    line->verticalAlign = VerticalAlign::Middle;
    room.lockObjects = line.Icon("lock", "lock", 22, Theme::Coins).node;
    // No width of its own, then growth: the name takes what the lock and the player count leave.
    room.roomName = line.Label("roomName", {}, Strong).Width(0).Grow().Aligned(Align::Start).widget;
    room.roomName->style.minSize = 14;
    // A long name goes on to a second line rather than off the tile.
    room.roomName->style.wrap = true;
    room.playersCount = line.Badge("playersCount", Words::Plain("0/0"), Theme::Sunken).widget;
  });
}

// Needs a MatchMaking that is already built, because the handler of QUICK JOIN keeps a reference
// to it.
void BuildLobby(const Parent& root, GameMenus& menus, MatchMaking& matchMaking) {
  const Box panel = root.Group("lobbyPanel");
  menus.lobbyPanel = panel.node;
  Lobby& lobby = panel.node.Add<Lobby>();
  lobby.lobbyBackground = panel.Picture("lobbyBackground").Fill().widget;
  lobby.lobbyBackground->fit = Image::Fit::Cover;
  lobby.lobbyBackground->color = Colors::White.WithAlpha(0.18f);

  const Stack card = panel.Card("rooms", {}, 1088).At(Top, {0, BarHeight + Theme::Gap});
  const Stack bar = card.Row("searchBar", 12).Mirrored();
  lobby.searchField = bar.Field("searchField", {"Room name", "اسم الغرفة"}, LongestRoomName).Width(0).Grow().widget;
  const Piece<tavix::Button> search = bar.Button("searchButton", {"SEARCH", "بحث"}, Secondary, "search");
  lobby.searchButton = search.widget;
  // SEARCH, Return in the search field and TRY AGAIN share one path: all three call
  // ReconnectToLobby.
  OnClick(search.widget, lobby, [&lobby] { lobby.ReconnectToLobby(); });
  // Return in the lobby is QUICK JOIN's until the player picks the search bar.
  lobby.searchField->focusesOnOpen = false;
  lobby.searchField->onSubmit.Subscribe(lobby, [&lobby](const std::string&) { lobby.ReconnectToLobby(); });

  const Stack actions = card.Row("actions", 12).Mirrored();
  const Piece<tavix::Button> open =
      actions.Button("createPublicRoomButton", {"NEW ROOM", "غرفة جديدة"}, Secondary, "add");
  // The flag tells the two kinds of room apart: false from NEW ROOM, true from PRIVATE ROOM.
  OnClick(open.widget, menus, [&menus] { menus.CreateRoomButton(false); });
  lobby.createPublicRoomButton = open.widget;
  const Piece<tavix::Button> locked =
      actions.Button("createPrivateRoomButton", {"PRIVATE ROOM", "غرفة خاصة"}, Secondary, "lock");
  OnClick(locked.widget, menus, [&menus] { menus.CreateRoomButton(true); });
  lobby.createPrivateRoomButton = locked.widget;
  actions.Spacer();
  const Piece<tavix::Button> quick =
      actions.Button("quickRaceButton", {"QUICK JOIN", "انضمام سريع"}, Primary, "bolt").WithKey(Key::Enter);
  OnClick(quick.widget, matchMaking, [&matchMaking] { matchMaking.QuickRace(); });
  lobby.quickRaceButton = quick.widget;

  lobby.connectingText = card.Label("connectingText", Words::Key("Connecting..."), Strong.In(Theme::QuietText)).node;
  const Piece<tavix::Button> reconnect =
      card.Button("reconnectButton", {"TRY AGAIN", "أعد المحاولة"}, Secondary, "refresh");
  OnClick(reconnect.widget, lobby, [&lobby] { lobby.ReconnectToLobby(); });
  lobby.reconnectButton = reconnect.widget;

  // Two rows of tiles and the gap between them take 2 * 184 + 16 = 384; the height of 416 leaves
  // 32 over.
  const Box area = card.Group("roomArea").Size(0, 2 * TileSize.y + 3 * 16);
  const Piece<GridLayout> grid = area.Grid("roomListView", TileSize, 3).Fill();
  grid->spacing = {16, 16};
  lobby.roomListView = grid.rect;
  lobby.roomButton = RoomTile();
  // Shares the area with the grid, so the message stands in the middle of the place where tiles
  // would be.
  lobby.noRooms = area.Paragraph("noRooms",
                                 {"No rooms yet. Make one, or join the first that is free.",
                                  "لا توجد غرف بعد. أنشئ غرفة، أو انضم إلى أول غرفة متاحة."},
                                 Body.In(Theme::QuietText))
                      .At(Middle, {0, 0})
                      .Width(640)
                      .Aligned(Align::Center)
                      .node;

  // The last room this player was in, when it is listed.
  const Stack last = card.Row("lastRoom", 12).Hidden();
  last.Label("lastCaption", {"YOUR LAST ROOM", "غرفتك الأخيرة"}, Small);
  // This tile is made once, here, and kept; its row starts hidden. It must exist before the next
  // lines, which look up its RoomButton and use the button that the template stored there.
  const Ref<Node> lastTile = RoomTile().Create(last.node);
  lobby.LastRoomButton = lastTile->Find<RoomButton>();
  OnClick(*lobby.LastRoomButton->button, lobby, [&lobby] { lobby.LastRoomButton->Select(); });

  // The password of a private room.
  const DialogCard ask = Dialog(panel, "joinRoomOption", {"PRIVATE ROOM", "غرفة خاصة"});
  // Sits on the same node as Lobby, and holds the password dialog and the empty column for the
  // room's thumbnail.
  LobbyOptions& options = panel.node.Add<LobbyOptions>();
  options.joinRoomOption = ask.root;
  options.thumbnailHolder = ask.Column("thumbnail", 0).Aligned(Align::Center).node;
  ask.Paragraph("ask", {"This room has a password.", "لهذه الغرفة كلمة مرور."}, Body.In(Theme::QuietText));
  // Given the same 24 as roomPass in BuildRoomPanel; a shorter limit here could keep a player from
  // typing a room's full password.
  lobby.passwordField = ask.Field("passwordField", {"Password", "كلمة المرور"}, 24).Width(0).widget;
  lobby.passwordField->masked = true;
  const Stack choices = ask.Row("choices", 12).Mirrored();
  const Piece<tavix::Button> cancel = choices.Button("cancelJoin", {"CANCEL", "إلغاء"}, Secondary).Width(0).Grow();
  // Leaves by way of BackManager, rather than by hiding the dialog itself.
  OnClick(cancel.widget, lobby, [] { BackManager::Back(); });
  const Piece<tavix::Button> join =
      choices.Button("joinRoomButton", {"JOIN", "انضمام"}, Primary).Width(0).Grow().WithHiddenKey(Key::Enter);
  // The JOIN button and Return in the password field both end in CheckPassword.
  OnClick(join.widget, lobby, [&lobby] { lobby.CheckPassword(); });
  join.node.Add<JoinRoomButton>().button = join.widget;
  lobby.passwordField->onSubmit.Subscribe(lobby, [&lobby](const std::string&) { lobby.CheckPassword(); });
  panel.node.SetActive(false);
}

// The room panel

MatchMaking::Toggles Option(const Stack& row, MatchMaking& panel, std::string name, const Words& words,
                            std::function<void()> action) {
  // Makes one choice of a settings row: a tab with its click handler, and the options toggle that
  // the caller stores in the matching MatchMaking member.
  const Choice made = row.Tab(std::move(name), words);
  // Every choice of a row is as wide as the others, so that the rows' choices stand in columns.
  made.rect.fitWidth = false;
  // Starting from zero width and growing alike, the choices split the row evenly, however long
  // their words are.
  made.rect.size.x = 0;
  made.rect.grow = 1;
  OnClick(made.widget, panel, std::move(action));
  return {AddOptionsToggle(made)};
}

Template MapTile() {
  return Template("MapTile", [](Node& node) {
    const Parent tile(node);
    tile.rect.size = MapSize;
    RoomMapObject& map = node.Add<RoomMapObject>();
    Image& face = AddFace(node);
    Dress(face, Secondary);
    tavix::Button& button = node.Add<tavix::Button>();
    button.image = face;
    map.buttonComponent = button;
    // A click goes to the tile's own RoomMapObject, so tiles made from this template need no
    // further wiring.
    button.onClick.Subscribe(map, [&map] { map.ButtonFunction(); });
    map.backgroundImage = tile.Picture("backgroundImage").Fill(Insets::All(4)).widget;
    map.backgroundImage->fit = Image::Fit::Cover;
    map.backgroundImage->cornerRadius = Theme::Corner - 2;
    // A fade over the lower part of the picture, from 4 to 64 above the tile's bottom, which
    // darkens it behind the title.
    const Piece<Image> shade = tile.Shape("shade", Colors::White, Theme::Corner - 2).Fill({4, -64, 4, 4});
    shade.rect.anchorMax = {1, 0};
    shade->gradient = Image::Gradient{Colors::Black.WithAlpha(0), Colors::Black.WithAlpha(0.85f)};
    // Same height and place as the title, which is wider: 192 against 140. The colour is read from
    // the component, so the tile starts out looking unselected.
    const Piece<Image> band = tile.Shape("rectangle", map.notSelectedColor, 4).At(Bottom, {0, 10}).Size(140, 36);
    map.rectangleImage = band.widget;
    map.titleText = tile.Label("titleText", {}, Strong).At(Bottom, {0, 10}).Size(MapSize.x - 16, 36).widget;
    map.titleText->align = Align::Center;
    map.titleText->style.minSize = 14;
    // In a room the band under the name goes: the name then stands on the picture itself.
    map.titleText->outline = 2;
    map.titleText->outlineColor = Colors::Black.WithAlpha(0.8f);
    const Piece<Image> ring = tile.Shape("selection", Colors::Clear, Theme::Corner).Fill();
    ring->border = 3;
    ring->borderColor = Theme::Accent;
    map.selectionArrows = {ring.node};
  });
}

// One panel serves choosing a map, setting up a room, waiting in it and starting offline. The
// parts for all of these are built together, and MatchMaking gets references to them. The returned
// reference is what BuildLobby needs.
MatchMaking& BuildRoomPanel(const Parent& root, GameMenus& menus) {
  const Box panel = root.Group("matchMakingPanel");
  menus.matchMakingPanel = panel.node;
  panel.node.Add<NetworkView>("MatchMaking");
  MatchMaking& room = panel.node.Add<MatchMaking>();
  const Stack card = panel.Card("innerPanel", {}, 1088).At(Top, {0, BarHeight + Theme::Gap});
  room.innerPanel = card.node;

  // The maps: chosen before a room is made, and the room's own one once in it.
  const Stack maps = card.Row("maps", 8).Aligned(Align::Center).Unmirrored();
  // The maps' row is unmirrored, so the left chevron stays on the left, with the previous map, in
  // Arabic too.
  const Piece<tavix::Button> previous = maps.IconButton("mapPrevious", "chevron_left", Bare);
  OnClick(previous.widget, room, [&room] { room.Prev(); });
  // Stays empty here; the tile template is handed over separately as mapTemplate.
  const Piece<StackLayout> strip = maps.Row("levelsScrollviewContent", 16).Aligned(Align::Center);
  room.levelsScrollviewContent = strip.rect;
  room.mapTemplate = MapTile();
  const Piece<tavix::Button> next = maps.IconButton("mapNext", "chevron_right", Bare);
  OnClick(next.widget, room, [&room] { room.Next(); });
  room.mapArrows = {previous.node, next.node};

  // What a new room is like.
  const Stack options = card.Column("creatingRoomOptions", 6);
  room.creatingRoomOptions = options.node;
  const Stack names = options.Row("names", 12).Mirrored();
  room.roomName = names.Field("roomName", {"Room name", "اسم الغرفة"}, 24).Width(0).Grow().widget;
  const Piece<TextField> pass = names.Field("roomPass", {"Password", "كلمة المرور"}, 24).Width(0).Grow();
  room.roomPass = pass.widget;
  // The field's node, kept beside its widget, so that the password box can be switched as a whole
  // apart from its text.
  room.passwordObject = pass.node;

  // Adds one captioned row to the options column and sets its height to the touch size, so the
  // rows come out alike.
  const auto setting = [&options](const Words& caption) {
    const Stack row = options.Setting(caption);
    row.node.Get<UiRect>().size.y = Theme::TouchSize;
    return row;
  };
  const Stack time = setting({"Time", "الوقت"});
  // Day is 1 and night is 0, though DAY comes first in the row.
  room.timeDay = Option(time, room, "timeDay", {"DAY", "نهار"}, [&room] { room.Time(1); });
  room.timeNight = Option(time, room, "timeNight", {"NIGHT", "ليل"}, [&room] { room.Time(0); });
  room.TimeSettings = time.node;
  const Stack weather = setting({"Weather", "الطقس"});
  room.weatherClear = Option(weather, room, "weatherClear", {"CLEAR", "صافٍ"}, [&room] { room.Weather(0); });
  room.weatherRain = Option(weather, room, "weatherRain", {"RAIN", "مطر"}, [&room] { room.Weather(1); });
  const Stack drivers = setting({"Drivers", "السائقون"});
  // Drivers pass the number itself, 2 to 4, unlike the traffic and match length rows, which pass a
  // position counted from 0.
  room.two = Option(drivers, room, "two", Words::Plain("2"), [&room] { room.Players(2); });
  room.three = Option(drivers, room, "three", Words::Plain("3"), [&room] { room.Players(3); });
  room.four = Option(drivers, room, "four", Words::Plain("4"), [&room] { room.Players(4); });
  const Stack traffic = setting({"Traffic", "الزحام"});
  room.trafficLow = Option(traffic, room, "trafficLow", {"LOW", "قليل"}, [&room] { room.Traffic(0); });
  room.trafficMedium = Option(traffic, room, "trafficMedium", {"MEDIUM", "متوسط"}, [&room] { room.Traffic(1); });
  room.trafficHigh = Option(traffic, room, "trafficHigh", {"HIGH", "كثيف"}, [&room] { room.Traffic(2); });
  // Groups whole rows, captions included, as does modsOptions below with the match length.
  room.duvaZudoOptions = {drivers.node, traffic.node};
  const Stack limit = setting({"Match length", "مدة المباراة"});
  // The argument is the choice's position and not its minutes: 0 for 5, 1 for 8, 2 for 10.
  room.five = Option(limit, room, "five", {"5 MIN", "5 دقائق"}, [&room] { room.TimeLimit(0); });
  room.eight = Option(limit, room, "eight", {"8 MIN", "8 دقائق"}, [&room] { room.TimeLimit(1); });
  room.ten = Option(limit, room, "ten", {"10 MIN", "10 دقائق"}, [&room] { room.TimeLimit(2); });
  room.modsOptions = {limit.node};

  // The waiting room.
  const Stack waiting = card.Column("readyPlayers", 4);
  room.readyPlayers = waiting.node;
  waiting.Label("waitingTitle", {"DRIVERS IN THE ROOM", "السائقون في الغرفة"}, Small);
  // Eight players in two columns make four lines: 4 * 48 + 3 * 8 = 216. Another number of players
  // needs another height.
  const Piece<GridLayout> rows = waiting.Grid("players", {512, 48}, 2).Height(4 * 48 + 3 * 8);
  rows->spacing = {16, 8};
  for (int k = 0; k < 8; ++k) {
    const Box row = rows.Group(fmt::format("player{}", k));
    row.Shape("face", Theme::Raised, Theme::Corner).Fill();
    const Stack line = row.Row("line", 12).Fill(Insets::Sides(16)).Mirrored();
    line->verticalAlign = VerticalAlign::Middle;
    // Places count from 1 while node names and the players list count from 0: player0 shows 1 and
    // is players[0].
    line.Badge("place", Words::Plain(std::to_string(k + 1)), Theme::Sunken);
    PlayerUI& player = row.node.Add<PlayerUI>();
    player.playerName = line.Label("playerName", {}, Strong).Width(0).Grow().Aligned(Align::Start).widget;
    player.playerName->style.minSize = 14;
    room.players.push_back(player);
  }
  AddWaitingRoomChat(panel, waiting);
  const Piece<Image> arrow = rows.Icon("youArrow", "arrow_back", 30, Theme::Accent).At(Right, {-40, 0});
  room.youArrow = arrow.node.Add<YouArrow>();
  // It points at the player's name from the end of the row.
  arrow.node.Add<LanguageSelector>().sprites = {IconSprite("arrow_back"), IconSprite("arrow_forward")};

  const Stack footer = card.Row("footer", 12).Mirrored();
  // The car that this player brings.
  const Piece<Image> car = footer.Picture("carImage").Size(176, 110);
  car->fit = Image::Fit::Inside;
  room.carImage = car.widget;
  footer.Spacer();
  // CREATE ROOM, START and the offline play button all take Enter; they belong to different states
  // of this panel.
  const Piece<tavix::Button> create =
      footer.Button("createRoomButton", {"CREATE ROOM", "أنشئ الغرفة"}, Primary, "add").WithKey(Key::Enter);
  OnClick(create.widget, room, [&room] { room.CreateRoom(); });
  room.createRoomButton = create.node;
  const Piece<tavix::Button> start =
      footer.Button("startButton", {"START", "ابدأ"}, Primary, "sports_score").WithKey(Key::Enter);
  OnClick(start.widget, room, [&room] { room.StartGame(); });
  room.startButton = start.node;
  room.waitingForMaster =
      footer
          .Label("waitingForMaster", {"The room's host starts the match", "يبدأ صاحب الغرفة المباراة"},
                 Body.In(Theme::QuietText))
          .Hidden()
          .node;
  // Offline there is no room to make: the map is chosen and the drive starts.
  const Stack offline = footer.Row("mapOptions", 12);
  const Piece<tavix::Button> drive =
      offline.Button("offlineStartButton", Words::Key("play"), Primary, "sports_score").WithKey(Key::Enter);
  // The same StartGame as the START button of a room.
  OnClick(drive.widget, room, [&room] { room.StartGame(); });
  room.mapOptions = offline.node;
  // Collects the three buttons as widgets, while createRoomButton and startButton above hold
  // nodes.
  room.gameCreationStartButton = {create.widget, start.widget, drive.widget};
  panel.node.SetActive(false);
  return room;
}

}  // namespace

void BuildRoomPanels(const Parent& root, GameMenus& menus) {
  PaintMaps(menus);
  MatchMaking& room = BuildRoomPanel(root, menus);
  BuildLobby(root, menus, room);
  // The connecting panel is optional; without one, nothing is added.
  if (menus.connectingPanel) {
    ConnectingPanel& connecting = menus.connectingPanel->Add<ConnectingPanel>();
    connecting.matchMaking = room;
    // Found by name, so the panel's text must keep the name "wait".
    connecting.connectingText = menus.connectingPanel->FindChild("wait");
    const Parent card(*menus.connectingPanel);
    const Piece<tavix::Button> again =
        card.Button("reconnectButton", {"TRY AGAIN", "أعد المحاولة"}, Secondary, "refresh");
    OnClick(again.widget, connecting, [&connecting] { connecting.ReconnectToLobby(); });
    connecting.reconnectButton = again.widget;
    // The retry button starts out hidden, beside the waiting text.
    again.node.SetActive(false);
  }
}

}  // namespace tavix::content
