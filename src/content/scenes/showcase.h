// A scene to look at: a lit, shadowed plaza at dusk under every widget of the kit. Its button opens a dialog, its
// globe switches the language, and a named preset is logged.
#pragma once

namespace tavix {
class Node;
}

namespace tavix::content {

void BuildShowcase(Node& scene);
/// As "Showcase".
void RegisterShowcase();

}  // namespace tavix::content
