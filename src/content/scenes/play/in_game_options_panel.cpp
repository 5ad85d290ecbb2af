#include "content/scenes/play/in_game_options_panel.h"

#include "content/kit/kit.h"
#include "content/screens/house_ad_sheet.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/settings/in_game_options.h"
#include "game/shell/settings/options_toggle.h"

namespace tavix::content {

using namespace ui;

void BuildInGameOptions(const Parent& screen, CarDashboard& hud) {
  const DialogCard card = Dialog(screen, "inGameOptions", {"OPTIONS", "اعدادات"}, 560);
  // The box is the drive's tallest: it stands in the middle of what lies under the ad's band, not of the screen.
  card.At(Middle, {0, -(BannerTop + BannerHeight) / 2});
  InGameOptions& options = card.root.Add<InGameOptions>();
  hud.inGameOptions = options;
  options.MasterSlider = card.Setting({"Volume", "الصوت"}).Slider("MasterSlider").widget;
  options.MusicSlider = card.Setting({"Music", "الموسيقى"}).Slider("MusicSlider").widget;
  options.SFXSlider = card.Setting({"Sound effects", "المؤثرات الصوتية"}).Slider("SFXSlider").widget;

  // The city has no on-screen wheel, so its schemes are the buttons and the tilt (the arrow keys stand in for it).
  const Stack steering = card.Setting({"Steering", "التوجيه"});
  const auto scheme = [&steering](std::string name, const Words& words) {
    const Choice made = steering.Tab(std::move(name), words);
    return AddOptionsToggle(made);
  };
  options.Buttons = scheme("Buttons", {"BUTTONS", "أزرار"});
  options.Accelerometer = scheme("Accelerometer", {"TILT", "إمالة"});

  Node& panel = card.root;
  const Piece<tavix::Button> close = card.Button("closeOptions", {"CLOSE", "إغلاق"}, Primary, "close");
  close->onClick.Subscribe(options, [&panel] { panel.SetActive(false); });
  // Beside the way out, on every map: also where the right menu is taken away.
  const Piece<tavix::Button> open = screen.IconButton("optionsButton", "tune")
                                        .WithKey(Key::O)
                                        .At(TopRight, {Theme::Margin + Theme::RowStep, Theme::Margin});
  open->onClick.Subscribe(options, [&panel] { panel.SetActive(!panel.IsActiveSelf()); });
  panel.SetActive(false);
}

}  // namespace tavix::content
