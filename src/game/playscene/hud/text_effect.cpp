/*
 * Finds the parts of an announcement by name and runs them through one timed sequence: about a
 * second of opening, then a 0.2 second fade and the hiding of the root. `Of` gathers the parts and
 * `Play` starts their tweens on the owner component. The closing step carries its own copy of the
 * effect, so the `TextEffect` that was played need not outlive the call. Missing parts are
 * skipped, and without a band a plain delay keeps the same timing.
 */
#include "game/playscene/hud/text_effect.h"

#include <tuple>

#include "platform/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

// Gives an empty reference both when the child is missing and when it lacks a `T`, so one null
// test covers the two cases.
template <class T>
Ref<T> Part(const Node& root, std::string_view name) {
  const Ref<Node> child = root.FindChild(name);
  return child ? child->Find<T>() : Ref<T>{};
}

}  // namespace

TextEffect TextEffect::Of(const Ref<Node>& root) {
  if (!root) return {};
  return {root,
          root->FindChild("bar"),
          Part<Text>(*root, "main"),
          Part<Text>(*root, "score"),
          Part<Image>(*root, "leftArrow"),
          Part<Image>(*root, "rightArrow")};
}

void TextEffect::Play(Component& owner, const std::string& text, Color color, const std::string& scoreText,
                      bool pointInward) const {
  if (!root) return;
  root->SetActive(true);
  if (score) {
    score->text = scoreText;
    score->color.a = 1;
  }
  if (main) {
    main->text = text;
    main->color = color;
    // The alpha of `color` is only the starting value; it moves to 0.7 within the second.
    owner.Animate(main->color.a).To(0.7f, 1);
    main->node.SetLocalScale(Vec3(0.8f));
    owner.Animate(LocalScaleOf(main->node)).To(Vec3(1), 1);
  }
  if (bar) {
    bar->SetLocalScale({1, 0.1f, 1});
    for (const Ref<Image>& flash : bar->FindAllInChildren<Image>(Search::All)) {
      flash->color = {1, 1, 1, 0.415f};
      owner.Animate(flash->color.a).To(0, 1);
    }
  }
  // Only the picture is mirrored. The arrows fly outward from 33 to 215 either way.
  const float facing = pointInward ? -1.f : 1.f;
  for (const auto& [arrow, from, to] : {std::tuple{leftArrow, -33.f, -215.f}, std::tuple{rightArrow, 33.f, 215.f}}) {
    if (!arrow) continue;
    arrow->color.a = 1;
    arrow->node.SetLocalScale({facing, 1, 1});
    UiRect& rect = arrow->rect;
    rect.position.x = from;
    owner.Animate(rect.position.x).To(to, 1).With(Ease::OutExpo);
  }
  // The band sets the pace: when it has opened, everything fades, and the effect hides with the last arrow.
  const auto fadeOut = [&owner, effect = *this, text] {
    // A newer text took the effect over: its own band ends it.
    if (effect.main && effect.main->text != text) return;
    for (const Ref<Text>& label : {effect.score, effect.main}) {
      if (label) owner.Animate(label->color.a).To(0, 0.2f);
    }
    if (effect.leftArrow) owner.Animate(effect.leftArrow->color.a).To(0, 0.2f);
    const auto hide = [root = effect.root] {
      if (root) root->SetActive(false);
    };
    // The right arrow's fade normally hides the root. Without that arrow a delay of the same 0.2
    // seconds does it, so the root never stays active for want of one part.
    if (effect.rightArrow) {
      owner.Animate(effect.rightArrow->color.a).To(0, 0.2f).Then(hide);
    } else {
      owner.Delay(0.2f, hide);
    }
  };
  if (bar) {
    owner.Animate(LocalScaleOf(*bar)).To({1, 2, 1}, 1).Then(fadeOut);
  } else {
    owner.Delay(1, fadeOut);
  }
}

}  // namespace tavix
