// The loop's side of Scene.
#pragma once

namespace tavix::engine {

/// Takes the oldest load one stage on: builds its scene, or activates the scene it has built.
void AdvanceSceneLoads();
/// Forgets the loads under way and the running scene's name.
void ResetScenes();

}  // namespace tavix::engine
