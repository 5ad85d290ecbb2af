// The main menu's scene: its fade in from black. Its panels are added to it by their own builders.
#include "content/kit/kit.h"
#include "content/scenes/scenes.h"
#include "content/scenes/startup/startup.h"
#include "game/shell/in_main_menu.h"
#include "game/shell/loading/black_fade.h"
#include "platform/scene.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr int FadeOrder = 150;

void BuildMainMenu(Node& scene) {
  const auto screen = ui::Screen(scene, "MainMenuCanvas");
  screen.Picture("backdrop", MakeSprite(PaintBackdrop(3)))->fit = Image::Fit::Cover;
  screen.Label("title", Words::Plain("TAVIX"), Display).At(TopLeft)->style.letterSpacing = 6;

  const auto fadeCanvas = ui::Screen(scene, "BlackFade", FadeOrder);
  fadeCanvas.Shape("black", Colors::Black).Fill()->blocksPointer = false;
  BlackFade& fade = fadeCanvas.node.Add<BlackFade>();
  fade.Fade = BlackFade::FadeType::OUT;
  fade.AutoFade = true;
  fade.WaitTime = 0.2f;
  fade.Duration = 0.8f;
}

}  // namespace

void RegisterMainMenu() { Scene::Register(MainMenuScene, BuildMainMenu); }

}  // namespace tavix::content
