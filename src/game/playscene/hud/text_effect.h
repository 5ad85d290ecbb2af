// The centre text that announces a mode, a flip or a shift: a light band that opens and fades behind the words while
// two arrows fly apart from them, then everything fades out and the effect hides itself.
#pragma once

#include <string>

#include "platform/color.h"
#include "platform/node.h"

namespace tavix {

class Image;
class Text;

/// An effect's parts, found by name below its node: "bar" (whose images flash), "main", the optional "score",
/// "leftArrow" and "rightArrow". Any part may be missing.
struct TextEffect {
  Ref<Node> root, bar;
  Ref<Text> main, score;
  Ref<Image> leftArrow, rightArrow;

  static TextEffect Of(const Ref<Node>& root);

  /// Plays it once, owned by `owner`. `pointInward` turns the arrows round, as a crash does.
  void Play(Component& owner, const std::string& text, Color color, const std::string& scoreText = "",
            bool pointInward = false) const;
};

}  // namespace tavix
