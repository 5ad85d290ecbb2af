// The band. Asking for an instrument or a drum that it does not have throws.
#pragma once

#include <string_view>

#include "content/makers/sound/wave.h"

namespace tavix::content {

/// One note held for `seconds`, with its release after that: "oud", "qanun", "ney", "mizmar", "synth", "bell",
/// "strings", "stab", "bass", "sub" or "acid".
Wave PlayNote(std::string_view instrument, float pitch, float seconds);

/// The darbuka's "dum", "tak" and "ka"; the tambourine "riq"; "kick", "clap", "hat", "open" and "crash".
Wave HitDrum(std::string_view drum);

}  // namespace tavix::content
