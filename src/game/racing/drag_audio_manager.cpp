/*
 * Plays the scene's songs one after another, and the one-off race sounds. nextClip_ is loaded
 * ahead: FetchMusic plays it, waits out its length and repeats. Only one such routine may run at a
 * time, so the radio buttons stop all routines before they start another. On a Thursday a song of
 * its own goes first.
 */
#include "game/racing/drag_audio_manager.h"

#include "platform/random.h"
#include "platform/scene.h"

namespace tavix {
namespace {

constexpr float MuffleSeconds = 0.2f, MuffledBelowPitch = 0.95f;

}  // namespace

void DragAudioManager::MusicChangePitch(float pitch) {
  // A slide still running would pull the mixer towards its old target, so it is ended first.
  StopAllTweens();
  const float cutoff = pitch < MuffledBelowPitch ? MuffledMusicCutoff : OpenMusicCutoff;
  // Half the change reaches the mixer: 0.4 becomes 0.7, and 1 stays 1.
  Animate(audioMixer->Parameter("MasterPitch")).To(pitch * 0.5f + 0.5f, MuffleSeconds);
  Animate(audioMixer->Parameter("musicCutoff")).To(cutoff, MuffleSeconds);
}

void DragAudioManager::PausePlay() {
  StopAllRoutines();
  if (music->IsPlaying()) {
    music->Stop();
  } else {
    music->Play();
    StartRoutine(FetchMusic(music->GetClip() ? music->GetClip()->Length() : 0));
  }
}

void DragAudioManager::ChangeRadioButton() {
  StopAllRoutines();
  // In the Tokyo scene the playing clip stays in nextClip_, and would merely start again without
  // this step.
  if (music->GetClip() == nextClip_) LoadFollowingSong();
  StartRoutine(FetchMusic(0));
}

void DragAudioManager::PlayIndicator(bool active) {
  if (sfx) sfx->loop = false;
  if (active) {
    indicatorSFX->Play();
  } else {
    indicatorSFX->Stop();
  }
}

void DragAudioManager::OnStart() {
  instance = this;
  audioMixer->Set("musicCutoff", OpenMusicCutoff);
  indicatorSFX->SetClip(indicator);
  indicatorSFX->loop = true;

  const bool thursday = IsThursday();
  if (thursday) {
    nextClip_ = LoadSong("Thursday");
    ShowTitle({ThursdayEnglishTitle, ThursdayArabicTitle});
    skipFirstTitle_ = true;
  }
  if (Scene::Name() == "Tokyo") {
    StartRoutine(Tokyo());
    return;
  }
  current_ = Random().Range(0, MusicClipsCount);
  if (!thursday) nextClip_ = LoadNumberedSong(current_);
  StartRoutine(FetchMusic(0));
}

/// A scene that ends in slow motion takes the restoring tween with it, and the mixer outlives them both.
void DragAudioManager::OnDestroy() { audioMixer->Set("MasterPitch", 1); }

Routine DragAudioManager::FetchMusic(float wait) {
  for (;;) {
    co_await RealSeconds(wait);
    PlaySong(nextClip_);
    if (!nextClip_) co_return;
    // Thursday's title is already shown, and current_ names a numbered song, so the flag skips one
    // title.
    if (!std::exchange(skipFirstTitle_, false))
      ShowTitle({EnglishSongTitles.at(current_), ArabicSongTitles.at(current_)});
    // The length is read before LoadFollowingSong replaces the clip.
    wait = nextClip_->Length();
    LoadFollowingSong();
  }
}

Routine DragAudioManager::Tokyo() {
  PlaySong(nextClip_);
  // Without a first clip the wait is 0 and the scene's own song starts at once.
  co_await RealSeconds(nextClip_ ? nextClip_->Length() : 0);
  nextClip_ = LoadSong("Tokyo");
  music->loop = true;
  PlaySong(nextClip_);
}

void DragAudioManager::PlaySong(Clip song) {
  music->SetClip(std::move(song));
  music->Play();
}

void DragAudioManager::LoadFollowingSong() {
  current_ = current_ + 1 < MusicClipsCount ? current_ + 1 : 0;
  nextClip_ = LoadNumberedSong(current_);
}

void DragAudioManager::ShowTitle(Bilingual<std::string> title) {
  title_ = std::move(title);
  onSongTitleChanged.Raise();
}

void DragAudioManager::PlayOnce(const Clip& clip) {
  sfx->PlayOneShot(clip);
  sfx->loop = false;
}

void DragAudioManager::PlayOneOf(const std::vector<Clip>& clips) {
  if (!clips.empty()) PlayOnce(Random().Pick(clips));
}

}  // namespace tavix
