// The roadside cameras: a set of points beside the road, each of which films the player's car while it is within its
// range. The driving camera rig hangs itself on whichever one is in range.
#pragma once

#include <vector>

#include "platform/node.h"

namespace tavix {

class VKT_ChildFixedCamera final : public Component {
 public:
  Ref<Node> player;
  float distance = 50;  ///< Its range, in metres.

 private:
  void OnLateUpdate() override;
};

class VKT_MainFixedCamera final : public Component {
 public:
  std::vector<Ref<Node>> camPositions;
  std::vector<Ref<VKT_ChildFixedCamera>> childCams;
  std::vector<float> childDistances;
  /// The node that roadside cameras carry: the driving camera rig.
  Ref<Node> rig;
  float distance = 0;  ///< Last measured, metres.
  Ref<Node> player;
  bool canTrackNow = false;

  /// Every roadside camera off, each given the player.
  void Act();
  /// The roadside camera carrying the rig, if one does.
  Ref<Node> Holder() const;

 private:
  int Order() const override { return 90; }  ///< Before the rig's own late step, which reads Holder.
  void OnStart() override;
  void OnLateUpdate() override;
  Routine GetVariables();
  void Track();
};

}  // namespace tavix
