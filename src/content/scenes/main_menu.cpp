// The main menu's scene: the showroom, with the menus over it.
#include "game/shell/menus/main_menu.h"

#include "content/plates/plate_screens.h"
#include "content/scenes/main_menu/account_screens.h"
#include "content/scenes/main_menu/drone_screens.h"
#include "content/scenes/main_menu/event_popup.h"
#include "content/scenes/main_menu/garage_screens.h"
#include "content/scenes/main_menu/menu_screens.h"
#include "content/scenes/main_menu/news_screens.h"
#include "content/scenes/main_menu/room_screens.h"
#include "content/scenes/main_menu/showroom.h"
#include "content/scenes/main_menu/store_screens.h"
#include "content/scenes/play/room_social.h"
#include "content/scenes/scenes.h"
#include "content/sounds/players.h"
#include "game/drone/drone_tab.h"
#include "game/garage/car_impounded_panel.h"
#include "game/garage/catalogue.h"
#include "game/garage/garage_panel.h"
#include "game/shell/game_instance.h"
#include "game/shell/in_main_menu.h"
#include "game/shell/layout/safe_area.h"
#include "game/shell/loading/black_fade.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/game_menus.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/settings/options.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/touch_controls.h"

namespace tavix::content {
namespace {

constexpr int FadeOrder = 150;

void BuildMainMenu(Node& scene) {
  // Kept for the whole run from the splash on; this copy serves a game that starts here, and is dropped otherwise.
  scene.AddChild("GameInstance").Add<GameInstance>();
  AddVoiceChat(scene);
  // Without a car of the player's own the turntable shows the catalogue's first.
  const std::shared_ptr<CarSaveData> players = MainMenu::CarToPlay();
  const std::string car = players ? players->name : Catalogue::All().front().name;
  Garage& garage = BuildShowroom(scene, car);

  Node& controller = scene.AddChild("MainMenu");
  MainMenu& menu = controller.Add<MainMenu>();
  menu.mainMenuAudioManager = AddMainMenuAudio(scene);

  const auto canvas = ui::Screen(scene, "MenuCanvas");
  // Every panel stands inside the part of the screen that no cut-out hides.
  // A drag over the showroom, where no panel takes it, turns the camera.
  DragPad& view = canvas.node.AddChild("garageView").Add<DragPad>();
  view.axisX = "Horizontal";
  view.axisY = "Vertical";
  const ui::Box screen = canvas.Group("SafeArea");
  menu.safeArea = screen.node.Add<iOSSafeArea>();
  screen.node.Add<CanvasGroup>();
  menu.startPanel = BuildStartPanel(screen, menu, car, players != nullptr);
  BuildWatchAdPrompt(*menu.startPanel);
  GameMenus& play = BuildPlayPanel(screen);
  BuildRoomPanels(play.node, play);
  menu.playPanel = play.node;
  Options& options = BuildOptionsPanel(screen);
  menu.options = options;
  menu.optionsPanel = options.node;
  GaragePanel& garagePanel = BuildGaragePanel(screen, garage);
  menu.garagePanel = garagePanel.node;
  menu.CarImpoundedPanel = BuildImpoundPanel(screen);
  garagePanel.impoundedPanel = menu.CarImpoundedPanel;
  DroneTab& drones = BuildDronePanel(screen, DroneStands(scene), menu.garagePanel);
  if (const Ref<Node> button = menu.garagePanel->FindChild("garageTabs/droneButton")) {
    button->Get<tavix::Button>().onClick.Subscribe(drones, [&drones] { drones.DroneButton(); });
  }
  BuildAccountPanels(screen, menu);
  BuildHallOfFameScreen(screen, *menu.startPanel);
  BuildStore(screen, menu);
  BuildDailyGifts(screen, menu);
  BuildInbox(screen, menu);
  // Over every screen, so that its back button and counters serve the one on top; under every box.
  TitleBar& bar = BuildTitleBar(screen, menu);
  bar.startPanelBrand = menu.startPanel->FindChild("brand");
  AddProfileButton(bar, menu);
  BuildLoginNotification(screen);
  BuildRemoveAdsPopup(screen, menu);
  BuildSocialMediaPanel(screen, menu);
  BuildEventPopup(scene, bar, {canvas.widget});
  BuildOffersPopup(screen, menu);
  BuildNewsPopup(scene, canvas.widget, menu);
  BuildTrackingPrompt(screen, menu);

  // Between the garage and the drivers or the drones; under the scene's own fade.
  const auto garageFade = ui::Screen(scene, "GarageFade", FadeOrder - 1);
  garagePanel.fadeBackground = garageFade.Shape("fadeBackground", Colors::Black.WithAlpha(0)).Fill().widget;
  garagePanel.fadeBackground->blocksPointer = false;
  garagePanel.fadeBackground->node.SetActive(false);

  const auto fadeCanvas = ui::Screen(scene, "BlackFade", FadeOrder);
  fadeCanvas.Shape("black", Colors::Black).Fill()->blocksPointer = false;
  BlackFade& fade = fadeCanvas.node.Add<BlackFade>();
  fade.Fade = BlackFade::FadeType::OUT;
  fade.AutoFade = true;
  fade.WaitTime = 0.2f;
  fade.Duration = 0.8f;

  // The panels start first, so that the menu may open the play panel as it starts.
  controller.MakeLastSibling();
}

}  // namespace

void RegisterMainMenu() { Scene::Register(MainMenuScene, BuildMainMenu); }

}  // namespace tavix::content
