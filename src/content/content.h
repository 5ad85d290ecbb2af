#pragma once

namespace tavix::content {

/// Enters every scene and resource into the engine's registries. Nothing is made until it is asked for.
void RegisterAll();

}  // namespace tavix::content
