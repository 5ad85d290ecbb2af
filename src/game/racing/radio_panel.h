// The radio's controls on the open world's HUD: the song's title, next song, and on and off.
#pragma once

#include "platform/node.h"

namespace tavix {

class Button;
class Text;

class RadioPanel : public Component {
 public:
  Ref<Button> next, pause;
  Ref<Text> SongName;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void ShowTitle();

  bool subscribed_ = false;
};

}  // namespace tavix
