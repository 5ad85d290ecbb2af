// The main menu's music and its interface sounds. The music is an endless shuffle in which no song follows itself.
#pragma once

#include <vector>

#include "game/shell/songs.h"
#include "platform/audio.h"

namespace tavix {

class MainMenuAudioManager : public Component {
 public:
  Ref<AudioMixer> mainMixer = AudioMixer::Main();
  Ref<AudioSource> GlitchSfx;
  std::vector<Clip> GlitchClips;
  Ref<AudioSource> SFX;
  std::vector<Clip> Spray;
  Clip Gear, Stickers, Buy, Sell, Cars, Click, CloseMenu, OpenMenu, PlayMenuOpen, PlayMenuClose, error, ULight, Glass,
      Smoke;
  Ref<AudioSource> music;
  int MusicClipsCount = NumberedSongCount;

  /// Muffles the music, as behind a full-screen panel, or opens it up again.
  void MusicSetLowPass(bool newLowPass);
  /// Starts the glitch sound, or stops it if it is playing.
  void PlayGlitch();

  void ClickSFX() { SFX->PlayOneShot(Click); }
  void BuySFX() { SFX->PlayOneShot(Buy); }
  void SellSFX() { SFX->PlayOneShot(Sell); }
  void ErrorSFX() { SFX->PlayOneShot(error); }
  void SpraySFX();
  void ULightSFX() { SFX->PlayOneShot(ULight); }
  void GlassSFX() { SFX->PlayOneShot(Glass); }
  void SmokeSFX() { SFX->PlayOneShot(Smoke); }
  void OpenMenuSFX() { SFX->PlayOneShot(OpenMenu); }
  void CloseMenuSFX() { SFX->PlayOneShot(CloseMenu); }
  void PlayMenuOpenSFX() { SFX->PlayOneShot(PlayMenuOpen); }
  void PlayMenuCloseSFX() { SFX->PlayOneShot(PlayMenuClose); }
  void CarsTabSFX() { SFX->PlayOneShot(Cars); }
  void GearSFX() { SFX->PlayOneShot(Gear); }
  void StickersSFX() { SFX->PlayOneShot(Stickers); }

 private:
  void OnStart() override;
  /// Starts the loaded song and loads the one after.
  void FetchMusic();
  int DrawAnotherSong() const;
  Clip FindAnotherSong();

  bool lowpass_ = false;
  Clip nextClip_;
  int current_ = 0;   ///< The index of the song in `nextClip_`.
  int playing_ = -1;  ///< The index of the numbered song that plays, if one does.
};

}  // namespace tavix
