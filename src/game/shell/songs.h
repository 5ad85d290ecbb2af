// The songs that the menu and the radio share. A song that does not exist is null.
#pragma once

#include <string_view>

#include "platform/audio.h"

namespace tavix {

inline constexpr int NumberedSongCount = 6;
/// The mixer's "musicCutoff", in hertz.
inline constexpr float OpenMusicCutoff = 22000, MuffledMusicCutoff = 2000;

/// Each of these also has the song made in the background.
Clip LoadSong(std::string_view name);
Clip LoadNumberedSong(int index);

/// Thursday night opens the weekend, and has a song of its own.
bool IsThursday();

}  // namespace tavix
