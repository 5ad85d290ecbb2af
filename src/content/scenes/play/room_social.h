// What a play in a room adds to the HUD: the name tags over the other players' cars, the chat with its emoji and
// bubbles, and the notices of players who come and go.
#pragma once

namespace tavix {
class Node;
namespace ui {
class Parent;
}
}  // namespace tavix

namespace tavix::content {

void RegisterRoomSocial();
/// After the HUD is built.
void AddRoomSocial(Node& scene);
/// The voice chat's connection and the device's permission question, kept for the whole run once made.
void AddVoiceChat(Node& scene);
/// The waiting room's side chat over `panel`, opened by a button in `waiting`.
void AddWaitingRoomChat(const ui::Parent& panel, const ui::Parent& waiting);

}  // namespace tavix::content
