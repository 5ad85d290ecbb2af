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
  nextClip_ = IsThursday() ? LoadSong("Thursday") : LoadNumberedSong(current_);
  FetchMusic();
}

void MainMenuAudioManager::FetchMusic() {
  if (!nextClip_) return;
  music->SetClip(nextClip_);
  music->Play();
  Delay(nextClip_->Length(), [this] { FetchMusic(); });
  current_ = DrawAnotherSong();
  nextClip_ = LoadNumberedSong(current_);
}

/// The only song, if there is just one.
int MainMenuAudioManager::DrawAnotherSong() const {
  return MusicClipsCount > 1 ? (current_ + Random().Range(1, MusicClipsCount)) % MusicClipsCount : 0;
}

}  // namespace tavix
