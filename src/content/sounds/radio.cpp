/*
 * Puts the race's audio manager on a child of the scene, gives it three flat sources and its
 * clips, then reads the song titles from the table.
 */
#include "content/sounds/players.h"
#include "content/sounds/sounds.h"
#include "game/racing/drag_audio_manager.h"
#include "platform/assets.h"

namespace tavix::content {
namespace {

constexpr float RadioVolume = 0.6f;  ///< Under the engine.

// Thursday's titles go into fields of their own. Songs named "Music-" and something fill the two
// lists, and the rest are skipped. Both lists grow together in table order, so one index finds the
// same song in either language.
void FillTitles(DragAudioManager& radio) {
  for (const TableRow& song : ReadTable("music/songs.txt")) {
    const auto [english, arabic] = BothLanguages(song.Text("english"), song.Text("arabic"));
    if (song.Text("song") == "Thursday") {
      radio.ThursdayEnglishTitle = english;
      radio.ThursdayArabicTitle = arabic;
    } else if (song.Text("song").starts_with("Music-")) {
      radio.EnglishSongTitles.push_back(english);
      radio.ArabicSongTitles.push_back(arabic);
    }
  }
}

}  // namespace

DragAudioManager& AddRadio(Node& scene) {
  Node& node = scene.AddChild("DragAudioManager");
  auto& radio = node.Add<DragAudioManager>();
  radio.music = AddFlatSource(node, "Music", AudioGroup::Music);
  radio.music->volume = RadioVolume;
  radio.sfx = AddFlatSource(node, "SFX", AudioGroup::SFX);
  radio.indicatorSFX = AddFlatSource(node, "Indicator", AudioGroup::SFX);
  radio.engineExplode = LoadSound(Sound::EngineExplode);
  radio.engineStall = LoadSound(Sound::EngineStall);
  radio.tireExplode = LoadSound(Sound::TyreBurst);
  radio.indicator = LoadSound(Sound::Indicator);
  radio.woosh = LoadTakes(Sound::Woosh);
  radio.horn = LoadTakes(Sound::Horn);
  FillTitles(radio);
  return radio;
}

}  // namespace tavix::content
