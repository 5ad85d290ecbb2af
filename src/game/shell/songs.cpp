/*
 * Loads songs from the Music folder and preloads them, numbered ones through the same path as
 * named ones.
 */
#include "game/shell/songs.h"

#include "platform/resources.h"

namespace tavix {

Clip LoadSong(std::string_view name) {
  Clip song = Resources::Load<AudioClip>(fmt::format("Music/{}", name));
  Preload(song);
  return song;
}

// Index 3 loads "Music/Music-03".
Clip LoadNumberedSong(int index) { return LoadSong(fmt::format("Music-{:02}", index)); }

bool IsThursday() {
  constexpr int Thursday = 4;
  return Clock::Local().weekday == Thursday;
}

}  // namespace tavix
