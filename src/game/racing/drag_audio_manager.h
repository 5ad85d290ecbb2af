// A play scene's radio, which plays the songs in order from a random one, and the race sounds that come from nowhere.
#pragma once

#include <string>
#include <vector>

#include "game/shell/language/translation.h"
#include "game/shell/songs.h"
#include "platform/audio.h"

namespace tavix {

class DragAudioManager : public Component {
 public:
  /// That of the scene that started last.
  static inline Ref<DragAudioManager> instance;

  Ref<AudioMixer> audioMixer = AudioMixer::Main();
  Ref<AudioSource> music, sfx, indicatorSFX;
  Clip engineExplode, engineStall, tireExplode, indicator;
  std::vector<Clip> woosh, horn;
  int MusicClipsCount = NumberedSongCount;
  std::string ThursdayArabicTitle, ThursdayEnglishTitle;
  std::vector<std::string> EnglishSongTitles, ArabicSongTitles;

  /// Raised when SongTitle() changes.
  Event<> onSongTitleChanged;
  const Bilingual<std::string>& SongTitle() const { return title_; }

  /// Slows and muffles the sound for slow motion; 1 restores it.
  void MusicChangePitch(float pitch);
  /// Stops the radio, or starts its song again from the beginning.
  void PausePlay();
  /// On to the next song.
  void ChangeRadioButton();

  void PlayTireExplode() { PlayOnce(tireExplode); }
  void PlayEngineExplode() { PlayOnce(engineExplode); }
  void PlayEngineStall() { PlayOnce(engineStall); }
  void PlayHorn() { PlayOneOf(horn); }
  void PlayWoosh() { PlayOneOf(woosh); }
  void PlayIndicator(bool active);

 private:
  void OnStart() override;
  void OnDestroy() override;
  /// After `wait` seconds of real time, plays one song after another.
  Routine FetchMusic(float wait);
  /// That scene has a song of its own, which follows Thursday's and loops.
  Routine Tokyo();

  void PlaySong(Clip song);
  void LoadFollowingSong();
  void ShowTitle(Bilingual<std::string> title);
  /// Over whatever the effects source plays already, which is left not looping.
  void PlayOnce(const Clip& clip);
  void PlayOneOf(const std::vector<Clip>& clips);

  Clip nextClip_;
  int current_ = 0;  ///< The index of the song in `nextClip_`.
  bool skipFirstTitle_ = false;
  Bilingual<std::string> title_;
};

}  // namespace tavix
