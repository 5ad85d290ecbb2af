/*
 * Builds a sound on a named child node: it sets up the source, starts it and plans its removal as
 * asked, then moves the node under the holder that go keeps for the car's sounds, if it has one. A
 * second helper sets the high-pass fields of a source.
 */
#include "game/vehicle/controller/vkt_create_audio_source.h"

namespace tavix {

AudioSource& VKT_CreateAudioSource::NewAudioSource(Node& go, std::string audioName, float minDistance,
                                                   float maxDistance, float volume, Clip audioClip, bool loop,
                                                   bool playNow, bool destroyAfterFinished) {
  Node& holder = go.AddChild(std::move(audioName));
  auto& source = holder.Add<AudioSource>();
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  source.volume = volume;
  source.SetClip(audioClip);
  source.loop = loop;
  source.spatial = true;
  source.group = AudioGroup::SFX;
  if (playNow) source.Play();
  if (destroyAfterFinished) {
    if (audioClip) {
      // The callback holds a Ref and tests it, since the node may have gone before the clip's
      // length has passed.
      source.Delay(audioClip->Length(), [ref = Ref<Node>(holder)] {
        if (ref) ref->Destroy();
      });
    } else {
      holder.Destroy();
    }
  }
  if (const Ref<Node> sources = go.FindChild("All Audio Sources")) holder.SetParent(sources);
  return source;
}

void VKT_CreateAudioSource::NewHighPassFilter(AudioSource* source, float freq, float level) {
  if (!source) return;
  source->highPassCutoff = freq;
  source->highPassResonance = level;
}

}  // namespace tavix
