#include "game/shell/main_menu_audio_manager.h"

#include "platform/random.h"

namespace tavix {
namespace {

constexpr float MuffleSeconds = 0.5f;

}  // namespace

void MainMenuAudioManager::MusicSetLowPass(bool newLowPass) {
  if (newLowPass == lowpass_) return;
  lowpass_ = newLowPass;
  Animate(mainMixer->Parameter("musicCutoff")).To(lowpass_ ? MuffledMusicCutoff : OpenMusicCutoff, MuffleSeconds);
}

void MainMenuAudioManager::PlayGlitch() {
  if (GlitchSfx->IsPlaying()) {
    GlitchSfx->Stop();
  } else if (!GlitchClips.empty()) {
    GlitchSfx->SetClip(Random().Pick(GlitchClips));
    GlitchSfx->Play();
  }
}

void MainMenuAudioManager::SpraySFX() {
  if (!Spray.empty()) SFX->PlayOneShot(Random().Pick(Spray));
}

void MainMenuAudioManager::OnStart() {
  mainMixer->Set("musicCutoff", OpenMusicCutoff);
  current_ = Random().Range(0, MusicClipsCount);
  if (IsThursday()) nextClip_ = LoadSong("Thursday");
  if (!nextClip_) nextClip_ = LoadNumberedSong(current_);
  FetchMusic();
}

void MainMenuAudioManager::FetchMusic() {
  if (!nextClip_) nextClip_ = FindAnotherSong();
  // Only with no song at all does the menu stay silent.
  if (!nextClip_) return;
  music->SetClip(nextClip_);
  music->Play();
  Delay(nextClip_->Length(), [this] { FetchMusic(); });
  playing_ = current_;
  current_ = DrawAnotherSong();
  nextClip_ = LoadNumberedSong(current_);
}

/// A song missing from the resources is passed over for the next one there is; the one that plays comes last, so that
/// it follows itself only when it is the one song left.
Clip MainMenuAudioManager::FindAnotherSong() {
  for (int step = 1; step < MusicClipsCount; ++step) {
    const int index = (current_ + step) % MusicClipsCount;
    if (index == playing_) continue;
    if (Clip song = LoadNumberedSong(index)) {
      current_ = index;
      return song;
    }
  }
  if (playing_ < 0) return nullptr;
  current_ = playing_;
  return LoadNumberedSong(playing_);
}

/// The only song, if there is just one.
int MainMenuAudioManager::DrawAnotherSong() const {
  return MusicClipsCount > 1 ? (current_ + Random().Range(1, MusicClipsCount)) % MusicClipsCount : 0;
}

}  // namespace tavix
