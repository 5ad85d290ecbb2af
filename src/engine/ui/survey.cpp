/*
 * Flattens canvas trees into lists of Shown, parents before children, handing clip, alpha, light
 * and order down on the way. A stable sort by order then puts the topmost entry last, so HitTest
 * walks the list backwards. The queries at the end survey the screen anew on each call, because
 * entries point into live rectangles.
 */
#include "engine/ui/survey.h"

#include <algorithm>
#include <ranges>

#include "engine/text/typesetting.h"
#include "engine/ui/inspect.h"

namespace tavix {
namespace engine {
namespace {

using Kind = Widget::Kind;

// Rectangles that lie apart give a min beyond the max, which the caller has to test for: 0..2 and
// 5..9 give 5..2.
Rect Overlap(Rect a, Rect b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }
bool IsGraphic(const Widget& widget) { return widget.kind == Kind::Image || widget.kind == Kind::Text; }

void ApplyFeedback(const Control& control, Shown& shown) {
  shown.control = shown.rect;
  if (!control.interactable || !shown.interactable) {
    shown.alpha *= control.feedback.disabledAlpha;
  } else if (control.IsPressed()) {
    const float scale = control.feedback.pressedScale;
    const Vec2 middle = shown.toCanvas(shown.area.Center());
    // Scales about the middle: with a scale of 0.9 and a middle at 100 the shift is 10, and 100 *
    // 0.9 + 10 is 100 again.
    shown.pressing = shown.pressing * Affine{{scale, 0}, {0, scale}, middle * (1 - scale)};
    shown.light += 2 * control.feedback.hoverLight;
  } else if (control.IsHovered()) {
    shown.light += control.feedback.hoverLight;
  }
}

// Takes its own copy of shown, so what this rectangle changes reaches its descendants but not its
// siblings.
void Add(Shown shown, Survey& survey) {
  for (const Ref<Widget>& widget : shown.rect->Widgets()) {
    if (!widget || widget->kind != Kind::Canvas) continue;
    // Nothing has been pushed yet, so a disabled canvas hides its rectangle and all below it.
    if (!widget->IsEnabled()) return;
    const int order = static_cast<const Canvas&>(*widget).sortOrder;
    shown.order += order;
    // A canvas with an order of its own leaves the masks above it; one with 0 stays inside them.
    if (order != 0) shown.clip = Shown{}.clip;
  }
  if (const auto* group = WidgetOn<CanvasGroup>(*shown.rect, Kind::Group)) {
    shown.alpha *= Clamp01(group->alpha);
    shown.interactable &= group->interactable;
    shown.blocksPointer &= group->blocksPointer;
  }
  if (const auto* control = WidgetOn<Control>(*shown.rect, Kind::Control)) ApplyFeedback(*control, shown);
  survey.push_back(shown);

  // Comes after the push, so a mask cuts its children and not itself. Box already holds the outer
  // clip, so nested masks can only narrow it.
  if (WidgetOn<Mask>(*shown.rect, Kind::Mask)) shown.clip = shown.Box();
  for (const Arranged& child : ArrangeChildren(shown)) {
    // Replaces just the Arranged part; clip, alpha and the other inherited values stay.
    static_cast<Arranged&>(shown) = child;
    Add(shown, survey);
  }
}

/// Whether anything of it would be drawn; a control always counts.
bool IsInEvidence(const Widget& widget) {
  if (widget.kind == Kind::Text && static_cast<const Text&>(widget).text.empty()) return false;
  return IsGraphic(widget) ? static_cast<const Graphic&>(widget).color.a > 0 : widget.kind == Kind::Control;
}

}  // namespace

Rect Shown::Box() const { return Overlap(toCanvas.Around(area), clip); }

// The point is brought back into the rectangle's own space, while the clip is tested in the
// canvas's. A control takes touches without any graphic, and also when it is not interactable, so
// it still covers what lies beneath.
bool Shown::TakesTouchAt(Vec2 point) const {
  if (!blocksPointer || !clip.Contains(point) || !area.Contains(toCanvas.Undo(point))) return false;
  return control == rect || std::ranges::any_of(rect->Widgets(), [](const Ref<Widget>& widget) {
           return widget && widget->IsEnabled() && IsGraphic(*widget) && static_cast<Graphic&>(*widget).blocksPointer;
         });
}

// Holds bare pointers, which Canvas adds in OnEnable and takes out in OnDisable.
std::vector<Canvas*>& RunningCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

Survey SurveyScreen() {
  Survey survey;
  for (const Canvas* canvas : RunningCanvases()) {
    if (canvas->space == Canvas::Space::Screen && AsRootCanvas(canvas->rect)) Add({Arrange(canvas->rect)}, survey);
  }
  // Being stable, the sort leaves entries of equal order as the walk found them, children above
  // their parents.
  std::ranges::stable_sort(survey, {}, &Shown::order);
  return survey;
}

Survey SurveyCanvas(const Canvas& canvas) {
  Survey survey;
  Add({Arrange(canvas.rect)}, survey);
  std::ranges::stable_sort(survey, {}, &Shown::order);
  return survey;
}

// The result points into the survey, so the caller must keep that survey alive while using it.
const Shown* HitTest(const Survey& survey, Vec2 point) {
  for (auto shown = survey.rbegin(); shown != survey.rend(); ++shown) {
    if (shown->TakesTouchAt(point)) return &*shown;
  }
  return nullptr;
}

std::vector<VisibleWidget> VisibleWidgets() {
  std::vector<VisibleWidget> visible;
  for (const Shown& shown : SurveyScreen()) {
    const Rect box = Overlap(shown.Box(), {{0, 0}, Screen::Size()});
    if (shown.alpha <= 0 || box.min.x >= box.max.x || box.min.y >= box.max.y) continue;
    const auto counts = [](const Ref<Widget>& widget) {
      return widget && widget->IsEnabled() && IsInEvidence(*widget);
    };
    if (std::ranges::none_of(shown.rect->Widgets(), counts)) continue;

    Node& node = shown.rect->node;
    const Text* text = WidgetOn<Text>(*shown.rect, Kind::Text);
    visible.push_back({node, node.name, text && text->color.a > 0 ? TextCache::Of(*text).Plain() : "", box,
                       shown.control == shown.rect, shown.control ? &shown.control->node : nullptr});
  }
  return visible;
}

Ref<Node> WidgetAt(Vec2 point) {
  const Survey survey = SurveyScreen();
  const Shown* hit = HitTest(survey, point);
  // A hit on a label inside a button gives the button's node, since the nearest control is
  // preferred.
  return hit ? &(hit->control ? hit->control : hit->rect)->node : nullptr;
}

}  // namespace engine

bool IsOverUi(Vec2 point) { return static_cast<bool>(engine::WidgetAt(point)); }
bool IsPointerOverUi() { return IsOverUi(Input::Pointer()); }
Ref<Node> UiNodeAt(Vec2 point) { return engine::WidgetAt(point); }

}  // namespace tavix
