// The scenes' sound players, each on a child of `scene` with its sources and clips filled in.
#pragma once

#include "platform/audio.h"

namespace tavix {
class DragAudioManager;
class MainMenuAudioManager;
}  // namespace tavix

namespace tavix::content {

MainMenuAudioManager& AddMainMenuAudio(Node& scene);
DragAudioManager& AddRadio(Node& scene);

/// A source that is heard from nowhere, on a child of its own.
inline AudioSource& AddFlatSource(Node& parent, std::string name, AudioGroup group) {
  auto& source = parent.AddChild(std::move(name)).Add<AudioSource>();
  source.group = group;
  return source;
}

}  // namespace tavix::content
