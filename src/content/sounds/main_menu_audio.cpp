/*
 * Puts the main menu's audio manager on a child of the scene and fills in its sources and clips.
 * Music has a source in its own group, while effects and glitches have one each in the SFX group,
 * so that they can be controlled separately.
 */
#include "content/sounds/players.h"
#include "content/sounds/sounds.h"
#include "game/shell/main_menu_audio_manager.h"

namespace tavix::content {

MainMenuAudioManager& AddMainMenuAudio(Node& scene) {
  Node& node = scene.AddChild("MainMenuAudioManager");
  auto& audio = node.Add<MainMenuAudioManager>();
  audio.music = AddFlatSource(node, "Music", AudioGroup::Music);
  audio.SFX = AddFlatSource(node, "SFX", AudioGroup::SFX);
  audio.GlitchSfx = AddFlatSource(node, "Glitch", AudioGroup::SFX);
  // Glitch and Spray have three takes each, so the manager gets the whole list; LoadSound would
  // hand over only the first.
  audio.GlitchClips = LoadTakes(Sound::Glitch);
  audio.Spray = LoadTakes(Sound::Spray);
  audio.Gear = LoadSound(Sound::Ratchet);
  audio.Stickers = LoadSound(Sound::Sticker);
  audio.Buy = LoadSound(Sound::Buy);
  audio.Sell = LoadSound(Sound::Sell);
  audio.Cars = LoadSound(Sound::CarsTab);
  audio.Click = LoadSound(Sound::Click);
  audio.CloseMenu = LoadSound(Sound::CloseMenu);
  audio.OpenMenu = LoadSound(Sound::OpenMenu);
  audio.PlayMenuOpen = LoadSound(Sound::PlayMenuOpen);
  audio.PlayMenuClose = LoadSound(Sound::PlayMenuClose);
  audio.error = LoadSound(Sound::Error);
  audio.ULight = LoadSound(Sound::Neon);
  audio.Glass = LoadSound(Sound::Glass);
  audio.Smoke = LoadSound(Sound::Smoke);
  return audio;
}

}  // namespace tavix::content
